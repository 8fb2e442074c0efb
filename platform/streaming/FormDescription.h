#pragma once
// A stored form description as text: one root object, its properties and its child objects,
// in the order the designer wrote them, for the form loader to apply in that same order.
//
//   object Form1: TForm1
//     Caption = 'Vers'#227'o 8.0A'
//     Font.Style = [fsBold]
//     Lines.Strings = (
//       'first line'
//       'second line')
//     object LabelVersao: TLabel
//       Left = 8
//     end
//   end
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FormValue.h"

struct FormProperty {
  std::string name;  // as written, possibly dotted ("Font.Height")
  FormValue value;
  int line = 0;
};

struct FormObject {
  std::string name;
  std::string className;
  std::vector<FormProperty> properties;  // all of an object's properties precede its children
  std::vector<FormObject> children;
  int line = 0;  // the line of its "object" keyword
};

// Deepest nesting of objects accepted, the root counting as 1: a description is parsed
// recursively, and a hostile one must not exhaust the stack.
inline constexpr int kMaxFormObjectDepth = 64;

// Throws EParserError, "Line <n>: <what was wrong>", unless the whole text is exactly one
// well-formed root object (surrounded by any blank space).
FormObject ParseFormDescription(std::string_view text);

// A name or token of a description as an error text repeats it: its first 32 characters and
// "..." when it is longer, so that a huge one cannot make a huge error box.
std::string ShownInMessage(std::string_view text);
