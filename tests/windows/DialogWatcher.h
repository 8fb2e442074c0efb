#pragma once
// Waits in a second thread for a dialog box (#32770) of this process, reads what it shows and
// presses its default button; for tests whose code under test opens a modal box.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

struct SeenDialog {
  std::string caption;
  std::string text;    // the message text of a message box
  HICON icon = nullptr;
};

class DialogWatcher {
 public:
  // Presses Enter on every dialog that appears, after the given delay.
  explicit DialogWatcher(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
      : delay_(delay), thread_([this] { Watch(); }) {}
  ~DialogWatcher() {
    stop_ = true;
    thread_.join();
  }
  // Everything seen so far; call after the code under test has returned.
  std::vector<SeenDialog> Seen() {
    std::vector<SeenDialog> copy;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      copy = seen_;
    }
    return copy;
  }

 private:
  static BOOL CALLBACK Find(HWND window, LPARAM found) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }

  void Watch() {
    while (!stop_) {
      HWND dialog = nullptr;
      EnumWindows(Find, reinterpret_cast<LPARAM>(&dialog));
      if (!dialog) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      std::this_thread::sleep_for(delay_);
      SeenDialog seen;
      char text[1024] = {};
      GetWindowTextA(dialog, text, sizeof text);
      seen.caption = text;
      // The message box's text and icon controls.
      GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text);
      seen.text = text;
      if (HWND icon = GetDlgItem(dialog, 0x0440)) {
        seen.icon = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(seen);
      }
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      while (IsWindow(dialog) && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::chrono::milliseconds delay_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenDialog> seen_;
  std::thread thread_;
};
