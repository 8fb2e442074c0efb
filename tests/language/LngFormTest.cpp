// The language form as the module's start-up step makes it from its stored description, the
// second form made through an existing one, the opening and closing of the language table,
// and the deferred release.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/ui/StdCtrls.h"
#include "tests/language/LngTest.h"
#include "tests/support/Messages.h"

namespace {

class LngFormTest : public LngTest {};

TEST_F(LngFormTest, TheStartUpStepMakesAHiddenFormWithNoOwnerNoWindowAndBothTablesClosed) {
  ASSERT_NE(fLng, nullptr);
  EXPECT_EQ(fLng->Name(), "fLng");
  EXPECT_EQ(fLng->ClassName(), "TfLng");
  EXPECT_EQ(fLng->Caption(), "Idiomas");
  EXPECT_EQ(fLng->Owner(), nullptr);
  EXPECT_FALSE(fLng->Visible());
  EXPECT_FALSE(fLng->HandleAllocated());
  EXPECT_EQ(Application->MainForm(), nullptr) << "made through the application's form creation";

  const TTable& lng = *fLng->TableLng;
  EXPECT_FALSE(lng.Active());
  EXPECT_EQ(lng.DatabaseName(), "QuaLng");
  EXPECT_EQ(lng.TableName(), "Lng.DB");
  EXPECT_EQ(lng.IndexName(), "iCodStr");
  const TTable& fusos = *fLng->TableFusos;
  EXPECT_FALSE(fusos.Active());
  EXPECT_EQ(fusos.DatabaseName(), "");
  EXPECT_EQ(fusos.TableName(), "TabFuso.DB");
  EXPECT_EQ(fusos.IndexName(), "");
  EXPECT_EQ(fLng->DataSourceLng->DataSet(), fLng->TableLng);
  EXPECT_EQ(fLng->DataSourceFusos->DataSet(), fLng->TableFusos);

  const TMemo& memo = *fLng->MFusos;
  EXPECT_FALSE(memo.Visible());
  EXPECT_FALSE(memo.TabStop());
  EXPECT_FALSE(memo.WordWrap());
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Fuso Str"});
}

TEST_F(LngFormTest, TheEighteenFieldsHoldTheComponentsOfTheirNamesInDeclarationOrder) {
  const std::pair<const char*, TComponent*> fields[] = {
      {"DataSourceLng", fLng->DataSourceLng},
      {"TableLng", fLng->TableLng},
      {"MFusos", fLng->MFusos},
      {"DataSourceFusos", fLng->DataSourceFusos},
      {"TableFusos", fLng->TableFusos},
      {"TableFusosCodFuso", fLng->TableFusosCodFuso},
      {"TableFusosFusoSt", fLng->TableFusosFusoSt},
      {"TableFusosFusoDec", fLng->TableFusosFusoDec},
      {"TableLngCodIncr", fLng->TableLngCodIncr},
      {"TableLngCodStr", fLng->TableLngCodStr},
      {"TableLngPortuguesBrasil", fLng->TableLngPortuguesBrasil},
      {"TableLngIngles", fLng->TableLngIngles},
      {"TableLngFrances", fLng->TableLngFrances},
      {"TableLngEspanhol", fLng->TableLngEspanhol},
      {"TableLngPortuguesPortugal", fLng->TableLngPortuguesPortugal},
      {"TableLngItaliano", fLng->TableLngItaliano},
      {"TableLngAlemao", fLng->TableLngAlemao},
      {"TableLngObservacoes", fLng->TableLngObservacoes}};
  std::vector<std::string> declared;
  for (const ClassInfo::Field& field : TfLng::StaticClass().Fields())
    declared.push_back(field.name);
  std::vector<std::string> expected;
  for (const auto& [name, component] : fields) {
    expected.push_back(name);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component, fLng->FindComponent(name)) << name;
    EXPECT_EQ(component->Owner(), fLng) << name;
  }
  EXPECT_EQ(declared, expected);
}

struct ColumnCase {
  const char* component;
  const char* className;
  const char* fieldName;
  const char* table;
  int size;  // a text column's declared width
};

TEST_F(LngFormTest, EveryColumnComponentBelongsToItsTableUnderItsColumnsName) {
  const ColumnCase columns[] = {
      {"TableFusosCodFuso", "TSmallintField", "CodFuso", "TableFusos", 0},
      {"TableFusosFusoSt", "TStringField", "FusoSt", "TableFusos", 12},
      {"TableFusosFusoDec", "TFloatField", "FusoDec", "TableFusos", 0},
      {"TableLngCodIncr", "TAutoIncField", "CodIncr", "TableLng", 0},
      {"TableLngCodStr", "TStringField", "CodStr", "TableLng", 20},
      {"TableLngPortuguesBrasil", "TStringField", "PortuguesBrasil", "TableLng", 60},
      {"TableLngIngles", "TStringField", "Ingles", "TableLng", 60},
      {"TableLngFrances", "TStringField", "Frances", "TableLng", 60},
      {"TableLngEspanhol", "TStringField", "Espanhol", "TableLng", 60},
      {"TableLngPortuguesPortugal", "TStringField", "PortuguesPortugal", "TableLng", 60},
      {"TableLngItaliano", "TStringField", "Italiano", "TableLng", 60},
      {"TableLngAlemao", "TStringField", "Alemao", "TableLng", 60},
      {"TableLngObservacoes", "TStringField", "Observacoes", "TableLng", 60}};
  for (const ColumnCase& c : columns) {
    auto* field = dynamic_cast<TField*>(fLng->FindComponent(c.component));
    ASSERT_NE(field, nullptr) << c.component;
    EXPECT_EQ(field->ClassName(), c.className) << c.component;
    EXPECT_EQ(field->FieldName(), c.fieldName) << c.component;
    EXPECT_EQ(field->DataSet(), fLng->FindComponent(c.table)) << c.component;
    EXPECT_EQ(field->ReadOnly(), std::string(c.fieldName) == "CodIncr") << c.component;
    if (auto* text = dynamic_cast<TStringField*>(field)) {
      EXPECT_EQ(text->Size(), c.size) << c.component;
    }
  }
}

TEST_F(LngFormTest, MakingTheFormOpensNoTableEvenWhenItsFilesCannotBeOpened) {
  InstallLng("lng");
  InstallFusos("3");
  // Held exclusively, the files could not be opened by anyone else.
  std::vector<HANDLE> held;
  for (const std::string& file :
       {dirLng_ + "Lng.DB", dirLng_ + "Lng.XG0", dirArq_ + "TabFuso.DB"}) {
    held.push_back(CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.back(), INVALID_HANDLE_VALUE) << file;
  }
  TfLng::CriarFormLng(nullptr);
  EXPECT_FALSE(fLng->TableLng->Active());
  EXPECT_FALSE(fLng->TableFusos->Active());
  // ... while an opening would have failed.
  EXPECT_THROW(fLng->AbreArquivoLng(), EDatabaseError);
  for (HANDLE file : held) CloseHandle(file);
}

TEST_F(LngFormTest, CriarFormLngThroughAFormMakesASecondOneOwnedByItAndPointsFLngAtIt) {
  TfLng* first = fLng;
  const int owned = first->ComponentCount();
  TfLng::CriarFormLng(first);
  ASSERT_NE(fLng, nullptr);
  EXPECT_NE(fLng, first);
  EXPECT_EQ(fLng->Owner(), first);
  EXPECT_EQ(first->ComponentCount(), owned + 1);
  EXPECT_EQ(first->Components(owned), fLng);
  // The first form is neither closed nor freed: it still works.
  EXPECT_EQ(first->Name(), "fLng");
  EXPECT_FALSE(first->TableLng->Active());
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Fuso Str"});
}

TEST_F(LngFormTest, TheSixOperationsArePublishedInDeclarationOrderAndFoundByName) {
  const char* const operations[] = {"IniLng",         "DoneLng",         "CriarFormLng",
                                    "AbreArquivoLng", "FechaArquivoLng", "IndFuso"};
  const std::vector<ClassInfo::Method>& declared = TfLng::StaticClass().Methods();
  ASSERT_EQ(declared.size(), std::size(operations));
  for (std::size_t i = 0; i < declared.size(); ++i) {
    EXPECT_EQ(declared[i].name, operations[i]);
    EXPECT_EQ(fLng->ClassType().FindMethod(operations[i]), &declared[i]) << operations[i];
  }
}

// A component whose events have the signatures of the form's operations, and the usual one.
class TGatilho : public TComponent {
  QUASAL_CLASS(TGatilho)
 public:
  using TComponent::TComponent;
  void SetOnAcao(std::function<void()> e) { OnAcao = std::move(e); }
  void SetOnBusca(std::function<std::int32_t(const std::string&)> e) { OnBusca = std::move(e); }
  void SetOnClick(TNotifyEvent e) { OnClick = std::move(e); }
  std::function<void()> OnAcao;
  std::function<std::int32_t(const std::string&)> OnBusca;
  TNotifyEvent OnClick;
};

const ClassInfo& TGatilho::StaticClass() {
  static const ClassInfo info = DescribeClass<TGatilho>(
      "TGatilho", &TComponent::StaticClass(), CreatorOf<TGatilho>(), [](Published<TGatilho>& p) {
        p.Event("OnAcao", &TGatilho::SetOnAcao)
            .Event("OnBusca", &TGatilho::SetOnBusca)
            .Event("OnClick", &TGatilho::SetOnClick);
      });
  return info;
}

// The language form with such a component beside its own, read from a description of its own.
class TfLngGatilho : public TfLng {
  QUASAL_CLASS(TfLngGatilho)
 public:
  using TfLng::TfLng;
  TGatilho* Gatilho = nullptr;
};

const ClassInfo& TfLngGatilho::StaticClass() {
  static const ClassInfo info = DescribeClass<TfLngGatilho>(
      "TfLngGatilho", &TfLng::StaticClass(), {},
      [](Published<TfLngGatilho>& p) { p.Field("Gatilho", &TfLngGatilho::Gatilho); });
  return info;
}

std::unique_ptr<TfLngGatilho> GatilhoBoundTo(const std::string& binding) {
  auto form = std::make_unique<TfLngGatilho>(nullptr);
  form->Construct(R"(object fGatilho: TfLngGatilho
  object MFusos: TMemo
    Lines.Strings = (
      'Fuso Str'
      'GMT-03:00'
      'GMT+01:00')
  end
  object Gatilho: TGatilho
    )" + binding + R"(
  end
end)");
  return form;
}

struct Binding {
  const char* name;
  const char* event;
  const char* operation;
  bool loads;  // or else refused for its parameters
};

class LngOperationBindingTest : public LngTest, public ::testing::WithParamInterface<Binding> {};

TEST_P(LngOperationBindingTest, AnEventBindsAnOperationExactlyWhenItHasItsSignature) {
  const std::string event = GetParam().event;
  const std::string operation = GetParam().operation;
  const std::string error = ErrorOf<EReadError>([&] { GatilhoBoundTo(event + " = " + operation); });
  if (GetParam().loads) {
    EXPECT_EQ(error, "no error");
  } else {
    EXPECT_EQ(error, "Line 9: Error reading " + event + ": Method " + operation +
                         " has the wrong parameters");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LngOperationBindingTest,
    ::testing::Values(Binding{"IniLng", "OnAcao", "IniLng", true},
                      Binding{"DoneLng", "OnAcao", "DoneLng", true},
                      Binding{"CriarFormLng", "OnAcao", "CriarFormLng", true},
                      Binding{"AbreArquivoLng", "OnAcao", "AbreArquivoLng", true},
                      Binding{"FechaArquivoLng", "OnAcao", "FechaArquivoLng", true},
                      Binding{"IndFuso", "OnBusca", "IndFuso", true},
                      Binding{"IndFusoWithoutItsText", "OnAcao", "IndFuso", false},
                      Binding{"IniLngForAText", "OnBusca", "IniLng", false},
                      Binding{"CriarFormLngForANotifyEvent", "OnClick", "CriarFormLng", false},
                      Binding{"IndFusoForANotifyEvent", "OnClick", "IndFuso", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LngFormTest, BoundEventsCallTheOperationsOfTheFormTheyWereReadInto) {
  const std::unique_ptr<TfLngGatilho> form =
      GatilhoBoundTo("OnAcao = CriarFormLng\n    OnBusca = IndFuso");
  ASSERT_TRUE(form->Gatilho->OnBusca);
  EXPECT_EQ(form->Gatilho->OnBusca("GMT+01:00"), 2);  // that form's list, not fLng's
  EXPECT_EQ(form->Gatilho->OnBusca("Fuso Str"), 0);
  // Called through that form: a new language form owned by it, into fLng.
  TfLng* first = fLng;
  ASSERT_TRUE(form->Gatilho->OnAcao);
  form->Gatilho->OnAcao();
  ASSERT_NE(fLng, first);
  EXPECT_EQ(fLng->ClassName(), "TfLng");
  EXPECT_EQ(fLng->Owner(), form.get());
}

// Dispatches the messages waiting now, the way any message loop does.
void DispatchWaiting() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

TEST_F(LngFormTest, DoneLngClosesTheTableAndTheFormGoesAtTheNextDispatchNotBefore) {
  InstallLng("lng");
  fLng->AbreArquivoLng();
  TfLng* form = fLng;
  form->DoneLng();
  // Still whole: closed, with a hidden window of its own for the request.
  ASSERT_EQ(fLng, form);
  EXPECT_FALSE(form->TableLng->Active());
  EXPECT_EQ(form->TableLng->DatabaseName(), dirLng_);
  ASSERT_TRUE(form->HandleAllocated());
  const HWND window = form->Handle();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Fuso Str"});

  DispatchWaiting();
  EXPECT_EQ(fLng, nullptr) << "not released at the dispatch";
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(LngFormTest, ASecondFormReleasedLeavesItsOwnerWithoutIt) {
  TfLng* first = fLng;
  const int owned = first->ComponentCount();
  TfLng::CriarFormLng(first);
  fLng->DoneLng();  // on a closed table: closes nothing, raises nothing
  EXPECT_EQ(first->ComponentCount(), owned + 1);
  DispatchWaiting();
  EXPECT_EQ(fLng, nullptr);
  EXPECT_EQ(first->ComponentCount(), owned);
  EXPECT_EQ(first->Name(), "fLng");
}

TEST_F(LngFormTest, AbreArquivoLngOpensTheTableOnItsIndexInTheLanguageFolderReadAnewEachTime) {
  InstallLng("lng");
  fLng->AbreArquivoLng();
  EXPECT_TRUE(fLng->TableLng->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), dirLng_);
  EXPECT_EQ(fLng->TableLng->IndexName(), "iCodStr");
  EXPECT_EQ(LngStr("Sig02"), TextOf("Sig02", 0));

  // On an open table: closed, pointed at the folder as it now stands, opened again.
  MoveLngTo("lng-capitals");
  fLng->AbreArquivoLng();
  EXPECT_TRUE(fLng->TableLng->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), dirLng_);
  EXPECT_EQ(LngStr("sig01"), "em mai\xFAsculas B");
}

TEST_F(LngFormTest, FechaArquivoLngClosesAnOpenTableAndDoesNothingOnAClosedOne) {
  InstallLng("lng");
  fLng->AbreArquivoLng();
  fLng->FechaArquivoLng();
  EXPECT_FALSE(fLng->TableLng->Active());
  fLng->FechaArquivoLng();
  EXPECT_FALSE(fLng->TableLng->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), dirLng_);
}

struct OpenFailure {
  const char* name;
  const char* installed;  // the table set in the language folder, if any
  const char* error;      // how the engine's message begins
};

class AbreArquivoLngFailureTest : public LngTest,
                                  public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(AbreArquivoLngFailureTest, TheEnginesErrorComesOutAndTheTableStaysClosedWithTheFolderSet) {
  if (GetParam().installed) InstallLng(GetParam().installed);
  if (std::string(GetParam().name) == "NoIndex") DeleteFileA((dirLng_ + "Lng.XG0").c_str());
  if (std::string(GetParam().name) == "NoTable") CreateDirectoryA(dirLng_.c_str(), nullptr);
  const std::string error = ErrorOf<EDatabaseError>([] { fLng->AbreArquivoLng(); });
  EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
  EXPECT_FALSE(fLng->TableLng->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), dirLng_);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbreArquivoLngFailureTest,
                         ::testing::Values(OpenFailure{"NoFolder", nullptr, "Path not found."},
                                           OpenFailure{"NoTable", nullptr, "Table does not exist."},
                                           OpenFailure{"NoIndex", "lng", "Index does not exist."},
                                           OpenFailure{"MissingColumn", "lng-short",
                                                       "TableLng: Field 'Frances' not found"},
                                           // Wider than the form declares: no longer key, no
                                           // longer text.
                                           OpenFailure{
                                               "WiderColumns", "lng-wide",
                                               "TableLng: Size mismatch for field 'CodStr', "
                                               "expecting: 20 actual: 30"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LngFormTest, AFailedReopeningLeavesTheTableClosed) {
  InstallLng("lng");
  fLng->AbreArquivoLng();
  dirLng_ += "missing\\";
  EXPECT_THROW(fLng->AbreArquivoLng(), EDatabaseError);
  EXPECT_FALSE(fLng->TableLng->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), dirLng_);
}

}  // namespace
