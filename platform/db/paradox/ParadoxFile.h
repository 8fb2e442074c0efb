#pragma once
// One table or secondary index file: its header and its data blocks, which form a chain from
// the first block on (the chain, not the order in the file, is the table's order; blocks off
// the chain are free). Of a block it looks at the six-byte head and the records the head
// counts, never at the bytes after the last record; it reads whole blocks (a walk along the
// chain, several at once), never past the last block a header can address (block 65535) and
// never ahead past the blocks the header counts. Every read is checked against the file's
// size, and every fault in the file comes out as EDatabaseError naming it. Portable: no
// Windows call.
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

  // How a block is wanted: on its own (a find), or by a walk along the chain, which the chain's
  // next blocks in the file are likely to follow.
  enum class Reading { OneBlock, AlongChain };
  // The blocks read last are kept, and a walk finds the ones after them there.
  void ReadBlock(std::uint16_t block, DataBlock& into, Reading reading = Reading::OneBlock) const;
  const ByteSource& Source() const { return *source_; }

  [[noreturn]] void ThrowCorrupt(const std::string& why) const;

 private:
  struct Buffer {
    std::shared_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
  };
  // Consecutive blocks of the file as one read brought them in; the last one may be cut short
  // by the file's end.
  struct Window {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    Buffer buffer;
    std::size_t size = 0;
  };

  std::uint64_t BlockOffset(std::uint32_t block) const;
  void ReadWindow(std::uint16_t block, Reading reading) const;
  BlockHead HeadOf(std::uint16_t block, std::span<const std::uint8_t> bytes) const;

  std::unique_ptr<ByteSource> source_;
  ParadoxHeader header_;
  std::uint32_t blocksInFile_ = 0;
  // Reading ahead stops before block readAheadEnd_ (the one after the last block the header
  // counts) and takes at most maxWindow_ blocks at once.
  std::uint32_t readAheadEnd_ = 0;
  std::uint32_t maxWindow_ = 1;
  mutable Window window_;
  mutable Buffer spare_;  // the memory of the window before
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
