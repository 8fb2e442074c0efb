#include "launcher/Modulos.h"

#include <gtest/gtest.h>

#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "platform/ui/Forms.h"

namespace {

TEST(Modulos, StartUpBuildsTheApplicationObjectThenTheFolderSet) {
  ASSERT_EQ(Application, nullptr);
  IniModulos();
  ASSERT_NE(Application, nullptr);
  EXPECT_EQ(DirPrograma, Application->ExeName().substr(0, DirPrograma.size()));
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
