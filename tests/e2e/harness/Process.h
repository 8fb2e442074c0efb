#pragma once
// A program started (or found) by a test and watched from outside: its exit, its exit
// code, and an end to it when the test is over.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/common/Environment.h"

namespace e2e {

struct StartOptions {
  std::string program;      // full path of the executable
  std::string arguments;    // appended to the quoted program path, after one blank
  // Empty: the program's own folder, as when a user opens it from the file manager (and
  // never the test's folder, where the build leaves the stand-in Sw32.dll).
  std::string currentDir;
  EnvironmentOverrides environment;  // applied to this process's environment
  std::optional<WORD> show; // wShowWindow with STARTF_USESHOWWINDOW; none: the default
};

class Process {
 public:
  // Starts with CreateProcessA; throws std::runtime_error when that fails.
  static Process Start(const StartOptions& options);
  // A process somebody else started (the launcher's main program, say), by its id; an
  // empty object (Valid() false) when it cannot be opened, for instance when it has ended.
  static Process Open(DWORD id);

  Process() = default;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // Ends the process if it still runs (Detach first to leave it running).
  ~Process();

  bool Valid() const { return handle_ != nullptr; }
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return handle_; }
  // Performance-counter ticks just before CreateProcessA was called (0 for Open).
  long long StartTicks() const { return startTicks_; }

  bool Running() const;
  // The exit code once it has ended, or nothing if it still runs after timeoutMs.
  std::optional<DWORD> WaitForExit(double timeoutMs) const;
  // TerminateProcess with the given code, then waits for the end.
  void Kill(UINT exitCode = 0xDEAD);
  // Lets the process go on after this object is gone.
  void Detach();

 private:
  void Close();

  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
  long long startTicks_ = 0;
};

// Ends every process whose executable lies in folder (or below it); answers how many.
// Tests use it to stop what the program under test started before its folder is removed.
int KillProcessesUnder(const std::string& folder);
// The ids of the running processes started from that executable (full path, any case).
std::vector<DWORD> ProcessesOf(const std::string& executable);

// Holds the thread that owns a window still (SuspendThread) while a test sets something
// up -- a file, queued input -- so that, once released, the thread finds all of it in place
// and handles its queued messages in the system's order: input before timer ticks.
class ThreadHold {
 public:
  explicit ThreadHold(HWND window);
  ~ThreadHold() { Release(); }
  ThreadHold(const ThreadHold&) = delete;
  ThreadHold& operator=(const ThreadHold&) = delete;

  bool Held() const { return held_; }
  void Release();

 private:
  HANDLE thread_ = nullptr;
  bool held_ = false;
};

}  // namespace e2e
