#include "platform/ui/Forms.h"

#include <algorithm>
#include <vector>

#include "platform/core/Published.h"
#include "platform/graphics/Screen.h"
#include "platform/streaming/FormLoader.h"
#include "platform/sys/ExceptionBoundary.h"
#include "platform/sys/Resources.h"
#include "platform/sys/StartupTimeline.h"

TApplication* Application = nullptr;

namespace {
std::unique_ptr<TApplication> g_application;

// The forms that have no owner, held from their creation until they are released.
std::vector<std::unique_ptr<TForm>>& OwnerlessForms() {
  static std::vector<std::unique_ptr<TForm>> forms;
  return forms;
}

// The release request that TForm::Release posts to the form's window.
constexpr UINT kReleaseMessage = WM_APP + 0x0B21;

// Destroys a form: its owner or the platform hands it over, and it goes with the handing.
void FreeForm(TForm& form) {
  if (TComponent* owner = form.Owner()) {
    const std::unique_ptr<TComponent> freed = owner->Disown(&form);
    return;
  }
  auto& forms = OwnerlessForms();
  const auto found =
      std::find_if(forms.begin(), forms.end(), [&form](const auto& f) { return f.get() == &form; });
  if (found == forms.end()) return;
  const std::unique_ptr<TForm> freed = std::move(*found);
  forms.erase(found);
}
}  // namespace

// --- TForm -------------------------------------------------------------------------------

const ClassInfo& TForm::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TForm>("TForm", &TWinControl::StaticClass(), {}, [](Published<TForm>& p) {
        p.Enum<TFormBorderStyle>("BorderStyle", &TForm::SetBorderStyle,
                                 {{"bsNone", bsNone},
                                  {"bsSingle", bsSingle},
                                  {"bsSizeable", bsSizeable},
                                  {"bsDialog", bsDialog},
                                  {"bsToolWindow", bsToolWindow},
                                  {"bsSizeToolWin", bsSizeToolWin}})
            .Enum<TPosition>("Position", &TForm::SetPosition,
                             {{"poDesigned", poDesigned},
                              {"poDefault", poDefault},
                              {"poDefaultPosOnly", poDefaultPosOnly},
                              {"poDefaultSizeOnly", poDefaultSizeOnly},
                              {"poScreenCenter", poScreenCenter},
                              {"poDesktopCenter", poDesktopCenter},
                              {"poMainFormCenter", poMainFormCenter},
                              {"poOwnerFormCenter", poOwnerFormCenter}})
            .String("Caption", &TForm::SetCaption)
            .Integer("ClientWidth", &TForm::SetClientWidth)
            .Integer("ClientHeight", &TForm::SetClientHeight)
            .Color("Color", &TForm::SetColor)
            .Integer("PixelsPerInch", &TForm::SetPixelsPerInch)
            .Boolean("Scaled", &TForm::SetScaled)
            // The designer's choice of when OnCreate runs: ours always runs once the whole
            // description is read, so the value is only checked.
            .Custom("OldCreateOrder",
                    [](TForm&, const FormValue& v, LoadContext&) { ValueAsBoolean(v); })
            .Ignored("TextHeight")  // the designer's own note of the font's height
            .Event("OnCreate", &TForm::SetOnCreate)
            .Event("OnActivate", &TForm::SetOnActivate)
            .Publish({"Enabled", "Font", "ParentFont", "Visible", "OnClick"});
      });
  return info;
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  visible_ = false;
  color_ = clBtnFace;
  left_ = 0;
  top_ = 0;
  width_ = 320;
  height_ = 240;
}

TForm::~TForm() {
  if (Application && Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
}

namespace {
class FormLoadContext : public RootLoadContext {
 public:
  using RootLoadContext::RootLoadContext;
  std::vector<std::uint8_t> ReadResource(std::string_view name) override {
    return ReadProgramResource(name);
  }
};

}  // namespace

void TForm::Construct() {
  const std::vector<std::uint8_t> text = ReadProgramResource(ClassName());
  Construct(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void TForm::Construct(std::string_view description) {
  const char* name = ClassType().Name().c_str();
  creating_ = true;
  FormLoadContext context(*this);
  const FormObject parsed = ParseFormDescription(description);
  NoteStartupStep("description parsed", name);
  ReadComponent(*this, parsed, context);
  NoteStartupStep("components read", name);
  ScaleToScreen();
  if (OnCreate) GuardedCall(this, [this] { OnCreate(this); });
  creating_ = false;
  NoteStartupStep("form created", name);
}

void TForm::ScaleToScreen() {
  // The vertical resolution, as the class library reads it.
  const int screen = ScreenPixelsPerInch().y;
  if (!scaled_ || screen == pixelsPerInch_) return;
  ScaleBy(screen, pixelsPerInch_);
  pixelsPerInch_ = screen;
}

void TForm::ScaleBy(int multiplier, int divisor) {
  // The window's client size and every control's bounds and own font, as the designer's
  // values would be at the screen's resolution.
  const int clientWidth = MulDiv(ClientRect().Width(), multiplier, divisor);
  const int clientHeight = MulDiv(ClientRect().Height(), multiplier, divisor);
  ScaleChildren(multiplier, divisor, [&] {
    font_.SetHeight(MulDiv(font_.Height(), multiplier, divisor));
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
  });
}

void TForm::MakeCreateParams(CreateParams& params) {
  TWinControl::MakeCreateParams(params);
  params.parent = nullptr;
  params.style &= ~(WS_CHILD | WS_VISIBLE);
  switch (borderStyle_) {
    case bsNone:
      params.style |= WS_POPUP;
      break;
    case bsSingle:
    case bsToolWindow:
      params.style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER;
      break;
    case bsDialog:
      params.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
      params.exStyle |= WS_EX_DLGMODALFRAME;
      break;
    default:
      params.style |= WS_OVERLAPPEDWINDOW;
      break;
  }
}

RECT TForm::Frame() {
  // What the window's styles put around its client area (no menu), which depends on nothing
  // else: each pair of styles is asked of the system once, as asking costs a look at the
  // system's metrics every time.
  struct Known {
    DWORD style, exStyle;
    RECT frame;
  };
  static std::vector<Known> known;
  CreateParams params;
  MakeCreateParams(params);
  for (const Known& k : known) {
    if (k.style == params.style && k.exStyle == params.exStyle) return k.frame;
  }
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, params.style, FALSE, params.exStyle);
  known.push_back(Known{params.style, params.exStyle, frame});
  return frame;
}

void TForm::SetClientWidth(int width) {
  const RECT frame = Frame();
  SetWidth(width + frame.right - frame.left);
}

void TForm::SetClientHeight(int height) {
  const RECT frame = Frame();
  SetHeight(height + frame.bottom - frame.top);
}

void TForm::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) {
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    return;
  }
  const bool first = !shownOnce_;
  shownOnce_ = true;
  // Placed before its window is made, if it is made here, so that the window is made there.
  if (first && position_ == poScreenCenter) {
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - width_) / 2,
              (GetSystemMetrics(SM_CYSCREEN) - height_) / 2, width_, height_);
  }
  HWND window = Handle();
  const bool main = Application && Application->MainForm() == this;
  if (first && main) SetWindowTextA(window, Application->Title().c_str());
  if (first && !main) AttachProgramIcon();
  NoteStartupStep("window made", ClassType().Name().c_str());
  ShowWindow(window, SW_SHOW);
}

void TForm::Show() { SetVisible(true); }

void TForm::AttachProgramIcon() {
  HINSTANCE program = GetModuleHandleA(nullptr);
  // Shared: the system keeps them for the life of the program.
  const auto icon = [program](int width, int height) {
    return reinterpret_cast<LPARAM>(
        LoadImageA(program, "MAINICON", IMAGE_ICON, width, height, LR_SHARED));
  };
  SendMessageA(Handle(), WM_SETICON, ICON_BIG,
               icon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL,
               icon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
}

void TForm::Release() { PostMessageA(Handle(), kReleaseMessage, 0, 0); }

void TForm::Keep(std::unique_ptr<TForm> form) {
  if (TComponent* owner = form->Owner()) {
    owner->Own(std::move(form));
  } else {
    OwnerlessForms().push_back(std::move(form));
  }
}

void TForm::Close() {
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

bool TForm::DialogKey(int key) {
  // Every button of the form hears the key; the one it is for clicks.
  TWinControl* focused = FromHandle(GetFocus());
  std::vector<TWinControl*> pending{this};
  while (!pending.empty()) {
    TWinControl* container = pending.back();
    pending.pop_back();
    for (TControl* control : container->Controls()) {
      auto* windowed = dynamic_cast<TWinControl*>(control);
      if (!windowed) continue;
      if (windowed->CanFocus() && windowed->AnswersDialogKey(key, focused)) {
        windowed->Click();
        return true;
      }
      pending.push_back(windowed);
    }
  }
  return false;
}

bool TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_ACTIVATE:
      result = DefaultHandler(message, wParam, lParam);
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      } else {
        Activated();
      }
      return true;
    case WM_SETFOCUS:
      if (lastFocus_ && IsChild(Handle(), lastFocus_)) {
        ::SetFocus(lastFocus_);
      } else {
        FocusFirstControl();
      }
      result = 0;
      return true;
    case WM_CLOSE:
      Close();
      result = 0;
      return true;
    case kReleaseMessage:
      // The form goes, window and all; nothing of it may be touched after this.
      result = 0;
      FreeForm(*this);
      return true;
    default:
      return TWinControl::WndProc(message, wParam, lParam, result);
  }
}

void TForm::Activated() {
  // Only a move of the focus from no form or from another form of this program activates a
  // form; coming back to the program from another one finds it still the active form.
  if (!Application || Application->ActiveForm() == this) return;
  Application->SetActiveForm(this);
  if (OnActivate) OnActivate(this);
  NoteStartupStep("activated", ClassType().Name().c_str());
}

void TForm::FocusFirstControl() {
  for (TWinControl* control : TabList()) {
    if (control->TabStop() && control->CanFocus()) {
      control->SetFocus();
      return;
    }
  }
}

// --- TApplication ------------------------------------------------------------------------

const ClassInfo& TApplication::StaticClass() {
  static const ClassInfo info("TApplication", &TComponent::StaticClass());
  return info;
}

TApplication::TApplication() : TComponent(nullptr) {
  SetExceptionHandler([this](TObject* sender) { HandleException(sender); });
}

TApplication::~TApplication() {
  // The forms go while the application object is still whole.
  DestroyComponents();
  SetExceptionHandler(nullptr);
}

std::string TApplication::ExeName() const {
  // The path may be longer than MAX_PATH; grow the room until it fits.
  std::vector<char> room(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, room.data(), static_cast<DWORD>(room.size()));
    if (n == 0) return {};
    if (n < room.size()) return std::string(room.data(), n);
    room.resize(room.size() * 2);
  }
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (mainForm_ && mainForm_->HandleAllocated()) SetWindowTextA(mainForm_->Handle(), title_.c_str());
}

void TApplication::ConstructForm(TForm& form) {
  form.Construct();
  if (!mainForm_) mainForm_ = &form;
}

void TApplication::Run() {
  if (!mainForm_) return;
  GuardedCall(mainForm_, [this] { mainForm_->Show(); });
  NoteStartupStep("main form shown");
  MSG message;
  bool iconGiven = false;
  do {
    // Nothing waiting: the showing's messages, its paints among them, have been handled.
    if (!iconGiven && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      iconGiven = true;
      GuardedCall(mainForm_, [this] { mainForm_->AttachProgramIcon(); });
      NoteStartupStep("icon given");
    }
  } while (HandleMessage(message));
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return;
    if (!HandleMessage(message)) return;
  }
}

bool TApplication::HandleMessage(MSG& message) {
  const BOOL got = GetMessageA(&message, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    terminated_ = true;
    return false;
  }
  // A dialog key is used up by its button, also when the button's handler fails.
  bool dialogKey = false;
  if (!GuardedCall(this, [&] { dialogKey = IsDialogKey(message); }) || dialogKey) return true;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

bool TApplication::IsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root));
  return form && form->DialogKey(static_cast<int>(message.wParam));
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleException(TObject*) { ShowException(CurrentExceptionMessage()); }

std::string TApplication::ErrorBoxText(const std::string& message) {
  return ::ErrorBoxText(message);
}

void TApplication::ShowException(const std::string& message) {
  MessageBoxA(GetActiveWindow(), ErrorBoxText(message).c_str(), title_.c_str(),
              MB_OK | MB_ICONSTOP);
}

void IniPlataforma() {
  g_application = std::make_unique<TApplication>();
  Application = g_application.get();
}

void DonePlataforma() {
  g_application.reset();
  Application = nullptr;
  // The forms without an owner that were never released go last, the last made first.
  auto& forms = OwnerlessForms();
  while (!forms.empty()) {
    std::unique_ptr<TForm> last = std::move(forms.back());
    forms.pop_back();
  }
}
