#pragma once
// The standard dialog boxes a program shows (message boxes, the shell's error messages):
// top-level windows of the dialog class "#32770".
#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/harness/WindowQuery.h"

namespace e2e {

constexpr const char* kDialogClass = "#32770";

// A visible dialog of the process, polled for until timeoutMs have passed.
std::optional<WindowInfo> WaitForDialog(DWORD processId, double timeoutMs);
// The texts of the dialog's static controls (its message; the icon has no text), joined by
// line ends, each as the dialog holds it: Wine's shell error messages end in a line end
// ("File not found.\n").
std::string DialogMessage(HWND dialog);
// Answers the dialog as its OK button would: posts the OK command when it has an OK
// button, or else presses Enter in it. True when the message went out.
bool PressOk(HWND dialog);

}  // namespace e2e
