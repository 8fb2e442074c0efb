#!/usr/bin/env bash
# Runs one Windows program under Wine in the session of a build folder (see wine-session.sh),
# starting that session first when it is not running. CMake uses it as the emulator of the
# Windows builds:   wine-run.sh DIR program.exe [arguments...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 DIR program.exe [arguments...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
dir=$1; shift
"$here/wine-session.sh" start "$dir"
eval "$("$here/wine-session.sh" env "$dir")"
exec "$here/wine64.sh" "$@"
