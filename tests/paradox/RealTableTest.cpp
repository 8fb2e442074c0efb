// Tables written by the database engine itself (../shared/fixtures/paradox), read through the
// table component. The expected values are pxlib's reading of the same files.
#include <gtest/gtest.h>

#include "platform/db/DBTables.h"
#include "tests/paradox/ScratchFolder.h"

namespace {

class RealTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FolderExists(RealFolder("dbdemos"))) {
      if (RealTablesRequired()) FAIL() << "the real tables are not there: " << RealFolder("");
      GTEST_SKIP() << "the real tables are not there: " << RealFolder("");
    }
  }
};

TEST_F(RealTableTest, ACompositeCaseInsensitiveIndexFindsByItsFirstField) {
  TTable employee(nullptr);
  TStringField* lastName = employee.Make<TStringField>();
  TStringField* firstName = employee.Make<TStringField>();
  lastName->SetFieldName("LastName");  // 20 characters, the default size
  firstName->SetFieldName("FirstName");
  firstName->SetSize(15);
  lastName->SetDataSet(&employee);
  firstName->SetDataSet(&employee);
  employee.SetDatabaseName(RealFolder("dbdemos"));
  employee.SetTableName("EMPLOYEE.DB");
  employee.SetIndexName("byname");
  employee.Open();
  ASSERT_TRUE(employee.FindKey("nelson"));
  EXPECT_EQ(lastName->AsString(), "Nelson");
  EXPECT_EQ(firstName->AsString(), "Roberto");
  EXPECT_FALSE(employee.FindKey("Nelso"));
}

TEST_F(RealTableTest, BlocksOf16KiBAreReadToTheEnd) {
  TTable county(nullptr);
  TStringField* name = county.Make<TStringField>();
  name->SetFieldName("County");
  name->SetSize(25);
  name->SetDataSet(&county);
  county.SetDatabaseName(RealFolder("paradoxdriver"));
  county.SetTableName("county");
  county.Open();
  int rows = 0;
  std::string last;
  for (; !county.Eof(); county.Next()) {
    ++rows;
    last = name->AsString();
  }
  EXPECT_EQ(rows, 3218);
  EXPECT_EQ(last, "Ziebach");
}

}  // namespace
