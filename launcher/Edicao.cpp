#include "launcher/Edicao.h"

std::string NomeEdicao, CodVersao, PrefixoCfg;

namespace {
struct Edicao {
  std::int32_t seletor;
  const char* nome;
  const char* codigo;
  const char* prefixo;
};

// 70 and 71 are one edition; 73 already uses the settings prefix of 80.
constexpr Edicao kEdicoes[] = {
    {70, "Nimbo A", "71B", "Q7."}, {71, "Nimbo A", "71B", "Q7."}, {72, "Nimbo B", "72A", "Q7."},
    {73, "Nimbo C", "73E", "Q0."}, {80, "Vetrix", "80B", "Q0."},
};
}  // namespace

void DefineEdicao(std::int32_t edicao) {
  for (const Edicao& e : kEdicoes) {
    if (e.seletor != edicao) continue;
    NomeEdicao = e.nome;
    CodVersao = e.codigo;
    PrefixoCfg = e.prefixo;
    return;
  }
}

void DoneEdicao() {
  std::string().swap(NomeEdicao);
  std::string().swap(CodVersao);
  std::string().swap(PrefixoCfg);
}
