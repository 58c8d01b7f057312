#!/usr/bin/env bash
# Runs one Windows program under Wine: in a Wine prefix inside the build tree (never the
# user's own), on a private Xvfb display that lives only as long as this run, inside a
# Wine virtual desktop so that windows hide and show at once and captions are drawn.
# Runs sharing a prefix are serialised with a lock.
set -u

exe=$1
shift
# shellcheck source=tests/wine/prefix.sh
. "$(dirname "$0")/prefix.sh"

root=${TILLORA_WINE_ROOT:-$(cd "$(dirname "$exe")" && pwd)/wine}
mkdir -p "$root/home"
export WINEPREFIX="$root/prefix"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/home/.config"
export XDG_DATA_HOME="$root/home/.local/share"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY

exec 9>"$root/.lock"
flock 9

stop_all() {
  wineserver -k >/dev/null 2>&1
  tillora_stop_xvfb
}
trap stop_all EXIT

tillora_start_xvfb "$root/xvfb.log" || exit 1
export DISPLAY=$tillora_display

# Bump the stamp when the set-up below changes, so existing prefixes are set up again.
stamp="$WINEPREFIX/.tillora-ready-3"
if [ ! -f "$stamp" ]; then
  wineboot -i >"$root/wineboot.log" 2>&1
  # A crashing program must end (with a backtrace on stderr), never wait in a crash dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1920x1080 /f >/dev/null 2>&1
  wineserver -w
  # Wine links the profile's shell folders to the Unix home; make them plain folders.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm -f "$link" && mkdir -p "$link"; fi
  done
  tillora_add_marlett || exit 1
  touch "$stamp"
fi

wine "$exe" "$@"
rc=$?
exit $rc
