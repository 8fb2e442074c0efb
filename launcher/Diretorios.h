#pragma once
// The installation-folder set: where the application's files lie. Fourteen texts built once
// at start-up from the launcher's own path and the two Windows folders; every other module
// only reads them.
#include <functional>
#include <string>
#include <string_view>

extern std::string DirPrograma;  // the installation folder, ending in a backslash
extern std::string DirCfg;       // DirPrograma + "0_CFG\"
extern std::string DirLng;       // DirPrograma + "0_LNG\"
extern std::string DirImg;       // DirPrograma + "0_IMG\"
extern std::string DirArq;       // DirPrograma + "0_ARQ\"
extern std::string DirMpq;       // DirPrograma + "0_MPQ\"
extern std::string DirAtq;       // DirPrograma + "0_ATQ\"
extern std::string DirHlp;       // DirPrograma + "0_HLP\"
extern std::string DirSeq;       // DirPrograma + "0_SEQ\"
extern std::string DirInt;       // DirPrograma + "0_INT\"
extern std::string DirZod;       // DirPrograma + "0_ZOD\"
extern std::string DirPsq;       // DirPrograma + "0_PSQ\"
extern std::string DirWin;       // the Windows folder + "\"
extern std::string DirSys;       // the system folder + "\"

// Portable part: the composition of the set, and the reading of a folder query's answer.

// Builds the fourteen values from the executable's full path and the Windows and system
// folders as their queries answered them. The backslash after the two folders is appended
// whatever they end with; nothing is tested for existence.
void MontaDiretorios(std::string_view caminhoExe, std::string_view dirWindows,
                     std::string_view dirSistema);

// Everything up to and including the last backslash or colon of a path.
std::string PastaDoCaminho(std::string_view caminho);

// A Windows folder query of the GetWindowsDirectoryA kind: fills the buffer, answers the
// length written, the room needed (terminating zero included) when it does not fit, or 0.
using ConsultaPasta = std::function<unsigned(char* buffer, unsigned room)>;

// Asks with room for 253 characters and the zero and takes the characters before the first
// zero. A folder that does not fit is asked for again with the room it needs, so it is taken
// whole; a failed query answers an empty text.
std::string LePasta(const ConsultaPasta& consulta);

// Releases the fourteen texts (the module's finalisation).
void DoneDiretorios();

// Windows part.
std::string LeDirWindows();  // GetWindowsDirectoryA, no backslash added
std::string LeDirSistema();  // GetSystemDirectoryA, no backslash added

// The module's initialisation: needs the platform's application object for the
// executable's path.
void IniDiretorios();
