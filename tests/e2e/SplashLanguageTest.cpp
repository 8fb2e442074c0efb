// The user's language, read from the main program's settings file (0_CFG\Q0.INI, section
// Desktop, key Idioma): the caption panel's please-wait text and the version label's word
// for version are those of that language; anything but a whole number of 0..6 gives the
// first language.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/PictureFiles.h"
#include "tests/e2e/harness/SplashView.h"

namespace {

using e2e::Pixels;

// The please-wait text of each language, followed by the edition's name and a blank.
const char* const kPleaseWait[7] = {
    "Aguarde... Carregando o Quasal Vetrix ",
    "Please wait... Loading Quasal Vetrix ",
    "Attendez... Le Quasal est en train de se charger Vetrix ",
    "Espere... Cargando Quasal Vetrix ",
    "Aguarde... Carregando o Quasal Vetrix ",
    "Aspetti... Il Quasal stá caricandosi Vetrix ",
    "Aguarde... Carregando o Quasal Vetrix ",
};

std::string Settings(const std::string& value) { return "[Desktop]\r\nIdioma=" + value + "\r\n"; }

struct LanguageCase {
  const char* name;
  std::optional<std::string> settings;  // the settings file's content; none: no file
  int language;
};

// Names the case in test listings.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

class SplashLanguage : public e2e::LauncherTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SplashLanguage, ThePanelShowsThePleaseWaitTextOfTheLanguage) {
  InstallAll();
  if (GetParam().settings) Folder().WriteText("0_CFG\\Q0.INI", *GetParam().settings);
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  EXPECT_EQ(run_.PanelText(), kPleaseWait[GetParam().language]);
  Shot("splash");
  CloseWithEscape();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashLanguage,
    ::testing::Values(LanguageCase{"BrazilianPortuguese", Settings("0"), 0}, LanguageCase{"English", Settings("1"), 1},
                      LanguageCase{"French", Settings("2"), 2}, LanguageCase{"Spanish", Settings("3"), 3},
                      LanguageCase{"EuropeanPortuguese", Settings("4"), 4}, LanguageCase{"Italian", Settings("5"), 5},
                      LanguageCase{"German", Settings("6"), 6},
                      // The value 1 in hexadecimal, after each of the prefixes.
                      LanguageCase{"Hex0x", Settings("0x1"), 1}, LanguageCase{"Hex0X", Settings("0X1"), 1},
                      LanguageCase{"HexDollar", Settings("$1"), 1}, LanguageCase{"Hexx", Settings("x1"), 1},
                      LanguageCase{"HexX", Settings("X1"), 1},
                      // No value to be had: the first language.
                      LanguageCase{"NoFile", std::nullopt, 0},
                      LanguageCase{"NoSection", std::string("[Other]\r\nIdioma=1\r\n"), 0},
                      LanguageCase{"NoKey", std::string("[Desktop]\r\nLingua=1\r\n"), 0},
                      LanguageCase{"EmptyValue", Settings(""), 0}, LanguageCase{"DecimalPoint", Settings("1.5"), 0},
                      LanguageCase{"BeyondInt32", Settings("2147483648"), 0},
                      // Only the space is a blank in front of the number.
                      LanguageCase{"QuotedBlankInFront", Settings("\" 1\""), 1},
                      LanguageCase{"QuotedTabInFront", Settings("\"\t1\""), 0},
                      LanguageCase{"CtrlAInFront", Settings("\x01" "1"), 0},
                      // Whole numbers without a language of their own show the first one.
                      LanguageCase{"Seven", Settings("7"), 0}, LanguageCase{"MinusOne", Settings("-1"), 0}),
    [](const auto& p) { return std::string(p.param.name); });

class SplashLabelLanguage : public e2e::LauncherTest {
 protected:
  // The label's box as a run in that language shows it.
  Pixels LabelIn(int language) {
    Folder().WriteText("0_CFG\\Q0.INI", Settings(std::to_string(language)));
    StartSplash();
    if (HasFatalFailure()) return {};
    const Pixels shot = Shot("splash-language-" + std::to_string(language));
    CloseWithEscape();
    if (shot.Width() != e2e::kSplashWidth || shot.Height() != e2e::kSplashHeight) return {};
    return shot.Crop(e2e::kLabelBox.left, e2e::kLabelBox.top, e2e::kLabelBox.width, e2e::kLabelBox.height);
  }
};

TEST_F(SplashLabelLanguage, TheLabelShowsTheLanguagesWordForVersion) {
  InstallAll();
  // Versão (0, 4), Version (1, 6), Versione (5).
  std::map<int, Pixels> label;
  for (const int language : {0, 4, 1, 6, 5}) {
    label[language] = LabelIn(language);
    ASSERT_FALSE(HasFatalFailure()) << "language " << language;
    ASSERT_FALSE(label[language].Empty()) << "language " << language;
  }
  EXPECT_EQ(label[0], label[4]);
  EXPECT_EQ(label[1], label[6]);
  EXPECT_NE(label[0], label[1]);
  EXPECT_NE(label[0], label[5]);
  EXPECT_NE(label[1], label[5]);
  // Every one of them is text over the picture.
  const Pixels artwork = e2e::ClientShowing(e2e::ReadPpm(FixturePath("artwork.ppm")))
                             .Crop(e2e::kLabelBox.left, e2e::kLabelBox.top, e2e::kLabelBox.width,
                                   e2e::kLabelBox.height);
  for (const auto& [language, pixels] : label) EXPECT_NE(pixels, artwork) << "language " << language;
}

}  // namespace
