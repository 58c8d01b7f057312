#!/usr/bin/env bash
# Runs one Windows program under Wine: in a Wine prefix inside the build tree (never the
# user's own), on a private Xvfb display that lives only as long as this run, inside a
# Wine virtual desktop so that windows hide and show at once and captions are drawn.
# Runs sharing a prefix are serialised with a lock.
set -u

exe=$1
shift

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

display=""
xvfb_pid=""
start_xvfb() {
  for n in $(seq 91 190); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$root/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { display=":$n"; return 0; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  echo "wine-run: no Xvfb display could be started" >&2
  return 1
}
stop_all() {
  wineserver -k >/dev/null 2>&1
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap stop_all EXIT

start_xvfb || exit 1
export DISPLAY=$display

# Bump the stamp when the set-up below changes, so existing prefixes are set up again.
stamp="$WINEPREFIX/.tillora-ready-2"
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
  touch "$stamp"
fi

wine "$exe" "$@"
rc=$?
exit $rc
