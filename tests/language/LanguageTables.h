#pragma once
// The rows of the language and time-zone tables that the fixture generator writes with pxlib
// (tests/paradox/host/PxGenerate.cpp, --language and --language-bench), for the language
// module's tests to expect. Texts are Windows-1252 bytes; an empty text is a blank value.
//
// Table sets, each a folder of its own below the generated folder:
//   lng            "Lng.DB": the name-table keys, the title's code and the special codes below,
//                  with the case-insensitive index "iCodStr" ("Lng.XG0")
//   lng-capitals   "Lng.DB": codes in capitals beside others, a case-sensitive "iCodStr"
//   lng-short      "Lng.DB" of the lng-capitals rows with only the columns up to Ingles
//   lng-broken     "Lng.DB" of the lng rows whose second data block is damaged: its first
//                  block holds exactly the rows of the keys Sig01 .. SigE12
//   lng-wide       "Lng.DB" whose columns are wider than the form declares: CodStr 30, the
//                  texts 80, with codes and texts that fill them (WideRows)
//   fuso-<set>     "TabFuso.DB" with the time-zone texts FusoTexts(<set>); fuso-broken's
//                  second block (rows 4 to 6 of blocks of three) is damaged
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace language_tables {

constexpr int kLanguages = 7;

// The eight fixed name tables, in the order they are filled: the prefix of their keys, their
// entries, the capacity of their texts, and whether the keys' numbers have two digits.
struct NameTable {
  const char* prefix;
  int entries;
  std::size_t capacity;
  bool twoDigits;
};
inline constexpr NameTable kNameTables[] = {
    {"Sig", 12, 2, true},   {"SigE", 12, 12, true},  {"PL", 32, 3, true},   {"PLE", 32, 15, true},
    {"DSemA", 7, 3, false}, {"DSemE", 7, 11, false}, {"MesA", 12, 3, true}, {"MesE", 12, 11, true}};

inline std::string KeyOf(const NameTable& table, int n) {
  char number[8];
  std::snprintf(number, sizeof number, table.twoDigits ? "%02d" : "%d", n);
  return table.prefix + std::string(number);
}

// The text of entry n of a name table in a language: a length of the cycle capacity, one
// over, the column's 60, empty, one under, 7 -- so each table holds each length in each
// language -- made of a language mark and an entry mark (which tell apart the first two
// characters of any two entries of a table) and the key among accented letters.
inline std::string NameText(const NameTable& table, int n, int language) {
  const std::size_t lengths[] = {table.capacity, table.capacity + 1, 60, 0, table.capacity - 1, 7};
  const std::size_t length = lengths[(n + language) % 6];
  std::string text = std::string(1, "BEFSPIA"[language]) +
                     "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n] + " " + KeyOf(table, n) +
                     " a\xE7\xE3o \xC9t\xE9 \xFA";
  while (text.size() < 60) text += "-\xE1\xE9\xED\xF3\xFA";
  return text.substr(0, length);
}

// The code of the time-zone list's title and its text in each language: 17, 15, 16 and 18
// characters, exactly 12, none, 20.
inline constexpr const char* kTitleCode = "Dif. Horaria";
inline const std::array<std::string, kLanguages> kTitles = {
    "Diferen\xE7"
    "a hor\xE1ria",
    "Time difference",
    "D\xE9"
    "calage horaire",
    "Diferencia horaria",
    "Dif. hor\xE1ria",
    "",
    "Zeitverschiebung GMT"};

struct LngRow {
  std::string code;
  std::array<std::string, kLanguages> texts;
  std::string remarks;
};

// The same text in every language but for a mark of the language at its end.
inline std::array<std::string, kLanguages> Marked(const std::string& text) {
  std::array<std::string, kLanguages> texts;
  for (int l = 0; l < kLanguages; ++l) texts[l] = text + " " + "BEFSPIA"[l];
  return texts;
}

// The rows of "lng", in the order of their CodIncr (from 1): every key of the name tables
// in the order they are filled, the title, then codes for the look-up's own cases.
inline std::vector<LngRow> LanguageRows() {
  std::vector<LngRow> rows;
  for (const NameTable& table : kNameTables) {
    for (int n = 1; n <= table.entries; ++n) {
      LngRow row{KeyOf(table, n), {}, "nome " + KeyOf(table, n)};
      for (int l = 0; l < kLanguages; ++l) row.texts[l] = NameText(table, n, l);
      rows.push_back(row);
    }
  }
  rows.push_back({kTitleCode, kTitles, "t\xEDtulo da lista de fusos"});
  rows.push_back({"Vazio", {}, "sem textos"});
  std::array<std::string, kLanguages> longest;
  for (int l = 0; l < kLanguages; ++l) longest[l] = std::string(59, "befspia"[l]) + "\xE9";
  rows.push_back({"Longo", longest, ""});
  // The index ignores case: these two are duplicates, and the first one is found.
  rows.push_back({"A\xE7\xE3o", Marked("a\xE7\xE3o mai\xFAscula"), ""});
  rows.push_back({"a\xE7\xE3o", Marked("a\xE7\xE3o min\xFAscula"), ""});
  rows.push_back({"Vinte caracteres xyz", Marked("vinte caracteres"), ""});  // the key's width
  rows.push_back({"", Marked("c\363digo vazio"), ""});                       // a blank code
  return rows;
}

// The rows of "lng-capitals", whose index does not ignore case.
inline std::vector<LngRow> CapitalsRows() {
  return {{"SIG01", Marked("em mai\xFAsculas"), ""},
          {"Sig01", Marked("misturado"), ""},
          {"\xE7"
           "A",
           Marked("c cedilha min\xFAsculo"), ""},
          {"\xC7"
           "A",
           Marked("c cedilha mai\xFAsculo"), ""}};
}

// The rows of "lng-wide": a code of 30 characters whose first 20 are another one's, and a row
// whose texts take 80 characters.
inline std::vector<LngRow> WideRows() {
  std::array<std::string, kLanguages> longest;
  for (int l = 0; l < kLanguages; ++l) longest[l] = std::string(79, "befspia"[l]) + "\xE9";
  return {{"Vinte caracteres xyz", Marked("vinte caracteres"), ""},
          {"Vinte caracteres xyz mais dez!", Marked("trinta caracteres"), ""},
          {"Longo", longest, std::string(80, 'o')}};
}

// The benchmark's language table: the rows of "lng", then rows of other codes up to `count`.
inline std::vector<LngRow> BenchRows(int count) {
  std::vector<LngRow> rows = LanguageRows();
  for (int i = static_cast<int>(rows.size()) + 1; i <= count; ++i) {
    char code[24];
    std::snprintf(code, sizeof code, "Extra%06d", i);
    rows.push_back({code, Marked(std::string("texto ") + code), ""});
  }
  return rows;
}

// The FusoSt texts of a time-zone table set, in the table's order.
inline std::vector<std::string> FusoTexts(const std::string& set) {
  auto numbered = [](int rows) {
    std::vector<std::string> texts;
    for (int i = 1; i <= rows; ++i) {
      char text[16];
      // Every third one takes the column's whole 12 characters.
      std::snprintf(text, sizeof text, i % 3 ? "GMT%+03d:%02d" : "GMT%+03d:%02d \xE0h", i - 20,
                    i % 2 * 30);
      texts.push_back(text);
    }
    return texts;
  };
  if (set == "0") return {};
  if (set == "1") return {"GMT-03:00"};
  if (set == "3") return {"A", "B", "C"};
  if (set == "40") return numbered(40);
  if (set == "45") {
    std::vector<std::string> texts = numbered(45);
    texts[40] = texts[9];  // row 41 holds the text of row 10, which is on line 9
    return texts;
  }
  // One text on rows 4 and 8 (lines 3 and 7); the last row holds the English title as the
  // list shows it.
  if (set == "repeated") return {"R1", "R2", "R3", "Dup", "R5", "R6", "R7", "Dup", "Time differe"};
  if (set == "broken") return numbered(10);
  return {};
}

inline const std::vector<std::string> kFusoSets = {"0", "1", "3", "40", "45", "repeated", "broken"};

}  // namespace language_tables
