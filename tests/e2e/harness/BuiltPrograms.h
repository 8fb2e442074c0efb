#pragma once
// The test programs the build made for the end-to-end tests, as Windows paths.
#include <string>

namespace e2e {

std::string QuasalExe();         // the launcher under test
std::string FakeQ8Exe();         // the stand-in main program (tests/e2e/q8)
std::string Sw32StandInDll();    // the stand-in ephemeris library (tests/e2e/sw32)
std::string EphePathProbeExe();  // a program linked against the import library of Sw32.dll

}  // namespace e2e
