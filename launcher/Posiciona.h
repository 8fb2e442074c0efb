#pragma once
// The splash's layout setters: each places one control, assigning Left, Top, Width and
// Height in that order, each through the control's own property, then the font's height.
#include <cstdint>

class TLabel;
class TWYXGradient;
class TImage;

void PosLabel(TLabel* rotulo, std::int32_t esquerda, std::int32_t topo, std::int32_t largura,
              std::int32_t altura, std::int32_t alturaFonte);
void PosGrad(TWYXGradient* painel, std::int32_t esquerda, std::int32_t topo, std::int32_t largura,
             std::int32_t altura, std::int32_t alturaFonte);
void PosImage(TImage* imagem, std::int32_t esquerda, std::int32_t topo, std::int32_t largura,
              std::int32_t altura);
