#pragma once
// The edition identity: which edition of the application the launcher serves.
#include <cstdint>
#include <string>

extern std::string NomeEdicao;  // the edition's name, shown after the please-wait text
extern std::string CodVersao;   // two digits and a capital letter, shown as "8.0B"
extern std::string PrefixoCfg;  // stem of the settings-file name: prefix + "INI"

// Sets all three from one of the selectors 70, 71, 72, 73 and 80; any other value,
// compared as a whole 32-bit number, changes nothing.
void DefineEdicao(std::int32_t edicao);

// Releases the three texts (the module's finalisation).
void DoneEdicao();
