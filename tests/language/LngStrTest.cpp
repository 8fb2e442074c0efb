// The look-up of a text by code: the code in capitals (a to z only), cut to the key column's
// 20 characters by the find, the text of the language IdiomaLng selects, "XXXXX" for a missing
// code or a language index outside 0..6, the empty text for an empty column.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "tests/language/LngTest.h"

namespace {

struct LookUp {
  const char* set;        // the language table set
  std::string code;       // as LngStr is given it
  std::int32_t language;  // IdiomaLng
  std::string expected;
};

void PrintTo(const LookUp& c, std::ostream* out) {
  *out << c.set << " " << ::testing::PrintToString(c.code) << " in language " << c.language;
}

class LngStrTest : public LngTest, public ::testing::WithParamInterface<LookUp> {};

TEST_P(LngStrTest, AnswersTheTextOfTheCodeInTheModulesLanguage) {
  InstallLng(GetParam().set);
  fLng->AbreArquivoLng();
  IdiomaLng = GetParam().language;
  const std::string code = GetParam().code;
  EXPECT_EQ(LngStr(code), GetParam().expected);
  EXPECT_EQ(IdiomaLng, GetParam().language);
}

const std::string kMissing = "XXXXX";

INSTANTIATE_TEST_SUITE_P(
    Languages, LngStrTest,
    ::testing::Values(LookUp{"lng", "Sig01", 0, TextOf("Sig01", 0)},
                      LookUp{"lng", "SigE12", 1, TextOf("SigE12", 1)},
                      LookUp{"lng", "PL07", 2, TextOf("PL07", 2)},
                      LookUp{"lng", "MesA03", 3, TextOf("MesA03", 3)},
                      LookUp{"lng", "PLE32", 4, TextOf("PLE32", 4)},  // European Portuguese
                      LookUp{"lng", "MesE10", 5, TextOf("MesE10", 5)},
                      LookUp{"lng", "DSemA7", 6, TextOf("DSemA7", 6)},
                      LookUp{"lng", "Dif. Horaria", 6,
                             language_tables::kTitles[6]},            // 20 characters, whole
                      LookUp{"lng", "Longo", 3, TextOf("Longo", 3)},  // 60 characters
                      LookUp{"lng", "Vazio", 2, ""},  // found, with no text: empty, not "XXXXX"
                      LookUp{"lng", "Dif. Horaria", 5, ""}));

INSTANTIATE_TEST_SUITE_P(
    Codes, LngStrTest,
    ::testing::Values(
        // Small letters a to z are searched as capitals; the index ignores case anyway.
        LookUp{"lng", "sig01", 1, TextOf("Sig01", 1)},
        LookUp{"lng", "DIF. HORARIA", 0, language_tables::kTitles[0]},
        LookUp{"lng", "dif. horaria", 0, language_tables::kTitles[0]},
        // The key takes the key column's 20 characters.
        LookUp{"lng", "Vinte caracteres xyz and more", 1, TextOf("Vinte caracteres xyz", 1)},
        LookUp{"lng", "VINTE CARACTERES XYZ!", 1, TextOf("Vinte caracteres xyz", 1)},
        LookUp{"lng", "Vinte caracteres xy", 1, kMissing},
        // The empty code is searched like any other: it finds the row with a blank code.
        LookUp{"lng", "", 0, TextOf("", 0)},
        // Duplicates of an index that ignores case: the first row is found, whatever the case.
        LookUp{"lng", "a\xE7\xE3o", 4, TextOf("A\xE7\xE3o", 4)},
        LookUp{"lng", "A\xC7\xC3O", 4, TextOf("A\xE7\xE3o", 4)}, LookUp{"lng", "Nada", 0, kMissing},
        LookUp{"lng", "DSemA07", 0, kMissing}));  // week-day keys have no leading zero

// Through an index that does not ignore case, only LngStr's own capitals help: a small c with
// cedilla stays small.
INSTANTIATE_TEST_SUITE_P(CaseSensitiveIndex, LngStrTest,
                         ::testing::Values(LookUp{"lng-capitals", "sig01", 0, "em mai\xFAsculas B"},
                                           LookUp{"lng-capitals", "Sig01", 1, "em mai\xFAsculas E"},
                                           LookUp{"lng-capitals",
                                                  "\xE7"
                                                  "a",
                                                  2, "c cedilha min\xFAsculo F"},
                                           LookUp{"lng-capitals",
                                                  "\xC7"
                                                  "a",
                                                  2, "c cedilha mai\xFAsculo F"},
                                           LookUp{"lng-capitals", "Dif. Horaria", 0, kMissing}));

// Only 0..6 select a column; the search is made all the same.
INSTANTIATE_TEST_SUITE_P(NoLanguage, LngStrTest,
                         ::testing::Values(LookUp{"lng", "Sig01", 7, kMissing},
                                           LookUp{"lng", "Vazio", 7, kMissing},
                                           LookUp{"lng", "Sig01", -1, kMissing},
                                           LookUp{"lng", "Sig01", 8, kMissing},
                                           LookUp{"lng", "Sig01", INT32_MIN, kMissing},
                                           LookUp{"lng", "Sig01", INT32_MAX, kMissing},
                                           LookUp{"lng", "Nada", 7, kMissing}));

class LngStrStateTest : public LngTest {};

TEST_F(LngStrStateTest, TheSearchIsMadeWhateverTheLanguageAndALanguageChangeTakesEffectAtOnce) {
  InstallLng("lng");
  fLng->AbreArquivoLng();
  IdiomaLng = 7;
  EXPECT_EQ(LngStr("longo"), kMissing);
  EXPECT_EQ(fLng->TableLngCodStr->AsString(), "Longo");  // the row found is the current one
  EXPECT_EQ(LngStr("Nada"), kMissing);
  EXPECT_EQ(fLng->TableLngCodStr->AsString(), "Longo");  // a code not found moves nothing
  IdiomaLng = 2;
  EXPECT_EQ(LngStr("SigE05"), TextOf("SigE05", 2));
  IdiomaLng = 5;
  EXPECT_EQ(LngStr("SigE05"), TextOf("SigE05", 5));
}

TEST_F(LngStrStateTest, OnAClosedTableTheTablesErrorComesOut) {
  InstallLng("lng");
  EXPECT_EQ(ErrorOf<EDatabaseError>([] { LngStr("Sig01"); }),
            "TableLng: Cannot perform this operation on a closed dataset");
  fLng->AbreArquivoLng();
  fLng->FechaArquivoLng();
  EXPECT_THROW(LngStr("Sig01"), EDatabaseError);
}

}  // namespace
