// The table, field and data-source components as a form description makes them and the
// language module uses them: opened on a folder, moved along, searched, their errors. The
// expected values are the rows the generator wrote (GeneratedTables.h).
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/db/DBTables.h"
#include "platform/streaming/FormLoader.h"
#include "tests/paradox/GeneratedTables.h"
#include "tests/paradox/ScratchFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

class TTestForm : public TComponent {
  QUASAL_CLASS(TTestForm)
 public:
  TTestForm() : TComponent(nullptr) {}
  TDataSource* DataSourceLng = nullptr;
  TTable* TableLng = nullptr;
  TAutoIncField* TableLngCodIncr = nullptr;
  TStringField* TableLngCodStr = nullptr;
  TStringField* TableLngPortuguesBrasil = nullptr;
  TTable* TableFusos = nullptr;
  TSmallintField* TableFusosCodFuso = nullptr;
  TStringField* TableFusosFusoSt = nullptr;
  TFloatField* TableFusosFusoDec = nullptr;
};

const ClassInfo& TTestForm::StaticClass() {
  static const ClassInfo info = DescribeClass<TTestForm>(
      "TTestForm", &TComponent::StaticClass(), {}, [](Published<TTestForm>& p) {
        p.Field("DataSourceLng", &TTestForm::DataSourceLng)
            .Field("TableLng", &TTestForm::TableLng)
            .Field("TableLngCodIncr", &TTestForm::TableLngCodIncr)
            .Field("TableLngCodStr", &TTestForm::TableLngCodStr)
            .Field("TableLngPortuguesBrasil", &TTestForm::TableLngPortuguesBrasil)
            .Field("TableFusos", &TTestForm::TableFusos)
            .Field("TableFusosCodFuso", &TTestForm::TableFusosCodFuso)
            .Field("TableFusosFusoSt", &TTestForm::TableFusosFusoSt)
            .Field("TableFusosFusoDec", &TTestForm::TableFusosFusoDec);
      });
  return info;
}

// As the class library stores them: the data source before its table, the field components
// nested in their tables.
constexpr char kDescription[] = R"(object fTest: TTestForm
  object DataSourceLng: TDataSource
    DataSet = TableLng
  end
  object TableLng: TTable
    DatabaseName = 'QuaLng'
    IndexName = 'iCodStr'
    TableName = 'Lng.DB'
    object TableLngCodIncr: TAutoIncField
      FieldName = 'CodIncr'
      ReadOnly = True
    end
    object TableLngCodStr: TStringField
      FieldName = 'CodStr'
    end
    object TableLngPortuguesBrasil: TStringField
      FieldName = 'PortuguesBrasil'
      Size = 60
    end
  end
  object TableFusos: TTable
    TableName = 'fusos.db'
    object TableFusosCodFuso: TSmallintField
      FieldName = 'CodFuso'
    end
    object TableFusosFusoSt: TStringField
      FieldName = 'FusoSt'
      Size = 12
    end
    object TableFusosFusoDec: TFloatField
      FieldName = 'FusoDec'
    end
  end
end)";

class NoResources : public RootLoadContext {
 public:
  using RootLoadContext::RootLoadContext;
  std::vector<std::uint8_t> ReadResource(std::string_view) override { return {}; }
};

class FieldComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NoResources context(form);
    ReadComponent(form, ParseFormDescription(kDescription), context);
  }

  // The message of the EDatabaseError that `action` throws.
  template <class F>
  static std::string ErrorOf(F action) {
    try {
      action();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
    return "no error";
  }

  TTestForm form;
};

TEST_F(FieldComponentTest, TheDescriptionMakesTheComponentsOfTheFormAndTheirTables) {
  ASSERT_NE(form.TableLng, nullptr);
  ASSERT_NE(form.TableFusosFusoDec, nullptr);
  EXPECT_EQ(form.DataSourceLng->DataSet(), form.TableLng);
  EXPECT_EQ(form.TableLngCodStr->Owner(), &form);
  EXPECT_EQ(form.TableLngCodStr->DataSet(), form.TableLng);
  EXPECT_EQ(form.TableFusosCodFuso->DataSet(), form.TableFusos);
  EXPECT_EQ(form.TableLng->Fields().size(), 3u);
  EXPECT_TRUE(form.TableLngCodIncr->ReadOnly());
  EXPECT_FALSE(form.TableLngCodStr->ReadOnly());
  EXPECT_EQ(form.TableLngCodStr->Size(), 20);  // none stored
  EXPECT_EQ(form.TableFusosFusoSt->Size(), 12);
  EXPECT_EQ(form.TableLng->DatabaseName(), "QuaLng");
  EXPECT_EQ(form.TableLng->IndexName(), "iCodStr");
  EXPECT_FALSE(form.TableLng->Active());
  EXPECT_FALSE(form.TableFusos->Active());
}

TEST_F(FieldComponentTest, FindByKeyMakesTheRowFoundCurrent) {
  const std::vector<generated::LngRow> rows = generated::LngRows();
  form.TableLng->SetDatabaseName(Join(GeneratedFolder(), ""));  // with a separator at its end
  form.TableLng->SetActive(true);
  EXPECT_TRUE(form.TableLng->Active());

  ASSERT_TRUE(form.TableLng->FindKey("SIGE03"));  // a case-insensitive index
  EXPECT_EQ(form.TableLngCodStr->AsString(), "SigE03");
  EXPECT_EQ(form.TableLngPortuguesBrasil->AsString(), rows[5].portugues);
  EXPECT_EQ(form.TableLngCodIncr->AsInteger(), 6);
  EXPECT_EQ(form.TableLngCodIncr->AsString(), "6");

  ASSERT_TRUE(form.TableLng->FindKey("VAZIO"));
  EXPECT_EQ(form.TableLngPortuguesBrasil->AsString(), "");
  EXPECT_TRUE(form.TableLngPortuguesBrasil->IsNull());
  EXPECT_FALSE(form.TableLngCodStr->IsNull());

  // Not found: the current row stays.
  EXPECT_FALSE(form.TableLng->FindKey("XYZZY"));
  EXPECT_EQ(form.TableLngCodStr->AsString(), "Vazio");

  // Closing and opening again, as the module's open does each time.
  form.TableLng->SetActive(false);
  form.TableLng->SetActive(true);
  ASSERT_TRUE(form.TableLng->FindKey("a\xE7\xE3o"));
  EXPECT_EQ(form.TableLngCodStr->AsString(), "A\xE7\xE3o");  // the first of the two in capitals
}

TEST_F(FieldComponentTest, TheRowsComeInTheTablesOwnOrderUntilItsEnd) {
  const std::vector<generated::FusoRow> rows = generated::FusoRows();
  form.TableFusos->SetDatabaseName(GeneratedFolder());
  form.TableFusos->Open();
  std::size_t i = 0;
  for (form.TableFusos->First(); !form.TableFusos->Eof(); form.TableFusos->Next(), ++i) {
    ASSERT_LT(i, rows.size());
    EXPECT_EQ(form.TableFusosFusoSt->AsString(), rows[i].fusoSt) << i;
    EXPECT_EQ(form.TableFusosCodFuso->IsNull(), !rows[i].codFuso) << i;
    EXPECT_EQ(form.TableFusosCodFuso->AsInteger(), rows[i].codFuso.value_or(0)) << i;
    EXPECT_EQ(form.TableFusosFusoDec->IsNull(), !rows[i].fusoDec) << i;
    EXPECT_EQ(form.TableFusosFusoDec->AsFloat(), rows[i].fusoDec.value_or(0)) << i;
  }
  EXPECT_EQ(i, rows.size());
  // Past the end the last row stays current.
  form.TableFusos->Next();
  EXPECT_TRUE(form.TableFusos->Eof());
  EXPECT_EQ(form.TableFusosFusoSt->AsString(), rows.back().fusoSt);
  EXPECT_EQ(form.TableFusosFusoDec->AsString(), "32");
  EXPECT_EQ(form.TableFusosCodFuso->AsString(), "45");
}

TEST_F(FieldComponentTest, AnEmptyTableIsAtItsEndAtOnce) {
  TTable table(nullptr);
  table.SetDatabaseName(GeneratedFolder());
  table.SetTableName("EMPTY");  // ".DB" is understood
  table.Open();
  EXPECT_TRUE(table.Eof());
  table.First();
  EXPECT_TRUE(table.Eof());
}

TEST_F(FieldComponentTest, TheTableChangesItsNamesOnlyWhileClosed) {
  form.TableFusos->SetDatabaseName(GeneratedFolder());
  form.TableFusos->Open();
  const std::string open = "TableFusos: Cannot perform this operation on an open dataset";
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->SetDatabaseName("elsewhere"); }), open);
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->SetTableName("other.db"); }), open);
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->SetIndexName("iFusoSt"); }), open);
  EXPECT_EQ(form.TableFusos->DatabaseName(), GeneratedFolder());
  form.TableFusos->Close();
  form.TableFusos->SetDatabaseName("elsewhere");
  EXPECT_EQ(form.TableFusos->DatabaseName(), "elsewhere");
}

TEST_F(FieldComponentTest, AStringFieldsSizeChangesOnlyWhileItsTableIsClosed) {
  form.TableLng->SetDatabaseName(GeneratedFolder());
  form.TableLng->Open();
  ASSERT_TRUE(form.TableLng->FindKey("Longo"));
  EXPECT_EQ(ErrorOf([&] { form.TableLngPortuguesBrasil->SetSize(10); }),
            "TableLng: Cannot perform this operation on an open dataset");
  EXPECT_EQ(form.TableLngPortuguesBrasil->Size(), 60);
  EXPECT_EQ(form.TableLngPortuguesBrasil->AsString(), std::string(60, 'x'));  // the whole width
  form.TableLng->Close();
  form.TableLngPortuguesBrasil->SetSize(10);
  EXPECT_EQ(form.TableLngPortuguesBrasil->Size(), 10);
}

TEST_F(FieldComponentTest, AClosedTableRefusesMovesFindsAndValues) {
  const std::string closed = "TableFusos: Cannot perform this operation on a closed dataset";
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->First(); }), closed);
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->Next(); }), closed);
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->Eof(); }), closed);
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->FindKey("GMT"); }), closed);
  EXPECT_EQ(ErrorOf([&] { form.TableFusosFusoSt->AsString(); }), closed);
  EXPECT_EQ(ErrorOf([&] { form.TableFusosCodFuso->IsNull(); }), closed);
}

struct OpenError {
  const char* name;
  std::function<void(TTestForm&)> setUp;  // then TableFusos opens
  std::string message;                    // with the generated folder's path for <G>
};

class OpenErrorTest : public FieldComponentTest, public ::testing::WithParamInterface<OpenError> {};

TEST_P(OpenErrorTest, LeavesTheTableClosedWithTheEnginesText) {
  form.TableFusos->SetDatabaseName(GeneratedFolder());
  GetParam().setUp(form);
  const std::string folder = form.TableFusos->DatabaseName();
  std::string expected = GetParam().message;
  for (std::size_t at; (at = expected.find("<F>")) != std::string::npos;)
    expected.replace(at, 3, folder);
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->Open(); }), expected);
  EXPECT_FALSE(form.TableFusos->Active());
  EXPECT_EQ(form.TableFusos->DatabaseName(), folder);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OpenErrorTest,
    ::testing::Values(
        OpenError{
            "MissingFolder",
            [](TTestForm& f) { f.TableFusos->SetDatabaseName(Join(GeneratedFolder(), "nowhere")); },
            "Path not found.\nFile: " + Join("<F>", "fusos.db")},
        OpenError{"MissingTable", [](TTestForm& f) { f.TableFusos->SetTableName("Nada.DB"); },
                  "Table does not exist.\nFile: " + Join("<F>", "Nada.DB")},
        OpenError{"UnknownIndex", [](TTestForm& f) { f.TableFusos->SetIndexName("iNada"); },
                  "Index does not exist.\nIndex: iNada\nTable: " + Join("<F>", "FUSOS.DB")},
        OpenError{"Encrypted", [](TTestForm& f) { f.TableFusos->SetTableName("SECRET.DB"); },
                  "Encrypted table: password-protected tables cannot be read.\nFile: " +
                      Join("<F>", "SECRET.DB")},
        OpenError{"MissingColumn", [](TTestForm& f) { f.TableFusosFusoSt->SetFieldName("Fuso"); },
                  "TableFusos: Field 'Fuso' not found"},
        OpenError{"IncompatibleColumn",
                  [](TTestForm& f) { f.TableFusosCodFuso->SetFieldName("FusoSt"); },
                  "TableFusosCodFuso: Type mismatch for field 'FusoSt', expecting: Smallint "
                  "actual: String"},
        OpenError{"FloatOnAnAutoInc",
                  [](TTestForm& f) {
                    f.TableFusos->SetTableName("LNG.DB");
                    f.TableFusosCodFuso->SetDataSet(nullptr);
                    f.TableFusosFusoSt->SetFieldName("CodStr");
                    f.TableFusosFusoSt->SetSize(20);
                    f.TableFusosFusoDec->SetFieldName("CodIncr");
                  },
                  "TableFusosFusoDec: Type mismatch for field 'CodIncr', expecting: Float actual: "
                  "AutoInc"},
        // A text column must be as wide as its field component declares, no narrower, no wider.
        OpenError{"NarrowerColumn", [](TTestForm& f) { f.TableFusosFusoSt->SetSize(13); },
                  "TableFusos: Size mismatch for field 'FusoSt', expecting: 13 actual: 12"},
        OpenError{"WiderColumn", [](TTestForm& f) { f.TableFusosFusoSt->SetSize(11); },
                  "TableFusos: Size mismatch for field 'FusoSt', expecting: 11 actual: 12"},
        OpenError{"DefaultSize",
                  [](TTestForm& f) {
                    f.TableFusosFusoSt->SetDataSet(nullptr);
                    auto* made = f.Make<TStringField>();  // Size 20 unless set
                    made->SetFieldName("FusoSt");
                    made->SetDataSet(f.TableFusos);
                  },
                  "TableFusos: Size mismatch for field 'FusoSt', expecting: 20 actual: 12"}),
    [](const ::testing::TestParamInfo<OpenError>& param) { return std::string(param.param.name); });

TEST_F(FieldComponentTest, FindByKeyNeedsAnIndex) {
  form.TableFusos->SetDatabaseName(GeneratedFolder());
  form.TableFusos->Open();
  EXPECT_EQ(ErrorOf([&] { form.TableFusos->FindKey("GMT"); }), "TableFusos: No associated index");
}

TEST_F(FieldComponentTest, WithoutASecondaryIndexAKeyedTableIsSearchedOnItsPrimaryKey) {
  form.TableLng->SetDatabaseName(GeneratedFolder());
  form.TableLng->SetIndexName("");
  form.TableLng->Open();
  ASSERT_TRUE(form.TableLng->FindKey("7"));
  EXPECT_EQ(form.TableLngCodStr->AsString(), generated::LngRows()[6].codStr);
  EXPECT_EQ(ErrorOf([&] { form.TableLng->FindKey("seven"); }),
            "'seven' is not a valid integer value for field 'CodIncr'");
}

TEST_F(FieldComponentTest, TheTableIsReadWhileAWriterHoldsItOpen) {
  std::FILE* writer = std::fopen(Join(GeneratedFolder(), "FUSOS.DB").c_str(), "r+b");
  ASSERT_NE(writer, nullptr);
  form.TableFusos->SetDatabaseName(GeneratedFolder());
  EXPECT_NO_THROW(form.TableFusos->Open());
  EXPECT_EQ(form.TableFusosFusoSt->AsString(), generated::FusoRows()[0].fusoSt);
  std::fclose(writer);
}

#ifdef _WIN32
TEST_F(FieldComponentTest, ATableHeldExclusivelyFailsToOpenNamingItsFile) {
  const ScratchFolder folder;
  const std::string path = folder.Write("FUSOS.DB", ReadBytes(Join(GeneratedFolder(), "FUSOS.DB")));
  HANDLE exclusive = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  form.TableFusos->SetDatabaseName(folder.Path());
  const std::string error = ErrorOf([&] { form.TableFusos->Open(); });
  CloseHandle(exclusive);
  EXPECT_EQ(error.rfind("Cannot open file", 0), 0u) << error;
  EXPECT_NE(error.find("\nFile: " + path), std::string::npos) << error;
  EXPECT_FALSE(form.TableFusos->Active());
}
#endif

}  // namespace
