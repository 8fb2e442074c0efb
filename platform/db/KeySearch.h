#pragma once
// Find by key on one field of a table: the first row, in the order of the index, whose value
// of that field (an index's first key field) equals a key (both made comparable by
// KeyOfValue / KeyOfText).
//
// With a secondary index file, the open reads the file into memory at once and maps every key
// to its first entry there (the map keeps only hashes and places in that copy); a find then
// costs one look-up in the map and one data block: the entry's block number is only a hint, so
// the record is taken only when that block is on the table's chain and holds the entry's
// primary key (or, in a table without one, the record at the entry's offset) with the searched
// value. Collation plays no part: the map needs equality only, and the index's own order
// decides which of equal keys comes first.
//
// Only a maintained index (one the database engine updates with every change of the table) is
// read, and it is not trusted when it cannot be right: it holds more or fewer entries than the
// table has rows, or an entry leads to no record with its key. A non-maintained index, which
// the engine brings up to date only when it uses it, is never trusted. Without a trusted index
// the finds use a map of the table's own rows, built once by one walk along the chain (the
// first row of each value; in a keyed table the chain runs in primary-key order, as the
// index's equal keys do). The same map serves a find on the primary key when no secondary
// index is named. Portable: no Windows call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/CodePage.h"
#include "platform/db/KeyMap.h"
#include "platform/db/ParadoxFile.h"

// What a secondary index file says about itself, read from its header.
struct SecondaryIndexInfo {
  std::string name;       // Windows-1252: a named index's stored name, or the indexed field's name
  std::size_t field = 0;  // the table's field (from 0) that the index's first key field is
  bool caseInsensitive = false;
};

// Reads an index file's header and checks it against its table: its key fields, the table's
// primary key or row locators after them, a block number last. Throws EDatabaseError naming the
// index file when it does not fit the table.
SecondaryIndexInfo DescribeSecondaryIndex(const ParadoxFile& table, const CodePage& codePage,
                                          const ParadoxFile& index);

class KeySearch {
 public:
  // A find on the table's first field, which leads its primary key (the table must have one).
  KeySearch(const ParadoxFile& table, const CodePage& codePage);
  // A find through a secondary index file, as DescribeSecondaryIndex described it.
  KeySearch(const ParadoxFile& table, const CodePage& codePage, std::unique_ptr<ParadoxFile> index,
            const SecondaryIndexInfo& info);
  ~KeySearch();

  std::size_t Field() const { return field_; }
  bool CaseInsensitive() const { return caseInsensitive_; }
  // Whether the finds go through the index file's entries (or, false, the table's rows).
  bool UsesIndex() const { return entryOfKey_.has_value(); }

  // The row of the first entry with this key (see KeyOfText); nothing when there is none.
  std::optional<RecordLocation> Find(const std::string& key);

 private:
  void ReadEntries();
  std::span<const std::uint8_t> EntryAt(std::uint32_t offset) const;
  std::string_view EntryKey(std::uint32_t offset, std::string& key) const;
  std::optional<RecordLocation> Locate(const std::string& key, std::uint32_t entry) const;
  bool HoldsKey(std::span<const std::uint8_t> record, const std::string& key) const;
  void DropIndex();
  std::optional<RecordLocation> FindInRows(const std::string& key);

  const ParadoxFile& table_;
  const CodePage& codePage_;
  std::size_t field_ = 0;
  bool caseInsensitive_ = false;
  // A maintained index, read into memory, and the offset in it of each key's first entry.
  std::unique_ptr<ParadoxFile> index_;
  const std::uint8_t* entries_ = nullptr;  // the index file's bytes
  std::optional<KeyMap> entryOfKey_;
  // Without a trusted index: the table's rows, the first of each key.
  struct Row {
    std::uint32_t keyStart;
    std::uint32_t keyLength;
    RecordLocation location;
  };
  std::vector<Row> rows_;
  std::string rowKeys_;
  std::optional<KeyMap> rowOfKey_;
  mutable std::string scratch_;
};
