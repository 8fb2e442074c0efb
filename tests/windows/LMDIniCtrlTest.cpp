// The settings reader over real files and the real profile reader: what a value reads as,
// where the file is looked for, that nothing is kept or written, and how a stored form
// description sets the reader up.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/streaming/FormLoader.h"
#include "platform/settings/LMDIniCtrl.h"
#include "tests/support/TempFolder.h"

namespace {

// A read that gives back kDefault shows the reader fell back, because no value written by these
// tests equals 77.
constexpr std::int32_t kDefault = 77;  // a default no file of these tests holds
constexpr char kSection[] = "Desktop";
constexpr char kKey[] = "Idioma";

// CREATE_ALWAYS creates the file or empties an existing one, so each call leaves exactly the given
// bytes, which tests that rewrite the same path rely on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // An ASSERT in a void helper ends only this helper, so the calling test carries on after a
  // failed write.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // The handle is closed before the check so that a failed write does not leave the file held for
  // the read that follows.
  CloseHandle(file);
  ASSERT_TRUE(ok && written == bytes.size()) << path;
}

// Reads the whole file in 4096-byte blocks until ReadFile reports zero bytes. A file that cannot
// be opened reads as a marker text, so a file that turns unreadable between two snapshots still
// shows as a difference.
std::string ReadBytes(const std::string& path) {
  // Sharing both read and write lets the snapshot open a file that another handle still holds.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<cannot open>";
  std::string bytes;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  CloseHandle(file);
  return bytes;
}

// Every file of a folder with its bytes and its last write time: a read must leave it as is.
struct FileState {
  std::string bytes;
  // The write time joined into one number, so a rewrite with the same bytes still counts as a
  // change.
  std::uint64_t lastWrite = 0;
  // The defaulted comparison checks both fields, so equal FolderState maps need the same names,
  // the same bytes and the same times.
  bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

// The folder must end in a separator, because both the search pattern and each file path are made
// by appending to it. A folder that cannot be searched gives an empty map.
FolderState StateOf(const std::string& folder) {
  FolderState state;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return state;
  do {
    const std::string name = entry.cFileName;
    // The search also lists the folder itself and its parent; they are not files of the folder.
    if (name == "." || name == "..") continue;
    // The high half goes above the low half. For example, high 1 and low 2 give 0x100000002.
    const std::uint64_t written = (std::uint64_t{entry.ftLastWriteTime.dwHighDateTime} << 32) |
                                  entry.ftLastWriteTime.dwLowDateTime;
    state[name] = FileState{ReadBytes(folder + name), written};
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return state;
}

// Settings("Idioma=3") gives "[Desktop]\r\nIdioma=3\r\n". Several keys must already be joined with
// CRLF by the caller.
std::string Settings(const std::string& lines) { return "[Desktop]\r\n" + lines + "\r\n"; }

// --- Values read from a real file ------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::optional<std::string> file;  // the bytes of the settings file; none: no file
  std::int32_t expected;
};
// gtest prints a parameter through this, so a failing case shows its name instead of the file
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadSettingIntegerTest : public ::testing::TestWithParam<ReadCase> {};

// The snapshot is taken after the file is written, so the comparison sees only what the read
// itself does. With no file, the folder must stay empty, which means the read created nothing.
TEST_P(ReadSettingIntegerTest, ReadsTheValueAndLeavesTheFolderAsItWas) {
  const ReadCase& c = GetParam();
  TempFolder folder("ini");
  const std::string path = folder.Path() + "Q0.INI";
  if (c.file) WriteBytes(path, *c.file);
  const FolderState before = StateOf(folder.Path());

  // The reader has no owner; it lives only for this test.
  TLMDIniCtrl ini(nullptr);
  ini.SetIniFile(path);
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), c.expected);

  // Nothing written, created or touched: same files, same bytes, same time stamps.
  EXPECT_TRUE(StateOf(folder.Path()) == before);
}

// All five prefixes read the rest as hexadecimal. $FFFFFFFF fills all 32 bits and reads as -1.
// Only the key under [Desktop] counts, so the 9 in [Geral] and the 8 in [Fim] are passed over.
// Section and key names match in any case.
INSTANTIATE_TEST_SUITE_P(
    Languages, ReadSettingIntegerTest,
    ::testing::Values(
        ReadCase{"Zero", Settings("Idioma=0"), 0}, ReadCase{"One", Settings("Idioma=1"), 1},
        ReadCase{"Two", Settings("Idioma=2"), 2}, ReadCase{"Three", Settings("Idioma=3"), 3},
        ReadCase{"Four", Settings("Idioma=4"), 4}, ReadCase{"Five", Settings("Idioma=5"), 5},
        ReadCase{"Six", Settings("Idioma=6"), 6}, ReadCase{"Hex0x", Settings("Idioma=0x1"), 1},
        ReadCase{"Hex0X", Settings("Idioma=0X1"), 1},
        ReadCase{"HexDollar", Settings("Idioma=$1"), 1}, ReadCase{"Hexx", Settings("Idioma=x1"), 1},
        ReadCase{"HexX", Settings("Idioma=X1"), 1},
        ReadCase{"Lowest", Settings("Idioma=-2147483648"),
                 std::numeric_limits<std::int32_t>::min()},
        ReadCase{"AllBitsSet", Settings("Idioma=$FFFFFFFF"), -1},
        ReadCase{"AmongOtherSectionsAndKeys",
                 "[Geral]\r\nIdioma=9\r\n[Desktop]\r\nTema=2\r\nIdioma=1\r\n[Fim]\r\nIdioma=8\r\n",
                 1},
        ReadCase{"NamesInAnotherCase", "[desktop]\r\nIDIOMA=2\r\n", 2},
        ReadCase{"LineFeedsOnly", "[Desktop]\nIdioma=5\n", 5},
        ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[Desktop]\r\nIdioma=6\r\n", 6}),
    [](const auto& p) { return std::string(p.param.name); });

// An empty value counts as missing and gives the default, not 0.
INSTANTIATE_TEST_SUITE_P(Missing, ReadSettingIntegerTest,
                         ::testing::Values(ReadCase{"NoFile", std::nullopt, kDefault},
                                           ReadCase{"EmptyFile", "", kDefault},
                                           ReadCase{"NoSection", "[Outro]\r\nIdioma=3\r\n",
                                                    kDefault},
                                           ReadCase{"NoKey", Settings("Lingua=3"), kDefault},
                                           ReadCase{"EmptyValue", Settings("Idioma="), kDefault}),
                         [](const auto& p) { return std::string(p.param.name); });

// 2147483648 is one past the int32 maximum and falls back to the default. Nine hex digits fall
// back too, even though the lowest decimal int32 is accepted.
INSTANTIATE_TEST_SUITE_P(
    NotAWholeNumber, ReadSettingIntegerTest,
    ::testing::Values(ReadCase{"DecimalPoint", Settings("Idioma=1.5"), kDefault},
                      ReadCase{"TooLarge", Settings("Idioma=2147483648"), kDefault},
                      ReadCase{"Word", Settings("Idioma=English"), kDefault},
                      ReadCase{"NineHexDigits", Settings("Idioma=$100000000"), kDefault},
                      // The profile reader has no comments after a value.
                      ReadCase{"CommentAfterValue", Settings("Idioma=3 ; English"), kDefault}),
    [](const auto& p) { return std::string(p.param.name); });

// The profile reader trims blanks around names and values and takes off one pair of quotes;
// what it leaves inside the quotes reaches the conversion as it stands.
INSTANTIATE_TEST_SUITE_P(
    BlanksAndQuotes, ReadSettingIntegerTest,
    ::testing::Values(ReadCase{"BlanksAround", Settings("  Idioma =   4   "), 4},
                      ReadCase{"TabsAround", Settings("Idioma=\t5\t"), 5},
                      ReadCase{"Quoted", Settings("Idioma=\"3\""), 3},
                      ReadCase{"SingleQuoted", Settings("Idioma='3'"), 3},
                      ReadCase{"QuotedBlankInFront", Settings("Idioma=\" 3\""), 3},
                      ReadCase{"QuotedBlankBehind", Settings("Idioma=\"3 \""), kDefault},
                      ReadCase{"UnclosedQuote", Settings("Idioma=\"3"), kDefault},
                      // Control characters that the reader leaves in front are no blanks.
                      ReadCase{"QuotedTabInFront", Settings("Idioma=\"\t3\""), kDefault},
                      ReadCase{"QuotedCtrlAInFront", Settings("Idioma=\"\x01" "3\""), kDefault},
                      ReadCase{"CtrlAInFront", Settings("Idioma=\x01" "3"), kDefault},
                      ReadCase{"QuotedCarriageReturnInFront", Settings("Idioma=\"\r3\""), kDefault}),
    [](const auto& p) { return std::string(p.param.name); });

// At most 2047 characters arrive; a longer value is read cut to that length.
INSTANTIATE_TEST_SUITE_P(
    LongValues, ReadSettingIntegerTest,
    ::testing::Values(
        ReadCase{"Exactly2047", Settings("Idioma=" + std::string(2046, '0') + "3"), 3},
        ReadCase{"CutAfterTheFirstOfTwoDigits", Settings("Idioma=" + std::string(2046, '0') + "12"),
                 1},
        ReadCase{"CutBeforeTheOnlyDigit", Settings("Idioma=" + std::string(2047, '0') + "9"), 0},
        ReadCase{"CutToOutOfRange", Settings("Idioma=1" + std::string(100000, '0')), kDefault},
        ReadCase{"CutHex", Settings("Idioma=$" + std::string(2045, '0') + "2F"), 2}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Where the file is looked for, and nothing kept between reads ----------------------------

TEST(LMDIniCtrlTest, ASettingsFileOfThatNameInAnotherFolderIsNotRead) {
  // Both folders hold the same file name; only the configured one may be read.
  TempFolder elsewhere("ini");
  TempFolder configured("ini");
  WriteBytes(elsewhere.Path() + "Q0.INI", Settings("Idioma=5"));

  // Not even when that other folder is the current one.
  char previous[MAX_PATH] = {};
  // The current folder is saved so it can be put back after the read.
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.Path().c_str()));
  TLMDIniCtrl ini(nullptr);
  ini.SetIniFile(configured.Path() + "Q0.INI");
  const std::int32_t read = ini.ReadSettingInteger(kSection, kKey, kDefault);
  // The folder is restored before the checks, so later tests start from the folder they had
  // before, whatever the outcome.
  SetCurrentDirectoryA(previous);

  EXPECT_EQ(read, kDefault);
  // The configured folder stays empty, so the failed read created no file there.
  EXPECT_TRUE(StateOf(configured.Path()).empty());
}

// The file changes after SetIniFile. Each read follows the latest bytes and the deletion, which
// shows that no copy is kept between reads.
TEST(LMDIniCtrlTest, EachReadAsksTheFileAfresh) {
  TempFolder folder("ini");
  const std::string path = folder.Path() + "Q0.INI";
  TLMDIniCtrl ini(nullptr);
  ini.SetIniFile(path);

  WriteBytes(path, Settings("Idioma=3"));
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), 3);
  // A second key makes this file differ in size as well as in value.
  WriteBytes(path, Settings("Idioma=5\r\nOutro=1"));
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), 5);
  ASSERT_TRUE(DeleteFileA(path.c_str()));
  // Once the file is gone, whatever default is passed comes back, as the read with -1 shows next.
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), kDefault);
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, -1), -1);
}

// SetIniFile adds ".INI" to a name without an extension, so "A" reads A.INI. Switching names needs
// no other call before the next read.
TEST(LMDIniCtrlTest, ANewFileNameTakesEffectAtTheNextRead) {
  TempFolder folder("ini");
  WriteBytes(folder.Path() + "A.INI", Settings("Idioma=2"));
  WriteBytes(folder.Path() + "B.INI", Settings("Idioma=4"));
  TLMDIniCtrl ini(nullptr);
  ini.SetIniFile(folder.Path() + "A");
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), 2);
  ini.SetIniFile(folder.Path() + "B");
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), 4);
}

// A fresh reader holds an empty name. Setting "" keeps it empty with no ".INI" added, and any
// section or key then gives the default.
TEST(LMDIniCtrlTest, WithNoFileNamedEveryReadGivesTheDefault) {
  TLMDIniCtrl ini(nullptr);
  EXPECT_EQ(ini.IniFile(), "");
  EXPECT_EQ(ini.ReadSettingInteger(kSection, kKey, kDefault), kDefault);
  ini.SetIniFile("");
  EXPECT_EQ(ini.IniFile(), "");
  EXPECT_EQ(ini.ReadSettingInteger("windows", "device", kDefault), kDefault);
}

// --- The file name -----------------------------------------------------------------------------

struct NameCase {
  const char* name;
  const char* given;
  const char* stored;
};
// Prints the given path, which is what a failing name case is about.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.given; }

class IniFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(IniFileNameTest, GetsIniOnlyWithoutAnExtension) {
  TLMDIniCtrl ini(nullptr);
  ini.SetIniFile(GetParam().given);
  EXPECT_EQ(ini.IniFile(), GetParam().stored);
}

// ".INI" is added, in upper case, only when the part after the last slash or backslash has no
// point. A point in a folder name does not count, "C:config" counts as having none, and a trailing
// or leading point counts as an extension. A bare folder gets ".INI" after its separator, and an
// empty name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Names, IniFileNameTest,
    ::testing::Values(
        NameCase{"LauncherName", "C:\\Quasal\\0_CFG\\Q0.INI", "C:\\Quasal\\0_CFG\\Q0.INI"},
        NameCase{"NoExtension", "C:\\Quasal\\0_CFG\\Q0", "C:\\Quasal\\0_CFG\\Q0.INI"},
        NameCase{"OtherExtensionKeptWithItsCase", "C:\\Q\\settings.cfg", "C:\\Q\\settings.cfg"},
        NameCase{"LowerCaseIni", "q0.ini", "q0.ini"},
        NameCase{"PointOnlyInAFolderName", "C:\\Q.8\\config", "C:\\Q.8\\config.INI"},
        NameCase{"PointOnlyInAFolderNameWithSlashes", "C:/Q.8/config", "C:/Q.8/config.INI"},
        NameCase{"PointAfterTheLastSlash", "C:/Q.8/config.txt", "C:/Q.8/config.txt"},
        NameCase{"DriveOnly", "C:config", "C:config.INI"},
        NameCase{"EndsInAPoint", "C:\\Q\\Q0.", "C:\\Q\\Q0."},
        NameCase{"SeveralPoints", "C:\\Q\\a.b.c", "C:\\Q\\a.b.c"},
        NameCase{"StartsWithAPoint", "C:\\Q\\.settings", "C:\\Q\\.settings"},
        NameCase{"BareName", "Q0", "Q0.INI"}, NameCase{"FolderOnly", "C:\\Q\\", "C:\\Q\\.INI"},
        NameCase{"Empty", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Set up from a stored form description ---------------------------------------------------

class TIniRoot : public TComponent {
  QUASAL_CLASS(TIniRoot)
 public:
  TIniRoot() : TComponent(nullptr) {}
  // The form reader stores the created child here, found by the published field name "IniQua".
  TLMDIniCtrl* IniQua = nullptr;
};

// The description names TIniRoot, gives TComponent's description as its parent and publishes
// IniQua as a field. The static local builds it once and returns the same object on every call.
const ClassInfo& TIniRoot::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TIniRoot>("TIniRoot", &TComponent::StaticClass(), {},
                              [](Published<TIniRoot>& p) { p.Field("IniQua", &TIniRoot::IniQua); });
  return info;
}

class NoResources : public RootLoadContext {
 public:
  using RootLoadContext::RootLoadContext;
  // These descriptions hold no resources, so every resource read returns an empty byte vector.
  std::vector<std::uint8_t> ReadResource(std::string_view) override { return {}; }
};

void Load(TIniRoot& root, const std::string& values) {
  NoResources context(root);
  ReadComponent(root,
                ParseFormDescription("object Raiz: TIniRoot\n  object IniQua: TLMDIniCtrl\n" +
                                     values + "  end\nend\n"),
                context);
}

// IniFile is stored without an extension and comes back with ".INI". This shows the stored value
// passes through the same setter as SetIniFile, and the read then finds 6.
TEST(LMDIniCtrlDescriptionTest, TheStoredValuesGoThroughTheSetters) {
  TempFolder folder("ini");
  WriteBytes(folder.Path() + "Q0.INI", Settings("Idioma=6"));
  TIniRoot root;
  Load(root, "    IniFile = '" + folder.Path() +
                 "Q0'\n    IniPrefix = ppFixed\n"
                 "    Target = itIniFile\n    Common = True\n");
  ASSERT_NE(root.IniQua, nullptr);
  // The loaded reader is owned by the root that the description put it in.
  EXPECT_EQ(root.IniQua->Owner(), &root);
  EXPECT_EQ(root.IniQua->IniFile(), folder.Path() + "Q0.INI");
  EXPECT_EQ(root.IniQua->IniPrefix(), ppFixed);
  EXPECT_EQ(root.IniQua->Target(), itIniFile);
  EXPECT_TRUE(root.IniQua->Common());
  EXPECT_EQ(root.IniQua->ReadSettingInteger(kSection, kKey, kDefault), 6);
}

// Nothing sets Common or IniFile here; Common is true and the name is empty.
TEST(LMDIniCtrlDescriptionTest, CommonIsOnUnlessStored) {
  TIniRoot root;
  Load(root, "    IniPrefix = ppFixed\n    Target = itIniFile\n");
  ASSERT_NE(root.IniQua, nullptr);
  EXPECT_TRUE(root.IniQua->Common());
  EXPECT_EQ(root.IniQua->IniFile(), "");
}

// Settings this reader does not offer are refused, not read some other way.
class LMDIniCtrlRefusedTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
};

// A refused property ends the load with an EReadError whose message gives the line and the
// property name.
TEST_P(LMDIniCtrlRefusedTest, NamesTheLineAndTheProperty) {
  TIniRoot root;
  try {
    Load(root, std::string("    ") + GetParam().first + "\n");
    // FAIL returns from the test at once, so a load that does not throw is reported here.
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), GetParam().second);
  }
}

// The refused values are another prefix, the registry as target, Common off, and a number where
// IniFile takes text.
INSTANTIATE_TEST_SUITE_P(
    Values, LMDIniCtrlRefusedTest,
    ::testing::Values(
        std::pair{"IniPrefix = ppProgram",
                  "Line 3: Error reading IniPrefix: Invalid property value"},
        std::pair{"Target = itRegistry", "Line 3: Error reading Target: Invalid property value"},
        std::pair{"Common = False", "Line 3: Error reading Common: Invalid property value"},
        std::pair{"IniFile = 7", "Line 3: Error reading IniFile: Invalid property value"}));

// Outside a load, SetCommon(false) throws the same error, and Common keeps its value.
TEST(LMDIniCtrlTest, TurningCommonOffInCodeIsRefusedToo) {
  TLMDIniCtrl ini(nullptr);
  EXPECT_THROW(ini.SetCommon(false), EReadError);
  EXPECT_TRUE(ini.Common());
}

}  // namespace
