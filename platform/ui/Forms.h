#pragma once
// The class library's Forms unit: the forms and the application object that runs them. The
// two know each other (the application makes and runs the forms; a form asks whether it is
// the main form, whose closing ends the program), so they stand in one unit.
//
//   TForm         a top-level window read from a stored description named after its class
//   TApplication  the running program: creates the forms (the first becomes the main form),
//                 runs the message loop until the main form closes, and shows what escapes
//                 an event or creation handler in its error box
//   NewForm       a form made outside the application's form creation, with or without an
//                 owner
#include <windows.h>

#include <memory>
#include <string>

#include "platform/ui/Controls.h"

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };

class TForm : public TWinControl {
  QUASAL_CLASS(TForm)
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool scaled) { scaled_ = scaled; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  void SetOnCreate(TNotifyEvent handler) { OnCreate = std::move(handler); }
  void SetOnActivate(TNotifyEvent handler) { OnActivate = std::move(handler); }

  // True while the form is being constructed (description read, creation handler run).
  bool Creating() const { return creating_; }

  void Show();
  void Hide() { SetVisible(false); }
  // Gives the window the program's icon (MAINICON), big and small, for the task bar and the
  // window switcher. Showing a form does it, except for the main form, which the application's
  // run step gives it once the first paint is done.
  void AttachProgramIcon();
  // Closing the main form ends the program; any other form is hidden.
  void Close();
  // The deferred release: posts a release request to the form's own window (made, hidden, if
  // the form has none) and returns. The form and its components are destroyed when a message
  // loop dispatches the request, not during the call; its owner, if any, lets it go then.
  void Release();

  // Enter clicks the focused button or else the default button, Esc the cancel button.
  bool DialogKey(int key);

  // Construction after the C++ constructor: reads the stored description named after the
  // class from the program's resources (or the text given), scales it from the resolution it
  // was stored at, then runs OnCreate; what escapes OnCreate is shown in the error box and the
  // construction completes.
  void Construct();
  void Construct(std::string_view description);

  void SetVisible(bool visible) override;

  // Scales the client size, the controls' bounds and the fonts by multiplier / divisor.
  void ScaleBy(int multiplier, int divisor);

  // Keeps a form made by NewForm: its owner takes it, or, with none, the platform holds it
  // until it is released or the platform ends.
  static void Keep(std::unique_ptr<TForm> form);

 protected:
  void MakeCreateParams(CreateParams& params) override;
  bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Activated();
  void FocusFirstControl();
  RECT Frame();
  void ScaleToScreen();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  int pixelsPerInch_ = 96;
  bool scaled_ = true;
  bool creating_ = false;
  bool shownOnce_ = false;
  HWND lastFocus_ = nullptr;
};

class TApplication : public TComponent {
  QUASAL_CLASS(TApplication)
 public:
  TApplication();
  ~TApplication() override;

  void Initialize() {}

  // The task-bar text of the main form's window and the caption of the error box.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& path) { helpFile_ = path; }
  // Full path of the program's own executable file.
  std::string ExeName() const;

  // Creates a form of class T, owned by the application, reading its stored description;
  // the reference is set before the form's construction runs. The first form made becomes
  // the main form once its construction has completed.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>(this);
    reference = form.get();
    TForm* made = Own(std::move(form));
    ConstructForm(*made);
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and handles messages until the program is told to end; when the
  // messages of the showing (its paints) are done, it gives the main form the program's icon.
  void Run();
  // Handles the messages waiting now; used by modal waits and tests.
  void ProcessMessages();
  // Ends the message loop (through the thread's quit message).
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Shows the exception being handled (call inside a catch block) in the error box. The
  // application object is the exception handler of every event for as long as it exists.
  void HandleException(TObject* sender);
  // The error box: the text, with a full stop added when its last character sorts after
  // ".", captioned with the title, with the stop icon and an OK button.
  void ShowException(const std::string& message);
  static std::string ErrorBoxText(const std::string& message);

  // The form that last took the keyboard focus among the program's forms.
  TForm* ActiveForm() const { return activeForm_; }
  void SetActiveForm(TForm* form) { activeForm_ = form; }

 private:
  void ConstructForm(TForm& form);
  bool HandleMessage(MSG& message);  // false on the quit message
  bool IsDialogKey(const MSG& message);

  std::string title_;
  std::string helpFile_;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  bool terminated_ = false;
};

// Creates a form of class T from its stored description, outside the application's form
// creation, so it never becomes the main form. With an owner, the owner frees it with itself;
// without one, it lives until it is released (TForm::Release) or the platform ends. A failure
// to read the description comes out, and no form is kept.
template <class T>
T* NewForm(TComponent* owner) {
  auto form = std::make_unique<T>(owner);
  form->Construct();
  T* made = form.get();
  TForm::Keep(std::move(form));
  return made;
}

// Exists between the platform's initialisation and its finalisation.
extern TApplication* Application;

void IniPlataforma();
void DonePlataforma();
