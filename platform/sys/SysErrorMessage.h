#pragma once
// The system's text for an error code, as the platform puts it into its messages.
#include <windows.h>

#include <string>

// FormatMessageA's text for the code, without the line break, blanks and full stop that
// end it; empty when the system has no text.
std::string SysErrorMessage(DWORD code);
