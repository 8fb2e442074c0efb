#pragma once
// A text of fixed capacity, as the fixed name tables hold their texts: a longer text is stored
// as its first characters, capacity many, never refused. Portable: no Windows call.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t Capacidade>
class TextoFixo {
 public:
  static constexpr std::size_t kCapacidade = Capacidade;

  TextoFixo& operator=(std::string_view texto) {
    tamanho_ = std::min(texto.size(), Capacidade);
    std::copy_n(texto.begin(), tamanho_, letras_.begin());
    return *this;
  }
  std::string_view Texto() const { return std::string_view(letras_.data(), tamanho_); }

 private:
  std::array<char, Capacidade> letras_{};
  std::size_t tamanho_ = 0;
};
