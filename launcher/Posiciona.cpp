#include "launcher/Posiciona.h"

#include "controls/Wyxpanel.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {
void PosControle(TControl* controle, std::int32_t esquerda, std::int32_t topo,
                 std::int32_t largura, std::int32_t altura) {
  controle->SetLeft(esquerda);
  controle->SetTop(topo);
  controle->SetWidth(largura);
  controle->SetHeight(altura);
}

void PosControleComFonte(TControl* controle, std::int32_t esquerda, std::int32_t topo,
                         std::int32_t largura, std::int32_t altura, std::int32_t alturaFonte) {
  PosControle(controle, esquerda, topo, largura, altura);
  controle->Font().SetHeight(alturaFonte);
}
}  // namespace

void PosLabel(TLabel* rotulo, std::int32_t esquerda, std::int32_t topo, std::int32_t largura,
              std::int32_t altura, std::int32_t alturaFonte) {
  PosControleComFonte(rotulo, esquerda, topo, largura, altura, alturaFonte);
}

void PosGrad(TWYXGradient* painel, std::int32_t esquerda, std::int32_t topo, std::int32_t largura,
             std::int32_t altura, std::int32_t alturaFonte) {
  PosControleComFonte(painel, esquerda, topo, largura, altura, alturaFonte);
}

void PosImage(TImage* imagem, std::int32_t esquerda, std::int32_t topo, std::int32_t largura,
              std::int32_t altura) {
  PosControle(imagem, esquerda, topo, largura, altura);
}
