#!/usr/bin/env bash
# Wine's 64-bit loader, with the address-space randomisation of the process turned off.
#
# Debian's wine64 is a program at a fixed address whose heap starts a random distance above
# it. Now and then that heap reaches the address where Wine maps its shared user data
# (0x7ffe0000) and the new process dies before any of its code runs ("failed to map the
# shared user data: c0000018"; a Windows parent sees ERROR_INTERNAL_ERROR). Without the
# randomisation the heap starts right after the program. Processes that Wine starts from
# this one inherit the setting.
#
# Every Wine run here also shares these settings: no debug output (unless QUASAL_WINEDEBUG
# names the channels a run wants, as the start-up benchmark does for the launcher's timeline),
# no offer to install Mono or Gecko, a 64-bit prefix. The prefix and the display are the
# caller's (for a build folder's session: eval "$(scripts/wine-session.sh env DIR)").
export WINEDEBUG=${QUASAL_WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree=;mshtml=" WINEARCH=win64
if setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R /usr/lib/wine/wine64 "$@"
fi
exec /usr/lib/wine/wine64 "$@"
