#pragma once
// The character set of a table's texts. The program works in Windows-1252 texts; a table keeps
// its alpha values and names in its own code page, which the table reader turns into
// Windows-1252 (a character that Windows-1252 lacks becomes "?"), and a search text goes the
// other way before it is compared with stored keys.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace codepage_tables {
struct Table;
}

class CodePage {
 public:
  // The code page a table's header names: tables of level 4 and later carry its number; level 3
  // tables (and a level-4 header holding 0) name only their DOS sort order, where 0xC0 ('cyrr')
  // is code page 866 and every other one 437.
  static CodePage ForTable(std::uint8_t version, std::uint16_t codePage, std::uint8_t sortOrder);
  // A code page by number. One without a table here keeps its ASCII bytes only: every byte
  // from 0x80 on reads as "?" and no search text with such a character matches.
  explicit CodePage(int number);

  int Number() const { return number_; }
  std::string ToWindows1252(std::span<const std::uint8_t> bytes) const;
  // The text in this code page's bytes; nothing when a character has no form in it.
  std::optional<std::string> FromWindows1252(std::string_view text) const;
  // The capital of a letter (any other byte unchanged), as a case-insensitive index stores keys.
  // (A look-up in a table of its own: finds upper-case every key of a table.)
  std::uint8_t Upper(std::uint8_t byte) const { return upper_[byte]; }

 private:
  int number_;
  const codepage_tables::Table* table_;
  std::array<std::uint8_t, 256> upper_;
};
