#pragma once
// The one operation of the ephemeris library Sw32.dll that the launcher calls. The library
// is linked when the program is loaded, so the program does not start without it. On 32-bit
// Windows the library uses the stdcall convention and exports the undecorated name.

#if defined(_WIN32) && !defined(_WIN64)
#define SW32_CALL __stdcall
#else
#define SW32_CALL
#endif

extern "C" {
// Tells the library the folder of its data files: a zero-terminated 8-bit text.
void SW32_CALL swe_set_ephe_path(const char* path);
}
