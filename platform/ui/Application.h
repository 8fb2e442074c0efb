#pragma once
// The application object: the one instance that stands for the running program. It creates
// the forms (the first becomes the main form), runs the message loop until the main form
// closes, and shows what escapes an event or creation handler in its error box.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/core/Classes.h"

class TForm;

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

  // Shows the main form and handles messages until the program is told to end.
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

// Exists between the platform's initialisation and its finalisation.
extern TApplication* Application;

void IniPlataforma();
void DonePlataforma();
