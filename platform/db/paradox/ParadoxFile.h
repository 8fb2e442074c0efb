#pragma once
// One table or secondary index file: its header and its data blocks, which form a chain from
// the first block on (the chain, not the order in the file, is the table's order; blocks off
// the chain are free). Reads only the six-byte block heads and the records a block holds,
// never the bytes after a block's last record, nor past the last block a header can address
// (block 65535). Every read is checked against the file's size, and every fault in the file
// comes out as EDatabaseError naming it. Portable: no Windows call.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/db/paradox/ByteSource.h"
#include "platform/db/paradox/ParadoxHeader.h"

struct RecordLocation {
  std::uint16_t block = 0;  // from 1
  std::uint16_t slot = 0;   // from 0, within the block
  bool operator==(const RecordLocation&) const = default;
};

struct BlockHead {
  std::uint16_t next = 0;      // 0: the chain's last block
  std::uint16_t previous = 0;  // 0: the chain's first block
  std::uint16_t count = 0;     // records in the block
};

struct DataBlock {
  std::uint16_t number = 0;
  BlockHead head;
  std::shared_ptr<const void> owner;      // keeps `records` alive
  std::span<const std::uint8_t> records;  // head.count records, back to back
  std::size_t recordSize = 0;

  std::span<const std::uint8_t> Record(std::size_t slot) const {
    return records.subspan(slot * recordSize, recordSize);
  }
};

class ParadoxFile {
 public:
  explicit ParadoxFile(std::unique_ptr<ByteSource> source);

  const ParadoxHeader& Header() const { return header_; }
  const std::string& Path() const { return source_->Name(); }
  // The blocks that start within the file, up to the last one a header can address: no chain
  // is longer.
  std::uint32_t BlocksInFile() const { return blocksInFile_; }

  // Block heads are read once and kept; the block read last is kept too (a find reads its block
  // and then makes it current).
  BlockHead ReadHead(std::uint16_t block) const;
  void ReadBlock(std::uint16_t block, DataBlock& into) const;
  const ByteSource& Source() const { return *source_; }

  [[noreturn]] void ThrowCorrupt(const std::string& why) const;

 private:
  std::uint64_t BlockOffset(std::uint16_t block) const;

  std::unique_ptr<ByteSource> source_;
  ParadoxHeader header_;
  std::uint32_t blocksInFile_ = 0;
  mutable std::vector<BlockHead> heads_;  // by block number, once read
  mutable std::vector<bool> headRead_;
  mutable DataBlock lastBlock_;
};

// Walks a file's records in chain order. A chain that reaches a block a second time (it loops),
// leaves the file or claims more records than its blocks hold makes the walk throw rather than
// run on; a loop is refused before the block's records come round again.
class ChainCursor {
 public:
  explicit ChainCursor(const ParadoxFile& file);

  // Each answers whether a record is current afterwards. After a failed Next the last record
  // stays current.
  bool First();
  bool Next();
  // Makes a given record current (a location found through an index); the walk goes on from
  // there.
  bool MoveTo(RecordLocation location);

  bool HasRecord() const { return hasRecord_; }
  RecordLocation Location() const { return {block_.number, slot_}; }
  std::span<const std::uint8_t> Record() const { return block_.Record(slot_); }

 private:
  // Loads blocks from `number` on along the chain until one holds records.
  bool EnterChainAt(std::uint16_t number);
  // A new walk: no block reached yet.
  void Restart();

  const ParadoxFile& file_;
  DataBlock block_;
  std::uint16_t slot_ = 0;
  bool hasRecord_ = false;
  std::vector<bool> reached_;  // by block number, in this walk
};
