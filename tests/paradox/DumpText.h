#pragma once
// The text form in which the table dumps print a table, shared by the dump through our engine
// (tabledump) and the one through pxlib (pxdump), so that their outputs compare line by line:
//
//   #name:kind<TAB>name:kind...      kind: the type letter, and for A its width (A20)
//   value<TAB>value...               one line per row
//
// A blank value is \N; text is escaped (\\ \t \n \r, other bytes below 0x20 as \xHH); whole
// numbers are decimal; N and $ the shortest decimal text that reads back as the same double; a
// kind that is not read, "-".
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace dump {

inline std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (b < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", b);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out;
}

inline std::string Number(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

inline std::string Column(std::string_view name, char kind, int width) {
  std::string column = Escape(name) + ":" + kind;
  if (kind == 'A') column += std::to_string(width);
  return column;
}

constexpr std::string_view kBlank = "\\N";
constexpr std::string_view kNotRead = "-";
constexpr std::string_view kNotFound = "not found";

}  // namespace dump
