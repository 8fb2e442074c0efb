#include "platform/db/paradox/KeySearch.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Bytes.h"
#include "platform/db/paradox/ParadoxValue.h"

namespace {

constexpr std::uint8_t kCaseInsensitiveFlag = 0x01;
constexpr std::uint16_t kFieldNumberBits = 0x7FFF;  // (0x8000: a descending field)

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
    keyWidth_ += f.width;
  }
  keyParts_ = rowParts_.size();
  rowWidth_ = keyWidth_;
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
    return rowField.width;
  };
  for (std::size_t key = 0; key < info.keyFields.size(); ++key) {
    keyWidth_ += add(t.fields[info.keyFields[key]], x.fields[key], caseInsensitive_);
  }
  keyParts_ = rowParts_.size();
  rowWidth_ = keyWidth_;
  for (std::size_t i = 0; i < t.keyFieldCount; ++i) {
    rowWidth_ += add(t.fields[i], x.fields[info.keyFields.size() + i], false);
  }
  // After the key fields: the primary key and the block number, or the row number, the block
  // number and the row's offset in the block.
  const std::size_t locators = info.keyFields.size() + t.keyFieldCount;
  if (t.keyFieldCount > 0) {
    entryBlock_ = x.fields[locators].offset;
  } else {
    entryBlock_ = x.fields[locators + 1].offset;
    entryOffset_ = x.fields[locators + 2].offset;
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

void KeySearch::PartsOf(std::span<const std::uint8_t> record, std::span<const Part> parts,
                        char* into) const {
  // Every row comes through here: simple loops over locals, which the compiler keeps in
  // registers (a store through `into` might change any member), and no zeros written.
  const CodePage& codePage = codePage_;
  for (const Part& part : parts) {
    const std::uint8_t* value = record.subspan(part.offset, part.width).data();
    const std::size_t width = part.width;
    std::size_t i = 0;
    if (!part.alpha) {
      for (; i < width; ++i) into[i] = static_cast<char>(value[i]);
    } else if (part.upper) {
      for (; i < width && value[i] != 0; ++i) into[i] = static_cast<char>(codePage.Upper(value[i]));
    } else {
      for (; i < width && value[i] != 0; ++i) into[i] = static_cast<char>(value[i]);
    }
    into += width;
  }
}

bool KeySearch::HoldsKeyOf(std::span<const std::uint8_t> entry, std::uint32_t row) const {
  // Compared with the parts that PartsOf would make of the entry, but only as far as they go: an
  // alpha value up to its end, where the row's must end too. (Capitals are never zero.)
  const CodePage& codePage = codePage_;
  const char* key = rows_.data() + std::size_t{row} * rowWidth_;
  for (const Part& part : std::span(entryParts_).first(keyParts_)) {
    const std::uint8_t* value = entry.subspan(part.offset, part.width).data();
    const std::size_t width = part.width;
    if (!part.alpha) {
      if (std::memcmp(key, value, width) != 0) return false;
    } else {
      std::size_t i = 0;
      if (part.upper) {
        for (; i < width && value[i] != 0; ++i) {
          if (key[i] != static_cast<char>(codePage.Upper(value[i]))) return false;
        }
      } else {
        for (; i < width && value[i] != 0; ++i) {
          if (key[i] != static_cast<char>(value[i])) return false;
        }
      }
      if (i < width && key[i] != '\0') return false;
    }
    key += width;
  }
  return true;
}

std::string_view KeySearch::KeyOfRow(std::uint32_t row) const {
  const char* key = rows_.data() + std::size_t{row} * rowWidth_;
  const char* end = key + rowParts_[0].width;
  return {key,
          static_cast<std::size_t>((rowParts_[0].alpha ? std::find(key, end, '\0') : end) - key)};
}

std::string_view KeySearch::PrimaryKeyOfRow(std::uint32_t row) const {
  return {rows_.data() + std::size_t{row} * rowWidth_ + keyWidth_, rowWidth_ - keyWidth_};
}

void KeySearch::ReadRows() {
  if (index_) rowsOfBlock_.assign(table_.BlocksInFile() + 1, BlockRows{});
  // Room for the rows the header counts, as far as the file's blocks can hold them.
  const ParadoxHeader& t = table_.Header();
  std::size_t room =
      std::min<std::uint64_t>(t.recordCount, std::uint64_t{table_.BlocksInFile()} *
                                                 ((t.blockSize - kBlockHeadSize) / t.recordSize));
  rows_.resize(room * rowWidth_);
  places_.reserve(room);
  ChainCursor cursor(table_);
  try {
    for (bool has = cursor.First(); has; has = cursor.Next()) {
      const RecordLocation place = cursor.Location();
      const auto row = static_cast<std::uint32_t>(places_.size());
      if (index_) {
        BlockRows& block = rowsOfBlock_[place.block];
        if (place.slot == 0) block.first = row;
        block.count = place.slot + 1u;
      }
      if (row == room) {
        room = 2 * room + 1;
        rows_.resize(room * rowWidth_);
      }
      PartsOf(cursor.Record(), rowParts_, rows_.data() + row * rowWidth_);
      places_.push_back(place);
    }
  } catch (const EDatabaseError& e) {
    // The rows before the fault are known; what needs the others gives the fault.
    fault_ = e;
  }
  rows_.resize(places_.size() * rowWidth_);
}

std::optional<std::uint32_t> KeySearch::RowInBlock(std::span<const std::uint8_t> entry,
                                                   std::string_view primaryKey) const {
  const ParadoxHeader& t = table_.Header();
  const std::optional<std::int16_t> number = ShortValue(entry.subspan(entryBlock_, 2));
  // The walk along the chain has met every block on it; any other number is stale.
  if (!number || *number <= 0 || static_cast<std::size_t>(*number) >= rowsOfBlock_.size()) {
    return std::nullopt;
  }
  const BlockRows block = rowsOfBlock_[*number];
  if (t.keyFieldCount == 0) {
    const std::optional<std::int16_t> offset = ShortValue(entry.subspan(entryOffset_, 2));
    if (!offset || *offset < 0 || *offset % t.recordSize != 0) return std::nullopt;
    const std::size_t slot = *offset / t.recordSize;
    if (slot >= block.count) return std::nullopt;
    return static_cast<std::uint32_t>(block.first + slot);
  }
  // The block's rows lie one after the other. (The keys of neighbouring rows mostly differ in
  // their last byte: a cheap first test.)
  const std::size_t width = primaryKey.size();
  const char last = primaryKey.back();
  const char* key = rows_.data() + std::size_t{block.first} * rowWidth_ + keyWidth_;
  for (std::uint32_t slot = 0; slot < block.count; ++slot, key += rowWidth_) {
    if (key[width - 1] == last && std::memcmp(key, primaryKey.data(), width) == 0) {
      return block.first + slot;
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
  std::vector<std::uint8_t> named(rows);
  std::size_t namedRows = 0;
  // An entry's primary key as the rows hold theirs: without an alpha field, its own bytes.
  const std::span<const Part> primaryKeyParts = std::span(entryParts_).subspan(keyParts_);
  const bool plain = std::none_of(primaryKeyParts.begin(), primaryKeyParts.end(),
                                  [](const Part& part) { return part.alpha; });
  const std::size_t primaryKeyAt = primaryKeyParts.empty() ? 0 : primaryKeyParts[0].offset;
  std::string parts(rowWidth_ - keyWidth_, '\0');
  ChainCursor entry(*index_);
  try {
    for (bool has = entry.First(); has; has = entry.Next()) {
      std::string_view primaryKey = parts;
      if (plain) {
        primaryKey = {reinterpret_cast<const char*>(entry.Record().data()) + primaryKeyAt,
                      parts.size()};
      } else {
        std::fill(parts.begin(), parts.end(), '\0');
        PartsOf(entry.Record(), primaryKeyParts, parts.data());
      }
      std::optional<std::uint32_t> row = RowInBlock(entry.Record(), primaryKey);
      if (!row) row = byPrimaryKey(primaryKey);
      if (row) {
        if (named[*row] || !HoldsKeyOf(entry.Record(), *row)) return false;
        named[*row] = 1;
        ++namedRows;
      } else if (fault_) {
        // A row past the fault, as far as anything can tell.
        row = static_cast<std::uint32_t>(places_.size());
        std::string past(rowWidth_, '\0');
        PartsOf(entry.Record(), entryParts_, past.data());
        rows_ += past;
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
  // Of two rows with the same first key field, the first in the index's order: by the further
  // key fields, then by the primary key.
  const auto rows = static_cast<std::uint32_t>(places_.size());
  for (std::uint32_t row = 0; row < rows; ++row) {
    const std::string_view key = KeyOfRow(row);
    const std::optional<std::uint32_t> first = rowOfKey_->Find(key);
    if (!first) {
      rowOfKey_->Insert(key, row);
    } else if (std::memcmp(rows_.data() + row * rowWidth_, rows_.data() + *first * rowWidth_,
                           rowWidth_) < 0) {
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
  rowsOfBlock_ = {};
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
