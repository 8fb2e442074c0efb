#pragma once
// The ephemeris path: where the ephemeris data files lie, handed to the ephemeris library in
// this process and, through the environment, to the main program started later.
#include <string>

// Sets "SE_EPHE_PATH" of this process to the folder text, then hands the same text to the
// ephemeris library. Nothing is checked or reported.
void DefineDirEfe(const std::string& pasta);

// Hands on DirSeq; always answers true.
bool IniEfe();
