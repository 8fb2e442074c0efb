#include "tests/e2e/harness/Paths.h"

#include <windows.h>


namespace e2e {

std::string WindowsPathOf(const std::string& hostPath) {
  if (hostPath.empty() || hostPath[0] != '/') return hostPath;
  using ToDos = WCHAR*(CDECL*)(const char*);
  const auto toDos = reinterpret_cast<ToDos>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  if (toDos) {
    if (WCHAR* wide = toDos(hostPath.c_str())) {
      char narrow[MAX_PATH * 4];
      const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
      HeapFree(GetProcessHeap(), 0, wide);
      if (n > 0) return std::string(narrow, n - 1);
    }
  }
  // Wine maps the host's root folder to drive Z: in every prefix it makes.
  std::string path = "Z:" + hostPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace e2e
