#pragma once
// An open Paradox table: its file, the code page of its texts, its columns, a current row that
// moves along the table's own order (its block chain), and find by key through a secondary
// index (or the primary key). What the table component and the test programs read tables
// through. Portable: no Windows call.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/db/paradox/CodePage.h"
#include "platform/db/paradox/ParadoxFile.h"

class KeySearch;
struct SecondaryIndexInfo;

struct ColumnInfo {
  std::string name;  // Windows-1252
  FieldDescriptor descriptor;
};

class ParadoxTable {
 public:
  // Opens the table file `tableName` (".DB" understood when it has no extension) in `folder`
  // (a path, with or without a separator at its end; "" is the current folder), on the
  // secondary index `indexName` unless that is empty. Names are matched without regard to
  // case. Throws EDatabaseError: "Path not found.", "Table does not exist.", "Index does not
  // exist." with the names, or the fault of a file, naming it. Reading the rows and finding by
  // key throw the same for a fault met on the way (want of memory included).
  static std::unique_ptr<ParadoxTable> Open(const std::string& folder, const std::string& tableName,
                                            const std::string& indexName);
  // A table over files at hand; `index` may be empty.
  ParadoxTable(std::unique_ptr<ParadoxFile> table, std::unique_ptr<ParadoxFile> index);
  ~ParadoxTable();
  // Its cursor and its find refer to its file and code page where they are.
  ParadoxTable(const ParadoxTable&) = delete;
  ParadoxTable& operator=(const ParadoxTable&) = delete;
  ParadoxTable(ParadoxTable&&) = delete;
  ParadoxTable& operator=(ParadoxTable&&) = delete;

  const ParadoxFile& File() const { return *file_; }
  const CodePage& TextCodePage() const { return codePage_; }
  const std::vector<ColumnInfo>& Columns() const { return columns_; }

  // The first row becomes current; false (and at the end) when there is none.
  bool First();
  // The next row becomes current; past the last row the last one stays and the table is at its
  // end.
  bool Next();
  bool Eof() const { return eof_; }
  // The current row's bytes; empty when there is none (an empty table).
  std::span<const std::uint8_t> Record() const;

  // Whether find by key has an index: a secondary index, or the primary key of a keyed table.
  bool HasKey() const { return search_ != nullptr; }
  // See TTable::FindKey.
  bool FindKey(const std::string& value);

 private:
  void SetIndex(std::unique_ptr<ParadoxFile> index, const SecondaryIndexInfo& info);

  std::unique_ptr<ParadoxFile> file_;
  CodePage codePage_;
  std::vector<ColumnInfo> columns_;
  ChainCursor cursor_;
  bool eof_ = true;
  std::unique_ptr<KeySearch> search_;
};
