#pragma once
// The eight fixed name tables of the language module: the abbreviations and the names of the
// signs, the planets and points, the months and the week days, in the language of the
// module's index. Texts of fixed capacity, numbered from 1, read directly by the modules that
// need them; only the language form's IniLng fills them. Also the rule by which a text code
// becomes the key it is looked up by. Portable: no Windows call.
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "language/TextoFixo.h"

template <int Entradas, std::size_t Capacidade>
class TabelaNomes {
 public:
  static constexpr int kEntradas = Entradas;
  using Texto = TextoFixo<Capacidade>;

  // Entry n, from 1 to kEntradas; std::out_of_range for any other n.
  Texto& operator[](int n) { return entradas_.at(Posicao(n)); }
  const Texto& operator[](int n) const { return entradas_.at(Posicao(n)); }

 private:
  static std::size_t Posicao(int n) {
    if (n < 1 || n > Entradas) throw std::out_of_range("no entry " + std::to_string(n));
    return static_cast<std::size_t>(n - 1);
  }
  std::array<Texto, Entradas> entradas_{};
};

extern TabelaNomes<12, 2> TabSig;    // sign abbreviations: Sig01 .. Sig12
extern TabelaNomes<12, 12> TabSigE;  // sign names: SigE01 .. SigE12
extern TabelaNomes<32, 3> TabPL;     // planet and point abbreviations: PL01 .. PL32
extern TabelaNomes<32, 15> TabPLE;   // planet and point names: PLE01 .. PLE32
extern TabelaNomes<12, 3> TabMesA;   // month abbreviations: MesA01 .. MesA12
extern TabelaNomes<12, 11> TabMesE;  // month names: MesE01 .. MesE12
extern TabelaNomes<7, 3> TabDSemA;   // week-day abbreviations: DSemA1 .. DSemA7
extern TabelaNomes<7, 11> TabDSemE;  // week-day names: DSemE1 .. DSemE7

// The text of a key in the module's language.
using BuscaTexto = std::function<std::string(const std::string& chave)>;

// Fills the eight tables one after the other -- TabSig, TabSigE, TabPL, TabPLE, TabDSemA,
// TabDSemE, TabMesA, TabMesE: the week days before the months -- each entry n with the text
// of its key, cut to the table's capacity. The key is the table's prefix and n, as two digits
// for the sign, planet and month tables (Sig01) and as the plain number for the week days
// (DSemA1). What `busca` throws ends the filling at that entry: the entries before it hold
// their new texts, the others their old ones.
void PreencheNomes(const BuscaTexto& busca);

// A text code as the language table is searched for it: each small letter a to z becomes its
// capital, every other byte (digits, blanks, the accented letters of Windows-1252) stays.
std::string ChaveDoCodigo(std::string codigo);
