#include "platform/db/paradox/ParadoxFile.h"

#include <algorithm>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"

namespace {
constexpr std::uint32_t kMaxBlockNumber = 0xFFFF;
// The most a walk along a chain reads at once. (Larger reads would be fewer, but under Wine
// memory blocks beyond 64 KiB come fresh from the system at every allocation, which costs more
// than the reads saved.)
constexpr std::uint32_t kReadAheadBytes = 64 * 1024;
}  // namespace

ParadoxFile::ParadoxFile(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {
  const std::uint64_t size = source_->Size();
  header_ = ReadingFile(Path(), [this, size] {
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(size, kParadoxFixedHeaderSize));
    source_->Read(0, bytes);
    if (bytes.size() >= kParadoxFixedHeaderSize) {
      // The header's own size (at most 64 KiB), as far as the file holds it.
      const std::uint16_t headerSize = ReadU16LE(bytes, 2);
      bytes.resize(std::min<std::uint64_t>(size, std::max<std::size_t>(headerSize, bytes.size())));
      source_->Read(0, bytes);
    }
    return ParseParadoxHeader(bytes, Path());
  });
  const std::uint64_t dataSize = size - header_.headerSize;
  blocksInFile_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(
      (dataSize + header_.blockSize - 1) / header_.blockSize, kMaxBlockNumber));
  const std::uint32_t counted = std::min<std::uint32_t>(blocksInFile_, header_.blockCount);
  readAheadEnd_ = counted + 1;
  maxWindow_ = std::clamp<std::uint32_t>(counted, 1, kReadAheadBytes / header_.blockSize);
}

void ParadoxFile::ThrowCorrupt(const std::string& why) const {
  throw EDatabaseError("Corrupt file - other than header (" + why + ").\nFile: " + Path());
}

std::uint64_t ParadoxFile::BlockOffset(std::uint32_t block) const {
  return header_.headerSize + static_cast<std::uint64_t>(block - 1) * header_.blockSize;
}

BlockHead ParadoxFile::HeadOf(std::uint16_t block, std::span<const std::uint8_t> bytes) const {
  const auto where = [block] { return "block " + std::to_string(block); };
  if (bytes.size() < kBlockHeadSize) ThrowCorrupt("the file ends inside " + where());
  BlockHead head;
  head.next = ReadU16LE(bytes, 0);
  head.previous = ReadU16LE(bytes, 2);
  // The offset of the block's last record; negative when the block holds none.
  const auto lastRecord = static_cast<std::int16_t>(ReadU16LE(bytes, 4));
  if (lastRecord >= 0) {
    const std::size_t count = static_cast<std::size_t>(lastRecord) / header_.recordSize + 1;
    if (count > (header_.blockSize - kBlockHeadSize) / header_.recordSize) {
      ThrowCorrupt(where() + " claims " + std::to_string(count) + " records");
    }
    if (bytes.size() - kBlockHeadSize < count * header_.recordSize) {
      ThrowCorrupt("the file ends inside " + where());
    }
    head.count = static_cast<std::uint16_t>(count);
  }
  return head;
}

void ParadoxFile::ReadWindow(std::uint16_t block, Reading reading) const {
  // Reading ahead pays where the chain runs in file order and costs where it jumps: the window
  // doubles while a walk asks for the block right after it, and is one block wherever the walk
  // jumps, so that what is read in vain is never more than what the walk used in file order.
  std::uint32_t count = 1;
  if (reading == Reading::AlongChain && window_.count > 0 &&
      block == window_.first + window_.count && block < readAheadEnd_) {
    count = std::min({2 * window_.count, maxWindow_, readAheadEnd_ - block});
  }
  const std::uint64_t offset = BlockOffset(block);
  const auto size = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::uint64_t{count} * header_.blockSize, source_->Size() - offset));
  // Fresh memory costs more than the reading into it (under Wine several times more): a walk
  // reads into two buffers by turns, as large as its largest window. (It still holds a block of
  // the window before; the one before that is free again.)
  Buffer buffer = std::move(spare_);
  if (buffer.bytes.use_count() != 1 || buffer.capacity < size) {
    const std::size_t capacity = reading == Reading::AlongChain
                                     ? std::max<std::size_t>(size, maxWindow_ * header_.blockSize)
                                     : size;
    buffer.bytes = ReadingFile(
        Path(), [capacity] { return std::make_shared_for_overwrite<std::uint8_t[]>(capacity); });
    buffer.capacity = capacity;
  }
  source_->Read(offset, std::span(buffer.bytes.get(), size));
  spare_ = std::move(window_.buffer);
  window_ = Window{block, count, std::move(buffer), size};
}

void ParadoxFile::ReadBlock(std::uint16_t block, DataBlock& into, Reading reading) const {
  if (block == 0) ThrowCorrupt("there is no block 0");
  if (block > blocksInFile_) {
    ThrowCorrupt("block " + std::to_string(block) + " lies beyond the end of the file");
  }
  std::shared_ptr<const std::uint8_t[]> owner = source_->Bytes();
  std::span<const std::uint8_t> bytes;
  if (owner) {
    const std::uint64_t offset = BlockOffset(block);
    bytes = std::span(owner.get() + offset, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                header_.blockSize, source_->Size() - offset)));
  } else {
    if (block < window_.first || block >= window_.first + window_.count) {
      ReadWindow(block, reading);
    }
    const std::size_t start = static_cast<std::size_t>(block - window_.first) * header_.blockSize;
    bytes = std::span(window_.buffer.bytes.get() + start,
                      std::min<std::size_t>(header_.blockSize, window_.size - start));
    owner = window_.buffer.bytes;
  }
  const BlockHead head = HeadOf(block, bytes);
  into = DataBlock{block, head, std::move(owner),
                   bytes.subspan(kBlockHeadSize, std::size_t{head.count} * header_.recordSize),
                   header_.recordSize};
}

ChainCursor::ChainCursor(const ParadoxFile& file) : file_(file) {}

void ChainCursor::Restart() { reached_.assign(file_.BlocksInFile() + 1, false); }

bool ChainCursor::First() {
  Restart();
  hasRecord_ = EnterChainAt(file_.Header().firstBlock);
  return hasRecord_;
}

bool ChainCursor::Next() {
  if (!hasRecord_) return false;
  if (slot_ + 1u < block_.head.count) {
    ++slot_;
    return true;
  }
  // Past the end the last record stays current.
  return EnterChainAt(block_.head.next);
}

bool ChainCursor::MoveTo(RecordLocation location) {
  DataBlock block;
  file_.ReadBlock(location.block, block);
  if (location.slot >= block.head.count) return false;
  block_ = std::move(block);
  slot_ = location.slot;
  Restart();
  reached_[location.block] = true;
  hasRecord_ = true;
  return true;
}

bool ChainCursor::EnterChainAt(std::uint16_t number) {
  DataBlock block;
  while (number != 0) {
    // (A block beyond the file's end is for ReadBlock to refuse.)
    if (number < reached_.size()) {
      if (reached_[number]) file_.ThrowCorrupt("the block chain loops");
      reached_[number] = true;
    }
    file_.ReadBlock(number, block, ParadoxFile::Reading::AlongChain);
    if (block.head.count > 0) {
      block_ = std::move(block);
      slot_ = 0;
      return true;
    }
    number = block.head.next;
  }
  return false;
}
