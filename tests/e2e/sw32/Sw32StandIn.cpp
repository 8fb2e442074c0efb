// A stand-in for the ephemeris library Sw32.dll, for the end-to-end tests: it exports the
// one operation the launcher calls and notes down every path it is handed, one per line,
// so a test can check what arrived. The file is the one named by SW32_RECORD when that is
// set, or else "Sw32.record" beside this DLL, which keeps each fixture folder's record in
// that folder.
#include <windows.h>

#include <string>

#include "ephemeris/Sw32.h"

namespace {

std::string RecordPath() {
  char named[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableA("SW32_RECORD", named, sizeof named);
  if (n > 0 && n < sizeof named) return std::string(named, n);

  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&RecordPath), &self);
  char own[MAX_PATH * 2];
  const DWORD m = GetModuleFileNameA(self, own, sizeof own);
  std::string folder(own, m);
  folder.erase(folder.find_last_of("\\/") + 1);
  return folder + "Sw32.record";
}

}  // namespace

extern "C" __declspec(dllexport) void SW32_CALL swe_set_ephe_path(const char* path) {
  std::string line = path ? path : "(null)";
  line += '\n';
  // One write per call with FILE_APPEND_DATA, so a reader never sees half a line.
  HANDLE file = CreateFileA(RecordPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}
