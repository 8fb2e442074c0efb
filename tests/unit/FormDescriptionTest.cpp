#include "platform/streaming/FormDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

void PrintTo(const FormValue& value, std::ostream* out) {
  switch (value.kind) {
    case FormValue::Kind::Integer:
      *out << "Integer " << value.integer;
      return;
    case FormValue::Kind::String:
      *out << "String " << ::testing::PrintToString(value.text);
      return;
    case FormValue::Kind::Identifier:
      *out << "Identifier " << value.text;
      return;
    case FormValue::Kind::Set:
      *out << "Set " << ::testing::PrintToString(value.set);
      return;
    case FormValue::Kind::List:
      *out << "List (";
      for (const FormValue& item : value.list) {
        *out << " ";
        PrintTo(item, out);
      }
      *out << " )";
      return;
  }
}

namespace {

// A designed form in the style of the launcher's own: three levels, every kind of value.
constexpr const char* kSample = R"(object Form1: TForm1
  Left = 192
  Top = 107
  BorderStyle = bsNone
  Caption = 'Form1'
  ClientHeight = 283
  ClientWidth = 421
  Color = 748718
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = True
  Position = poScreenCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object PainelFundo: TPanel
    Left = 0
    Top = 0
    Width = 421
    Height = 283
    BevelOuter = bvNone
    Color = $FF00000F
    TabOrder = 0
    object ImageFundo: TImage
      Left = 0
      Top = 0
      Width = 420
      Height = 244
      OnClick = ImageFundoClick
    end
    object LabelVersao: TLabel
      Left = 8
      Top = 248
      Caption = 'Vers'#227'o 8.0A'
      Font.Style = [fsBold, fsItalic]
      Hint = 'Clique na imagem ou tecle Enter, Esc ou espa'#231'o ' +
        'para fechar'
    end
  end
  object GradAguarde: TWYXGradient
    Left = 128
    Top = 184
    Caption = 'Aguarde... Carregando o Quasal Vetrix '
    ColorStart = 6601975
  end
  object Timer1: TTimer
    Interval = 400
    OnTimer = Timer1Timer
  end
end
)";

FormValue Int(std::int64_t value) {
  FormValue result;
  result.kind = FormValue::Kind::Integer;
  result.integer = value;
  return result;
}

FormValue Str(std::string bytes) {
  FormValue result;
  result.kind = FormValue::Kind::String;
  result.text = std::move(bytes);
  return result;
}

FormValue Ident(std::string name) {
  FormValue result;
  result.kind = FormValue::Kind::Identifier;
  result.text = std::move(name);
  return result;
}

FormValue Set(std::vector<std::string> names) {
  FormValue result;
  result.kind = FormValue::Kind::Set;
  result.set = std::move(names);
  return result;
}

FormValue List(std::vector<FormValue> items) {
  FormValue result;
  result.kind = FormValue::Kind::List;
  result.list = std::move(items);
  return result;
}

std::vector<std::string> PropertyNames(const FormObject& object) {
  std::vector<std::string> names;
  for (const FormProperty& property : object.properties) names.push_back(property.name);
  return names;
}

std::vector<std::string> ChildNames(const FormObject& object) {
  std::vector<std::string> names;
  for (const FormObject& child : object.children) names.push_back(child.name + ": " + child.className);
  return names;
}

// The message of the EParserError that parsing `text` throws; fails the test if it parses.
std::string ParseError(const std::string& text) {
  try {
    ParseFormDescription(text);
  } catch (const EParserError& error) {
    return error.Message();
  }
  ADD_FAILURE() << "parsed without error:\n" << text;
  return {};
}

TEST(FormDescriptionTest, ReadsTheTreeInWrittenOrder) {
  const FormObject form = ParseFormDescription(kSample);

  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.className, "TForm1");
  EXPECT_EQ(form.line, 1);
  EXPECT_EQ(PropertyNames(form),
            (std::vector<std::string>{"Left", "Top", "BorderStyle", "Caption", "ClientHeight",
                                      "ClientWidth", "Color", "Font.Charset", "Font.Color",
                                      "Font.Height", "Font.Name", "Font.Style", "OldCreateOrder",
                                      "Position", "OnActivate", "OnCreate", "PixelsPerInch",
                                      "TextHeight"}));
  EXPECT_EQ(form.properties[2].value, Ident("bsNone"));
  EXPECT_EQ(form.properties[2].line, 4);
  EXPECT_EQ(form.properties[9].value, Int(-11));
  EXPECT_EQ(form.properties[10].value, Str("MS Sans Serif"));
  EXPECT_EQ(form.properties[11].value, Set({}));
  EXPECT_EQ(ChildNames(form), (std::vector<std::string>{"PainelFundo: TPanel",
                                                        "GradAguarde: TWYXGradient",
                                                        "Timer1: TTimer"}));

  const FormObject& panel = form.children[0];
  EXPECT_EQ(panel.line, 20);
  EXPECT_EQ(panel.properties[5].value, Int(4278190095));
  EXPECT_EQ(ChildNames(panel),
            (std::vector<std::string>{"ImageFundo: TImage", "LabelVersao: TLabel"}));

  const FormObject& label = panel.children[1];
  EXPECT_EQ(label.line, 35);
  EXPECT_TRUE(label.children.empty());
  EXPECT_EQ(PropertyNames(label),
            (std::vector<std::string>{"Left", "Top", "Caption", "Font.Style", "Hint"}));
  EXPECT_EQ(label.properties[2].value, Str("Versão 8.0A"));
  EXPECT_EQ(label.properties[3].value, Set({"fsBold", "fsItalic"}));
  EXPECT_EQ(label.properties[4].value,
            Str("Clique na imagem ou tecle Enter, Esc ou espaço para fechar"));
  EXPECT_EQ(label.properties[4].line, 40);

  const FormObject& timer = form.children[2];
  EXPECT_EQ(timer.line, 50);
  EXPECT_EQ(PropertyNames(timer), (std::vector<std::string>{"Interval", "OnTimer"}));
  EXPECT_EQ(timer.properties[1].line, 52);
}

TEST(FormDescriptionTest, KeywordsIgnoreCaseNamesKeepItAndLayoutIsFree) {
  const FormObject form = ParseFormDescription(
      "\r\n\tOBJECT fLng: TfLng\r\n"
      "Caption='Idioma'\r\n"
      "\r\n"
      "   BorderStyle   =\tbsDIALOG\r\n"
      "\t\tObject TbLng: TTable\r\n"
      "  End\r\n"
      "end");

  EXPECT_EQ(form.name, "fLng");
  EXPECT_EQ(form.className, "TfLng");
  EXPECT_EQ(form.line, 2);
  ASSERT_EQ(form.properties.size(), 2u);
  EXPECT_EQ(form.properties[0].value, Str("Idioma"));
  EXPECT_EQ(form.properties[1].value, Ident("bsDIALOG"));
  EXPECT_EQ(form.properties[1].line, 5);
  EXPECT_EQ(ChildNames(form), (std::vector<std::string>{"TbLng: TTable"}));
  EXPECT_EQ(form.children[0].line, 6);
}

struct ValueCase {
  std::string written;
  FormValue expected;
};

void PrintTo(const ValueCase& valueCase, std::ostream* out) {
  *out << ::testing::PrintToString(valueCase.written);
}

class FormValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormValueTest, ReadsTheValue) {
  const FormObject form =
      ParseFormDescription("object A: TA\n  Value = " + GetParam().written + "\n  Tag = 1\nend\n");
  ASSERT_EQ(form.properties.size(), 2u);
  EXPECT_EQ(form.properties[0].value, GetParam().expected);
  EXPECT_EQ(form.properties[1].value, Int(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormValueTest,
    ::testing::Values(
        ValueCase{"0", Int(0)}, ValueCase{"-11", Int(-11)}, ValueCase{"+5", Int(5)},
        ValueCase{"007", Int(7)}, ValueCase{"$1F", Int(31)},
        ValueCase{"$ff00000f", Int(4278190095)},
        ValueCase{"9223372036854775807", Int(std::numeric_limits<std::int64_t>::max())},
        ValueCase{"-9223372036854775808", Int(std::numeric_limits<std::int64_t>::min())},
        ValueCase{"$7FFFFFFFFFFFFFFF", Int(std::numeric_limits<std::int64_t>::max())},
        ValueCase{"'Form1'", Str("Form1")}, ValueCase{"''", Str("")},
        ValueCase{"'It''s'", Str("It's")}, ValueCase{"''''", Str("'")},
        ValueCase{"'  both ends  '", Str("  both ends  ")},
        ValueCase{"'Vers'#227'o 8.0A'", Str("Versão 8.0A")},
        ValueCase{"#65#0#255#009", Str(std::string("A\0\xFF\t", 4))},
        ValueCase{"'abc' +\n    'def'", Str("abcdef")},
        ValueCase{"'a' + #66 +\n\n 'c'#100", Str("aBcd")},
        ValueCase{"'not = a [comment]'", Str("not = a [comment]")},
        ValueCase{"True", Ident("True")}, ValueCase{"DEFAULT_CHARSET", Ident("DEFAULT_CHARSET")},
        ValueCase{"clMaroon", Ident("clMaroon")}, ValueCase{"Form1.Timer1", Ident("Form1.Timer1")},
        ValueCase{"_x9", Ident("_x9")}, ValueCase{"[]", Set({})},
        ValueCase{"[fsBold]", Set({"fsBold"})},
        ValueCase{"[fsBold, fsItalic,fsUnderline ]", Set({"fsBold", "fsItalic", "fsUnderline"})},
        ValueCase{"[akLeft,\n    akTop]", Set({"akLeft", "akTop"})},
        ValueCase{"(\n    'Fuso Str')", List({Str("Fuso Str")})}, ValueCase{"()", List({})},
        ValueCase{"(\n    'first'\n    ''\n    'Vers'#227'o ' +\n      'longa')",
                  List({Str("first"), Str(""), Str("Versão longa")})},
        ValueCase{"('a' 12 clRed [fsBold])",
                  List({Str("a"), Int(12), Ident("clRed"), Set({"fsBold"})})}));

struct MalformedCase {
  std::string text;
  std::string message;
};

void PrintTo(const MalformedCase& malformed, std::ostream* out) {
  *out << ::testing::PrintToString(malformed.text);
}

class MalformedFormTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFormTest, ThrowsParserErrorNamingTheLine) {
  EXPECT_EQ(ParseError(GetParam().text), GetParam().message);
}

// The text of a one-object form whose second line is `property`.
std::string WithLine2(const std::string& property) { return "object A: TA\n  " + property + "\nend\n"; }

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFormTest,
    ::testing::Values(
        MalformedCase{"", "Line 1: 'object' expected but end of text found"},
        MalformedCase{"  \n\n", "Line 3: 'object' expected but end of text found"},
        MalformedCase{"Form1: TForm1\nend", "Line 1: 'object' expected but 'Form1' found"},
        MalformedCase{"inherited Form1: TForm1\nend", "Line 1: 'inherited' is not supported"},
        MalformedCase{"object A: TA\n  inherited B: TB\n  end\nend",
                      "Line 2: 'inherited' is not supported"},
        MalformedCase{"object Form1 TForm1\nend", "Line 1: ':' expected but 'TForm1' found"},
        MalformedCase{"object : TForm1\nend", "Line 1: Identifier expected but ':' found"},
        MalformedCase{"object Form1:\nend\n", "Line 1: Identifier expected but end of line found"},
        MalformedCase{"object Form1\n: TForm1\nend\n",
                      "Line 1: ':' expected but end of line found"},
        MalformedCase{"object\nForm1: TForm1\nend\n",
                      "Line 1: Identifier expected but end of line found"},
        MalformedCase{"object A: TA\n  Left = 1\n",
                      "Line 3: Property name, 'object' or 'end' expected but end of text found"},
        MalformedCase{WithLine2("Left 192"), "Line 2: '=' expected but '192' found"},
        MalformedCase{WithLine2("'Left' = 1"),
                      "Line 2: Property name, 'object' or 'end' expected but string found"},
        MalformedCase{WithLine2("Caption ="), "Line 2: Value expected but end of line found"},
        MalformedCase{WithLine2("Caption\n  = 'x'"), "Line 2: '=' expected but end of line found"},
        MalformedCase{"object A: TA\n  Caption =", "Line 2: Value expected but end of text found"},
        MalformedCase{WithLine2("Left = ,"), "Line 2: Value expected but ',' found"},
        MalformedCase{WithLine2("Caption = 'abc"), "Line 2: Unterminated string"},
        MalformedCase{WithLine2("Caption = 'abc' +\n  Left = 1"),
                      "Line 3: String expected but 'Left' found"},
        MalformedCase{WithLine2("Caption = 'abc' 'def'"),
                      "Line 2: Property name, 'object' or 'end' expected but string found"},
        MalformedCase{WithLine2("Caption = #"), "Line 2: Character code expected after '#'"},
        MalformedCase{WithLine2("Caption = 'a'#256"), "Line 2: Character code '#256' out of range"},
        MalformedCase{WithLine2("Caption = #99999999999999999999"),
                      "Line 2: Character code '#99999999999999999999' out of range"},
        MalformedCase{WithLine2("Tag = 9223372036854775808"),
                      "Line 2: Integer '9223372036854775808' out of range"},
        MalformedCase{WithLine2("Tag = -9223372036854775809"),
                      "Line 2: Integer '-9223372036854775809' out of range"},
        MalformedCase{WithLine2("Tag = $8000000000000000"),
                      "Line 2: Integer '$8000000000000000' out of range"},
        MalformedCase{WithLine2("Tag = 1.5"), "Line 2: Floating-point values are not supported"},
        MalformedCase{WithLine2("Tag = 1e5"), "Line 2: Floating-point values are not supported"},
        MalformedCase{WithLine2("Tag = 12abc"), "Line 2: Invalid number '12abc'"},
        MalformedCase{WithLine2("Tag = $"), "Line 2: Invalid number '$'"},
        MalformedCase{WithLine2("Tag = $1G"), "Line 2: Invalid number '$1G'"},
        MalformedCase{WithLine2("Tag = -"), "Line 2: Invalid character '-'"},
        MalformedCase{WithLine2("Lines.Strings = (\n    'a'"),
                      "Line 5: ')' expected but end of text found"},
        MalformedCase{WithLine2("Lines.Strings = (\n    ('a'))"),
                      "Line 3: Lists within lists are not supported"},
        MalformedCase{WithLine2("Lines.Strings = ('a',\n 'b')"),
                      "Line 2: Value expected but ',' found"},
        MalformedCase{WithLine2("Lines.Strings = )"), "Line 2: Value expected but ')' found"},
        MalformedCase{WithLine2("Picture.Data = {\n    0A0B}"),
                      "Line 2: Binary values are not supported"},
        MalformedCase{WithLine2("Font.Style = [fsBold fsItalic]"),
                      "Line 2: ',' or ']' expected but 'fsItalic' found"},
        MalformedCase{WithLine2("Font.Style = [fsBold,]"),
                      "Line 2: Identifier expected but ']' found"},
        MalformedCase{WithLine2("Font.Style = [fsBold"),
                      "Line 3: ',' or ']' expected but 'end' found"},
        MalformedCase{WithLine2("Font.Style = [1]"), "Line 2: Identifier expected but '1' found"},
        MalformedCase{WithLine2("// a comment"), "Line 2: Invalid character '/'"},
        MalformedCase{WithLine2("Tag = \x01"), "Line 2: Invalid character #1"},
        MalformedCase{WithLine2("Caption = \xE3"), "Line 2: Invalid character #227"},
        MalformedCase{WithLine2("Left = 1 Top"), "Line 2: '=' expected but end of line found"},
        MalformedCase{WithLine2("Left " + std::string(40, 'x')),
                      "Line 2: '=' expected but '" + std::string(32, 'x') + "...' found"},
        MalformedCase{"object A: TA\n  object B: TB\n  end\n  Left = 1\nend",
                      "Line 4: 'object' or 'end' expected but 'Left' found"},
        MalformedCase{"object A: TA\nend\nobject B: TB\nend",
                      "Line 3: End of text expected but 'object' found"}));

std::string Nested(int depth) {
  std::string text;
  for (int i = 1; i <= depth; ++i) text += "object O" + std::to_string(i) + ": TPanel\n";
  for (int i = 1; i <= depth; ++i) text += "end\n";
  return text;
}

TEST(FormDescriptionTest, AcceptsNestingUpToTheCap) {
  const FormObject form = ParseFormDescription(Nested(kMaxFormObjectDepth));
  const FormObject* deepest = &form;
  int depth = 1;
  while (!deepest->children.empty()) {
    ASSERT_EQ(deepest->children.size(), 1u);
    deepest = &deepest->children[0];
    ++depth;
  }
  EXPECT_EQ(depth, 64);
  EXPECT_EQ(deepest->name, "O64");
  EXPECT_EQ(deepest->line, 64);
}

TEST(FormDescriptionTest, RejectsNestingBeyondTheCap) {
  EXPECT_EQ(ParseError(Nested(kMaxFormObjectDepth + 1)), "Line 65: Objects nested deeper than 64 levels");
  EXPECT_EQ(ParseError(Nested(100000)), "Line 65: Objects nested deeper than 64 levels");
}

// Checks that `message` has the form "Line <n>: ..." with a line that exists in `text`.
void ExpectLineInText(const std::string& message, const std::string& text) {
  ASSERT_EQ(message.rfind("Line ", 0), 0u) << message;
  const int line = std::stoi(message.substr(5));
  const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
  EXPECT_GE(line, 1) << message;
  EXPECT_LE(line, lines) << message;
}

TEST(FormDescriptionTest, EveryTruncationOfTheSampleFailsCleanly) {
  const std::string sample = kSample;
  const std::size_t rootEnd = sample.rfind("end") + 3;
  const FormObject full = ParseFormDescription(sample);
  for (std::size_t length = 0; length <= sample.size(); ++length) {
    const std::string prefix = sample.substr(0, length);
    if (length < rootEnd) {
      ExpectLineInText(ParseError(prefix), prefix);
    } else {
      EXPECT_EQ(ChildNames(ParseFormDescription(prefix)), ChildNames(full)) << "length " << length;
    }
  }
}

// Any exception but EParserError fails the test; a memory fault stops it under the sanitizers.
TEST(FormDescriptionTest, RandomMutationsOfTheSampleFailCleanly) {
  const std::string sample = kSample;
  const std::string interesting = "'#+[](){}=:,.$-0123456789 \t\r\nAzE_";
  std::mt19937 random(20261217);  // fixed, so that a failure can be replayed
  auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  auto anyByte = [&]() {
    return pick(2) == 0 ? interesting[pick(interesting.size())] : static_cast<char>(pick(256));
  };
  constexpr int kRounds = 3000;
  int parsed = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::string text = sample;
    for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
      const std::size_t at = pick(text.size());
      switch (pick(3)) {
        case 0:
          text[at] = anyByte();
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), anyByte());
          break;
        default:
          text.erase(at, 1);
          break;
      }
    }
    try {
      ParseFormDescription(text);
      ++parsed;
    } catch (const EParserError& error) {
      ExpectLineInText(error.Message(), text);
    }
  }
  // Some edits land inside a string or a name and leave a valid text: both paths ran.
  EXPECT_GT(parsed, 0);
  EXPECT_LT(parsed, kRounds);
}

}  // namespace
