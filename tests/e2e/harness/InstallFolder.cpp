#include "tests/e2e/harness/InstallFolder.h"

#include <windows.h>

#include <stdexcept>

#include "tests/e2e/harness/Paths.h"
#include "tests/support/TempFolder.h"

namespace e2e {

namespace {

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string LastErrorText(const std::string& what) {
  return what + " (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

bool MakeFolders(const std::string& folder) {
  const std::string path = WithBackslash(folder);
  // Each prefix ending in a backslash, after the drive's own root.
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

InstallFolder::InstallFolder(const std::string& root, const std::string& name)
    : path_(WithBackslash(WithBackslash(root) + name)) {
  RemoveTree(path_);
  if (!MakeFolders(path_)) throw std::runtime_error(LastErrorText("cannot make " + path_));
}

InstallFolder::~InstallFolder() {
  if (!keep_) RemoveTree(path_);
}

std::string InstallFolder::File(std::string_view relative) const {
  return path_ + std::string(relative);
}

std::string InstallFolder::CopyIn(const std::string& source, std::string_view asName) const {
  const std::string target = File(asName.empty() ? FileNameOf(source) : std::string(asName));
  MakeFolders(FolderOf(target));
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE))
    throw std::runtime_error(LastErrorText("cannot copy " + source + " to " + target));
  return target;
}

std::string InstallFolder::MakeFolder(std::string_view relative) const {
  const std::string folder = WithBackslash(File(relative));
  if (!MakeFolders(folder)) throw std::runtime_error(LastErrorText("cannot make " + folder));
  return folder;
}

void InstallFolder::WriteText(std::string_view relative, std::string_view content) const {
  const std::string target = File(relative);
  MakeFolders(FolderOf(target));
  HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error(LastErrorText("cannot write " + target));
  DWORD written = 0;
  const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || written != content.size()) throw std::runtime_error("short write to " + target);
}

std::optional<std::string> InstallFolder::ReadText(std::string_view relative) const {
  HANDLE file = CreateFileA(File(relative).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  char chunk[8192];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

bool InstallFolder::HasFile(std::string_view relative) const {
  const DWORD attributes = GetFileAttributesA(File(relative).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace e2e
