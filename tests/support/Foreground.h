#pragma once
// Giving a window the foreground, for tests that move the focus between windows.
#include <windows.h>

#include <chrono>
#include <functional>

// Asks for the window to be the foreground window and runs `pump` (one round of the caller's
// message loop) until `done` answers true, by default until the window holds the foreground;
// false when it still does not after `limit`. On a busy machine Wine may drop a request made
// while another window is still being shown or activated, so while the window does not hold
// the foreground the request is made again every 200 ms.
bool MakeForeground(HWND window, const std::function<void()>& pump,
                    const std::function<bool()>& done = nullptr,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));
