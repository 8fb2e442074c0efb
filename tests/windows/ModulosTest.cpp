#include "launcher/Modulos.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "platform/ui/Forms.h"

namespace {

// The running program's folder, with the backslash, as the system gives it.
std::string OwnFolder() {
  char path[MAX_PATH * 2] = {};
  const std::string own(path, GetModuleFileNameA(nullptr, path, sizeof path));
  return own.substr(0, own.find_last_of('\\') + 1);
}

TEST(Modulos, StartUpBuildsTheApplicationObjectThenTheFolderSet) {
  ASSERT_EQ(Application, nullptr);
  IniModulos();
  ASSERT_NE(Application, nullptr);
  EXPECT_EQ(DirPrograma, OwnFolder());
  EXPECT_FALSE(DirSys.empty());

  DefineEdicao(80);
  DoneModulos();
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(DirPrograma, "");
  EXPECT_EQ(DirSys, "");
  EXPECT_EQ(NomeEdicao, "");
  EXPECT_EQ(PrefixoCfg, "");
}

}  // namespace
