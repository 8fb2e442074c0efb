#include "launcher/Efemerides.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "ephemeris/Sw32.h"
#include "launcher/Diretorios.h"

namespace {
// The ephemeris library takes a folder of up to 100 characters.
constexpr size_t kCapacidade = 100;
}  // namespace

void DefineDirEfe(const std::string& pasta) {
  // Room for the library's 100 characters and the zero, or for the whole text when the
  // installation folder is longer: a cut text would name another folder.
  std::vector<char> caminho(std::max(kCapacidade, pasta.size()) + 1, '\0');
  std::copy(pasta.begin(), pasta.end(), caminho.begin());
  SetEnvironmentVariableA("SE_EPHE_PATH", caminho.data());
  swe_set_ephe_path(caminho.data());
}

bool IniEfe() {
  DefineDirEfe(DirSeq);
  return true;
}
