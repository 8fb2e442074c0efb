#include "platform/db/paradox/ParadoxTable.h"

#include <cctype>
#include <optional>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"
#include "platform/db/paradox/KeySearch.h"
#include "platform/db/paradox/ParadoxValue.h"
#include "platform/db/paradox/TableFolder.h"

namespace {

std::string WithTableExtension(const std::string& name) {
  const std::size_t point = name.find_last_of('.');
  const std::size_t separator = name.find_last_of("\\/:");
  const bool hasExtension =
      point != std::string::npos && (separator == std::string::npos || point > separator);
  return hasExtension ? name : name + ".DB";
}

// A table's secondary index files: T.Xnn (two hexadecimal digits) and T.XGn.
bool IsIndexFileOf(const std::string& name, const std::string& tableFile) {
  const std::size_t point = name.find_last_of('.');
  const std::string stem = tableFile.substr(0, tableFile.find_last_of('.'));
  if (point == std::string::npos || !SameNameIgnoringCase(name.substr(0, point), stem)) {
    return false;
  }
  const std::string extension = name.substr(point + 1);
  if (extension.size() != 3 || (extension[0] != 'X' && extension[0] != 'x')) return false;
  const auto c1 = static_cast<unsigned char>(extension[1]);
  const auto c2 = static_cast<unsigned char>(extension[2]);
  return (std::isxdigit(c1) && std::isxdigit(c2)) || ((c1 == 'G' || c1 == 'g') && std::isalnum(c2));
}

std::unique_ptr<ParadoxFile> OpenFile(const std::string& path) {
  return std::make_unique<ParadoxFile>(std::make_unique<FileSource>(path));
}

CodePage CodePageOf(const ParadoxFile& file) {
  const ParadoxHeader& h = file.Header();
  return CodePage::ForTable(h.version, h.codePage, h.sortOrder);
}

}  // namespace

std::unique_ptr<ParadoxTable> ParadoxTable::Open(const std::string& folderPath,
                                                 const std::string& tableName,
                                                 const std::string& indexName) {
  const TableFolder folder(folderPath);
  const std::string fileName = WithTableExtension(tableName);
  if (!folder.Exists()) throw EDatabaseError("Path not found.\nFile: " + folder.PathOf(fileName));
  const std::optional<std::string> stored = folder.Find(fileName);
  if (!stored) throw EDatabaseError("Table does not exist.\nFile: " + folder.PathOf(fileName));
  auto table = std::make_unique<ParadoxTable>(OpenFile(folder.PathOf(*stored)), nullptr);
  if (indexName.empty()) return table;

  // The index is found by the name its file gives it; a file that cannot be read matters only
  // when no other file has the name.
  std::optional<EDatabaseError> unreadable;
  for (const std::string& name : folder.Names()) {
    if (!IsIndexFileOf(name, *stored)) continue;
    try {
      std::unique_ptr<ParadoxFile> index = OpenFile(folder.PathOf(name));
      const SecondaryIndexInfo info =
          DescribeSecondaryIndex(*table->file_, table->codePage_, *index);
      if (SameNameIgnoringCase(info.name, indexName)) {
        table->SetIndex(std::move(index), info);
        return table;
      }
    } catch (const EDatabaseError& e) {
      if (!unreadable) unreadable = e;
    }
  }
  if (unreadable) throw *unreadable;
  throw EDatabaseError("Index does not exist.\nIndex: " + indexName +
                       "\nTable: " + table->file_->Path());
}

ParadoxTable::ParadoxTable(std::unique_ptr<ParadoxFile> table, std::unique_ptr<ParadoxFile> index)
    : file_(std::move(table)), codePage_(CodePageOf(*file_)), cursor_(*file_) {
  const ParadoxHeader& header = file_->Header();
  if (!header.IsTable()) throw EDatabaseError("Not a table file.\nFile: " + file_->Path());
  for (const FieldDescriptor& field : header.fields) {
    columns_.push_back(ColumnInfo{codePage_.ToWindows1252(AsBytes(field.name)), field});
  }
  if (index) {
    const SecondaryIndexInfo info = DescribeSecondaryIndex(*file_, codePage_, *index);
    SetIndex(std::move(index), info);
  } else if (header.keyFieldCount > 0) {
    search_ = std::make_unique<KeySearch>(*file_, codePage_);
  }
  First();
}

ParadoxTable::~ParadoxTable() = default;

void ParadoxTable::SetIndex(std::unique_ptr<ParadoxFile> index, const SecondaryIndexInfo& info) {
  search_ = std::make_unique<KeySearch>(*file_, codePage_, std::move(index), info);
}

bool ParadoxTable::First() {
  eof_ = !ReadingFile(file_->Path(), [this] { return cursor_.First(); });
  return !eof_;
}

bool ParadoxTable::Next() {
  if (!eof_) eof_ = !ReadingFile(file_->Path(), [this] { return cursor_.Next(); });
  return !eof_;
}

std::span<const std::uint8_t> ParadoxTable::Record() const {
  if (!cursor_.HasRecord()) return {};
  return cursor_.Record();
}

bool ParadoxTable::FindKey(const std::string& value) {
  if (!search_) throw EDatabaseError("No associated index.\nTable: " + file_->Path());
  const std::size_t field = search_->Field();
  const std::optional<std::string> key =
      KeyOfText(file_->Header().fields[field], value, columns_[field].name, codePage_,
                search_->CaseInsensitive());
  if (!key) return false;
  const bool found = ReadingFile(file_->Path(), [this, &key] {
    const std::optional<RecordLocation> location = search_->Find(*key);
    return location && cursor_.MoveTo(*location);
  });
  if (!found) return false;
  eof_ = false;
  return true;
}
