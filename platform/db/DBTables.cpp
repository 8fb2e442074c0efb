#include "platform/db/DBTables.h"

#include "platform/core/Published.h"

const ClassInfo& TTable::StaticClass() {
  static const ClassInfo info = DescribeClass<TTable>(
      "TTable", &TDataSet::StaticClass(), CreatorOf<TTable>(), [](Published<TTable>& p) {
        p.String("DatabaseName", &TTable::SetDatabaseName)
            .String("TableName", &TTable::SetTableName)
            .String("IndexName", &TTable::SetIndexName);
      });
  return info;
}

TTable::TTable(TComponent* owner) : TDataSet(owner) {}

TTable::~TTable() = default;

void TTable::SetDatabaseName(const std::string& name) {
  CheckInactive();
  databaseName_ = name;
}

void TTable::SetTableName(const std::string& name) {
  CheckInactive();
  tableName_ = name;
}

void TTable::SetIndexName(const std::string& name) {
  CheckInactive();
  indexName_ = name;
}

void TTable::OpenData() {
  std::unique_ptr<ParadoxTable> table = ParadoxTable::Open(databaseName_, tableName_, indexName_);
  BindFields(table->Columns());
  open_ = std::move(table);
}

void TTable::CloseData() { open_.reset(); }

void TTable::FirstRow() { open_->First(); }

void TTable::NextRow() { open_->Next(); }

bool TTable::AtEnd() const { return open_->Eof(); }

std::span<const std::uint8_t> TTable::CurrentRecord() const { return open_->Record(); }

const CodePage& TTable::TextCodePage() const { return open_->TextCodePage(); }

bool TTable::FindKey(const std::string& value) {
  CheckActive();
  if (!open_->HasKey()) DatabaseError("No associated index");
  return open_->FindKey(value);
}
