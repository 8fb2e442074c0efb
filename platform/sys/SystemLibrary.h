#pragma once
// Functions of the system libraries that only a later step needs (the shell to start a
// program, the common controls for a hint's tooltip), looked up on their first use instead of
// being imported: the program then starts, and shows its splash, without loading those
// libraries and running their start-up code. A library comes from the system folder only,
// never from the program's own folder or the current one.
#include <windows.h>

// The address of the function `name` of the system library `library` ("shell32.dll"); the
// library is loaded on the first call and stays for the program's life. nullptr when the
// library or the function is missing.
FARPROC SystemLibraryFunction(const char* library, const char* name);

// The same, as a pointer of the function's type (Function: e.g. BOOL WINAPI(LPSHELLEXECUTEINFOA)).
template <class Function>
Function* SystemFunction(const char* library, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}
