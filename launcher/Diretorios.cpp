#include "launcher/Diretorios.h"

#include <algorithm>
#include <vector>

std::string DirPrograma, DirCfg, DirLng, DirImg, DirArq, DirMpq, DirAtq, DirHlp, DirSeq, DirInt,
    DirZod, DirPsq, DirWin, DirSys;

namespace {
// Room for a folder path of up to 253 characters and its terminating zero.
constexpr unsigned kRoom = 254;

std::string AteOPrimeiroZero(const char* texto, size_t capacidade) {
  const char* fim = std::find(texto, texto + capacidade, '\0');
  return std::string(texto, fim);
}
}  // namespace

std::string PastaDoCaminho(std::string_view caminho) {
  const size_t corte = caminho.find_last_of("\\:");
  if (corte == std::string_view::npos) return {};
  return std::string(caminho.substr(0, corte + 1));
}

void MontaDiretorios(std::string_view caminhoExe, std::string_view dirWindows,
                     std::string_view dirSistema) {
  DirPrograma = PastaDoCaminho(caminhoExe);
  // The same order as the installation's own set-up code; each depends on DirPrograma alone.
  DirCfg = DirPrograma + "0_CFG\\";
  DirImg = DirPrograma + "0_IMG\\";
  DirArq = DirPrograma + "0_ARQ\\";
  DirAtq = DirPrograma + "0_ATQ\\";
  DirMpq = DirPrograma + "0_MPQ\\";
  DirHlp = DirPrograma + "0_HLP\\";
  DirLng = DirPrograma + "0_LNG\\";
  DirSeq = DirPrograma + "0_SEQ\\";
  DirInt = DirPrograma + "0_INT\\";
  DirPsq = DirPrograma + "0_PSQ\\";
  DirZod = DirPrograma + "0_ZOD\\";
  DirWin = std::string(dirWindows) + "\\";
  DirSys = std::string(dirSistema) + "\\";
}

std::string LePasta(const ConsultaPasta& consulta) {
  char sala[kRoom] = {};
  const unsigned resposta = consulta(sala, kRoom);
  if (resposta < kRoom) return AteOPrimeiroZero(sala, kRoom);
  // Too long for the usual room: the answer is the room it needs.
  std::vector<char> maior(resposta, '\0');
  const unsigned segunda = consulta(maior.data(), resposta);
  if (segunda == 0 || segunda >= resposta) return {};
  return AteOPrimeiroZero(maior.data(), maior.size());
}

void DoneDiretorios() {
  for (std::string* valor : {&DirPrograma, &DirCfg, &DirLng, &DirImg, &DirArq, &DirMpq, &DirAtq,
                             &DirHlp, &DirSeq, &DirInt, &DirZod, &DirPsq, &DirWin, &DirSys}) {
    std::string().swap(*valor);
  }
}
