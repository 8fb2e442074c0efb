#pragma once
// A property value as a stored form description writes it, before any class has read it:
// what the description reader makes and what a class's published setters take. Portable: no
// Windows call.
#include <cstdint>
#include <string>
#include <vector>

struct FormValue {
  enum class Kind { Integer, String, Identifier, Set, List };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;      // Integer
  std::string text;              // String: its Windows-1252 bytes; Identifier: as written
  std::vector<std::string> set;  // Set: the element names as written, in order
  std::vector<FormValue> list;   // List: its items in order, none of them a list

  bool operator==(const FormValue&) const = default;
};
