// The folder set built from the real running program and the real Windows queries.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/Diretorios.h"
#include "platform/ui/Forms.h"

namespace {

// The running program's own path, read through the wide-character API, a different
// route from the one the application object takes.
std::string CaminhoDesteProgramaW() {
  wchar_t largo[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, largo, MAX_PATH * 4);
  char estreito[MAX_PATH * 8];
  const int m = WideCharToMultiByte(CP_ACP, 0, largo, static_cast<int>(n), estreito,
                                    sizeof estreito, nullptr, nullptr);
  return std::string(estreito, m);
}

std::string PastaEspecial(int csidl) {
  char pasta[MAX_PATH] = {};
  EXPECT_EQ(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, pasta), S_OK);
  return pasta;
}

bool IguaisSemCaixa(const std::string& a, const std::string& b) {
  return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

class DiretoriosWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IniPlataforma();
    IniDiretorios();
  }
  void TearDown() override {
    DoneDiretorios();
    DonePlataforma();
  }
};

TEST_F(DiretoriosWindowsTest, DirProgramaIsTheFolderOfTheRunningProgram) {
  const std::string caminho = CaminhoDesteProgramaW();
  const std::string pasta = caminho.substr(0, caminho.find_last_of('\\') + 1);
  EXPECT_EQ(DirPrograma, pasta);
  EXPECT_EQ(DirPrograma.back(), '\\');
  // The program itself lies in that folder.
  const std::string nome = caminho.substr(pasta.size());
  EXPECT_NE(GetFileAttributesA((DirPrograma + nome).c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(DirSeq, pasta + "0_SEQ\\");
}

TEST_F(DiretoriosWindowsTest, DirWinAndDirSysAreTheWindowsFoldersWithABackslash) {
  EXPECT_TRUE(IguaisSemCaixa(DirWin, PastaEspecial(CSIDL_WINDOWS) + "\\")) << DirWin;
  EXPECT_TRUE(IguaisSemCaixa(DirSys, PastaEspecial(CSIDL_SYSTEM) + "\\")) << DirSys;
  char raiz[MAX_PATH] = {};
  GetEnvironmentVariableA("SystemRoot", raiz, MAX_PATH);
  EXPECT_TRUE(IguaisSemCaixa(DirWin, std::string(raiz) + "\\")) << DirWin;
}

TEST_F(DiretoriosWindowsTest, NoDataFolderIsCreated) {
  for (const std::string* pasta : {&DirCfg, &DirLng, &DirImg, &DirArq, &DirMpq, &DirAtq, &DirHlp,
                                   &DirSeq, &DirInt, &DirZod, &DirPsq}) {
    EXPECT_EQ(GetFileAttributesA(pasta->c_str()), INVALID_FILE_ATTRIBUTES) << *pasta;
  }
}

}  // namespace
