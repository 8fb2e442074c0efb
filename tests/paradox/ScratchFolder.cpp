#include "tests/paradox/ScratchFolder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

std::string GeneratedFolder() { return QUASAL_PARADOX_GENERATED; }

std::string RealFolder(const std::string& sub) { return Join(QUASAL_PARADOX_FIXTURES, sub); }

bool RealTablesRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

bool FolderExists(const std::string& path) { return fs::is_directory(fs::path(path)); }

std::string Join(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  return folder + "\\" + name;
#else
  return folder + "/" + name;
#endif
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

ScratchFolder::ScratchFolder() {
  static std::atomic<int> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = fs::temp_directory_path() /
                            ("paradox-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    if (fs::create_directory(folder)) {
      path_ = folder.string();
      return;
    }
  }
  throw std::runtime_error("cannot make a scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(fs::path(path_), ignored);
}

std::string ScratchFolder::Write(const std::string& name, const Bytes& bytes) const {
  const std::string path = Join(path_, name);
  std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}
