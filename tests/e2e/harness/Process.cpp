#include "tests/e2e/harness/Process.h"

#include <tlhelp32.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/e2e/harness/Paths.h"
#include "tests/e2e/harness/Stopwatch.h"

namespace e2e {

namespace {

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> entries;
  char* block = GetEnvironmentStringsA();
  if (!block) return entries;
  for (const char* at = block; *at; at += entries.back().size() + 1) entries.emplace_back(at);
  FreeEnvironmentStringsA(block);
  return entries;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(), static_cast<int>(prefix.size()),
                        prefix.data(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

}  // namespace

Process Process::Start(const StartOptions& options) {
  std::string commandLine = "\"" + options.program + "\"";
  if (!options.arguments.empty()) commandLine += " " + options.arguments;
  std::string environment = MergeEnvironment(OwnEnvironment(), options.environment);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (options.show) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *options.show;
  }
  const std::string currentDir = options.currentDir.empty() ? FolderOf(options.program) : options.currentDir;
  PROCESS_INFORMATION info{};
  Process process;
  // Now and then (seen once in some hundred starts) a new Wine process ends while Wine
  // itself sets it up, before any of the program's code runs, and CreateProcessA answers
  // ERROR_INTERNAL_ERROR; trying again starts it.
  for (int attempt = 1;; ++attempt) {
    process.startTicks_ = Stopwatch::Now();
    if (CreateProcessA(options.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                       environment.data(), currentDir.empty() ? nullptr : currentDir.c_str(), &startup,
                       &info))
      break;
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == 3)
      throw std::runtime_error("cannot start " + options.program + " (error " + std::to_string(error) + ")");
  }
  CloseHandle(info.hThread);
  process.handle_ = info.hProcess;
  process.id_ = info.dwProcessId;
  return process;
}

Process Process::Open(DWORD id) {
  Process process;
  process.handle_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                                FALSE, id);
  if (process.handle_) process.id_ = id;
  return process;
}

Process::Process(Process&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      startTicks_(other.startTicks_) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    id_ = std::exchange(other.id_, 0);
    startTicks_ = other.startTicks_;
  }
  return *this;
}

Process::~Process() { Close(); }

void Process::Close() {
  if (!handle_) return;
  if (Running()) Kill();
  CloseHandle(handle_);
  handle_ = nullptr;
}

bool Process::Running() const {
  return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(double timeoutMs) const {
  if (!handle_) return std::nullopt;
  if (WaitForSingleObject(handle_, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(handle_, &code);
  return code;
}

void Process::Kill(UINT exitCode) {
  if (!handle_) return;
  TerminateProcess(handle_, exitCode);
  WaitForSingleObject(handle_, 5000);
}

void Process::Detach() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
  id_ = 0;
}

namespace {

// Calls visit for every other running process whose executable's full path passes match,
// with a handle that may end it and wait for it.
template <typename Match, typename Visit>
void ForEachProcess(Match match, Visit visit) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == GetCurrentProcessId()) continue;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE,
                                 FALSE, entry.th32ProcessID);
    if (!process) continue;
    char image[MAX_PATH * 2];
    DWORD size = sizeof image;
    if (QueryFullProcessImageNameA(process, 0, image, &size) && WaitForSingleObject(process, 0) == WAIT_TIMEOUT &&
        match(std::string(image, size)))
      visit(process, entry.th32ProcessID);
    CloseHandle(process);
  }
  CloseHandle(snapshot);
}

}  // namespace

int KillProcessesUnder(const std::string& folder) {
  int killed = 0;
  ForEachProcess([&](const std::string& image) { return StartsWithNoCase(image, folder); },
                 [&](HANDLE process, DWORD) {
                   TerminateProcess(process, 0xDEAD);
                   WaitForSingleObject(process, 5000);
                   ++killed;
                 });
  return killed;
}

std::vector<DWORD> ProcessesOf(const std::string& executable) {
  std::vector<DWORD> ids;
  ForEachProcess(
      [&](const std::string& image) { return lstrcmpiA(image.c_str(), executable.c_str()) == 0; },
      [&](HANDLE, DWORD id) { ids.push_back(id); });
  return ids;
}

ThreadHold::ThreadHold(HWND window) {
  const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
  if (threadId == 0) return;
  thread_ = OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId);
  held_ = thread_ && SuspendThread(thread_) != static_cast<DWORD>(-1);
}

void ThreadHold::Release() {
  if (held_) ResumeThread(thread_);
  held_ = false;
  if (thread_) CloseHandle(thread_);
  thread_ = nullptr;
}

}  // namespace e2e
