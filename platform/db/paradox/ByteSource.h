#pragma once
// Read-only random access to the bytes of a table or index file: a regular file on disk, opened
// for reading only and shared with writers (the main program may hold the table open), or bytes
// in memory. Reads outside the bytes, or that the file no longer holds, throw EDatabaseError
// naming the file; so does a want of memory while a file is read (ReadingFile).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

class ByteSource {
 public:
  explicit ByteSource(std::string name) : name_(std::move(name)) {}
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The file's path (or a memory source's name), for messages.
  const std::string& Name() const { return name_; }
  std::uint64_t Size() const { return size_; }
  // Fills `into` from `offset` on.
  virtual void Read(std::uint64_t offset, std::span<std::uint8_t> into) const = 0;
  // All the bytes, when they are in memory already (readers then look at them in place).
  virtual std::shared_ptr<const std::uint8_t[]> Bytes() const { return nullptr; }

 protected:
  [[noreturn]] void ThrowShortRead() const;
  std::uint64_t size_ = 0;

 private:
  std::string name_;
};

class FileSource : public ByteSource {
 public:
  // Throws EDatabaseError naming the file when it cannot be opened (held exclusively by
  // another process, no right to read it, or gone) or is no regular file: a folder, a device or
  // a pipe is refused before anything waits on it.
  explicit FileSource(const std::string& path);
  void Read(std::uint64_t offset, std::span<std::uint8_t> into) const override;

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(std::string name, std::span<const std::uint8_t> bytes);

  void Read(std::uint64_t offset, std::span<std::uint8_t> into) const override;
  std::shared_ptr<const std::uint8_t[]> Bytes() const override { return bytes_; }

 private:
  std::shared_ptr<std::uint8_t[]> bytes_;
};

[[noreturn]] void ThrowOutOfMemory(const std::string& file);

// Runs `read`, which reads the named file: what it needs and cannot have in memory comes out as
// EDatabaseError naming the file, as the file's faults do.
template <class Read>
decltype(auto) ReadingFile(const std::string& file, Read&& read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    ThrowOutOfMemory(file);
  }
}
