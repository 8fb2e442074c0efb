#include "platform/db/KeySearch.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/ParadoxValue.h"

namespace {

constexpr std::uint8_t kCaseInsensitiveFlag = 0x01;

bool SameDescriptor(const FieldDescriptor& a, const FieldDescriptor& b) {
  return a.type == b.type && a.width == b.width;
}

bool SameName(const std::string& a, const std::string& b, const CodePage& codePage) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (codePage.Upper(static_cast<std::uint8_t>(a[i])) !=
        codePage.Upper(static_cast<std::uint8_t>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::span<const std::uint8_t> FieldOf(std::span<const std::uint8_t> record,
                                      const FieldDescriptor& field) {
  return record.subspan(field.offset, field.width);
}

// The fields an index file holds after its key fields: the table's primary key and the block
// number, or, for a table without a primary key, the row's number, block and offset.
std::size_t LocatorFieldCount(const ParadoxHeader& table) {
  return table.keyFieldCount > 0 ? table.keyFieldCount + 1u : 3u;
}

}  // namespace

SecondaryIndexInfo DescribeSecondaryIndex(const ParadoxFile& table, const CodePage& codePage,
                                          const ParadoxFile& index) {
  const ParadoxHeader& t = table.Header();
  const ParadoxHeader& x = index.Header();
  auto mismatch = [&index](const std::string& why) {
    throw EDatabaseError("Index does not match its table (" + why + ").\nFile: " + index.Path());
  };
  if (x.IsTable()) mismatch("it is a table file");
  const std::size_t trailing = LocatorFieldCount(t);
  if (x.fields.size() <= trailing) mismatch("it has no key field");
  const std::size_t keys = x.fields.size() - trailing;
  const auto is = [&x](std::size_t i, FieldType type) { return x.fields[i].type == type; };
  if (t.keyFieldCount > 0) {
    for (std::size_t i = 0; i < t.keyFieldCount; ++i) {
      if (!SameDescriptor(x.fields[keys + i], t.fields[i])) {
        mismatch("its primary-key fields differ from the table's");
      }
    }
    if (!is(x.fields.size() - 1, FieldType::Short)) mismatch("no block number");
  } else if (!is(keys, FieldType::Long) || !is(keys + 1, FieldType::Short) ||
             !is(keys + 2, FieldType::Short)) {
    mismatch("no row number, block number and offset");
  }

  SecondaryIndexInfo info;
  const FieldDescriptor& first = x.fields[0];
  const std::size_t number = x.indexFieldNumber;
  if (number >= 1 && number <= t.fields.size() && SameDescriptor(t.fields[number - 1], first)) {
    info.field = number - 1;
  } else {
    std::size_t i = 0;
    while (i < t.fields.size() && !(SameName(t.fields[i].name, first.name, codePage) &&
                                    SameDescriptor(t.fields[i], first))) {
      ++i;
    }
    if (i == t.fields.size()) mismatch("its key is no field of the table");
    info.field = i;
  }
  if (x.IsNamedIndex()) {
    info.name = codePage.ToWindows1252(
        std::span(reinterpret_cast<const std::uint8_t*>(x.indexName.value_or("").data()),
                  x.indexName.value_or("").size()));
    info.caseInsensitive = (x.indexFlags & kCaseInsensitiveFlag) != 0;
  } else {
    const std::string& name = t.fields[info.field].name;
    info.name = codePage.ToWindows1252(
        std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
  }
  return info;
}

KeySearch::KeySearch(const ParadoxFile& table, const CodePage& codePage)
    : table_(table), codePage_(codePage) {}

KeySearch::KeySearch(const ParadoxFile& table, const CodePage& codePage,
                     std::unique_ptr<ParadoxFile> index, const SecondaryIndexInfo& info)
    : table_(table),
      codePage_(codePage),
      field_(info.field),
      caseInsensitive_(info.caseInsensitive) {
  // The engine keeps a maintained index up to date with every change of the table; any other
  // one only when it uses it, so its entries may describe rows long changed.
  const ParadoxFileType type = index->Header().fileType;
  if (type == ParadoxFileType::FieldIndexIncremental ||
      type == ParadoxFileType::NamedIndexIncremental) {
    // All its entries are read, so the file is read at once and kept in memory.
    index_ = std::make_unique<ParadoxFile>(MemorySource::CopyOf(index->Source()));
    entries_ = index_->Source().Bytes().get();
    ReadEntries();
  }
}

KeySearch::~KeySearch() = default;

std::span<const std::uint8_t> KeySearch::EntryAt(std::uint32_t offset) const {
  return std::span(entries_ + offset, index_->Header().recordSize);
}

std::string_view KeySearch::EntryKey(std::uint32_t offset, std::string& key) const {
  const FieldDescriptor& first = index_->Header().fields[0];
  KeyOfValue(first, FieldOf(EntryAt(offset), first), codePage_, caseInsensitive_, key);
  return key;
}

void KeySearch::ReadEntries() {
  const ParadoxHeader& t = table_.Header();
  const ParadoxHeader& x = index_->Header();
  entryOfKey_.emplace(
      [this](std::uint32_t offset, std::string& key) { return EntryKey(offset, key); });
  // Room for the entries of a table's rows, but no more than the file can hold.
  entryOfKey_->Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(
      t.recordCount, index_->BlocksInFile() * (x.blockSize / x.recordSize))));
  std::uint32_t count = 0;
  std::string key;
  ChainCursor cursor(*index_);
  for (bool has = cursor.First(); has; has = cursor.Next()) {
    // More entries than rows: the index is not the table's.
    if (++count > t.recordCount) break;
    const auto offset = static_cast<std::uint32_t>(cursor.Record().data() - entries_);
    entryOfKey_->Insert(EntryKey(offset, key), offset);
  }
  if (count != t.recordCount) DropIndex();
}

void KeySearch::DropIndex() {
  entryOfKey_.reset();
  entries_ = nullptr;
  index_.reset();
}

bool KeySearch::HoldsKey(std::span<const std::uint8_t> record, const std::string& key) const {
  const FieldDescriptor& field = table_.Header().fields[field_];
  KeyOfValue(field, FieldOf(record, field), codePage_, caseInsensitive_, scratch_);
  return scratch_ == key;
}

std::optional<RecordLocation> KeySearch::Locate(const std::string& key,
                                                std::uint32_t offset) const {
  const ParadoxHeader& t = table_.Header();
  const ParadoxHeader& x = index_->Header();
  const std::span<const std::uint8_t> entry = EntryAt(offset);
  const std::size_t keys = x.fields.size() - LocatorFieldCount(t);
  const FieldDescriptor& blockField =
      x.fields[t.keyFieldCount > 0 ? x.fields.size() - 1 : keys + 1];
  const auto number =
      static_cast<std::uint16_t>(ShortValue(FieldOf(entry, blockField)).value_or(0));
  if (number == 0 || !table_.OnChain(number)) return std::nullopt;
  DataBlock block;
  table_.ReadBlock(number, block);
  if (t.keyFieldCount == 0) {
    const auto tupleOffset =
        static_cast<std::uint16_t>(ShortValue(FieldOf(entry, x.fields[keys + 2])).value_or(-1));
    if (tupleOffset % t.recordSize != 0) return std::nullopt;
    const std::size_t slot = tupleOffset / t.recordSize;
    if (slot >= block.head.count || !HoldsKey(block.Record(slot), key)) return std::nullopt;
    return RecordLocation{number, static_cast<std::uint16_t>(slot)};
  }
  // The entry's primary key, field by field as the table's.
  for (std::uint16_t slot = 0; slot < block.head.count; ++slot) {
    const std::span<const std::uint8_t> record = block.Record(slot);
    bool samePrimaryKey = true;
    for (std::size_t i = 0; i < t.keyFieldCount && samePrimaryKey; ++i) {
      samePrimaryKey = SameStoredValue(t.fields[i].type, FieldOf(record, t.fields[i]),
                                       FieldOf(entry, x.fields[keys + i]));
    }
    if (samePrimaryKey) {
      if (!HoldsKey(record, key)) return std::nullopt;
      return RecordLocation{number, slot};
    }
  }
  return std::nullopt;
}

std::optional<RecordLocation> KeySearch::Find(const std::string& key) {
  if (entryOfKey_) {
    const std::optional<std::uint32_t> entry = entryOfKey_->Find(key);
    if (!entry) return std::nullopt;
    if (std::optional<RecordLocation> found = Locate(key, *entry)) return found;
    // The entry leads nowhere: the index is out of date.
    DropIndex();
  }
  return FindInRows(key);
}

std::optional<RecordLocation> KeySearch::FindInRows(const std::string& key) {
  if (!rowOfKey_) {
    rowOfKey_.emplace([this](std::uint32_t row, std::string&) {
      return std::string_view(rowKeys_).substr(rows_[row].keyStart, rows_[row].keyLength);
    });
    const FieldDescriptor& field = table_.Header().fields[field_];
    std::string rowKey;
    ChainCursor cursor(table_);
    for (bool has = cursor.First(); has; has = cursor.Next()) {
      KeyOfValue(field, FieldOf(cursor.Record(), field), codePage_, caseInsensitive_, rowKey);
      if (!rowOfKey_->Insert(rowKey, static_cast<std::uint32_t>(rows_.size()))) continue;
      rows_.push_back(Row{static_cast<std::uint32_t>(rowKeys_.size()),
                          static_cast<std::uint32_t>(rowKey.size()), cursor.Location()});
      rowKeys_ += rowKey;
    }
  }
  const std::optional<std::uint32_t> row = rowOfKey_->Find(key);
  if (!row) return std::nullopt;
  return rows_[*row].location;
}
