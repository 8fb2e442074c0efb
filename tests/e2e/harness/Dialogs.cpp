/*
 * Finds and drives a process's dialog boxes: it waits for a window of the dialog class, joins the
 * non-empty text of its Static children with newlines, and presses OK.
 */
#include "tests/e2e/harness/Dialogs.h"

#include "tests/e2e/harness/Input.h"

namespace e2e {

std::optional<WindowInfo> WaitForDialog(DWORD processId, double timeoutMs) {
  return WaitForWindow(processId, timeoutMs,
                       [](const WindowInfo& window) { return window.className == kDialogClass; });
}

std::string DialogMessage(HWND dialog) {
  std::string message;
  for (const WindowInfo& child : ChildWindows(dialog)) {
    if (lstrcmpiA(child.className.c_str(), "Static") != 0 || child.text.empty()) continue;
    if (!message.empty()) message += "\n";
    message += child.text;
  }
  return message;
}

bool PressOk(HWND dialog) {
  // Posts a click from the OK button when the dialog has an IDOK child, and otherwise falls back
  // to posting Return.
  if (const auto ok = ChildWithId(dialog, IDOK))
    return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(ok->handle)) != FALSE;
  return PostKey(dialog, VK_RETURN);
}

}  // namespace e2e
