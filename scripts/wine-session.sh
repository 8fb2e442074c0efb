#!/usr/bin/env bash
# The Wine session of one build folder: its own prefix, a virtual X display and a
# persistent Wine server whose helper processes do not hold anybody's pipes.
#
#   wine-session.sh start DIR   start it if it is not running (safe to call in parallel)
#   wine-session.sh stop DIR    end the Wine server, then the display
#   wine-session.sh env DIR     print the session's display and prefix as shell exports, for
#                               eval before running scripts/wine64.sh
#
# DIR holds the prefix (made once, reused), the lock and the state of the running session.
set -euo pipefail

WINE=$(cd "$(dirname "$0")" && pwd)/wine64.sh
WINESERVER=/usr/lib/wine/wineserver

usage() { echo "usage: $0 start|stop|env DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
state=$dir/session        # "display xvfb-pid [keeper-pid]"

export WINEPREFIX=$dir/prefix

session_alive() {
  [ -f "$state" ] || return 1
  local display pid
  read -r display pid _ <"$state" || return 1
  kill -0 "$pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X${display#:}" ]
}

start_display() {
  # -displayfd prints the display number once the server accepts connections.
  local fifo=$dir/displayfd
  rm -f "$fifo"; mkfifo "$fifo"
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 9>&- &
  local pid=$! number
  read -r -t 20 number <"$fifo" || { kill "$pid" 2>/dev/null; echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  echo ":$number $pid" >"$state"
}

start() {
  exec 9>"$dir/lock"
  flock 9
  if session_alive; then return 0; fi
  start_display
  local display xvfb; read -r display xvfb <"$state"
  export DISPLAY=$display
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
  fi
  "$WINESERVER" -w 9>&- || true
  "$WINESERVER" -p </dev/null >/dev/null 2>&1 9>&-
  # Wine ends the desktop process (explorer.exe) a second after the last program using the
  # desktop has gone, and the next program to open a window starts a new one, which holds
  # that program's standard handles (a test runner's pipe) for a second after it ends. A
  # program that waits all session long for input that never comes keeps the desktop up.
  setsid sh -c "sleep infinity | $WINE cmd" </dev/null >/dev/null 2>&1 9>&- &
  echo "$display $xvfb $!" >"$state"
  # The first Wine process starts services.exe, explorer.exe and friends, which inherit
  # its standard handles; start them here, detached, so no test runner waits on them.
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  # The prefix's settings, put back at every start whatever changed them:
  # - without a window manager Wine waits 2 s for every activated window that is hidden or
  #   destroyed, unless its X11 driver does not try to be managed;
  # - a program that crashes ends at once, with Wine's backtrace on its standard error,
  #   instead of waiting on the virtual display for someone to close the crash dialog.
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 9>&-
  "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 9>&-
}

stop() {
  exec 9>"$dir/lock"
  flock 9
  "$WINESERVER" -k 2>/dev/null || true
  if [ -f "$state" ]; then
    local display pid keeper
    read -r display pid keeper <"$state" || true
    # The keeper's shell leads its own process group, with the sleep that feeds it.
    [ -n "${keeper:-}" ] && kill -- "-$keeper" 2>/dev/null || true
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    rm -f "$state"
  fi
}

case $action in
  start) start ;;
  stop) stop ;;
  env)
    session_alive || { echo "no session in $dir" >&2; exit 1; }
    read -r display _ <"$state"
    printf 'export DISPLAY=%q WINEPREFIX=%q\n' "$display" "$WINEPREFIX"
    ;;
  *) usage ;;
esac
