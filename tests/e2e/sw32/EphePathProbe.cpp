// Calls the ephemeris library's one operation through the import library, as the launcher
// does, with the text given as its first argument (or an empty text), then exits with 0.
// Without Sw32.dll beside it the process never reaches main.
#include "ephemeris/Sw32.h"

int main(int argc, char** argv) {
  swe_set_ephe_path(argc > 1 ? argv[1] : "");
  return 0;
}
