// A stand-in for the main program Q8.EXE, for the end-to-end tests. It tells a test how it
// was started and does what the test asked of it.
//
// At start it writes Q8.REPORT beside itself (key=value lines, see tests/support/KeyValues.h):
//   pid, exe, current_dir, command_line, show (the nCmdShow it received),
//   se_ephe_path and se_ephe_path_set (0 when the variable is absent),
//   fixture (read or absent), started_qpc and qpc_frequency.
// That block appears at once and whole; later events are appended one line each:
//   window (the main window's handle), marker_written_qpc, message_box_result,
//   button_clicked, closed_by (escape, close or timer), exit_code.
//
// What to do comes from Q8.FIXTURE beside it (same format; every key optional):
//   marker_after_ms=N   create the ready marker SPLASH.FIM (empty) in its folder after N ms
//   window=1            show a window (see below) with the nCmdShow it received
//   message_box=TEXT    show a message box (caption "Q8", OK button) over the window, or
//                       ownerless without one, and report its result
//   exit_after_ms=N     exit N ms after start, whatever is still pending
//   exit_code=N         the exit code (default 0)
// Without exit_after_ms it exits when its window is closed (Esc, or WM_CLOSE) or, without
// a window, as soon as the marker is written and the message box answered.
//
// The window, "Q8 stand-in" of class "FakeQ8Window", lies at the screen's top-left corner
// with a client area of 240 x 150, away from a centred splash. Its client area holds a status text (id 101), an
// edit field with the keyboard focus (id 102), a "Press" button (id 103) that turns the
// status text into "clicked", and two colour blocks for pixel checks: RGB 12 34 56 at
// client (10,100)-(60,140) and RGB C8 64 19 at (60,100)-(110,140).
#include <windows.h>

#include <string>

#include "tests/support/KeyValues.h"

namespace {

constexpr int kStatusId = 101;
constexpr int kEditId = 102;
constexpr int kButtonId = 103;
constexpr UINT kShowMessageBox = WM_APP + 1;
constexpr COLORREF kBlockA = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kBlockB = RGB(0xC8, 0x64, 0x19);

struct State {
  std::string folder;  // ends in a backslash
  KeyValues fixture;
  int exitCode = 0;
  bool markerPending = false;
  bool messageBoxPending = false;
  HWND window = nullptr;
  HWND status = nullptr;
  HWND edit = nullptr;
};
State g;

std::string OwnFolder() {
  char path[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, n);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string ReadWhole(const std::string& path, bool* found) {
  *found = false;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  *found = true;
  std::string text;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

bool WriteWhole(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == text.size();
}

void Report(const std::string& key, const std::string& value) {
  const std::string line = KeyValues::Line(key, value);
  // One write per line with FILE_APPEND_DATA: a reader sees whole lines only.
  HANDLE file = CreateFileA((g.folder + "Q8.REPORT").c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

long long Qpc() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::string Environment(const char* name, bool* set) {
  SetLastError(0);
  DWORD room = GetEnvironmentVariableA(name, nullptr, 0);
  *set = room > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  if (room == 0) return {};
  std::string value(room, '\0');
  const DWORD n = GetEnvironmentVariableA(name, value.data(), room);
  value.resize(n);
  return value;
}

// The start block goes to a temporary file that is then renamed, so a test polling for
// the report never reads part of it.
void WriteStartReport(int show, bool fixtureRead) {
  char currentDir[MAX_PATH * 2];
  const DWORD cd = GetCurrentDirectoryA(sizeof currentDir, currentDir);
  char exe[MAX_PATH * 2];
  const DWORD en = GetModuleFileNameA(nullptr, exe, sizeof exe);
  bool epheSet = false;
  const std::string ephe = Environment("SE_EPHE_PATH", &epheSet);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);

  std::string text;
  text += KeyValues::Line("pid", std::to_string(GetCurrentProcessId()));
  text += KeyValues::Line("exe", std::string(exe, en));
  text += KeyValues::Line("current_dir", std::string(currentDir, cd));
  text += KeyValues::Line("command_line", GetCommandLineA());
  text += KeyValues::Line("show", std::to_string(show));
  text += KeyValues::Line("se_ephe_path", ephe);
  text += KeyValues::Line("se_ephe_path_set", epheSet ? "1" : "0");
  text += KeyValues::Line("fixture", fixtureRead ? "read" : "absent");
  text += KeyValues::Line("started_qpc", std::to_string(Qpc()));
  text += KeyValues::Line("qpc_frequency", std::to_string(frequency.QuadPart));

  const std::string report = g.folder + "Q8.REPORT";
  const std::string temporary = report + ".tmp";
  if (WriteWhole(temporary, text))
    MoveFileExA(temporary.c_str(), report.c_str(), MOVEFILE_REPLACE_EXISTING);
}

[[noreturn]] void Exit(const char* closedBy) {
  if (closedBy) Report("closed_by", closedBy);
  Report("exit_code", std::to_string(g.exitCode));
  ExitProcess(static_cast<UINT>(g.exitCode));
}

void QuitWhenIdle() {
  if (!g.window && !g.markerPending && !g.messageBoxPending && !g.fixture.Has("exit_after_ms"))
    PostQuitMessage(g.exitCode);
}

// Thread timers with a callback: modal loops (a message box) dispatch them as well.
void CALLBACK WriteMarker(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  WriteWhole(g.folder + "SPLASH.FIM", "");
  Report("marker_written_qpc", std::to_string(Qpc()));
  g.markerPending = false;
  QuitWhenIdle();
}

void CALLBACK ExitOnTime(HWND, UINT, UINT_PTR, DWORD) { Exit("timer"); }

void ShowMessageBox(HWND owner) {
  const std::string text = g.fixture.GetOr("message_box", "");
  const int result = MessageBoxA(owner, text.c_str(), "Q8", MB_OK);
  Report("message_box_result", std::to_string(result));
  g.messageBoxPending = false;
  QuitWhenIdle();
}

void PaintBlocks(HDC dc) {
  const RECT a{10, 100, 60, 140};
  const RECT b{60, 100, 110, 140};
  HBRUSH brushA = CreateSolidBrush(kBlockA);
  HBRUSH brushB = CreateSolidBrush(kBlockB);
  FillRect(dc, &a, brushA);
  FillRect(dc, &b, brushB);
  DeleteObject(brushA);
  DeleteObject(brushB);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto instance = reinterpret_cast<LPCREATESTRUCTA>(lParam)->hInstance;
      g.status = CreateWindowExA(0, "STATIC", "Q8 stand-in", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20,
                                 hwnd, reinterpret_cast<HMENU>(kStatusId), instance, nullptr);
      g.edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                               10, 35, 200, 24, hwnd, reinterpret_cast<HMENU>(kEditId), instance,
                               nullptr);
      CreateWindowExA(0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 65, 80, 26,
                      hwnd, reinterpret_cast<HMENU>(kButtonId), instance, nullptr);
      return 0;
    }
    case WM_SETFOCUS:
      SetFocus(g.edit);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
        SetWindowTextA(g.status, "clicked");
        Report("button_clicked", "1");
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      PaintBlocks(dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case kShowMessageBox:
      ShowMessageBox(hwnd);
      return 0;
    case WM_CLOSE:
      Report("closed_by", "close");
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(g.exitCode);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

HWND CreateMainWindow(HINSTANCE instance, int show) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "FakeQ8Window";
  RegisterClassA(&windowClass);
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, 240, 150};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND hwnd = CreateWindowExA(0, "FakeQ8Window", "Q8 stand-in", style, 0, 0, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  Report("window", std::to_string(reinterpret_cast<UINT_PTR>(hwnd)));
  return hwnd;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  g.folder = OwnFolder();
  bool fixtureRead = false;
  g.fixture = KeyValues::Parse(ReadWhole(g.folder + "Q8.FIXTURE", &fixtureRead));
  g.exitCode = static_cast<int>(g.fixture.GetNumber("exit_code", 0));
  WriteStartReport(show, fixtureRead);

  const long long markerAfter = g.fixture.GetNumber("marker_after_ms", -1);
  if (markerAfter >= 0) {
    g.markerPending = true;
    SetTimer(nullptr, 0, static_cast<UINT>(markerAfter), WriteMarker);
  }
  const long long exitAfter = g.fixture.GetNumber("exit_after_ms", -1);
  if (exitAfter >= 0) SetTimer(nullptr, 0, static_cast<UINT>(exitAfter), ExitOnTime);
  g.messageBoxPending = g.fixture.Has("message_box");

  if (g.fixture.GetNumber("window", 0) != 0) g.window = CreateMainWindow(instance, show);
  if (g.messageBoxPending) {
    if (g.window)
      PostMessageA(g.window, kShowMessageBox, 0, 0);
    else
      ShowMessageBox(nullptr);
  }
  QuitWhenIdle();

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && g.window) {
      Report("closed_by", "escape");
      DestroyWindow(g.window);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  Exit(nullptr);
}
