#include "platform/ui/Application.h"

#include <windows.h>

#include <memory>
#include <vector>

TApplication* Application = nullptr;

namespace {
std::unique_ptr<TApplication> g_application;
}

std::string TApplication::ExeName() const {
  // The path may be longer than MAX_PATH; grow the room until it fits.
  std::vector<char> room(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, room.data(), static_cast<DWORD>(room.size()));
    if (n == 0) return {};
    if (n < room.size()) return std::string(room.data(), n);
    room.resize(room.size() * 2);
  }
}

void IniPlataforma() {
  g_application = std::make_unique<TApplication>();
  Application = g_application.get();
}

void DonePlataforma() {
  Application = nullptr;
  g_application.reset();
}
