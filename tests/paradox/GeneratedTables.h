#pragma once
// The rows of the tables that the fixture generator (host/PxGenerate.cpp) writes with pxlib, for
// the tests to expect. Texts are Windows-1252 bytes; an empty text is a blank value.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace generated {

// A table shaped like the language table: keyed on CodIncr; a case-insensitive index "iCodStr"
// (LNG.XG0) and a case-sensitive single-field index on CodStr (LNG.X02). The files' names
// differ in case on purpose: LNG.DB, Lng.XG0, lng.x02.
struct LngRow {
  int codIncr;
  std::string codStr;
  std::string portugues;
  std::string ingles;
};

inline std::vector<LngRow> LngRows() {
  std::vector<LngRow> rows;
  auto add = [&rows](std::string code, std::string portugues, std::string ingles) {
    rows.push_back({static_cast<int>(rows.size()) + 1, std::move(code), std::move(portugues),
                    std::move(ingles)});
  };
  const char* const signs[] = {"\xC1ries",     "Touro",          "G\xEAmeos",  "C\xE2ncer",
                               "Le\xE3o",      "Virgem",         "Libra",      "Escorpi\xE3o",
                               "Sagit\xE1rio", "Capric\xF3rnio", "Aqu\xE1rio", "Peixes"};
  for (int i = 0; i < 12; ++i) {
    const std::string n = (i < 9 ? "0" : "") + std::to_string(i + 1);
    add("Sig" + n, std::string(signs[i]).substr(0, 2), "S" + n);
    add("SigE" + n, signs[i], "Sign " + n);
  }
  for (int i = 1; i <= 32; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    add("PLE" + n, "Planeta " + n, "Planet " + n);
  }
  for (int i = 1; i <= 7; ++i) add("DSemA" + std::to_string(i), "D" + std::to_string(i), "");
  add("Dif. Horaria",
      "Diferen\xE7"
      "a hor\xE1ria",
      "Time difference");
  // Case: the case-insensitive index holds these as duplicates, the case-sensitive one not.
  add("abc",
      "min\xFA"
      "sculas",
      "lower case");
  add("ABC",
      "mai\xFA"
      "sculas",
      "upper case");
  add("A\xE7\xE3o", "a\xE7\xE3o", "action");
  add("a\xE7\xE3o",
      "a\xE7\xE3o min\xFA"
      "scula",
      "small action");
  add("",
      "c\xF3"
      "digo vazio",
      "empty code");  // a blank key
  add("Espa\xE7os  ", "com espa\xE7os no fim", "trailing blanks");
  add("Espa\xE7os", "sem espa\xE7os", "no trailing blanks");
  add("Vinte caracteres xyz", "vinte caracteres", "twenty characters");  // the width
  add("Tab\\Barra", "tab\there\\ and\r\nline\x01", "control characters");
  add("Vazio", "", "");  // a found row with blank texts
  add("Longo", std::string(60, 'x'), std::string(59, 'y') + "z");
  for (int i = 1; i <= 150; ++i) {
    const std::string n = std::to_string(1000 + i);
    add("Extra" + n, "Texto extra " + n, "Extra text " + n);
  }
  add("Sig01", "duplicado", "duplicate");  // a second row with a key: the first one is found
  return rows;
}

// A table shaped like the time-zone table: no primary key; a case-sensitive index "iFusoSt"
// (FUSOS.XG0) whose entries lead to rows by row number, block and offset.
struct FusoRow {
  std::optional<int> codFuso;
  std::string fusoSt;
  std::optional<double> fusoDec;
};

inline std::vector<FusoRow> FusoRows() {
  std::vector<FusoRow> rows;
  for (int i = 0; i < 45; ++i) {
    const int hours = i - 12;
    std::string text = "GMT" + std::string(hours < 0 ? "-" : "+") +
                       (std::abs(hours) < 10 ? "0" : "") + std::to_string(std::abs(hours)) + ":" +
                       (i % 2 ? "30" : "00");
    rows.push_back({i + 1, text, hours + (i % 2 ? 0.5 : 0.0)});
  }
  rows[3].codFuso.reset();
  rows[4].fusoSt.clear();
  rows[5].fusoDec.reset();
  rows[40].fusoSt = rows[10].fusoSt;  // a duplicate key
  return rows;
}

// A keyed table (STALE.DB: Id, Code, Texto) laid out in 1 KiB blocks of five records, with a
// free block first in the file that holds stale copies of rows 1 to 5 ("STALE COPY" in
// Texto), and case-insensitive indexes on Code, each off in its own way: iFewer (half the
// entries), iHints (wrong block numbers), iChanged (not maintained; the entry of C07 says OLD),
// iMore (an extra entry GHOST), iFree (every block number the free block), iLost (maintained;
// the entry of C07 says OLD, as when the row's key changed and the index kept the old one).
struct StaleRow {
  int id;
  std::string code;
  std::string texto;
};

inline std::vector<StaleRow> StaleRows() {
  std::vector<StaleRow> rows;
  for (int i = 1; i <= 30; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    rows.push_back({i, "C" + n, "texto " + n});
  }
  rows[20].code = "c05";  // a duplicate of C05 in a case-insensitive index
  return rows;
}

// A keyed table (NAMES.DB: Id, Code A6, Name A12, Amount N) whose composite indexes put rows of
// equal codes in another order than the table's: ByCodeName on (Code, Name), case-insensitive,
// maintained (NAMES.XG0), and the same entries not maintained (ByCodeNameUnkept, NAMES.XG1);
// ByCodeNameCase on (Code, Name), case-sensitive (NAMES.XG2), and ByCodeAmount on (Code,
// Amount), case-sensitive (NAMES.XG3), both not maintained.
struct NameRow {
  int id;
  std::string code;
  std::string name;
  double amount;
};

inline std::vector<NameRow> NamesRows() {
  return {{1, "K1", "zeta", 10},  {2, "K1", "Beta", -5}, {3, "K1", "alpha", 3},
          {4, "K2", "Same", 7},   {5, "K2", "same", 2},  {6, "K3", "m", 1},
          {7, "K4", "b", 2.5},    {8, "K4", "", 100},    {9, "k2", "Aaa", 8},
          {10, "k1", "zz", -7.5}, {11, "K5", "\xE9", 1}, {12, "K5", "\xC9", 2}};
}

// A table keyed on an alpha field (ALPHAKEY.DB: Code, Name; three records a block) whose codes
// carry stale bytes after their end in some rows, as a shortened value leaves them, and so do
// its index entries' copies of them; a case-insensitive index "iName" (ALPHAKEY.XG0) and the
// same entries with every block number naming another block (ALPHAKEY.XG1).
struct AlphaKeyRow {
  std::string code;  // the stored bytes, a zero byte and what follows it included
  std::string name;
};

inline std::vector<AlphaKeyRow> AlphaKeyRows() {
  using namespace std::string_literals;
  return {{"A1\0old"s, "pedra"},     {"A10", "Papel"}, {"A2\0xy"s, "tesoura"},  {"B", "PEDRA"},
          {"B1\0B1B1B"s, "lagarto"}, {"B2", "spock"},  {"C\0zzzzzz"s, "papel"}, {"C1", "vazio"}};
}

}  // namespace generated
