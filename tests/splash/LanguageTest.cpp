// The splash's language, read from the main program's settings file, and the texts composed
// in it: the version label, the please-wait caption and the could-not-start caption.
#include <optional>
#include <ostream>
#include <string>

#include "controls/Wyxpanel.h"
#include "launcher/Splash.h"
#include "platform/ui/StdCtrls.h"
#include "tests/splash/SplashTest.h"

namespace {

struct Texts {
  const char* label;
  const char* caption;  // ends in one blank
  const char* couldNotStart;
};

// By language: Brazilian Portuguese, English, French, Spanish, European Portuguese, Italian,
// German.
const Texts kTexts[7] = {
    {"Versão 8.0B", "Aguarde... Carregando o Quasal Vetrix ", "Impossível iniciar o Quasal!"},
    {"Version 8.0B", "Please wait... Loading Quasal Vetrix ", "Impossible to run Quasal!"},
    {"Version 8.0B", "Attendez... Le Quasal est en train de se charger Vetrix ",
     "Il est impossible d'inicier le Quasal!"},
    {"Version 8.0B", "Espere... Cargando Quasal Vetrix ", "Imposible ejecutar Quasal!"},
    {"Versão 8.0B", "Aguarde... Carregando o Quasal Vetrix ", "Impossível arrancar o Quasal!"},
    {"Versione 8.0B", "Aspetti... Il Quasal stá caricandosi Vetrix ",
     "Impossibile iniziare il Quasal!"},
    {"Version 8.0B", "Aguarde... Carregando o Quasal Vetrix ", "Impossível iniciar o Quasal!"},
};

struct LanguageCase {
  const char* name;
  std::optional<std::string> settings;  // the settings file's text; none: no file
  std::int32_t language;                // IdiomaSplash as read
  int row;                              // the row of texts shown
  friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }
};

std::string Desktop(const std::string& value) { return "[Desktop]\r\nIdioma=" + value + "\r\n"; }

const LanguageCase kCases[] = {
    {"Portuguese", Desktop("0"), 0, 0},
    {"English", Desktop("1"), 1, 1},
    {"French", Desktop("2"), 2, 2},
    {"Spanish", Desktop("3"), 3, 3},
    {"EuropeanPortuguese", Desktop("4"), 4, 4},
    {"Italian", Desktop("5"), 5, 5},
    {"German", Desktop("6"), 6, 6},
    // One written in hexadecimal.
    {"Hex0x", Desktop("0x1"), 1, 1},
    {"Hex0X", Desktop("0X1"), 1, 1},
    {"HexDollar", Desktop("$1"), 1, 1},
    {"Hexx", Desktop("x1"), 1, 1},
    {"HexX", Desktop("X1"), 1, 1},
    // Nothing readable: language 0.
    {"NoSettingsFile", std::nullopt, 0, 0},
    {"NoDesktopSection", "[Other]\r\nIdioma=1\r\n", 0, 0},
    {"NoIdiomaKey", "[Desktop]\r\nLingua=1\r\n", 0, 0},
    {"EmptyValue", Desktop(""), 0, 0},
    {"DecimalPoint", Desktop("1.5"), 0, 0},
    {"Above32Bits", Desktop("2147483648"), 0, 0},
    // Only the space is a blank in front of the number; the profile reader keeps what a pair
    // of quotes holds.
    {"QuotedBlankInFront", Desktop("\" 1\""), 1, 1},
    {"QuotedTabInFront", Desktop("\"\t1\""), 0, 0},
    {"QuotedCarriageReturnInFront", Desktop("\"\r1\""), 0, 0},
    {"CtrlAInFront", Desktop("\x01" "1"), 0, 0},
    // Read unchecked; outside 0..6 the splash shows row 0, as for an unreadable value.
    {"Seven", Desktop("7"), 7, 0},
    {"MinusOne", Desktop("-1"), -1, 0},
    {"Largest", Desktop("2147483647"), 2147483647, 0},
};

class LanguageTest : public SplashTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  void CreateInLanguage() {
    if (GetParam().settings) WriteSettings(*GetParam().settings);
    ASSERT_TRUE(CreateSplash().empty());
  }
};

TEST_P(LanguageTest, ComposesTheVersionLabelAndThePleaseWaitCaption) {
  CreateInLanguage();
  EXPECT_EQ(IdiomaSplash, GetParam().language);
  const Texts& shown = kTexts[GetParam().row];
  EXPECT_EQ(Form1->LabelVersao->Caption(), shown.label);
  EXPECT_EQ(Form1->GradAguarde->Caption(), shown.caption);
}

TEST_P(LanguageTest, TheCouldNotStartTextReplacesTheWholeCaption) {
  CreateInLanguage();
  Form1->RodaQuasalError(nullptr);
  EXPECT_EQ(Form1->GradAguarde->Caption(), kTexts[GetParam().row].couldNotStart);
  EXPECT_EQ(ContaTempo, 20);
  // The label keeps its text.
  EXPECT_EQ(Form1->LabelVersao->Caption(), kTexts[GetParam().row].label);
}

INSTANTIATE_TEST_SUITE_P(Settings, LanguageTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

using SettingsPlaceTest = SplashTest;

TEST_F(SettingsPlaceTest, ASettingsFileOutsideTheSettingsFolderIsNotRead) {
  // The same name in the installation folder itself.
  WriteText(Folder() + "Q0.INI", Desktop("1"));
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_EQ(IdiomaSplash, 0);
  EXPECT_EQ(Form1->LabelVersao->Caption(), kTexts[0].label);
}

}  // namespace
