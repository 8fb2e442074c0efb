#pragma once
// A stored form description, as its parser gives it: a tree of objects, each with its
// properties in the order written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FormValue {
  enum class Kind { Integer, String, Identifier, Set };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;  // the string's bytes, or the identifier
  std::vector<std::string> set;
};

struct FormProperty {
  std::string name;  // may be dotted: "Font.Height"
  FormValue value;
  int line = 0;
};

struct FormObject {
  std::string name;
  std::string className;
  std::vector<FormProperty> properties;
  std::vector<FormObject> children;
  int line = 0;
};

FormObject ParseFormDescription(std::string_view text);
