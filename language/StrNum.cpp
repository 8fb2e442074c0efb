#include "language/StrNum.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

// Only integer arithmetic on the double's bits, from the argument on. The shipped 32-bit
// program's floating-point unit runs at whatever precision its thread was started with, and
// the digits may not depend on it; the build checks that this file's code holds no x87
// instruction at all.

namespace {

constexpr std::int32_t kLarguraMaxima = 255;
constexpr std::int32_t kDecimaisMaximos = 216;
constexpr std::int32_t kSignificativosMinimos = 2;
constexpr std::int32_t kSignificativosMaximos = 18;

// The exponent form takes over at 2^120, a biased exponent field of 1023 + 120. Below it the
// integer part has at most 37 digits (2^120 = 1.33 x 10^36, and no rounding reaches 10^37), so
// the longest fixed form, sign, 37 digits, point and 216 decimals, still fits the text.
constexpr int kCampoDaFormaExponencial = 1023 + 120;
constexpr std::int32_t kInteirosMaximos = 37;
static_assert(1 + kInteirosMaximos + 1 + kDecimaisMaximos <= kLarguraMaxima);

// A double is m x 2^e with m below 2^53 and e in -1074..971: its integer part lies below
// 2^1024 (32 limbs of 32 bits), its fraction has at most 1074 bits (34 limbs).
constexpr int kLimbos = 36;
using Limbos = std::array<std::uint32_t, kLimbos>;

constexpr std::uint32_t kBilhao = 1000000000;  // integers go to decimal nine digits at a time

// Ors valor x 2^deslocamento into limbs that hold zeros there; valor is below 2^53.
void Deposita(Limbos& limbos, std::uint64_t valor, int deslocamento) {
  const int primeiro = deslocamento / 32;
  const int bit = deslocamento % 32;
  const std::uint64_t baixo = valor << bit;
  const std::uint64_t alto = bit != 0 ? valor >> (64 - bit) : 0;
  limbos[primeiro] |= static_cast<std::uint32_t>(baixo);
  limbos[primeiro + 1] |= static_cast<std::uint32_t>(baixo >> 32);
  limbos[primeiro + 2] |= static_cast<std::uint32_t>(alto);
}

// The decimal digits of valor x 2^deslocamento, without leading zeros ("" for zero).
std::string DigitosDe(std::uint64_t valor, int deslocamento) {
  Limbos limbos{};
  Deposita(limbos, valor, deslocamento);
  int usados = kLimbos;
  while (usados > 0 && limbos[usados - 1] == 0) --usados;

  // Groups of nine digits, least significant first: 2^1024 has 309 digits, 35 groups.
  std::array<std::uint32_t, kLimbos> grupos{};
  int quantos = 0;
  while (usados > 0) {
    std::uint64_t resto = 0;
    for (int i = usados - 1; i >= 0; --i) {
      const std::uint64_t parcial = resto << 32 | limbos[i];
      limbos[i] = static_cast<std::uint32_t>(parcial / kBilhao);
      resto = parcial % kBilhao;
    }
    grupos[quantos++] = static_cast<std::uint32_t>(resto);
    while (usados > 0 && limbos[usados - 1] == 0) --usados;
  }

  std::string digitos;
  for (int g = quantos - 1; g >= 0; --g) {
    char grupo[9];
    std::uint32_t resto = grupos[g];
    for (int i = 8; i >= 0; --i) {
      grupo[i] = static_cast<char>('0' + resto % 10);
      resto /= 10;
    }
    int inicio = 0;
    if (g == quantos - 1) {
      while (grupo[inicio] == '0') ++inicio;  // the top group is never zero
    }
    digitos.append(grupo + inicio, grupo + 9);
  }
  return digitos;
}

// The exact decimal expansion of a double's magnitude m x 2^e: the digits of its integer part
// at once, those of its fraction one after another, for as long as they are asked for. The
// expansion is finite; past its end come zeros.
class Expansao {
 public:
  Expansao(std::uint64_t significando, int expoente) {
    if (expoente >= 0) {
      inteiros_ = DigitosDe(significando, expoente);
      return;
    }
    const int bits = -expoente;
    const std::uint64_t inteira = bits < 64 ? significando >> bits : 0;
    inteiros_ = DigitosDe(inteira, 0);
    // The fraction's bits, aligned so that the binary point lies above the top limb: each
    // multiplication by ten then carries the next digit out of the top.
    limbosFracao_ = (bits + 31) / 32;
    const std::uint64_t fracao =
        bits < 64 ? significando & ((std::uint64_t{1} << bits) - 1) : significando;
    Deposita(fracao_, fracao, 32 * limbosFracao_ - bits);
  }

  // The integer part's digits, without leading zeros: "" when it is zero.
  const std::string& Inteiros() const { return inteiros_; }

  char ProximoDecimal() {
    std::uint32_t transporte = 0;
    for (int i = 0; i < limbosFracao_; ++i) {
      const std::uint64_t produto = std::uint64_t{fracao_[i]} * 10 + transporte;
      fracao_[i] = static_cast<std::uint32_t>(produto);
      transporte = static_cast<std::uint32_t>(produto >> 32);
    }
    return static_cast<char>('0' + transporte);
  }

 private:
  std::string inteiros_;
  Limbos fracao_{};
  int limbosFracao_ = 0;
};

// Adds one to a run of decimal digits. True when it carries out of the first digit; the
// digits are then all zeros.
bool Incrementa(std::string& digitos) {
  for (auto digito = digitos.rbegin(); digito != digitos.rend(); ++digito) {
    if (*digito != '9') {
      ++*digito;
      return false;
    }
    *digito = '0';
  }
  return true;
}

// The exact expansion is cut after the last digit kept; the digit after it alone decides the
// rounding (5 or more: the part cut off is at least a half), ties away from zero.
std::string FormaFixa(bool negativo, std::uint64_t significando, int expoente, int decimais) {
  Expansao expansao(significando, expoente);
  std::string digitos = expansao.Inteiros();
  for (int i = 0; i < decimais; ++i) digitos += expansao.ProximoDecimal();
  if (expansao.ProximoDecimal() >= '5' && Incrementa(digitos)) digitos.insert(0, 1, '1');
  if (digitos.size() == static_cast<std::size_t>(decimais)) digitos.insert(0, 1, '0');

  std::string texto = negativo ? "-" : "";
  const std::size_t inteiros = digitos.size() - static_cast<std::size_t>(decimais);
  texto.append(digitos, 0, inteiros);
  if (decimais > 0) {
    texto += '.';
    texto.append(digitos, inteiros);
  }
  return texto;
}

std::string FormaExponencial(bool negativo, std::uint64_t significando, int expoente,
                             int significativos) {
  const auto quantos = static_cast<std::size_t>(significativos);
  std::string digitos;
  int expoente10 = 0;
  if (significando == 0) {
    digitos.assign(quantos, '0');
  } else {
    Expansao expansao(significando, expoente);
    digitos = expansao.Inteiros();
    if (!digitos.empty()) {
      expoente10 = static_cast<int>(digitos.size()) - 1;
      if (digitos.size() > quantos + 1) digitos.resize(quantos + 1);
    } else {
      expoente10 = -1;
      char digito;
      while ((digito = expansao.ProximoDecimal()) == '0') --expoente10;
      digitos = digito;
    }
    while (digitos.size() < quantos + 1) digitos += expansao.ProximoDecimal();
    const bool sobe = digitos[quantos] >= '5';
    digitos.resize(quantos);
    if (sobe && Incrementa(digitos)) {
      digitos[0] = '1';
      ++expoente10;
    }
  }

  std::string texto(1, negativo ? '-' : ' ');
  texto += digitos[0];
  texto += '.';
  texto.append(digitos, 1);
  texto += 'E';
  texto += expoente10 < 0 ? '-' : '+';
  int resto = expoente10 < 0 ? -expoente10 : expoente10;  // at most 324
  char quatro[4];
  for (int i = 3; i >= 0; --i) {
    quatro[i] = static_cast<char>('0' + resto % 10);
    resto /= 10;
  }
  texto.append(quatro, 4);
  return texto;
}

std::string Numero(std::int32_t largura, std::int32_t decimais, std::uint64_t bits) {
  const bool negativo = bits >> 63 != 0;
  const int campo = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fracao = bits & ((std::uint64_t{1} << 52) - 1);
  if (campo == 0x7FF) return fracao != 0 ? "Nan" : negativo ? "-Inf" : "+Inf";

  // Normal numbers carry a hidden leading bit; subnormal ones share the smallest exponent.
  const std::uint64_t significando = campo != 0 ? fracao | std::uint64_t{1} << 52 : fracao;
  const int expoente = (campo != 0 ? campo : 1) - 1075;
  if (decimais >= 0 && campo < kCampoDaFormaExponencial) {
    return FormaFixa(negativo, significando, expoente, std::min(decimais, kDecimaisMaximos));
  }
  return FormaExponencial(
      negativo, significando, expoente,
      std::clamp(largura - 8, kSignificativosMinimos, kSignificativosMaximos));
}

std::string Alinha(std::string texto, std::int32_t largura, char fill) {
  const auto campo = static_cast<std::size_t>(largura);
  if (texto.size() < campo) texto.insert(0, campo - texto.size(), ' ');
  if (fill == '\0') {
    const auto branco = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto fim = std::find_if_not(texto.rbegin(), texto.rend(), branco).base();
    texto.erase(fim, texto.end());
    texto.erase(texto.begin(), std::find_if_not(texto.begin(), texto.end(), branco));
  } else {
    std::replace(texto.begin(), texto.begin() + largura, ' ', fill);
  }
  return texto;
}

// The width is brought into 0..255 first: nothing is written wider than 255 characters, and
// no width asks for more memory than that.
std::string Escreve(std::int32_t width, std::int32_t decimals, char fill, std::uint64_t bits) {
  const std::int32_t largura = std::clamp(width, 0, kLarguraMaxima);
  return Alinha(Numero(largura, decimals, bits), largura, fill);
}

// The double's bits, read from its memory as two 32-bit halves: on 32-bit x86, GCC copies a
// double as a whole through the x87 unit (fldl, fstpl), even into an integer.
std::uint64_t BitsDe(const double& value) {
  static_assert(std::endian::native == std::endian::little);
  std::array<std::uint32_t, 2> metades;
  std::memcpy(metades.data(), &value, sizeof metades);
  return std::uint64_t{metades[1]} << 32 | metades[0];
}

}  // namespace

std::string StrReal(std::int32_t width, std::int32_t decimals, char fill, double value) {
  return Escreve(width, decimals, fill, BitsDe(value));
}

std::string StrInt(std::int32_t width, char fill, double value) {
  return Escreve(width, 0, fill, BitsDe(value));
}
