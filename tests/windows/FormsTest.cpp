// Forms on real windows: reading a stored description, the creation handler and the error
// box, activation, the dialog keys, clicks on graphic controls, the timer, closing, the client
// size, the program's icon.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "controls/Wyxpanel.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/DialogWatcher.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Foreground.h"
#include "tests/support/Messages.h"

namespace {

bool g_failInCreate = false;
bool g_closeOnTick = false;
int g_ticks = 0;  // of every test form, since the test began
int g_destroyed = 0;  // test forms destroyed since the test began

class TTestForm : public TForm {
  QUASAL_CLASS(TTestForm)
 public:
  explicit TTestForm(TComponent* owner) : TForm(owner) {}
  ~TTestForm() override { ++g_destroyed; }
  TLabel* Rotulo = nullptr;
  TWYXGradient* Painel = nullptr;
  TBitBtn* Ok = nullptr;
  TBitBtn* Cancela = nullptr;
  TTimer* Relogio = nullptr;

  void FormCreate(TObject* sender) {
    log.push_back(sender == this ? "create" : "create?");
    if (g_failInCreate) throw EInvalidGraphic("Bitmap image is not valid");
    log.push_back("after");
  }
  void FormActivate(TObject*) { log.push_back("activate"); }
  void RotuloClick(TObject*) { log.push_back("label"); }
  void OkClick(TObject*) { log.push_back("ok"); }
  void CancelaClick(TObject*) { log.push_back("cancel"); }
  void RelogioTimer(TObject*) {
    ++ticks;
    ++g_ticks;
    if (g_closeOnTick) Close();
  }

  std::vector<std::string> log;
  int ticks = 0;
};

const ClassInfo& TTestForm::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TTestForm>("TTestForm", &TForm::StaticClass(), {}, [](Published<TTestForm>& p) {
        p.Field("Rotulo", &TTestForm::Rotulo)
            .Field("Painel", &TTestForm::Painel)
            .Field("Ok", &TTestForm::Ok)
            .Field("Cancela", &TTestForm::Cancela)
            .Field("Relogio", &TTestForm::Relogio)
            .Method("FormCreate", &TTestForm::FormCreate)
            .Method("FormActivate", &TTestForm::FormActivate)
            .Method("RotuloClick", &TTestForm::RotuloClick)
            .Method("OkClick", &TTestForm::OkClick)
            .Method("CancelaClick", &TTestForm::CancelaClick)
            .Method("RelogioTimer", &TTestForm::RelogioTimer);
      });
  return info;
}

// Handles messages as the application's loop would until done holds; false if it never
// does. Wine delivers activation and focus changes that go through the X server as they
// come, so a test waits for what it expects to see.
bool PumpUntil(const std::function<bool()>& done) {
  return ::PumpUntil([] { Application->ProcessMessages(); }, done);
}

// Handles what is waiting now.
void PumpWaiting() { Application->ProcessMessages(); }

long Count(const std::vector<std::string>& log, const std::string& entry) {
  return std::count(log.begin(), log.end(), entry);
}

// Shown and activated, with the keyboard on its first button.
::testing::AssertionResult ShownWithFocus(TTestForm* form) {
  form->Show();
  if (PumpUntil(
          [&] { return Count(form->log, "activate") > 0 && GetFocus() == form->Ok->Handle(); }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not activated with the focus on its first button";
}

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_failInCreate = false;
    g_closeOnTick = false;
    g_ticks = 0;
    g_destroyed = 0;
    IniPlataforma();
    Application->SetTitle("Carregando o Quasal Vetrix");
  }
  void TearDown() override {
    DonePlataforma();
    QuitPosted();  // leave no quit message to the next test
  }
  TTestForm* Create() {
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    return form;
  }
};

TEST_F(FormsTest, ReadsTheStoredDescriptionIntoFieldsAndComponents) {
  TTestForm* form = Create();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application->MainForm(), form);
  ASSERT_NE(form->Rotulo, nullptr);
  ASSERT_NE(form->Painel, nullptr);
  ASSERT_NE(form->Relogio, nullptr);
  EXPECT_EQ(form->Name(), "TestForm");
  EXPECT_EQ(form->Width(), 200);  // no border: the client size is the window's
  EXPECT_EQ(form->Height(), 120);
  EXPECT_EQ(form->Color(), 748718u);
  EXPECT_EQ(form->Rotulo->Caption(), "Vers\xE3o 8.0A");
  EXPECT_EQ(form->Rotulo->Font().Name(), "Verdana");
  EXPECT_EQ(form->Rotulo->Font().Height(), -13);
  EXPECT_EQ(form->Rotulo->Font().Style(), TFontStyles{fsBold});
  EXPECT_FALSE(form->Rotulo->ParentFont());
  EXPECT_EQ(form->Rotulo->Alignment(), taRightJustify);
  EXPECT_EQ(form->Rotulo->Width(), 100);  // no auto-size
  EXPECT_EQ(form->Painel->ColorStart(), 6601975u);
  EXPECT_EQ(form->Painel->Font().Color(), clMaroon);
  EXPECT_TRUE(form->Ok->Default());
  EXPECT_TRUE(form->Cancela->Cancel());
  EXPECT_EQ(form->Ok->Caption(), "OK");
  EXPECT_EQ(form->Ok->Parent(), form);
  EXPECT_EQ(form->Relogio->Interval(), 50u);
  EXPECT_EQ(form->log, (std::vector<std::string>{"create", "after"}));
  EXPECT_FALSE(form->Creating());
  EXPECT_FALSE(form->HandleAllocated());  // no window until one is needed
}

TEST_F(FormsTest, AnErrorInTheCreationHandlerIsShownAndTheConstructionCompletes) {
  g_failInCreate = true;
  TTestForm* form = nullptr;
  std::vector<SeenDialog> seen;
  {
    DialogWatcher watcher;
    Application->CreateForm(form);
    seen = watcher.Seen();
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Carregando o Quasal Vetrix");
  EXPECT_EQ(seen[0].text, "Bitmap image is not valid.");
  EXPECT_EQ(seen[0].icon, LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_HAND)));
  EXPECT_EQ(form->log, std::vector<std::string>{"create"});  // the rest of the handler skipped
  EXPECT_FALSE(form->Creating());
  EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(FormsTest, TicksAreServedWhileTheErrorBoxWaitsAndClosingHasNoEffectThen) {
  g_failInCreate = true;
  g_closeOnTick = true;
  TTestForm* form = nullptr;
  {
    // The box stays up for five of the form's 50 ms ticks, each of which tries to close it.
    DialogWatcher watcher([] { return g_ticks >= 5; }, std::chrono::seconds(10));
    Application->CreateForm(form);
  }
  EXPECT_GE(form->ticks, 5);
  EXPECT_FALSE(QuitPosted());
  // Once constructed it is the main form, and a tick's close ends the program.
  const int before = form->ticks;
  EXPECT_TRUE(PumpUntil([&] { return form->ticks > before; })) << "no tick";
  EXPECT_TRUE(QuitPosted());
}

struct TextCase {
  const char* message;
  const char* shown;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopAfterACharacterThatSortsAfterIt) {
  EXPECT_EQ(TApplication::ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxTextTest,
    ::testing::Values(TextCase{"Bitmap image is not valid", "Bitmap image is not valid."},
                      TextCase{"Ends in a stop.", "Ends in a stop."},
                      TextCase{"Bang!", "Bang!"},  // '!' sorts before '.'
                      TextCase{"Dash-", "Dash-"}, TextCase{"Digit 0", "Digit 0."},
                      TextCase{"Colon:", "Colon:."}, TextCase{"Acento \xE9", "Acento \xE9."},
                      TextCase{"", ""}));

TEST_F(FormsTest, ShowingCentresTheFormOnTheScreenAndActivatesItOnce) {
  TTestForm* form = Create();
  ASSERT_TRUE(ShownWithFocus(form));
  PumpWaiting();
  RECT r;
  GetWindowRect(form->Handle(), &r);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 120) / 2);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 120);
  char title[64] = {};
  GetWindowTextA(form->Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Carregando o Quasal Vetrix");  // the main form carries the task-bar text
  EXPECT_EQ(form->log, (std::vector<std::string>{"create", "after", "activate"}));
  // The panel takes no focus; the first button does.
  EXPECT_EQ(GetFocus(), form->Ok->Handle());
}

TEST_F(FormsTest, ActivationComesOnlyFromAnotherFormOfTheProgram) {
  TTestForm* form = Create();
  ASSERT_TRUE(ShownWithFocus(form));
  ASSERT_EQ(Count(form->log, "activate"), 1);

  // A window that is no form of ours takes the focus and gives it back: no activation.
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  EXPECT_TRUE(MakeForeground(other, PumpWaiting, [&] {
    return GetForegroundWindow() == other && GetFocus() == other;
  })) << "the other window did not take the focus";
  EXPECT_TRUE(MakeForeground(form->Handle(), PumpWaiting, [&] {
    return GetForegroundWindow() == form->Handle() && GetFocus() == form->Ok->Handle();
  })) << "the form did not take the focus back";
  EXPECT_EQ(Count(form->log, "activate"), 1);
  DestroyWindow(other);

  // Another form takes the focus and gives it back: the first is activated again.
  TTestForm* second = nullptr;
  Application->CreateForm(second);
  second->Show();
  EXPECT_TRUE(PumpUntil([&] { return Application->ActiveForm() == second; }))
      << "the second form is not active";
  second->Hide();
  EXPECT_TRUE(MakeForeground(form->Handle(), PumpWaiting, [&] {
    return Application->ActiveForm() == form;
  })) << "the first form is not active again";
  EXPECT_EQ(Count(form->log, "activate"), 2);
}

struct KeyCase {
  const char* name;
  WPARAM key;
  const char* clicked;
};

class DialogKeyTest : public FormsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, TheKeyClicksItsButton) {
  TTestForm* form = Create();
  ASSERT_TRUE(ShownWithFocus(form));
  const HWND focus = GetFocus();
  const std::size_t before = form->log.size();
  PostMessageA(focus, WM_KEYDOWN, GetParam().key, 1);
  PostMessageA(focus, WM_KEYUP, GetParam().key, 0xC0000001);
  ASSERT_TRUE(PumpUntil([&] { return form->log.size() > before; })) << "nothing clicked";
  PumpWaiting();
  EXPECT_EQ(form->log.back(), GetParam().clicked);
  EXPECT_EQ(Count(form->log, GetParam().clicked), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(KeyCase{"Enter", VK_RETURN, "ok"},
                                           KeyCase{"Esc", VK_ESCAPE, "cancel"},
                                           KeyCase{"Space", VK_SPACE, "ok"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FormsTest, TheButtonsWorkOutsideTheVisibleAreaToo) {
  TTestForm* form = Create();
  ASSERT_TRUE(ShownWithFocus(form));
  RECT client;
  GetClientRect(form->Handle(), &client);
  ASSERT_GE(form->Ok->Top(), client.bottom);  // the buttons lie below the bottom edge
  const std::size_t before = form->log.size();
  PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_TRUE(PumpUntil([&] { return form->log.size() > before; })) << "nothing clicked";
  EXPECT_EQ(form->log.back(), "cancel");
}

TEST_F(FormsTest, AClickGoesToTheTopmostGraphicControlUnderThePointer) {
  TTestForm* form = Create();
  ASSERT_TRUE(ShownWithFocus(form));
  auto click = [&](int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(form->Handle(), WM_LBUTTONUP, 0, at);
    PumpWaiting();
  };
  click(50, 15);  // on the label
  click(5, 5);    // on the bare form
  EXPECT_EQ(Count(form->log, "label"), 1);
  // Pressed on the label, released elsewhere: no click.
  PostMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 15));
  PostMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  PumpWaiting();
  EXPECT_EQ(Count(form->log, "label"), 1);
}

TEST_F(FormsTest, ClosingTheMainFormEndsTheMessageLoop) {
  TTestForm* form = Create();
  ASSERT_TRUE(ShownWithFocus(form));
  form->Close();
  EXPECT_TRUE(QuitPosted());
}

// The program's icon, as LoadImage shares it: the same handle for the same size.
LPARAM ProgramIcon(int widthMetric, int heightMetric) {
  return reinterpret_cast<LPARAM>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON,
                                             GetSystemMetrics(widthMetric),
                                             GetSystemMetrics(heightMetric), LR_SHARED));
}

TEST_F(FormsTest, TheMainFormGetsTheProgramsIconOnlyOnceTheRunStepHasPaintedIt) {
  TTestForm* form = Create();
  ASSERT_NE(ProgramIcon(SM_CXICON, SM_CYICON), 0);
  LRESULT big = -1, small = -1, beforeRun = -1;
  // Ends the run once the window has an icon, or after two seconds without one.
  TTimer closer(nullptr);
  closer.SetInterval(20);
  int ticks = 0;
  closer.SetOnTimer([&](TObject*) {
    big = SendMessageA(form->Handle(), WM_GETICON, ICON_BIG, 0);
    small = SendMessageA(form->Handle(), WM_GETICON, ICON_SMALL, 0);
    if (big != 0 || ++ticks == 100) form->Close();
  });
  // Neither its own nor its class's before: nothing loads it ahead of the first paint.
  beforeRun = SendMessageA(form->Handle(), WM_GETICON, ICON_BIG, 0);
  const ULONG_PTR classIcon = GetClassLongPtrA(form->Handle(), GCLP_HICON);
  Application->Run();
  EXPECT_EQ(beforeRun, 0);
  EXPECT_EQ(classIcon, 0u);
  EXPECT_EQ(big, ProgramIcon(SM_CXICON, SM_CYICON));
  EXPECT_EQ(small, ProgramIcon(SM_CXSMICON, SM_CYSMICON));
}

TEST_F(FormsTest, AnotherFormGetsTheProgramsIconWhenShown) {
  Create();
  TTestForm* second = NewForm<TTestForm>(nullptr);
  second->Show();
  EXPECT_EQ(SendMessageA(second->Handle(), WM_GETICON, ICON_BIG, 0),
            ProgramIcon(SM_CXICON, SM_CYICON));
  EXPECT_EQ(SendMessageA(second->Handle(), WM_GETICON, ICON_SMALL, 0),
            ProgramIcon(SM_CXSMICON, SM_CYSMICON));
}

TEST_F(FormsTest, ClosingAnotherFormHidesIt) {
  Create();
  TTestForm* second = nullptr;
  Application->CreateForm(second);
  second->Show();
  ASSERT_TRUE(PumpUntil([&] { return Application->ActiveForm() == second; }));
  second->Close();
  EXPECT_FALSE(IsWindowVisible(second->Handle()));
  EXPECT_FALSE(QuitPosted());
}

TEST_F(FormsTest, ScalingMultipliesBoundsAndOwnFontsButLeavesParentFonts) {
  TTestForm* form = Create();
  form->ScaleBy(144, 96);
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 180);
  EXPECT_EQ(form->Painel->Left(), 30);
  EXPECT_EQ(form->Painel->Top(), 90);
  EXPECT_EQ(form->Painel->Width(), 225);
  EXPECT_EQ(form->Rotulo->Height(), 23);          // (10 + 15) * 1.5 rounded, less 15
  EXPECT_EQ(form->Rotulo->Font().Height(), -20);  // -13 * 1.5 = -19.5, away from zero
  EXPECT_EQ(form->Painel->Font().Height(), -17);
  EXPECT_EQ(form->Font().Height(), -17);
  EXPECT_TRUE(form->Ok->ParentFont());
}

// The client size a description stores is the window's client area once the window is made,
// whatever frame the border style puts around it; the same styles asked twice, twice alike.
struct BorderCase {
  const char* name;
  TFormBorderStyle style;
};

class ClientSizeTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(ClientSizeTest, IsTheClientAreaOfTheWindowMadeForIt) {
  for (int round = 0; round < 2; ++round) {
    TForm form(nullptr);
    form.SetBorderStyle(GetParam().style);
    form.SetClientWidth(301);
    form.SetClientHeight(203);
    RECT client;
    ASSERT_TRUE(GetClientRect(form.Handle(), &client));
    EXPECT_EQ(client.right - client.left, 301);
    EXPECT_EQ(client.bottom - client.top, 203);
  }
}

INSTANTIATE_TEST_SUITE_P(BorderStyles, ClientSizeTest,
                         ::testing::Values(BorderCase{"None", bsNone},
                                           BorderCase{"Single", bsSingle},
                                           BorderCase{"Sizeable", bsSizeable},
                                           BorderCase{"Dialog", bsDialog},
                                           BorderCase{"ToolWindow", bsToolWindow}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FormsTest, AFormMadeOutsideTheApplicationsFormCreationIsNeverTheMainForm) {
  TTestForm* loose = NewForm<TTestForm>(nullptr);
  EXPECT_EQ(loose->Owner(), nullptr);
  EXPECT_EQ(loose->log, (std::vector<std::string>{"create", "after"}));
  ASSERT_NE(loose->Rotulo, nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
  TTestForm* owned = NewForm<TTestForm>(loose);
  EXPECT_EQ(owned->Owner(), loose);
  EXPECT_EQ(loose->Components(loose->ComponentCount() - 1), owned);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(loose->HandleAllocated());

  TTestForm* splash = Create();
  EXPECT_EQ(Application->MainForm(), splash);
  EXPECT_EQ(g_destroyed, 0);
}

TEST_F(FormsTest, ReleaseDestroysTheFormWhenTheLoopDispatchesTheRequestAndNotBefore) {
  TTestForm* owner = NewForm<TTestForm>(nullptr);
  TTestForm* owned = NewForm<TTestForm>(owner);
  const int components = owner->ComponentCount();
  owned->Release();
  EXPECT_EQ(g_destroyed, 0);
  ASSERT_TRUE(owned->HandleAllocated());  // made for the request, hidden
  const HWND window = owned->Handle();
  EXPECT_FALSE(IsWindowVisible(window));
  PumpWaiting();
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(owner->ComponentCount(), components - 1);

  owner->Release();
  EXPECT_EQ(g_destroyed, 1);
  PumpWaiting();
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(FormsTest, AFormWithNoOwnerThatIsNotReleasedStaysUntilThePlatformEnds) {
  NewForm<TTestForm>(NewForm<TTestForm>(nullptr));
  PumpWaiting();
  EXPECT_EQ(g_destroyed, 0);
  DonePlataforma();
  EXPECT_EQ(g_destroyed, 2);
  IniPlataforma();
}

TEST_F(FormsTest, AFormWhoseDescriptionCannotBeReadIsFreedAtOnce) {
  class TNoDescription : public TForm {
   public:
    using TForm::TForm;
    ~TNoDescription() override { ++g_destroyed; }
  };
  EXPECT_EQ(ErrorOf<Exception>([] { NewForm<TNoDescription>(nullptr); }),
            "Resource TForm not found");
  EXPECT_EQ(g_destroyed, 1);
}

}  // namespace
