#pragma once
// Keyboard and mouse input as a user would give it. SendInput goes to whatever window has
// the keyboard focus (or lies under the pointer), as real keys and clicks do; posting the
// key messages to a given window is the fallback when the focus cannot be relied on.
#include <windows.h>

#include <string_view>

namespace e2e {

// A virtual key pressed and released through SendInput; true when both events went in.
bool SendKey(WORD virtualKey);
// Each character typed as a Unicode key event (VK_PACKET), so the text arrives as
// WM_CHAR whatever the keyboard layout; true when every event went in.
bool SendText(std::string_view text);
// WM_KEYDOWN and WM_KEYUP for a virtual key posted to a window (its message loop's
// TranslateMessage adds the WM_CHAR); true when both were posted.
bool PostKey(HWND window, WORD virtualKey);

// The pointer moved to screen coordinates (x, y) and the left button pressed and released
// there, as SendInput events in absolute coordinates; true when all three went in.
bool ClickAt(int x, int y);

}  // namespace e2e
