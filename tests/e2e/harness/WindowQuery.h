#pragma once
// Looking at another process's windows from outside: its top-level windows, their child
// windows, their texts and where they lie on the screen.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

constexpr DWORD kMessageTimeoutMs = 2000;

struct WindowInfo {
  HWND handle = nullptr;
  std::string className;
  std::string text;  // read with WM_GETTEXT, so an edit field's content too
  RECT rect{};       // screen coordinates
  int controlId = 0; // child windows only
  bool visible = false;

  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

using WindowFilter = std::function<bool(const WindowInfo&)>;

// A window's text, asked for with WM_GETTEXT through SendMessageTimeout, which works
// across processes and does not hang on a program that has stopped answering.
std::string WindowText(HWND window);
WindowInfo DescribeWindow(HWND window);

// The top-level windows of a process, in Z order; visible ones only unless told otherwise.
std::vector<WindowInfo> TopLevelWindows(DWORD processId, bool visibleOnly = true);
// All descendants of a window, in the order EnumChildWindows gives them.
std::vector<WindowInfo> ChildWindows(HWND parent);
std::optional<WindowInfo> FindChild(HWND parent, const WindowFilter& filter);
std::optional<WindowInfo> ChildWithId(HWND parent, int controlId);

// The first visible top-level window of the process that passes the filter (any, without
// one), polled until timeoutMs have passed.
std::optional<WindowInfo> WaitForWindow(DWORD processId, double timeoutMs,
                                        const WindowFilter& filter = {});
// Until the process has no visible top-level window passing the filter; true if so in time.
bool WaitForNoWindow(DWORD processId, double timeoutMs, const WindowFilter& filter = {});

// The client area of a window, in screen coordinates.
RECT ClientRectOnScreen(HWND window);

}  // namespace e2e
