#pragma once
// The application object: the one instance that stands for the running program.
#include <string>

class TApplication {
 public:
  // Full path of the program's own executable file.
  std::string ExeName() const;
};

// Exists between the platform's initialisation and its finalisation.
extern TApplication* Application;

void IniPlataforma();
void DonePlataforma();
