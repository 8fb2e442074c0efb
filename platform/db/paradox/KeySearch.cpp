#include "platform/db/paradox/KeySearch.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Bytes.h"
#include "platform/db/paradox/ParadoxValue.h"

namespace {

constexpr std::uint8_t kCaseInsensitiveFlag = 0x01;
constexpr std::uint16_t kFieldNumberBits = 0x7FFF;  // (0x8000: a descending field)
constexpr std::uint32_t kNoRow = 0xFFFFFFFFu;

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

// The table's field that an index's key field is: the one its header numbers (the first key
// field's number also stands in the fixed header), else the one of its name and kind.
std::optional<std::size_t> TableFieldOf(const ParadoxHeader& t, const ParadoxHeader& x,
                                        std::size_t key, const CodePage& codePage) {
  const FieldDescriptor& field = x.fields[key];
  std::size_t number = 0;
  if (key == 0) {
    number = x.indexFieldNumber;
  } else if (key < x.fieldNumbers.size()) {
    number = x.fieldNumbers[key] & kFieldNumberBits;
  }
  if (number >= 1 && number <= t.fields.size() && SameDescriptor(t.fields[number - 1], field)) {
    return number - 1;
  }
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    if (SameName(t.fields[i].name, field.name, codePage) && SameDescriptor(t.fields[i], field)) {
      return i;
    }
  }
  return std::nullopt;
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
  for (std::size_t key = 0; key < keys; ++key) {
    const std::optional<std::size_t> field = TableFieldOf(t, x, key, codePage);
    if (!field) mismatch("its key is no field of the table");
    info.keyFields.push_back(*field);
  }
  if (x.IsNamedIndex()) {
    info.name = codePage.ToWindows1252(AsBytes(x.indexName.value_or("")));
    info.caseInsensitive = (x.indexFlags & kCaseInsensitiveFlag) != 0;
  } else {
    info.name = codePage.ToWindows1252(AsBytes(t.fields[info.keyFields[0]].name));
  }
  return info;
}

KeySearch::KeySearch(const ParadoxFile& table, const CodePage& codePage)
    : table_(table), codePage_(codePage) {
  const ParadoxHeader& t = table_.Header();
  for (std::size_t i = 0; i < t.keyFieldCount; ++i) {
    const FieldDescriptor& f = t.fields[i];
    rowParts_.push_back(Part{f.offset, f.width, f.type == FieldType::Alpha, false});
    rowWidth_ += f.width;
  }
  keyWidth_ = rowWidth_;
}

KeySearch::KeySearch(const ParadoxFile& table, const CodePage& codePage,
                     std::unique_ptr<ParadoxFile> index, const SecondaryIndexInfo& info)
    : table_(table),
      codePage_(codePage),
      field_(info.keyFields.at(0)),
      caseInsensitive_(info.caseInsensitive) {
  const ParadoxHeader& t = table_.Header();
  const ParadoxHeader& x = index->Header();
  const auto add = [this](const FieldDescriptor& rowField, const FieldDescriptor& entryField,
                          bool upper) {
    const bool alpha = rowField.type == FieldType::Alpha;
    rowParts_.push_back(Part{rowField.offset, rowField.width, alpha, alpha && upper});
    entryParts_.push_back(Part{entryField.offset, entryField.width, alpha, alpha && upper});
    rowWidth_ += rowField.width;
  };
  for (std::size_t key = 0; key < info.keyFields.size(); ++key) {
    add(t.fields[info.keyFields[key]], x.fields[key], caseInsensitive_);
  }
  keyWidth_ = rowWidth_;
  for (std::size_t i = 0; i < t.keyFieldCount; ++i) {
    add(t.fields[i], x.fields[info.keyFields.size() + i], false);
  }
  // The engine keeps a maintained index up to date with every change of the table; any other
  // one only when it uses it, so its entries may describe rows long changed.
  const ParadoxFileType type = x.fileType;
  if (type == ParadoxFileType::FieldIndexIncremental ||
      type == ParadoxFileType::NamedIndexIncremental) {
    index_ = std::move(index);
  }
}

KeySearch::~KeySearch() = default;

void KeySearch::Append(std::span<const std::uint8_t> record, const std::vector<Part>& parts,
                       std::string& into) const {
  for (const Part& part : parts) {
    const std::span<const std::uint8_t> value = record.subspan(part.offset, part.width);
    if (!part.alpha) {
      into.append(value.begin(), value.end());
      continue;
    }
    // The characters, then zeros: as wide as the field, so that the parts of two rows compare
    // field by field, a shorter text before a longer one that it begins.
    const std::span<const std::uint8_t> text = AlphaBytes(value);
    const std::size_t start = into.size();
    into.append(text.begin(), text.end());
    if (part.upper) {
      for (std::size_t i = start; i < into.size(); ++i) {
        into[i] = static_cast<char>(codePage_.Upper(static_cast<std::uint8_t>(into[i])));
      }
    }
    into.append(part.width - text.size(), '\0');
  }
}

std::string_view KeySearch::KeyOfRow(std::uint32_t row) const {
  const std::string_view key = std::string_view(rows_).substr(row * rowWidth_, rowParts_[0].width);
  return rowParts_[0].alpha ? key.substr(0, key.find('\0')) : key;
}

std::string_view KeySearch::PrimaryKeyOfRow(std::uint32_t row) const {
  return std::string_view(rows_).substr(row * rowWidth_ + keyWidth_, rowWidth_ - keyWidth_);
}

void KeySearch::ReadRows() {
  if (index_) firstRowOfBlock_.assign(table_.BlocksInFile() + 1, kNoRow);
  ChainCursor cursor(table_);
  try {
    for (bool has = cursor.First(); has; has = cursor.Next()) {
      const RecordLocation place = cursor.Location();
      if (index_ && place.slot == 0) {
        firstRowOfBlock_[place.block] = static_cast<std::uint32_t>(places_.size());
      }
      Append(cursor.Record(), rowParts_, rows_);
      places_.push_back(place);
    }
  } catch (const EDatabaseError& e) {
    // The rows before the fault are known; what needs the others gives the fault.
    fault_ = e;
  }
}

std::optional<std::uint32_t> KeySearch::RowInBlock(std::span<const std::uint8_t> entry,
                                                   std::string_view primaryKey) const {
  const std::vector<FieldDescriptor>& x = index_->Header().fields;
  const ParadoxHeader& t = table_.Header();
  const std::size_t keys = entryParts_.size() - t.keyFieldCount;
  const std::optional<std::int16_t> block =
      ShortValue(FieldOf(entry, x[keys + (t.keyFieldCount > 0 ? t.keyFieldCount : 1)]));
  // The walk along the chain has met every block on it; any other number is stale.
  if (!block || *block <= 0 || static_cast<std::size_t>(*block) >= firstRowOfBlock_.size() ||
      firstRowOfBlock_[*block] == kNoRow) {
    return std::nullopt;
  }
  const std::uint32_t first = firstRowOfBlock_[*block];
  if (t.keyFieldCount == 0) {
    const std::optional<std::int16_t> offset = ShortValue(FieldOf(entry, x[keys + 2]));
    if (!offset || *offset < 0 || *offset % t.recordSize != 0) return std::nullopt;
    const std::size_t row = first + *offset / t.recordSize;
    if (row >= places_.size() || places_[row].block != *block) return std::nullopt;
    return static_cast<std::uint32_t>(row);
  }
  // The block's rows lie one after the other. (The keys of neighbouring rows mostly differ in
  // their last byte: a cheap first test.)
  const std::size_t width = primaryKey.size();
  const char* key = rows_.data() + first * rowWidth_ + keyWidth_;
  for (std::uint32_t row = first; row < places_.size() && places_[row].block == *block;
       ++row, key += rowWidth_) {
    if (key[width - 1] == primaryKey.back() && std::memcmp(key, primaryKey.data(), width) == 0) {
      return row;
    }
  }
  return std::nullopt;
}

bool KeySearch::ReadEntries() {
  const std::size_t rows = places_.size();
  // By primary key, once an entry's block number has missed its row.
  std::optional<KeyMap> rowOfPrimaryKey;
  const auto byPrimaryKey = [&](std::string_view primaryKey) -> std::optional<std::uint32_t> {
    if (table_.Header().keyFieldCount == 0) return std::nullopt;
    if (!rowOfPrimaryKey) {
      rowOfPrimaryKey.emplace(
          [this](std::uint32_t row, std::string&) { return PrimaryKeyOfRow(row); });
      rowOfPrimaryKey->Reserve(rows);
      for (std::uint32_t row = 0; row < rows; ++row) {
        rowOfPrimaryKey->Insert(PrimaryKeyOfRow(row), row);
      }
    }
    return rowOfPrimaryKey->Find(primaryKey);
  };
  rowOfKey_.emplace([this](std::uint32_t row, std::string&) { return KeyOfRow(row); });
  rowOfKey_->Reserve(rows);
  std::vector<bool> named(rows);
  std::size_t namedRows = 0;
  std::string parts;
  ChainCursor entry(*index_);
  try {
    for (bool has = entry.First(); has; has = entry.Next()) {
      parts.clear();
      Append(entry.Record(), entryParts_, parts);
      const std::string_view primaryKey = std::string_view(parts).substr(keyWidth_);
      std::optional<std::uint32_t> row = RowInBlock(entry.Record(), primaryKey);
      if (!row) row = byPrimaryKey(primaryKey);
      if (row) {
        if (named[*row] || rows_.compare(*row * rowWidth_, keyWidth_, parts, 0, keyWidth_) != 0) {
          return false;
        }
        named[*row] = true;
        ++namedRows;
      } else if (fault_) {
        // A row past the fault, as far as anything can tell.
        row = static_cast<std::uint32_t>(places_.size());
        rows_ += parts;
        places_.push_back(RecordLocation{});
      } else {
        return false;
      }
      rowOfKey_->Insert(KeyOfRow(*row), *row);
    }
  } catch (const EDatabaseError&) {
    return false;  // the index file's own fault: the rows answer
  }
  return namedRows == rows;
}

void KeySearch::MapRows() {
  rowOfKey_.emplace([this](std::uint32_t row, std::string&) { return KeyOfRow(row); });
  const auto rows = static_cast<std::uint32_t>(places_.size());
  for (std::uint32_t row = 0; row < rows; ++row) {
    const std::string_view key = KeyOfRow(row);
    const std::optional<std::uint32_t> first = rowOfKey_->Find(key);
    if (!first) {
      rowOfKey_->Insert(key, row);
    } else if (rows_.compare(row * rowWidth_, rowWidth_, rows_, *first * rowWidth_, rowWidth_) <
               0) {
      rowOfKey_->Replace(key, row);
    }
  }
}

void KeySearch::Prepare() {
  rows_.clear();
  places_.clear();
  fault_.reset();
  ReadingFile(table_.Path(), [this] { ReadRows(); });
  const std::size_t rows = places_.size();
  usesIndex_ = index_ && ReadingFile(index_->Path(), [this] { return ReadEntries(); });
  if (!usesIndex_) {
    // Entries for rows past the fault that the index no longer speaks for.
    rows_.resize(rows * rowWidth_);
    places_.resize(rows);
    ReadingFile(table_.Path(), [this] { MapRows(); });
  }
  index_.reset();
  firstRowOfBlock_ = {};
  prepared_ = true;
}

std::optional<RecordLocation> KeySearch::Find(const std::string& key) {
  if (!prepared_) Prepare();
  if (fault_ && !usesIndex_) throw *fault_;
  const std::optional<std::uint32_t> row = rowOfKey_->Find(key);
  if (!row) return std::nullopt;
  if (places_[*row].block == 0) throw *fault_;
  return places_[*row];
}
