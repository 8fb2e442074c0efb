#include "platform/db/paradox/ByteSource.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Offsets beyond 2 GiB exist in the largest tables (65535 blocks of 32 KiB).
int Seek(std::FILE* file, std::uint64_t offset, int origin) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<__int64>(offset), origin);
#else
  return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

[[noreturn]] void CannotOpen(const std::string& path, const std::string& why) {
  throw EDatabaseError("Cannot open file" + (why.empty() ? std::string() : " (" + why + ")") +
                       ".\nFile: " + path);
}

[[noreturn]] void CannotOpen(const std::string& path, int error) {
  CannotOpen(path, error ? std::strerror(error) : "");
}

constexpr const char* kNotRegular = "not a regular file";

#ifdef _WIN32
using Status = struct _stat64;
bool IsRegular(const Status& status) { return (status.st_mode & _S_IFMT) == _S_IFREG; }
#else
using Status = struct stat;
bool IsRegular(const Status& status) { return S_ISREG(status.st_mode); }
#endif

// The file opened for reading, if it is a regular file. What the path names is looked at first,
// and the open itself never waits (a pipe put there in between is refused all the same).
std::FILE* OpenRegularFile(const std::string& path, std::uint64_t& size) {
  Status status{};
  errno = 0;
#ifdef _WIN32
  if (_stat64(path.c_str(), &status) != 0) CannotOpen(path, errno);
  if (!IsRegular(status)) CannotOpen(path, kNotRegular);
  // "rb" opens for reading only; the C runtime shares the file with readers and writers alike.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) CannotOpen(path, errno);
  if (_fstat64(_fileno(file), &status) != 0 || !IsRegular(status)) {
    std::fclose(file);
    CannotOpen(path, kNotRegular);
  }
#else
  if (stat(path.c_str(), &status) != 0) CannotOpen(path, errno);
  if (!IsRegular(status)) CannotOpen(path, kNotRegular);
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) CannotOpen(path, errno);
  std::FILE* file = nullptr;
  if (fstat(descriptor, &status) == 0 && IsRegular(status)) file = fdopen(descriptor, "rb");
  if (!file) {
    const int error = errno;
    close(descriptor);
    if (IsRegular(status)) CannotOpen(path, error);
    CannotOpen(path, kNotRegular);
  }
#endif
  size = static_cast<std::uint64_t>(status.st_size);
  return file;
}

}  // namespace

void ByteSource::ThrowShortRead() const {
  throw EDatabaseError("Cannot read the file: it ends early or is unreadable.\nFile: " + Name());
}

void ThrowOutOfMemory(const std::string& file) {
  throw EDatabaseError("Not enough memory to read the file.\nFile: " + file);
}

FileSource::FileSource(const std::string& path) : ByteSource(path) {
  file_.reset(OpenRegularFile(path, size_));
}

void FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> into) const {
  if (into.empty()) return;
  if (offset > size_ || into.size() > size_ - offset) ThrowShortRead();
  if (Seek(file_.get(), offset, SEEK_SET) != 0 ||
      std::fread(into.data(), 1, into.size(), file_.get()) != into.size()) {
    ThrowShortRead();
  }
}

MemorySource::MemorySource(std::string name, std::span<const std::uint8_t> bytes)
    : ByteSource(std::move(name)),
      bytes_(std::make_shared_for_overwrite<std::uint8_t[]>(bytes.size())) {
  size_ = bytes.size();
  if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

void MemorySource::Read(std::uint64_t offset, std::span<std::uint8_t> into) const {
  if (into.empty()) return;
  if (offset > size_ || into.size() > size_ - offset) ThrowShortRead();
  std::memcpy(into.data(), bytes_.get() + offset, into.size());
}
