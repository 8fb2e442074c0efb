#include "platform/db/KeySearch.h"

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
    while (i < t.fields.size() &&
           !(SameName(t.fields[i].name, first.name, codePage) && SameDescriptor(t.fields[i], first))) {
      ++i;
    }
    if (i == t.fields.size()) mismatch("its key is no field of the table");
    info.field = i;
  }
  if (x.IsNamedIndex()) {
    info.name = codePage.ToWindows1252(std::span(
        reinterpret_cast<const std::uint8_t*>(x.indexName.value_or("").data()),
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
    : table_(table), codePage_(codePage), index_(std::move(index)) {
  field_ = info.field;
  caseInsensitive_ = info.caseInsensitive;
  // The engine keeps a maintained index up to date with every change of the table; any other
  // one only when it uses it, so its entries may describe rows long changed.
  const ParadoxFileType type = index_->Header().fileType;
  if (type == ParadoxFileType::FieldIndexIncremental ||
      type == ParadoxFileType::NamedIndexIncremental) {
    ReadEntries();
  }
}

KeySearch::~KeySearch() = default;

void KeySearch::ReadEntries() {
  const ParadoxHeader& t = table_.Header();
  const ParadoxHeader& x = index_->Header();
  const std::size_t keys = x.fields.size() - LocatorFieldCount(t);
  const FieldDescriptor& blockField =
      x.fields[t.keyFieldCount > 0 ? x.fields.size() - 1 : keys + 1];
  std::uint32_t count = 0;
  ChainCursor cursor(*index_);
  for (bool has = cursor.First(); has; has = cursor.Next()) {
    // More entries than rows: stop reading, the index is not the table's.
    if (++count > t.recordCount) break;
    const std::span<const std::uint8_t> record = cursor.Record();
    Entry entry;
    entry.block = static_cast<std::uint16_t>(ShortValue(FieldOf(record, blockField)).value_or(0));
    if (t.keyFieldCount > 0) {
      const FieldDescriptor& firstKey = x.fields[keys];
      const FieldDescriptor& lastKey = x.fields[keys + t.keyFieldCount - 1];
      const auto locator = record.subspan(firstKey.offset, lastKey.offset + lastKey.width - firstKey.offset);
      entry.locator.assign(locator.begin(), locator.end());
    } else {
      entry.offset =
          static_cast<std::uint16_t>(ShortValue(FieldOf(record, x.fields[keys + 2])).value_or(-1));
    }
    entries_.try_emplace(KeyOfValue(x.fields[0], FieldOf(record, x.fields[0]), codePage_,
                                    caseInsensitive_),
                         std::move(entry));
  }
  indexTrusted_ = count == t.recordCount;
  if (!indexTrusted_) entries_.clear();
}

bool KeySearch::HoldsKey(std::span<const std::uint8_t> record, const std::string& key) const {
  const FieldDescriptor& field = table_.Header().fields[field_];
  return KeyOfValue(field, FieldOf(record, field), codePage_, caseInsensitive_) == key;
}

std::optional<RecordLocation> KeySearch::Locate(const std::string& key, const Entry& entry) const {
  if (entry.block == 0 || !table_.OnChain(entry.block)) return std::nullopt;
  const ParadoxHeader& t = table_.Header();
  DataBlock block;
  table_.ReadBlock(entry.block, block);
  if (t.keyFieldCount == 0) {
    if (entry.offset % t.recordSize != 0) return std::nullopt;
    const std::size_t slot = entry.offset / t.recordSize;
    if (slot >= block.head.count || !HoldsKey(block.Record(slot), key)) return std::nullopt;
    return RecordLocation{entry.block, static_cast<std::uint16_t>(slot)};
  }
  const auto locator = std::span(reinterpret_cast<const std::uint8_t*>(entry.locator.data()),
                                 entry.locator.size());
  for (std::uint16_t slot = 0; slot < block.head.count; ++slot) {
    const std::span<const std::uint8_t> record = block.Record(slot);
    bool samePrimaryKey = true;
    std::size_t at = 0;
    for (std::size_t i = 0; i < t.keyFieldCount && samePrimaryKey; ++i) {
      const FieldDescriptor& field = t.fields[i];
      samePrimaryKey = SameStoredValue(field.type, FieldOf(record, field),
                                       locator.subspan(at, field.width));
      at += field.width;
    }
    if (samePrimaryKey) {
      if (!HoldsKey(record, key)) return std::nullopt;
      return RecordLocation{entry.block, slot};
    }
  }
  return std::nullopt;
}

std::optional<RecordLocation> KeySearch::Find(const std::string& key) {
  if (indexTrusted_) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (std::optional<RecordLocation> found = Locate(key, it->second)) return found;
    // The entry leads nowhere: the index is out of date.
    indexTrusted_ = false;
    entries_.clear();
  }
  return FindInRows(key);
}

std::optional<RecordLocation> KeySearch::FindInRows(const std::string& key) {
  if (!rows_) {
    const FieldDescriptor& field = table_.Header().fields[field_];
    std::unordered_map<std::string, RecordLocation> rows;
    ChainCursor cursor(table_);
    for (bool has = cursor.First(); has; has = cursor.Next()) {
      rows.try_emplace(KeyOfValue(field, FieldOf(cursor.Record(), field), codePage_, caseInsensitive_),
                       cursor.Location());
    }
    rows_ = std::move(rows);
  }
  const auto it = rows_->find(key);
  if (it == rows_->end()) return std::nullopt;
  return it->second;
}
