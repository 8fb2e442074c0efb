#include "platform/ui/Application.h"

#include <vector>

#include "platform/sys/ExceptionBoundary.h"
#include "platform/ui/Forms.h"

TApplication* Application = nullptr;

namespace {
std::unique_ptr<TApplication> g_application;
}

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
  MSG message;
  while (HandleMessage(message)) {
  }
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
}
