#pragma once
// The table component over a Paradox table file: DatabaseName is the folder that holds the
// table's files, TableName the table's file, IndexName the secondary index to open it on.
// Opening reads the header, resolves the index, binds the field components and makes the first
// row current; the rows come in the table's own order (its block chain), and find by key goes
// through the index. Files are opened for reading only and shared with writers; nothing is ever
// written. Every fault comes out as EDatabaseError. Portable: no Windows call.
#include <memory>
#include <string>

#include "platform/db/DB.h"

class TTable : public TDataSet {
  QUASAL_CLASS(TTable)
 public:
  explicit TTable(TComponent* owner);
  ~TTable() override;

  // A folder path, with or without a separator at its end, used as given; "" is the current
  // folder. Changed only while the table is closed, as are the other two names.
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(const std::string& name);
  // The table's file name; ".DB" is understood when it has no extension. Matched without
  // regard to case, as Windows does.
  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& name);
  // The name of a secondary index: a named index (.XGn, its name stored in the file) or a
  // single-field one (.Xnn, named after its field), compared without regard to case. Empty:
  // no secondary index; find by key then uses the primary key.
  const std::string& IndexName() const { return indexName_; }
  void SetIndexName(const std::string& name);

  // Finds the first row, in the current index's order, whose key field holds this value, set
  // into the field as a field component takes a text: cut to an alpha field's width, read as
  // a number for a numeric field, in capitals on a case-insensitive index. The row found becomes
  // the current one; when there is none, the current row stays and false comes back.
  bool FindKey(const std::string& value);

 protected:
  void OpenData() override;
  void CloseData() override;
  void FirstRow() override;
  void NextRow() override;
  bool AtEnd() const override;
  std::span<const std::uint8_t> CurrentRecord() const override;
  const CodePage& TextCodePage() const override;

 private:
  std::string databaseName_;
  std::string tableName_;
  std::string indexName_;
  std::unique_ptr<ParadoxTable> open_;
};
