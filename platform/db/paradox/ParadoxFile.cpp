#include "platform/db/paradox/ParadoxFile.h"

#include <algorithm>
#include <array>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"

namespace {
constexpr std::uint32_t kMaxBlockNumber = 0xFFFF;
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
}

void ParadoxFile::ThrowCorrupt(const std::string& why) const {
  throw EDatabaseError("Corrupt file - other than header (" + why + ").\nFile: " + Path());
}

std::uint64_t ParadoxFile::BlockOffset(std::uint16_t block) const {
  return header_.headerSize + static_cast<std::uint64_t>(block - 1) * header_.blockSize;
}

BlockHead ParadoxFile::ReadHead(std::uint16_t block) const {
  const std::string where = "block " + std::to_string(block);
  if (block == 0) ThrowCorrupt("there is no block 0");
  if (block > blocksInFile_) ThrowCorrupt(where + " lies beyond the end of the file");
  if (headRead_.empty()) {
    ReadingFile(Path(), [this] {
      heads_.resize(blocksInFile_ + 1);
      headRead_.resize(blocksInFile_ + 1);
    });
  }
  if (headRead_[block]) return heads_[block];
  const std::uint64_t offset = BlockOffset(block);
  if (source_->Size() - offset < kBlockHeadSize) ThrowCorrupt("the file ends inside " + where);
  std::array<std::uint8_t, kBlockHeadSize> bytes{};
  source_->Read(offset, bytes);
  BlockHead head;
  head.next = ReadU16LE(bytes, 0);
  head.previous = ReadU16LE(bytes, 2);
  // The offset of the block's last record; negative when the block holds none.
  const auto lastRecord = static_cast<std::int16_t>(ReadU16LE(bytes, 4));
  if (lastRecord >= 0) {
    const std::size_t count = static_cast<std::size_t>(lastRecord) / header_.recordSize + 1;
    if (count > (header_.blockSize - kBlockHeadSize) / header_.recordSize) {
      ThrowCorrupt(where + " claims " + std::to_string(count) + " records");
    }
    if (source_->Size() - offset - kBlockHeadSize < count * header_.recordSize) {
      ThrowCorrupt("the file ends inside " + where);
    }
    head.count = static_cast<std::uint16_t>(count);
  }
  heads_[block] = head;
  headRead_[block] = true;
  return head;
}

void ParadoxFile::ReadBlock(std::uint16_t block, DataBlock& into) const {
  if (lastBlock_.number != block || !lastBlock_.owner) {
    const BlockHead head = ReadHead(block);
    const std::size_t size = static_cast<std::size_t>(head.count) * header_.recordSize;
    const std::uint64_t offset = BlockOffset(block) + kBlockHeadSize;
    if (std::shared_ptr<const std::uint8_t[]> bytes = source_->Bytes()) {
      // ReadHead has checked that the records lie within the file.
      lastBlock_ =
          DataBlock{block, head, bytes, std::span(bytes.get() + offset, size), header_.recordSize};
    } else {
      auto records = ReadingFile(
          Path(), [size] { return std::make_shared_for_overwrite<std::uint8_t[]>(size); });
      source_->Read(offset, std::span(records.get(), size));
      const std::span<const std::uint8_t> view(records.get(), size);
      lastBlock_ = DataBlock{block, head, std::move(records), view, header_.recordSize};
    }
  }
  into = lastBlock_;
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
    file_.ReadBlock(number, block);
    if (block.head.count > 0) {
      block_ = std::move(block);
      slot_ = 0;
      return true;
    }
    number = block.head.next;
  }
  return false;
}
