#pragma once
// Starts a program (or opens a document) through the Windows shell and reports a failed
// start through OnError, raised with no sender inside the start call.
#include <windows.h>

#include <string>

#include "platform/core/Classes.h"

enum TLMDStartOperation { smOpen };
enum TLMDStartOption { soSW_HIDE, soSW_SHOWNORMAL, soSW_SHOWMINIMIZED, soSW_SHOWMAXIMIZED,
                       soSW_SHOWNOACTIVATE, soSW_SHOW, soSW_MINIMIZE, soSW_SHOWMINNOACTIVE,
                       soSW_SHOWNA, soSW_RESTORE, soSW_SHOWDEFAULT };

class TLMDStarter : public TComponent {
  QUASAL_CLASS(TLMDStarter)
 public:
  explicit TLMDStarter(TComponent* owner) : TComponent(owner) {}

  // Setting the command only stores it.
  const std::string& Command() const { return command_; }
  void SetCommand(const std::string& command) { command_ = command; }
  const std::string& Parameters() const { return parameters_; }
  void SetParameters(const std::string& parameters) { parameters_ = parameters; }
  const std::string& DefaultDir() const { return defaultDir_; }
  void SetDefaultDir(const std::string& folder) { defaultDir_ = folder; }
  TLMDStartOperation StartOperation() const { return operation_; }
  void SetStartOperation(TLMDStartOperation operation) { operation_ = operation; }
  TLMDStartOption StartOption() const { return option_; }
  void SetStartOption(TLMDStartOption option) { option_ = option; }

  TNotifyEvent OnError;
  void SetOnError(TNotifyEvent handler) { OnError = std::move(handler); }

  // Asks the shell to run Command and returns when the shell returns, never waiting for the
  // program. The shell's result code alone decides: 2, 3, 5, 8 and 26 to 32 are failures,
  // which store the code and raise OnError before the call returns; any other code is a
  // start. The shell shows its own error message, owned by the owner form's window.
  void StartCommand();

  int ErrorCode() const { return errorCode_; }
  // The started process; kept open for the life of the program.
  HANDLE ProcessHandle() const { return process_; }

  static bool IsFailureCode(int code);

 private:
  std::string command_;
  std::string parameters_;
  std::string defaultDir_;
  TLMDStartOperation operation_ = smOpen;
  TLMDStartOption option_ = soSW_SHOW;
  int errorCode_ = 0;
  HANDLE process_ = nullptr;
};
