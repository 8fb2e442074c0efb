#include "launcher/Edicao.h"

#include <gtest/gtest.h>

namespace {

class EdicaoTest : public ::testing::Test {
 protected:
  void SetUp() override { DoneEdicao(); }
  void TearDown() override { DoneEdicao(); }
};

struct CasoEdicao {
  std::int32_t seletor;
  const char* nome;
  const char* codigo;
  const char* prefixo;
};

class EdicaoConhecidaTest : public EdicaoTest, public ::testing::WithParamInterface<CasoEdicao> {};

TEST_P(EdicaoConhecidaTest, SetsAllThreeFromItsRow) {
  const CasoEdicao& caso = GetParam();
  DefineEdicao(caso.seletor);
  EXPECT_EQ(NomeEdicao, caso.nome);
  EXPECT_EQ(CodVersao, caso.codigo);
  EXPECT_EQ(PrefixoCfg, caso.prefixo);
}

INSTANTIATE_TEST_SUITE_P(Selectors, EdicaoConhecidaTest,
                         ::testing::Values(CasoEdicao{70, "Nimbo A", "71B", "Q7."},
                                           CasoEdicao{71, "Nimbo A", "71B", "Q7."},
                                           CasoEdicao{72, "Nimbo B", "72A", "Q7."},
                                           CasoEdicao{73, "Nimbo C", "73E", "Q0."},
                                           CasoEdicao{80, "Vetrix", "80B", "Q0."}));

class EdicaoIgnoradaTest : public EdicaoTest,
                           public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(EdicaoIgnoradaTest, AsTheFirstCallLeavesThreeEmptyTexts) {
  DefineEdicao(GetParam());
  EXPECT_EQ(NomeEdicao, "");
  EXPECT_EQ(CodVersao, "");
  EXPECT_EQ(PrefixoCfg, "");
}

TEST_P(EdicaoIgnoradaTest, AfterEdition72LeavesItsValues) {
  DefineEdicao(72);
  DefineEdicao(GetParam());
  EXPECT_EQ(NomeEdicao, "Nimbo B");
  EXPECT_EQ(CodVersao, "72A");
  EXPECT_EQ(PrefixoCfg, "Q7.");
}

// 336 shares its lowest byte with 80: the selector is compared as a whole number.
INSTANTIATE_TEST_SUITE_P(Selectors, EdicaoIgnoradaTest,
                         ::testing::Values(0, 69, 74, 79, 81, -80, 336, INT32_MIN, INT32_MAX));

TEST_F(EdicaoTest, Edition72Then80LeavesExactlyTheRowOf80) {
  DefineEdicao(72);
  DefineEdicao(80);
  EXPECT_EQ(NomeEdicao, "Vetrix");
  EXPECT_EQ(CodVersao, "80B");
  EXPECT_EQ(PrefixoCfg, "Q0.");
}

}  // namespace
