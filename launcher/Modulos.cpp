#include "launcher/Modulos.h"

#include "language/Lng.h"
#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "platform/sys/StartupTimeline.h"
#include "platform/ui/Forms.h"

namespace {
struct Modulo {
  const char* nome;
  void (*ini)();   // nullptr: nothing to do at start-up
  void (*done)();  // nullptr: nothing to do at exit
};

// The language module's start-up step, handed the two folders of the set that it reads.
void IniModuloLng() { InicializaModuloLng(DirLng, DirArq); }

// Dependency order. The folder set needs the application object for the executable's path.
// The language module needs the folder set; it has nothing to do at exit (its form, which
// has no owner, stays until the platform ends). The edition identity has no start-up work; its
// finalisation releases its texts.
constexpr Modulo kModulos[] = {
    {"Forms", IniPlataforma, DonePlataforma},
    {"Diretorios", IniDiretorios, DoneDiretorios},
    {"Lng", IniModuloLng, nullptr},
    {"Edicao", nullptr, DoneEdicao},
};
}  // namespace

void IniModulos() {
  for (const Modulo& m : kModulos) {
    if (!m.ini) continue;
    m.ini();
    NoteStartupStep("module initialised", m.nome);
  }
}

void DoneModulos() {
  for (auto m = std::rbegin(kModulos); m != std::rend(kModulos); ++m) {
    if (m->done) m->done();
  }
}
