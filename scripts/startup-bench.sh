#!/usr/bin/env bash
# The start-up benchmark: how long the launcher takes from its start to its splash being on the
# screen, against the least program that shows such a window (tests/bench/LeastWindow.cpp,
# built with the same compiler and options and stripped alike), both under Wine on the virtual
# display of the win64 build's session.
#
#   scripts/startup-bench.sh [--pairs N] [--timeline] [--build-dir DIR] [--no-build]
#
# It lays out an installation in DIR/startup-bench (the stripped launcher, the stand-in
# Sw32.dll stripped too, and the stand-in Q8.EXE told to report itself ready at once, so that
# the splash closes on its first poll), then starts the launcher and the least program in turn, N pairs
# after one pair for warming up that is not counted (by default 11; at least 9 for figures
# worth quoting). Each run is timed from outside by a native X client
# (tests/bench/host/StartupWatch.cpp): from the moment it starts the program to the X server's
# MapNotify of the program's 422 x 246 window. It prints each pair, both medians, their ratio
# and the machine's load before and after.
#
# --timeline   then runs the launcher once more with QUASAL_STARTUP_TIMELINE set and prints its
#              start-up steps (module initialisations, each form description read, the forms
#              created, the splash shown and activated, each paint, the icon given) in ms from
#              its start, with the window's mapping among them, and checks that without the
#              variable the launcher writes nothing.
# --build-dir  the win64 build folder (by default build/win64), with --no-build
# --no-build   uses what the build folder holds (CTest runs it so); otherwise it builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

pairs=11
timeline=0
build_first=1
build=$root/build/win64
usage() { echo "usage: $0 [--pairs N] [--timeline] [--build-dir DIR] [--no-build]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --pairs) [ $# -ge 2 ] || usage; pairs=$2; shift 2 ;;
    --timeline) timeline=1; shift ;;
    --build-dir) [ $# -ge 2 ] || usage; build=$(cd "$2" && pwd); shift 2 ;;
    --no-build) build_first=0; shift ;;
    *) usage ;;
  esac
done
[[ $pairs =~ ^[1-9][0-9]*$ ]] || usage

if [ $build_first -eq 1 ]; then
  scripts/deps.sh
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target Quasal fake_q8 sw32_standin least_window startup_watch
fi

watch=$build/tests/bench/host/startup_watch
install=$build/startup-bench
rm -rf "$install"
mkdir -p "$install"
cp "$build/launcher/Quasal.exe" "$build/tests/e2e/Q8.EXE" "$build/tests/e2e/Sw32.dll" \
   "$build/tests/LeastWindow.exe" "$install/"
# A library is installed without debug information; the stand-in's would only make Wine map a
# file four times the size.
x86_64-w64-mingw32-objcopy --strip-all "$install/Sw32.dll"
printf 'marker_after_ms=0\n' >"$install/Q8.FIXTURE"

# A session the benchmark starts, it ends; one that was running (a test run's) it leaves.
if ! scripts/wine-session.sh env "$build/wine" >/dev/null 2>&1; then
  trap 'scripts/wine-session.sh stop "$build/wine"' EXIT
fi
scripts/wine-session.sh start "$build/wine"
eval "$(scripts/wine-session.sh env "$build/wine")"

# Milliseconds from the start of one program (in the installation, as a shortcut starts the
# launcher) to the mapping of its window.
time_to_window() {
  local out
  out=$(cd "$install" && "$watch" -- "$root/scripts/wine64.sh" "$1") || {
    echo "$1 did not show its window" >&2
    exit 1
  }
  awk '$1 == "mapped_ms" { print $2 }' <<<"$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "load before: $(uptime)"
time_to_window Quasal.exe >/dev/null
time_to_window LeastWindow.exe >/dev/null
launcher_ms=()
least_ms=()
printf '%4s %12s %12s\n' pair "launcher ms" "least ms"
for ((i = 1; i <= pairs; i++)); do
  launcher=$(time_to_window Quasal.exe)
  least=$(time_to_window LeastWindow.exe)
  launcher_ms+=("$launcher")
  least_ms+=("$least")
  printf '%4d %12s %12s\n' "$i" "${launcher_ms[-1]}" "${least_ms[-1]}"
done
launcher_median=$(printf '%s\n' "${launcher_ms[@]}" | median)
least_median=$(printf '%s\n' "${least_ms[@]}" | median)
echo "median of $pairs: launcher $launcher_median ms, least window program $least_median ms," \
     "ratio $(awk -v a="$launcher_median" -v b="$least_median" 'BEGIN { printf "%.3f", a / b }')"
echo "load after: $(uptime)"

if [ $timeline -eq 1 ]; then
  # The launcher run once with the timeline variable set to $1, or without it; Wine shows the
  # debug channel as warn+debugstr.
  timeline_run() {
    (cd "$install" && env -u QUASAL_STARTUP_TIMELINE ${1:+QUASAL_STARTUP_TIMELINE=$1} \
      QUASAL_WINEDEBUG=-all,warn+debugstr \
      "$watch" --timeline -- "$root/scripts/wine64.sh" Quasal.exe)
  }
  echo "the launcher's start-up timeline (ms from its start; + the step's own share):"
  out=$(timeline_run 1)
  echo "$out" | tail -n +2
  grep -q 'painted TForm1' <<<"$out" || { echo "the launcher wrote no timeline" >&2; exit 1; }
  # Unasked, it writes nothing: the watcher's own two lines only.
  out=$(timeline_run)
  if [ "$(tail -n +2 <<<"$out" | wc -l)" -ne 2 ]; then
    echo "the launcher wrote a timeline without being asked:" >&2
    echo "$out" >&2
    exit 1
  fi
fi
