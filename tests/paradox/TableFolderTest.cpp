// How a table and its index are found in their folder: names without regard to case (an
// installation may hold LNG.DB beside Lng.xg0), the folder with or without a separator at its
// end, index names without regard to case, index files that cannot serve.
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/core/Exceptions.h"
#include "platform/db/paradox/ParadoxTable.h"
#include "platform/db/paradox/TableFolder.h"
#include "tests/paradox/ScratchFolder.h"

namespace {

TEST(TableFolderTest, NamesMatchWithoutRegardToCase) {
  // The generated folder holds LNG.DB, Lng.XG0 and lng.x02.
  for (const auto& [table, index] : std::vector<std::pair<std::string, std::string>>{
           {"Lng.DB", "iCodStr"}, {"lng.db", "ICODSTR"}, {"LNG", "codstr"}}) {
    std::unique_ptr<ParadoxTable> lng = ParadoxTable::Open(GeneratedFolder(), table, index);
    EXPECT_TRUE(lng->FindKey("Sig01")) << table << " " << index;
  }
  EXPECT_TRUE(SameNameIgnoringCase("A\xC7\xC3O.DB", "a\xE7\xE3o.db"));
  EXPECT_FALSE(SameNameIgnoringCase("LNG.DB", "LNG.DBX"));
}

TEST(TableFolderTest, TheFolderMayEndInASeparatorOrNot) {
  const TableFolder plain("somewhere");
  const TableFolder ended(Join("somewhere", ""));
  EXPECT_EQ(plain.PathOf("T.DB"), Join("somewhere", "T.DB"));
  EXPECT_EQ(ended.PathOf("T.DB"), Join("somewhere", "T.DB"));
  EXPECT_EQ(TableFolder("C:\\Quasal\\0_LNG\\").PathOf("Lng.DB"), "C:\\Quasal\\0_LNG\\Lng.DB");
  EXPECT_NO_THROW(ParadoxTable::Open(Join(GeneratedFolder(), ""), "FUSOS.DB", ""));
}

std::string OpenError(const std::string& folder, const std::string& table,
                      const std::string& index) {
  try {
    ParadoxTable::Open(folder, table, index);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "no error";
}

TEST(TableFolderTest, AnIndexFileOfAnotherTableMattersOnlyWhenNoOtherHasTheName) {
  const ScratchFolder folder;
  folder.Write("LNG.DB", ReadBytes(Join(GeneratedFolder(), "LNG.DB")));
  folder.Write("LNG.XG0", ReadBytes(Join(GeneratedFolder(), "Lng.XG0")));
  const std::string stranger =
      folder.Write("LNG.XG1", ReadBytes(Join(GeneratedFolder(), "FUSOS.XG0")));
  EXPECT_NO_THROW(ParadoxTable::Open(folder.Path(), "LNG.DB", "iCodStr"));
  EXPECT_EQ(
      OpenError(folder.Path(), "LNG.DB", "iFusoSt"),
      "Index does not match its table (its primary-key fields differ from the table's).\nFile: " +
          stranger);
}

TEST(TableFolderTest, ADamagedIndexFileIsNamed) {
  const ScratchFolder folder;
  folder.Write("LNG.DB", ReadBytes(Join(GeneratedFolder(), "LNG.DB")));
  Bytes index = ReadBytes(Join(GeneratedFolder(), "Lng.XG0"));
  index[0x05] = 0;  // no block size
  const std::string damaged = folder.Write("LNG.XG0", index);
  EXPECT_EQ(OpenError(folder.Path(), "LNG.DB", "iCodStr"),
            "Corrupt table/index header (block size 0 KiB).\nFile: " + damaged);
  // Files that only look like index files are not asked.
  folder.Write("LNG.XYZ", index);
  folder.Write("LNGX.XG0", index);
  EXPECT_EQ(OpenError(folder.Path(), "LNG.DB", "CodStr").rfind("Corrupt table/index header", 0),
            0u);
}

// Makes `name` in the folder something other than a regular file: a folder, or natively a FIFO
// (which an open for reading would wait on until a writer comes).
enum class NotAFile { Folder, Fifo };

std::string Make(const ScratchFolder& folder, const std::string& name, NotAFile kind) {
  const std::string path = Join(folder.Path(), name);
  if (kind == NotAFile::Folder) {
    std::filesystem::create_directory(std::filesystem::path(path));
  } else {
#ifndef _WIN32
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
  }
  return path;
}

std::vector<NotAFile> Kinds() {
#ifdef _WIN32
  return {NotAFile::Folder};
#else
  return {NotAFile::Folder, NotAFile::Fifo};
#endif
}

TEST(TableFolderTest, ATableThatIsNoRegularFileIsRefusedNamingIt) {
  for (const NotAFile kind : Kinds()) {
    const ScratchFolder folder;
    const std::string path = Make(folder, "T.DB", kind);
    EXPECT_EQ(OpenError(folder.Path(), "T.DB", ""),
              "Cannot open file (not a regular file).\nFile: " + path);
  }
}

TEST(TableFolderTest, AnIndexFileThatIsNoRegularFileDoesNotStopTheOneAskedFor) {
  for (const NotAFile kind : Kinds()) {
    const ScratchFolder folder;
    folder.Write("LNG.DB", ReadBytes(Join(GeneratedFolder(), "LNG.DB")));
    folder.Write("LNG.XG0", ReadBytes(Join(GeneratedFolder(), "Lng.XG0")));
    const std::string path = Make(folder, "LNG.X05", kind);
    std::unique_ptr<ParadoxTable> lng = ParadoxTable::Open(folder.Path(), "LNG.DB", "iCodStr");
    EXPECT_TRUE(lng->FindKey("Sig01"));
    EXPECT_EQ(OpenError(folder.Path(), "LNG.DB", "iOther"),
              "Cannot open file (not a regular file).\nFile: " + path);
  }
}

TEST(TableFolderTest, AnIndexFileIsNoTable) {
  EXPECT_EQ(OpenError(GeneratedFolder(), "Lng.XG0", ""),
            "Not a table file.\nFile: " + Join(GeneratedFolder(), "Lng.XG0"));
}

}  // namespace
