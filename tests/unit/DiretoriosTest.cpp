/*
 * Tests three things: how MontaDiretorios fills the global Dir* paths from the launcher's path and
 * the Windows and system folders, how DoneDiretorios empties them, and LePasta. LePasta reads a
 * folder through a query callable that behaves like GetWindowsDirectoryA. The fake queries count
 * their calls, which shows when LePasta asks a second time with more room.
 */
#include "launcher/Diretorios.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class DiretoriosTest : public ::testing::Test {
 protected:
  // The Dir* values are globals, so each test empties them and none reaches the next test.
  void TearDown() override { DoneDiretorios(); }
};

struct CasoPrograma {
  const char* exe;
  const char* programa;
};

class DirProgramaTest : public DiretoriosTest,
                        public ::testing::WithParamInterface<CasoPrograma> {};

TEST_P(DirProgramaTest, EveryDataFolderIsTheInstallationFolderPlusItsCode) {
  const CasoPrograma& caso = GetParam();
  MontaDiretorios(caso.exe, "C:\\WINDOWS", "C:\\WINDOWS\\system32");

  const std::string p = caso.programa;
  // DirPrograma runs up to and including the last backslash or colon of the path, and every data
  // folder adds its code and a backslash to it.
  EXPECT_EQ(DirPrograma, p);
  EXPECT_EQ(DirCfg, p + "0_CFG\\");
  EXPECT_EQ(DirLng, p + "0_LNG\\");
  EXPECT_EQ(DirImg, p + "0_IMG\\");
  EXPECT_EQ(DirArq, p + "0_ARQ\\");
  EXPECT_EQ(DirMpq, p + "0_MPQ\\");
  EXPECT_EQ(DirAtq, p + "0_ATQ\\");
  EXPECT_EQ(DirHlp, p + "0_HLP\\");
  EXPECT_EQ(DirSeq, p + "0_SEQ\\");
  EXPECT_EQ(DirInt, p + "0_INT\\");
  EXPECT_EQ(DirZod, p + "0_ZOD\\");
  EXPECT_EQ(DirPsq, p + "0_PSQ\\");
  EXPECT_EQ(DirWin, "C:\\WINDOWS\\");
  EXPECT_EQ(DirSys, "C:\\WINDOWS\\system32\\");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DirProgramaTest,
    ::testing::Values(CasoPrograma{"C:\\Apps\\Sky\\launcher.exe", "C:\\Apps\\Sky\\"},
                      CasoPrograma{"D:\\launcher.exe", "D:\\"},
                      // A colon counts like a backslash; a name with neither gives nothing.
                      CasoPrograma{"E:launcher.exe", "E:"},
                      CasoPrograma{"launcher.exe", ""},
                      CasoPrograma{"\\\\server\\share\\app\\Quasal.exe", "\\\\server\\share\\app\\"}));

TEST_F(DiretoriosTest, TheBackslashIsAppendedToTheWindowsFoldersWhateverTheyEndWith) {
  MontaDiretorios("C:\\Apps\\Sky\\launcher.exe", "C:\\", "C:\\WINDOWS\\system32");
  // A backslash is added even when the folder already ends in one, giving two.
  EXPECT_EQ(DirWin, "C:\\\\");
  EXPECT_EQ(DirSys, "C:\\WINDOWS\\system32\\");
}

TEST_F(DiretoriosTest, FinalisationEmptiesEveryValue) {
  MontaDiretorios("C:\\Apps\\Sky\\launcher.exe", "C:\\WINDOWS", "C:\\WINDOWS\\system32");
  DoneDiretorios();
  for (const std::string* v : {&DirPrograma, &DirCfg, &DirLng, &DirImg, &DirArq, &DirMpq, &DirAtq,
                               &DirHlp, &DirSeq, &DirInt, &DirZod, &DirPsq, &DirWin, &DirSys}) {
    EXPECT_TRUE(v->empty()) << *v;
  }
}

// Behaves as GetWindowsDirectoryA does: writes the folder when it fits with its zero and
// answers its length, otherwise writes nothing and answers the room it needs.
struct ConsultaFalsa {
  std::string pasta;
  int chamadas = 0;
  unsigned operator()(char* buffer, unsigned room) {
    ++chamadas;
    // A 10-character folder offered 10 bytes answers 11, the room it needs with its zero, and
    // writes nothing.
    if (pasta.size() + 1 > room) return static_cast<unsigned>(pasta.size() + 1);
    std::memcpy(buffer, pasta.c_str(), pasta.size() + 1);
    return static_cast<unsigned>(pasta.size());
  }
};

struct CasoPasta {
  const char* nome;
  size_t tamanho;
  int chamadas;
};

class LePastaTest : public ::testing::TestWithParam<CasoPasta> {};

TEST_P(LePastaTest, TakesTheFolderWhole) {
  const CasoPasta& caso = GetParam();
  // The folder grows with letters until it has the case's length.
  std::string pasta = "C:\\";
  while (pasta.size() < caso.tamanho) pasta += static_cast<char>('a' + pasta.size() % 26);
  ConsultaFalsa consulta{pasta};

  // std::ref makes the calls reach this consulta, so its counter is the one checked below.
  const std::string lida = LePasta(std::ref(consulta));

  EXPECT_EQ(lida, pasta);
  // The cases show that the first ask has room for 253 characters and the zero but not for 254.
  EXPECT_EQ(consulta.chamadas, caso.chamadas);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LePastaTest,
                         ::testing::Values(CasoPasta{"Short", 10, 1},
                                           CasoPasta{"Exactly253FitsTheUsualRoom", 253, 1},
                                           CasoPasta{"Of254IsAskedForAgain", 254, 2},
                                           CasoPasta{"Of600IsAskedForAgain", 600, 2}),
                         [](const auto& p) { return std::string(p.param.nome); });

TEST(LePasta, A253CharacterFolderGivesA254CharacterValue) {
  const std::string pasta = "C:\\" + std::string(250, 'w');
  ConsultaFalsa consulta{pasta};
  MontaDiretorios("C:\\Apps\\launcher.exe", LePasta(std::ref(consulta)), "C:\\S");
  // The 253 characters plus the added backslash make 254.
  EXPECT_EQ(DirWin.size(), 254u);
  EXPECT_EQ(DirWin, pasta + "\\");
  DoneDiretorios();
}

TEST(LePasta, TheLengthIsCountedToTheFirstZeroNotTakenFromTheAnswer) {
  const auto consulta = [](char* buffer, unsigned) {
    // Nine bytes are copied, with a zero inside them, so LePasta must stop at that zero and give
    // "C:\W".
    std::memcpy(buffer, "C:\\W\0junk", 9);
    return 9u;
  };
  EXPECT_EQ(LePasta(consulta), "C:\\W");
}

TEST(LePasta, AFailedQueryGivesAnEmptyText) {
  // An answer of 0 means the query failed.
  EXPECT_EQ(LePasta([](char*, unsigned) { return 0u; }), "");
}

TEST(LePasta, AFolderThatGrowsBetweenTheTwoAsksGivesAnEmptyText) {
  // The second answer says the room is still too small.
  int n = 0;
  // Each answer asks for at least 10 more than the room offered, so the second ask fails too.
  const auto consulta = [&n](char*, unsigned room) { return room + 10 + static_cast<unsigned>(n++); };
  EXPECT_EQ(LePasta(consulta), "");
}

}  // namespace
