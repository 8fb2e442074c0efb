#include "platform/sys/SystemLibrary.h"

#include <string>

FARPROC SystemLibraryFunction(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  if (!module) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::string path = std::string(folder, length) + "\\" + library;
    module = LoadLibraryA(path.c_str());
    if (!module) return nullptr;
  }
  return GetProcAddress(module, name);
}
