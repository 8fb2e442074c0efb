// Any bytes as the launcher's start-up answers: three lines, the executable's path and the
// Windows and system folders (the two folders answered by queries that behave as
// GetWindowsDirectoryA does, so a folder of any length goes through both of their rounds).
// The fourteen values must be what the folder set's rules make of them, worked out here on
// their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/Diretorios.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return line;
}

// Writes the folder with its zero when it fits and answers its length, otherwise answers
// the room it needs.
ConsultaPasta QueryAnswering(std::string_view folder) {
  return [folder](char* buffer, unsigned room) -> unsigned {
    if (folder.size() + 1 > room) return static_cast<unsigned>(folder.size() + 1);
    folder.copy(buffer, folder.size());
    buffer[folder.size()] = '\0';
    return static_cast<unsigned>(folder.size());
  };
}

std::string UpToFirstZero(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string FolderOf(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] != '\\' && path[end - 1] != ':') --end;
  return std::string(path.substr(0, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view exe = TakeLine(input);
  const std::string_view windows = TakeLine(input);
  const std::string_view system = TakeLine(input);
  // The queries answer lengths as 32-bit numbers.
  if (windows.size() >= 0xFFFFFFFF || system.size() >= 0xFFFFFFFF) return 0;

  MontaDiretorios(exe, LePasta(QueryAnswering(windows)), LePasta(QueryAnswering(system)));

  const std::string program = FolderOf(exe);
  Demand(DirPrograma == program, "the executable's folder");
  const std::pair<const std::string*, const char*> dataFolders[] = {
      {&DirCfg, "0_CFG\\"}, {&DirLng, "0_LNG\\"}, {&DirImg, "0_IMG\\"}, {&DirArq, "0_ARQ\\"},
      {&DirMpq, "0_MPQ\\"}, {&DirAtq, "0_ATQ\\"}, {&DirHlp, "0_HLP\\"}, {&DirSeq, "0_SEQ\\"},
      {&DirInt, "0_INT\\"}, {&DirZod, "0_ZOD\\"}, {&DirPsq, "0_PSQ\\"}};
  for (const auto& [value, code] : dataFolders) {
    Demand(*value == program + code, "a data folder below the installation folder");
  }
  Demand(DirWin == UpToFirstZero(windows) + "\\", "the Windows folder and a backslash");
  Demand(DirSys == UpToFirstZero(system) + "\\", "the system folder and a backslash");

  DoneDiretorios();
  for (const auto& [value, code] : dataFolders) Demand(value->empty(), "a data folder released");
  Demand(DirPrograma.empty() && DirWin.empty() && DirSys.empty(), "the folders released");
  return 0;
}
