/*
 * Makes folders with unused names under the system temporary folder and removes them, with
 * everything inside, when the TempFolder is destroyed. The constructor tries names built from the
 * prefix, process id and a counter, optionally padded with 'x', until CreateDirectoryA succeeds.
 * path_ keeps a final backslash, and File and Folder add their names to it. RemoveTree clears
 * attributes, deletes files and recurses into subfolders before removing the folder itself.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

bool RemoveTree(const std::string& folder) {
  // A final backslash is added so that "*" and the entry names can be appended directly.
  const std::string path = folder.empty() || folder.back() == '\\' ? folder : folder + '\\';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string item = path + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // The result of the inner removal is ignored; the check at the end reports only on this
        // folder.
        RemoveTree(item);
      } else {
        // Clearing the attributes lets DeleteFileA remove read-only files.
        SetFileAttributesA(item.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(item.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryA(path.c_str());
  // Success means the folder no longer exists, not that RemoveDirectoryA answered true.
  return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

TempFolder::TempFolder(const std::string& prefix, std::size_t length) {
  // The counter is shared by every TempFolder and is atomic, so each construction, on any thread,
  // takes a new number.
  static std::atomic<int> count{0};
  char base[MAX_PATH + 1] = {};
  GetTempPathA(sizeof base, base);
  // Wine hands out process ids again soon, and a run cut short leaves its folder behind:
  // take the next name that is free.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string folder = std::string(base) + prefix + "-" + std::to_string(GetCurrentProcessId()) +
                         "-" + std::to_string(++count);
    if (length > 0) {
      // The length includes the final backslash. A 30-character name with length 40 gets 9 'x's,
      // giving 39 characters plus "\\". A throw happens unless there is room for at least one 'x'.
      if (length <= folder.size() + 1) throw std::runtime_error("temporary folder too long: " + folder);
      folder += std::string(length - folder.size() - 1, 'x');
    }
    if (CreateDirectoryA(folder.c_str(), nullptr)) {
      path_ = folder + "\\";
      return;
    }
    // Only a name clash tries the next number, up to 100 times; any other error gives up at once.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot make a temporary folder for " + prefix);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::File(const std::string& name, std::span<const std::uint8_t> bytes) {
  const std::string path = path_ + name;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // The handle is closed before the check, so the throw below leaves no handle open.
  CloseHandle(file);
  if (!ok || written != bytes.size()) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempFolder::Folder(const std::string& name) {
  const std::string path = path_ + name;
  // This fails when the name already exists.
  if (!CreateDirectoryA(path.c_str(), nullptr)) throw std::runtime_error("cannot make " + path);
  return path;
}
