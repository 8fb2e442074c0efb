/*
 * Reads a named RCDATA resource of the running program's module into its own byte vector, throwing
 * Exception when it cannot be found, loaded or locked.
 */
#include "platform/sys/Resources.h"

#include <windows.h>

#include <string>

#include "platform/core/Exceptions.h"

std::vector<std::uint8_t> ReadProgramResource(std::string_view name) {
  const std::string key(name);
  // A null name gives the executable's handle, even when a DLL calls this.
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, key.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) throw Exception("Resource " + key + " not found");
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  return std::vector<std::uint8_t>(first, first + SizeofResource(module, found));
}
