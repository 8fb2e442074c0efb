#include "platform/shell/LMDStarter.h"

#include <shellapi.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/sys/SystemLibrary.h"
#include "platform/ui/Controls.h"

const ClassInfo& TLMDStarter::StaticClass() {
  static const ClassInfo info = DescribeClass<TLMDStarter>(
      "TLMDStarter", &TComponent::StaticClass(), CreatorOf<TLMDStarter>(),
      [](Published<TLMDStarter>& p) {
        p.String("Command", &TLMDStarter::SetCommand)
            .String("Parameters", &TLMDStarter::SetParameters)
            .String("DefaultDir", &TLMDStarter::SetDefaultDir)
            .Enum<TLMDStartOperation>("StartOperation", &TLMDStarter::SetStartOperation,
                                      {{"smOpen", smOpen}})
            .Enum<TLMDStartOption>("StartOption", &TLMDStarter::SetStartOption,
                                   {{"soSW_HIDE", soSW_HIDE},
                                    {"soSW_SHOWNORMAL", soSW_SHOWNORMAL},
                                    {"soSW_SHOWMINIMIZED", soSW_SHOWMINIMIZED},
                                    {"soSW_SHOWMAXIMIZED", soSW_SHOWMAXIMIZED},
                                    {"soSW_SHOWNOACTIVATE", soSW_SHOWNOACTIVATE},
                                    {"soSW_SHOW", soSW_SHOW},
                                    {"soSW_MINIMIZE", soSW_MINIMIZE},
                                    {"soSW_SHOWMINNOACTIVE", soSW_SHOWMINNOACTIVE},
                                    {"soSW_SHOWNA", soSW_SHOWNA},
                                    {"soSW_RESTORE", soSW_RESTORE},
                                    {"soSW_SHOWDEFAULT", soSW_SHOWDEFAULT}})
            .Event("OnError", &TLMDStarter::SetOnError);
      });
  return info;
}

bool TLMDStarter::IsFailureCode(int code) {
  switch (code) {
    case SE_ERR_FNF:              // 2
    case SE_ERR_PNF:              // 3
    case SE_ERR_ACCESSDENIED:     // 5
    case SE_ERR_OOM:              // 8
    case SE_ERR_SHARE:            // 26
    case SE_ERR_ASSOCINCOMPLETE:  // 27
    case SE_ERR_DDETIMEOUT:       // 28
    case SE_ERR_DDEFAIL:          // 29
    case SE_ERR_DDEBUSY:          // 30
    case SE_ERR_NOASSOC:          // 31
    case SE_ERR_DLLNOTFOUND:      // 32
      return true;
    default:
      return false;
  }
}

void TLMDStarter::StartCommand() {
  // The shell is loaded only now, after the splash has shown, not with the program.
  static const auto shellExecuteEx =
      SystemFunction<BOOL WINAPI(SHELLEXECUTEINFOA*)>("shell32.dll", "ShellExecuteExA");
  if (!shellExecuteEx) throw Exception("Cannot load shell32.dll");
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // Only the process handle is asked for: the shell's own error message stays.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  info.hwnd = owner ? owner->Handle() : nullptr;
  info.lpVerb = "open";
  info.lpFile = command_.c_str();
  info.lpParameters = parameters_.empty() ? nullptr : parameters_.c_str();
  info.lpDirectory = defaultDir_.empty() ? nullptr : defaultDir_.c_str();
  info.nShow = static_cast<int>(option_);  // the options follow the SW_ numbering
  shellExecuteEx(&info);                   // its true or false says less than the code below
  if (info.hProcess) process_ = info.hProcess;
  const int code = static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
  if (IsFailureCode(code)) {
    errorCode_ = code;
    if (OnError) OnError(nullptr);
  }
}
