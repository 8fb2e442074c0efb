#include "tests/e2e/harness/Input.h"

#include <vector>

namespace e2e {

namespace {

INPUT KeyEvent(WORD virtualKey, WORD scanCode, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = scanCode;
  input.ki.dwFlags = flags;
  return input;
}

bool Send(std::vector<INPUT>& events) {
  return SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)) == events.size();
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen; the value
// that lands on pixel x is the one at its centre.
LONG Normalised(int pixel, int extent) {
  return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + 32768) / extent);
}

}  // namespace

bool SendKey(WORD virtualKey) {
  const WORD scan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  std::vector<INPUT> events{KeyEvent(virtualKey, scan, 0), KeyEvent(virtualKey, scan, KEYEVENTF_KEYUP)};
  return Send(events);
}

bool SendText(std::string_view text) {
  std::vector<INPUT> events;
  for (const char c : text) {
    wchar_t unit = 0;
    MultiByteToWideChar(CP_ACP, 0, &c, 1, &unit, 1);
    events.push_back(KeyEvent(0, unit, KEYEVENTF_UNICODE));
    events.push_back(KeyEvent(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  return Send(events);
}

bool PostKey(HWND window, WORD virtualKey) {
  const UINT scan = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
  return PostMessageA(window, WM_KEYDOWN, virtualKey, down) && PostMessageA(window, WM_KEYUP, virtualKey, up);
}

bool ClickAt(int x, int y) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = Normalised(x, GetSystemMetrics(SM_CXSCREEN));
  move.mi.dy = Normalised(y, GetSystemMetrics(SM_CYSCREEN));
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // The press and the release carry the place too: Wine may still report the pointer where
  // the X server had it before the move (on a new display, the screen's centre) when a
  // button event without a place of its own comes.
  INPUT down = move;
  down.mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  INPUT up = move;
  up.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  std::vector<INPUT> events{move, down, up};
  return Send(events);
}

}  // namespace e2e
