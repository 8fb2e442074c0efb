// The list of texts that a memo's Lines is: its line operations, and the whole list as a stored
// description gives it.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/streaming/FormLoader.h"
#include "tests/support/ErrorOf.h"

namespace {

// Copies the lines out through Count and Get, so each comparison goes through the same public
// accessors a caller uses. Every index asked for lies in 0..Count-1.
std::vector<std::string> LinesOf(const TStrings& strings) {
  std::vector<std::string> lines;
  for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Get(i));
  return lines;
}

TEST(StringsTest, AddAnswersTheNewLinesNumberAndPutReplacesALine) {
  TStrings strings;
  int changes = 0;
  strings.OnChange = [&changes] { ++changes; };
  // Add answers the index of the line it appended. An empty text still becomes a line, so the
  // second Add answers 1.
  EXPECT_EQ(strings.Add("a"), 0);
  EXPECT_EQ(strings.Add(""), 1);
  EXPECT_EQ(strings.Add("c"), 2);
  strings.Put(1, "b");
  EXPECT_EQ(LinesOf(strings), (std::vector<std::string>{"a", "b", "c"}));
  strings.Clear();
  EXPECT_EQ(strings.Count(), 0);
  EXPECT_EQ(strings.Add("again"), 0);
  // OnChange fires once for each of the six changing calls: three Adds, the Put, the Clear and the
  // last Add.
  EXPECT_EQ(changes, 6);
}

TEST(StringsTest, OnAnEmptyListPuttingLine0MakesItTheOnlyLine) {
  TStrings strings;
  // On an empty list, Put at index 0 appends a line rather than failing. A second Put at 0 then
  // replaces that line, so the count stays at one.
  strings.Put(0, "title");
  EXPECT_EQ(LinesOf(strings), std::vector<std::string>{"title"});
  strings.Put(0, "other");
  EXPECT_EQ(LinesOf(strings), std::vector<std::string>{"other"});
}

TEST(StringsTest, AnIndexOutsideTheListIsAnError) {
  TStrings strings;
  // Put at 1 on an empty list fails, although Put at 0 succeeds. The message carries the index
  // exactly as passed, negatives included.
  EXPECT_EQ(ErrorOf<EStringListError>([&] { strings.Put(1, "x"); }),
            "List index out of bounds (1)");
  EXPECT_EQ(ErrorOf<EStringListError>([&] { strings.Get(0); }), "List index out of bounds (0)");
  strings.Add("a");
  EXPECT_EQ(ErrorOf<EStringListError>([&] { strings.Get(1); }), "List index out of bounds (1)");
  EXPECT_EQ(ErrorOf<EStringListError>([&] { strings.Get(-1); }), "List index out of bounds (-1)");
  EXPECT_EQ(ErrorOf<EStringListError>([&] { strings.Put(-1, "x"); }),
            "List index out of bounds (-1)");
  EXPECT_THROW(strings.Get(2), EStringListError);
  // None of the failed calls changed the list.
  EXPECT_EQ(LinesOf(strings), std::vector<std::string>{"a"});
}

// Publishes Lines as an object property, so a description's "Lines.Strings" reaches the TStrings
// inside.
class TLinesHolder : public TPersistent {
  QUASAL_CLASS(TLinesHolder)
 public:
  TStrings& Lines() { return lines; }
  TStrings lines;
};

const ClassInfo& TLinesHolder::StaticClass() {
  static const ClassInfo info = DescribeClass<TLinesHolder>(
      "TLinesHolder", &TPersistent::StaticClass(), {},
      [](Published<TLinesHolder>& p) { p.Object("Lines", &TLinesHolder::Lines); });
  return info;
}

// The descriptions read here name no event handlers or resources, so both lookups answer empty.
class NoMethods : public LoadContext {
 public:
  std::any FindMethod(std::string_view, const std::type_info&) override { return {}; }
  std::vector<std::uint8_t> ReadResource(std::string_view) override { return {}; }
};

// Reads "Lines.Strings = <value>" as a description's line 2 holds it.
void ReadLines(TLinesHolder& holder, const std::string& value) {
  const FormObject parsed =
      ParseFormDescription("object H: TLinesHolder\n  Lines.Strings = " + value + "\nend\n");
  NoMethods context;
  SetStoredProperty(holder, parsed.properties.at(0), context);
}

TEST(StringsTest, AStoredListTakesThePlaceOfTheLines) {
  TLinesHolder holder;
  holder.lines.Add("old");
  int changes = 0;
  holder.lines.OnChange = [&changes] { ++changes; };
  ReadLines(holder, "(\n    'Fuso Str'\n    ''\n    'Vers'#227'o')");
  EXPECT_EQ(LinesOf(holder.lines), (std::vector<std::string>{"Fuso Str", "", "Vers\xE3o"}));
  // Replacing the whole list fires OnChange once, not once per line. The earlier "old" line is
  // gone, and #227 becomes the byte 0xE3.
  EXPECT_EQ(changes, 1);
  ReadLines(holder, "()");
  EXPECT_EQ(holder.lines.Count(), 0);
}

TEST(StringsTest, AStoredListOfAnythingButTextsIsRefusedAndChangesNothing) {
  TLinesHolder holder;
  holder.lines.Add("kept");
  // A number, an identifier, a lone string and a set are each refused with the same message.
  for (const char* value : {"('a' 12)", "('a' clRed)", "'a'", "[fsBold]"}) {
    EXPECT_EQ(ErrorOf<EReadError>([&] { ReadLines(holder, value); }),
              "Line 2: Error reading Lines.Strings: Invalid property value")
        << value;
  }
  EXPECT_EQ(LinesOf(holder.lines), std::vector<std::string>{"kept"});
}

}  // namespace
