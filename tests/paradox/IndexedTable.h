#pragma once
// A table file opened with KeySearch on one of its index files, as the table component opens
// them, for the tests of find by key: a find answers the found row's bytes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/db/paradox/KeySearch.h"
#include "platform/db/paradox/ParadoxValue.h"
#include "tests/paradox/ScratchFolder.h"

class IndexedTable {
 public:
  IndexedTable(const std::string& folder, const std::string& table, const std::string& index)
      : file_(std::make_unique<FileSource>(Join(folder, table))),
        codePage_(CodePage::ForTable(file_.Header().version, file_.Header().codePage,
                                     file_.Header().sortOrder)),
        cursor_(file_) {
    auto x = std::make_unique<ParadoxFile>(std::make_unique<FileSource>(Join(folder, index)));
    const SecondaryIndexInfo info = DescribeSecondaryIndex(file_, codePage_, *x);
    name_ = info.name;
    search_ = std::make_unique<KeySearch>(file_, codePage_, std::move(x), info);
  }
  // Its cursor and its find refer to its file where it is.
  IndexedTable(const IndexedTable&) = delete;
  IndexedTable& operator=(const IndexedTable&) = delete;

  // The row found for a text set into the index's first field; empty when none is.
  std::span<const std::uint8_t> FindText(const std::string& text) {
    const FieldDescriptor& field = file_.Header().fields[search_->Field()];
    const std::optional<std::string> key =
        KeyOfText(field, text, "key", codePage_, search_->CaseInsensitive());
    return key ? FindKey(*key) : std::span<const std::uint8_t>();
  }
  // The row found for a key made by KeyOfValue / KeyOfText; empty when none is.
  std::span<const std::uint8_t> FindKey(const std::string& key) {
    const std::optional<RecordLocation> found = search_->Find(key);
    if (!found) return {};
    EXPECT_TRUE(cursor_.MoveTo(*found));
    return cursor_.Record();
  }
  // The found row's first field as a number (the tests' tables number their rows so), or
  // nothing when no row was found.
  std::optional<int> Find(const std::string& text) {
    const std::span<const std::uint8_t> record = FindText(text);
    if (record.empty()) return std::nullopt;
    const FieldDescriptor& first = file_.Header().fields[0];
    const FieldBytes bytes = record.subspan(first.offset, first.width);
    if (first.type == FieldType::Short) return ShortValue(bytes);
    return LongValue(bytes);
  }
  // A text field of the row found last ("" before any).
  std::string Text(std::size_t field) const {
    if (!cursor_.HasRecord()) return {};
    const FieldDescriptor& f = file_.Header().fields[field];
    return codePage_.ToWindows1252(AlphaBytes(cursor_.Record().subspan(f.offset, f.width)));
  }

  const ParadoxFile& File() const { return file_; }
  const CodePage& TextCodePage() const { return codePage_; }
  const std::string& Name() const { return name_; }
  const KeySearch& Search() const { return *search_; }

 private:
  ParadoxFile file_;
  CodePage codePage_;
  ChainCursor cursor_;
  std::string name_;
  std::unique_ptr<KeySearch> search_;
};
