// Any bytes as a stored form description. The parser gives either its error, "Line <n>: "
// and a text short enough for an error box whatever the input, or a description that,
// written out again as text, parses to the same objects, properties and values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/streaming/FormDescription.h"
#include "tests/fuzz/FormErrors.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// A string value as quoted parts for printable characters and #nnn for every other byte.
std::string StringText(const std::string& bytes) {
  if (bytes.empty()) return "''";
  std::string text;
  bool quoted = false;
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    const bool printable = code >= ' ' && code < 0x7F;
    if (printable != quoted) {
      text += '\'';
      quoted = printable;
    }
    if (!printable) {
      text += '#' + std::to_string(code);
    } else {
      text += c;
      if (c == '\'') text += '\'';
    }
  }
  if (quoted) text += '\'';
  return text;
}

std::string ValueText(const FormValue& value) {
  switch (value.kind) {
    case FormValue::Kind::Integer:
      return std::to_string(value.integer);
    case FormValue::Kind::String:
      return StringText(value.text);
    case FormValue::Kind::Identifier:
      return value.text;
    case FormValue::Kind::Set: {
      std::string text = "[";
      for (std::size_t i = 0; i < value.set.size(); ++i) text += (i ? ", " : "") + value.set[i];
      return text + "]";
    }
    case FormValue::Kind::List: {
      std::string text = "(";
      for (const FormValue& item : value.list) text += "\n" + ValueText(item);
      return text + ")";
    }
  }
  return {};
}

void Write(const FormObject& object, std::string& text) {
  text += "object " + object.name + ": " + object.className + "\n";
  for (const FormProperty& property : object.properties) {
    text += property.name + " = " + ValueText(property.value) + "\n";
  }
  for (const FormObject& child : object.children) Write(child, text);
  text += "end\n";
}

bool Same(const FormObject& a, const FormObject& b) {
  if (a.name != b.name || a.className != b.className ||
      a.properties.size() != b.properties.size() || a.children.size() != b.children.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.properties.size(); ++i) {
    if (a.properties[i].name != b.properties[i].name ||
        !(a.properties[i].value == b.properties[i].value)) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!Same(a.children[i], b.children[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FormObject parsed;
  try {
    parsed = ParseFormDescription(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EParserError& e) {
    DemandErrorText(e.Message());
    return 0;
  }
  std::string written;
  Write(parsed, written);
  try {
    Demand(Same(ParseFormDescription(written), parsed), "the same description, written again");
  } catch (const EParserError&) {
    Demand(false, "the description, written again, parses");
  }
  return 0;
}
