#include "tests/support/DialogWatcher.h"

namespace {

constexpr char kAskClass[] = "QuasalTestDialogWatcher";
constexpr UINT kAskReady = WM_APP + 1;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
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

}  // namespace

DialogWatcher::DialogWatcher(std::function<bool()> ready, std::chrono::milliseconds limit)
    : ready_(std::move(ready)), limit_(limit) {
  if (ready_) {
    static const bool registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = AskProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = kAskClass;
      return RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
    asker_ = CreateWindowExA(0, kAskClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(asker_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  thread_ = std::thread([this] { Watch(); });
}

DialogWatcher::~DialogWatcher() {
  stop_ = true;
  thread_.join();
  if (asker_) DestroyWindow(asker_);
}

std::vector<SeenDialog> DialogWatcher::Seen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

LRESULT CALLBACK DialogWatcher::AskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kAskReady) {
    auto* watcher = reinterpret_cast<DialogWatcher*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return watcher && watcher->ready_() ? 1 : 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Asked of the maker's thread, which serves sent messages while the box waits.
bool DialogWatcher::Ready() {
  if (!asker_) return true;
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(asker_, kAskReady, 0, 0, SMTO_NORMAL, 1000, &answer) && answer == 1;
}

void DialogWatcher::Watch() {
  while (!stop_) {
    HWND dialog = nullptr;
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const auto giveUp = std::chrono::steady_clock::now() + limit_;
    while (!stop_ && !Ready() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
