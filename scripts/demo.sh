#!/usr/bin/env bash
# Shows the launcher for real: installs what is missing, builds the 64-bit Windows program,
# lays out a demo installation and runs the launcher under Wine -- on your display when
# there is one, otherwise on a virtual one -- and saves a screenshot of the splash.
#
# The demo installation (build/demo/install) holds the launcher, a stand-in ephemeris
# library and a demo main program Q8.EXE that shows a window and reports itself ready (the
# marker SPLASH.FIM) after a few seconds, which closes the splash.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Quasal fake_q8 sw32_standin

build=$root/build/win64
demo=$root/build/demo
install=$demo/install
rm -rf "$install"
mkdir -p "$install"
cp "$build/launcher/Quasal.exe" "$build/tests/e2e/Q8.EXE" "$build/tests/e2e/Sw32.dll" "$install/"

WINE=$root/scripts/wine64.sh
if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "running on your display $DISPLAY"
  export WINEPREFIX=$demo/prefix
  [ -f "$WINEPREFIX/system.reg" ] || "$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
  # The demo main program stays until you close its window.
  printf 'window=1\nmarker_after_ms=5000\n' >"$install/Q8.FIXTURE"
else
  echo "no display: running on a virtual one"
  # A session the demo starts, it ends; one that was running (a test run's) it leaves.
  if ! scripts/wine-session.sh env "$build/wine" >/dev/null 2>&1; then
    trap 'sleep 4; scripts/wine-session.sh stop "$build/wine"' EXIT
  fi
  scripts/wine-session.sh start "$build/wine"
  eval "$(scripts/wine-session.sh env "$build/wine")"
  printf 'window=1\nmarker_after_ms=5000\nexit_after_ms=8000\n' >"$install/Q8.FIXTURE"
fi

# The launcher runs in its installation folder, as a shortcut to it would start it.
(cd "$install" && "$WINE" Quasal.exe) &
launcher=$!

shot=$demo/splash.png
if window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Carregando o Quasal Vetrix$' | head -n 1) &&
   [ -n "$window" ]; then
  sleep 1  # let the splash paint
  import -window "$window" "$shot"
  echo "screenshot of the splash: $shot"
else
  echo "the splash did not appear within 20 s" >&2
fi

wait "$launcher" || true
echo "the launcher has closed; the demo main program's report: $install/Q8.REPORT"
