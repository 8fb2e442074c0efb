#include "tests/e2e/harness/BuiltPrograms.h"

#include "tests/e2e/harness/Paths.h"

namespace e2e {

// The build hands the programs' host paths in as E2E_* definitions.
std::string QuasalExe() { return WindowsPathOf(E2E_QUASAL); }
std::string FakeQ8Exe() { return WindowsPathOf(E2E_FAKE_Q8); }
std::string Sw32StandInDll() { return WindowsPathOf(E2E_SW32_STANDIN); }
std::string EphePathProbeExe() { return WindowsPathOf(E2E_EPHE_PATH_PROBE); }

}  // namespace e2e
