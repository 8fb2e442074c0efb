/*
 * Reads other processes' windows from outside. The enumeration callbacks only collect handles and
 * always continue. DescribeWindow then fills each WindowInfo, fetching its text through
 * time-limited messages. WaitForWindow and WaitForNoWindow poll FirstWindow through WaitFor.
 */
#include "tests/e2e/harness/WindowQuery.h"

#include "tests/e2e/harness/Wait.h"

namespace e2e {

std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  // A hung window gives an empty string instead of a wait beyond kMessageTimeoutMs.
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length))
    return {};
  // One byte more for the terminator WM_GETTEXT writes; the copied count leaves it out, so the
  // resize trims it.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied))
    return {};
  text.resize(copied);
  return text;
}

WindowInfo DescribeWindow(HWND window) {
  WindowInfo info;
  info.handle = window;
  char className[256];
  const int n = GetClassNameA(window, className, sizeof className);
  // GetClassNameA answers 0 on failure, leaving the name empty.
  info.className.assign(className, n > 0 ? n : 0);
  info.text = WindowText(window);
  GetWindowRect(window, &info.rect);
  info.controlId = GetDlgCtrlID(window);
  info.visible = IsWindowVisible(window) != FALSE;
  return info;
}

namespace {

struct TopLevelSearch {
  DWORD processId;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TopLevelSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // EnumWindows walks every top-level window on the desktop, so the owning process is checked
  // here.
  if (owner == search.processId && (!search.visibleOnly || IsWindowVisible(window)))
    search.found.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<WindowInfo> TopLevelWindows(DWORD processId, bool visibleOnly) {
  TopLevelSearch search{processId, visibleOnly, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  // Described after the enumeration, so no cross-process message is sent inside it.
  std::vector<WindowInfo> windows;
  for (HWND window : search.found) windows.push_back(DescribeWindow(window));
  return windows;
}

std::vector<WindowInfo> ChildWindows(HWND parent) {
  std::vector<HWND> found;
  // EnumChildWindows reaches grandchildren too, so FindChild can match a control nested inside
  // another child.
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
  std::vector<WindowInfo> windows;
  for (HWND window : found) windows.push_back(DescribeWindow(window));
  return windows;
}

std::optional<WindowInfo> FindChild(HWND parent, const WindowFilter& filter) {
  for (const WindowInfo& child : ChildWindows(parent))
    if (filter(child)) return child;
  return std::nullopt;
}

std::optional<WindowInfo> ChildWithId(HWND parent, int controlId) {
  // The first child in enumeration order with that id wins; later ones with the same id are
  // ignored.
  return FindChild(parent, [controlId](const WindowInfo& w) { return w.controlId == controlId; });
}

namespace {

std::optional<WindowInfo> FirstWindow(DWORD processId, const WindowFilter& filter) {
  for (const WindowInfo& window : TopLevelWindows(processId))
    if (!filter || filter(window)) return window;
  return std::nullopt;
}

}  // namespace

std::optional<WindowInfo> WaitForWindow(DWORD processId, double timeoutMs, const WindowFilter& filter) {
  return WaitFor([&] { return FirstWindow(processId, filter); }, timeoutMs);
}

bool WaitForNoWindow(DWORD processId, double timeoutMs, const WindowFilter& filter) {
  // Negated so that true means gone; false at the timeout means such a window still shows.
  return WaitFor([&] { return !FirstWindow(processId, filter).has_value(); }, timeoutMs);
}

RECT ClientRectOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT topLeft{client.left, client.top};
  ClientToScreen(window, &topLeft);
  // GetClientRect's left and top are 0, so right and bottom are the size: a 240 x 150 client at
  // screen (8, 31) becomes (8,31)-(248,181).
  return RECT{topLeft.x, topLeft.y, topLeft.x + client.right, topLeft.y + client.bottom};
}

}  // namespace e2e
