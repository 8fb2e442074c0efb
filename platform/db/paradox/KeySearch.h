#pragma once
// Find by key through an index: the first row, in the index's order, whose value of the index's
// first key field equals a key (both made comparable by KeyOfValue / KeyOfText).
//
// The first find prepares every later one, in one walk along the table's chain and, for a
// secondary index that the database engine maintains (updates with every change of the table),
// one walk along the index file's: afterwards a find costs one look-up in a map of keys and one
// data block. What stays in memory is, for each row, its place and its key fields and primary
// key as the index compares them; never a file's bytes.
//
// A maintained index answers when it agrees with its table: each of its entries names a row (by
// the row's primary key; in a table without one, by the entry's block and offset), no row twice
// and every row once, and the named row holds the entry's key fields. In a keyed table an
// entry's block number is only where to look first: a block split moves rows and the engine
// leaves the numbers as they were, so a number that misses is normal, and a map of the rows'
// primary keys (made at the first miss) finds the row. The finds then answer the row of each
// key's first entry in the index file's own order. Otherwise (an index that is not maintained,
// which the engine brings up to date only when it uses it; one that disagrees with its table or
// cannot be read to its end; the primary key, when no secondary index is named) the table's rows
// answer: of the rows with the key, the first in the index's order, that is by the index's further
// key fields, then the primary key (in a table without one, the table's own order), compared as the
// index compares them: alpha values by their bytes in the table's code page, in its capitals when
// the index ignores case; other values as stored, which sorts them by value. (The engine's
// international sort orders are dictionary orders and may put another row first; see the
// README.) Collation plays no other part: the maps need equality only.
//
// A table whose chain cannot be read to its end: an index is held against the rows before the
// fault and answers for those; a find that leads past the fault gives the fault, and so does
// every find when no index agrees. Portable: no Windows call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/paradox/CodePage.h"
#include "platform/db/paradox/KeyMap.h"
#include "platform/db/paradox/ParadoxFile.h"

// What a secondary index file says about itself, read from its header.
struct SecondaryIndexInfo {
  std::string name;  // Windows-1252: a named index's stored name, or the indexed field's name
  std::vector<std::size_t> keyFields;  // the table's fields (from 0) that its key fields are
  bool caseInsensitive = false;
};

// Reads an index file's header and checks it against its table: its key fields, the table's
// primary key or row locators after them, a block number last. Throws EDatabaseError naming the
// index file when it does not fit the table.
SecondaryIndexInfo DescribeSecondaryIndex(const ParadoxFile& table, const CodePage& codePage,
                                          const ParadoxFile& index);

class KeySearch {
 public:
  // A find on the table's primary key, by its first field (the table must have one).
  KeySearch(const ParadoxFile& table, const CodePage& codePage);
  // A find through a secondary index file, as DescribeSecondaryIndex described it.
  KeySearch(const ParadoxFile& table, const CodePage& codePage, std::unique_ptr<ParadoxFile> index,
            const SecondaryIndexInfo& info);
  ~KeySearch();
  // It refers to the table and the code page of its owner, which must not move either.
  KeySearch(const KeySearch&) = delete;
  KeySearch& operator=(const KeySearch&) = delete;
  KeySearch(KeySearch&&) = delete;
  KeySearch& operator=(KeySearch&&) = delete;

  // The table's field (from 0) that a key is a value of.
  std::size_t Field() const { return field_; }
  bool CaseInsensitive() const { return caseInsensitive_; }
  // Whether the finds go through the index file's entries (or, false, the table's rows); known
  // from the first find on.
  bool UsesIndex() const { return usesIndex_; }

  // The row of the first entry with this key (see KeyOfText); nothing when there is none.
  std::optional<RecordLocation> Find(const std::string& key);

 private:
  // A field as the finds compare it: where it lies in a table's record or an index's entry.
  struct Part {
    std::size_t offset;
    std::size_t width;
    bool alpha;
    bool upper;  // an alpha value in capitals (a case-insensitive index's key field)
  };

  // Where the rows of a block on the table's chain lie among the rows (none: a block off it).
  struct BlockRows {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  void Prepare();
  void ReadRows();
  bool ReadEntries();
  void MapRows();
  // Writes a record's parts as the finds compare them over zeros: an alpha value's characters,
  // then the zeros that were there (as wide as the field, so that the parts of two rows compare
  // field by field, a shorter text before a longer one that it begins).
  void PartsOf(std::span<const std::uint8_t> record, std::span<const Part> parts, char* into) const;
  // Whether an index entry's key fields are those of a row.
  bool HoldsKeyOf(std::span<const std::uint8_t> entry, std::uint32_t row) const;
  std::string_view KeyOfRow(std::uint32_t row) const;
  std::string_view PrimaryKeyOfRow(std::uint32_t row) const;
  // The row that an entry's block number leads to: in a keyed table the one of the entry's
  // primary key in that block, else the one at the entry's offset; nothing when it misses.
  std::optional<std::uint32_t> RowInBlock(std::span<const std::uint8_t> entry,
                                          std::string_view primaryKey) const;

  const ParadoxFile& table_;
  const CodePage& codePage_;
  std::size_t field_ = 0;
  bool caseInsensitive_ = false;
  // A maintained index, until the first find has read it.
  std::unique_ptr<ParadoxFile> index_;
  // The key fields, then (for a secondary index of a keyed table) the primary key's.
  std::vector<Part> rowParts_;
  std::vector<Part> entryParts_;
  std::size_t keyParts_ = 0;  // how many of them are key fields
  // The bytes of a row's key fields, and of them and its primary key, as the finds compare them.
  std::size_t keyWidth_ = 0;
  std::size_t rowWidth_ = 0;
  // Where an index entry holds its block number and (in a table without a primary key) its row's
  // offset in the block.
  std::size_t entryBlock_ = 0;
  std::size_t entryOffset_ = 0;

  bool prepared_ = false;
  bool usesIndex_ = false;
  // Each row's parts back to back, and its place (block 0: a row past the fault, known only
  // from an index entry).
  std::string rows_;
  std::vector<RecordLocation> places_;
  std::vector<BlockRows> rowsOfBlock_;   // by block number, while an index is read
  std::optional<EDatabaseError> fault_;  // what stopped the walk along the table
  std::optional<KeyMap> rowOfKey_;
};
