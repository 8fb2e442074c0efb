#include "platform/db/ByteSource.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace {

// Offsets beyond 2 GiB exist in the largest tables (65535 blocks of 32 KiB).
int Seek(std::FILE* file, std::uint64_t offset, int origin) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<__int64>(offset), origin);
#else
  return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

std::int64_t Tell(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return ftello(file);
#endif
}

}  // namespace

void ByteSource::ThrowShortRead() const {
  throw EDatabaseError("Cannot read the file: it ends early or is unreadable.\nFile: " + Name());
}

FileSource::FileSource(const std::string& path) : ByteSource(path) {
  // "rb" opens for reading only; the C runtime shares the file with readers and writers alike.
  errno = 0;
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) {
    const int error = errno;
    throw EDatabaseError("Cannot open file" +
                         (error ? " (" + std::string(std::strerror(error)) + ")" : std::string()) +
                         ".\nFile: " + path);
  }
  std::int64_t end = -1;
  if (Seek(file_.get(), 0, SEEK_END) == 0) end = Tell(file_.get());
  if (end < 0) ThrowShortRead();
  size_ = static_cast<std::uint64_t>(end);
}

void FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> into) const {
  if (into.empty()) return;
  if (offset > size_ || into.size() > size_ - offset) ThrowShortRead();
  if (Seek(file_.get(), offset, SEEK_SET) != 0 ||
      std::fread(into.data(), 1, into.size(), file_.get()) != into.size()) {
    ThrowShortRead();
  }
}

MemorySource::MemorySource(std::string name, std::shared_ptr<std::uint8_t[]> bytes,
                           std::uint64_t size)
    : ByteSource(std::move(name)), bytes_(std::move(bytes)) {
  size_ = size;
}

MemorySource::MemorySource(std::string name, std::span<const std::uint8_t> bytes)
    : MemorySource(std::move(name), std::make_shared_for_overwrite<std::uint8_t[]>(bytes.size()),
                   bytes.size()) {
  if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

std::unique_ptr<MemorySource> MemorySource::CopyOf(const ByteSource& source) {
  auto bytes = std::make_shared_for_overwrite<std::uint8_t[]>(source.Size());
  source.Read(0, std::span(bytes.get(), source.Size()));
  return std::make_unique<MemorySource>(source.Name(), std::move(bytes), source.Size());
}

void MemorySource::Read(std::uint64_t offset, std::span<std::uint8_t> into) const {
  if (into.empty()) return;
  if (offset > size_ || into.size() > size_ - offset) ThrowShortRead();
  std::memcpy(into.data(), bytes_.get() + offset, into.size());
}
