#include "platform/db/paradox/CodePage.h"

#include "platform/db/paradox/CodePageTables.h"

namespace {
constexpr std::uint8_t kCyrillicSortOrder = 0xC0;  // the DOS driver 'cyrr'
constexpr char kNoForm = '?';
}  // namespace

CodePage CodePage::ForTable(std::uint8_t version, std::uint16_t codePage, std::uint8_t sortOrder) {
  constexpr std::uint8_t kFirstVersionWithCodePage = 5;
  if (version >= kFirstVersionWithCodePage && codePage != 0) return CodePage(codePage);
  return CodePage(sortOrder == kCyrillicSortOrder ? 866 : 437);
}

CodePage::CodePage(int number) : number_(number), table_(nullptr) {
  for (const codepage_tables::Table& table : codepage_tables::All()) {
    if (table.codePage == number) table_ = &table;
  }
  for (int byte = 0; byte < 256; ++byte) {
    std::uint8_t upper = static_cast<std::uint8_t>(byte);
    if (byte >= 'a' && byte <= 'z') {
      upper = static_cast<std::uint8_t>(byte - 'a' + 'A');
    } else if (byte >= 0x80 && table_) {
      upper = table_->upper[byte - 0x80];
    }
    upper_[byte] = upper;
  }
}

std::string CodePage::ToWindows1252(std::span<const std::uint8_t> bytes) const {
  std::string text;
  text.reserve(bytes.size());
  for (const std::uint8_t b : bytes) {
    if (b < 0x80) {
      text += static_cast<char>(b);
    } else {
      const std::uint8_t converted = table_ ? table_->to1252[b - 0x80] : 0;
      text += converted ? static_cast<char>(converted) : kNoForm;
    }
  }
  return text;
}

std::optional<std::string> CodePage::FromWindows1252(std::string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      bytes += c;
      continue;
    }
    const std::uint8_t converted = table_ ? table_->from1252[b - 0x80] : 0;
    if (!converted) return std::nullopt;
    bytes += static_cast<char>(converted);
  }
  return bytes;
}
