#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "language/Lng.h"
#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "launcher/Modulos.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"
#include "platform/ui/Forms.h"

namespace {

// The running program's folder, with the backslash, as the system gives it.
std::string OwnFolder() {
  char path[MAX_PATH * 2] = {};
  const std::string own(path, GetModuleFileNameA(nullptr, path, sizeof path));
  return own.substr(0, own.find_last_of('\\') + 1);
}

TEST(Modulos, StartUpBuildsTheApplicationObjectThenTheFolderSetThenTheLanguageForm) {
  ASSERT_EQ(Application, nullptr);
  ASSERT_EQ(fLng, nullptr);
  IniModulos();
  ASSERT_NE(Application, nullptr);
  EXPECT_EQ(DirPrograma, OwnFolder());
  EXPECT_FALSE(DirSys.empty());

  // Hidden, with no owner and no window, both tables closed; not the main form.
  ASSERT_NE(fLng, nullptr);
  EXPECT_EQ(fLng->Owner(), nullptr);
  EXPECT_FALSE(fLng->Visible());
  EXPECT_FALSE(fLng->HandleAllocated());
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(fLng->TableLng->Active());
  EXPECT_FALSE(fLng->TableFusos->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), "QuaLng");
  // It reads the language folder of the set that was built before it (which holds no table).
  EXPECT_THROW(fLng->AbreArquivoLng(), EDatabaseError);
  EXPECT_EQ(fLng->TableLng->DatabaseName(), DirPrograma + "0_LNG\\");

  DefineEdicao(80);
  DoneModulos();
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(fLng, nullptr);  // the platform's end takes the forms it still holds
  EXPECT_EQ(DirPrograma, "");
  EXPECT_EQ(DirSys, "");
  EXPECT_EQ(NomeEdicao, "");
  EXPECT_EQ(PrefixoCfg, "");
}

}  // namespace
