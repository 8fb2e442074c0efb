// The Windows side of the installation-folder set: the two folder queries and the
// initialisation step that reads the executable's path from the application object.
#include <windows.h>

#include "launcher/Diretorios.h"
#include "platform/ui/Forms.h"

std::string LeDirWindows() {
  return LePasta([](char* buffer, unsigned room) { return GetWindowsDirectoryA(buffer, room); });
}

std::string LeDirSistema() {
  return LePasta([](char* buffer, unsigned room) { return GetSystemDirectoryA(buffer, room); });
}

void IniDiretorios() {
  MontaDiretorios(Application->ExeName(), LeDirWindows(), LeDirSistema());
}
