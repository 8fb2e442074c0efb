#include "language/NomesFixos.h"

#include <string_view>

#include "language/StrNum.h"

TabelaNomes<12, 2> TabSig;
TabelaNomes<12, 12> TabSigE;
TabelaNomes<32, 3> TabPL;
TabelaNomes<32, 15> TabPLE;
TabelaNomes<12, 3> TabMesA;
TabelaNomes<12, 11> TabMesE;
TabelaNomes<7, 3> TabDSemA;
TabelaNomes<7, 11> TabDSemE;

namespace {

enum class Numero { DoisDigitos, Simples };

template <int Entradas, std::size_t Capacidade>
void Preenche(TabelaNomes<Entradas, Capacidade>& tabela, std::string_view prefixo, Numero numero,
              const BuscaTexto& busca) {
  for (int n = 1; n <= Entradas; ++n) {
    const std::string chave =
        std::string(prefixo) +
        (numero == Numero::DoisDigitos ? StrInt(2, '0', n) : std::to_string(n));
    tabela[n] = busca(chave);
  }
}

}  // namespace

void PreencheNomes(const BuscaTexto& busca) {
  Preenche(TabSig, "Sig", Numero::DoisDigitos, busca);
  Preenche(TabSigE, "SigE", Numero::DoisDigitos, busca);
  Preenche(TabPL, "PL", Numero::DoisDigitos, busca);
  Preenche(TabPLE, "PLE", Numero::DoisDigitos, busca);
  Preenche(TabDSemA, "DSemA", Numero::Simples, busca);
  Preenche(TabDSemE, "DSemE", Numero::Simples, busca);
  Preenche(TabMesA, "MesA", Numero::DoisDigitos, busca);
  Preenche(TabMesE, "MesE", Numero::DoisDigitos, busca);
}

std::string ChaveDoCodigo(std::string codigo) {
  for (char& c : codigo) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return codigo;
}
