#pragma once
// Watches from a second thread for a dialog box (#32770) of this process, reads what it shows
// and presses its default button; for tests whose code under test opens a modal box.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenDialog {
  std::string caption;
  std::string text;  // the message text of a message box
  HICON icon = nullptr;
};

class DialogWatcher {
 public:
  // Answers every box as soon as it shows.
  DialogWatcher() : DialogWatcher(nullptr, std::chrono::milliseconds(0)) {}
  // Leaves each box up until `ready` answers true, or until `limit` has passed: for a test
  // that waits for what happens while a box is up. `ready` runs on the thread that makes the
  // watcher, which the box's own message loop keeps serving, so it may look at what that
  // thread changes without a lock.
  DialogWatcher(std::function<bool()> ready, std::chrono::milliseconds limit);
  ~DialogWatcher();
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;

  // Everything seen so far; call after the code under test has returned.
  std::vector<SeenDialog> Seen();

 private:
  void Watch();
  bool Ready();
  static LRESULT CALLBACK AskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::function<bool()> ready_;
  std::chrono::milliseconds limit_;
  HWND asker_ = nullptr;  // a message-only window of the watcher's maker, which runs ready_
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenDialog> seen_;
  std::thread thread_;
};
