#!/usr/bin/env bash
# Installs what is missing, builds Tillora.exe and starts it under Wine, in the user's
# Wine prefix (WINEPREFIX, else ~/.wine), where the accounts are kept between runs.
# Without a DISPLAY it runs on a private Xvfb display inside a Wine virtual desktop and
# stops that Xvfb when the program ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup-deps.sh"
bash "$top/scripts/build.sh" win --target Tillora
# shellcheck source=tests/wine/prefix.sh
. "$top/tests/wine/prefix.sh"

export WINEPREFIX=${WINEPREFIX:-$HOME/.wine}
exe="$top/build/win/app/Tillora.exe"
desktop=()
if [ -z "${DISPLAY:-}" ]; then
  trap tillora_stop_xvfb EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  mkdir -p "$top/build/win/run"
  tillora_start_xvfb "$top/build/win/run/xvfb.log"
  export DISPLAY=$tillora_display
  echo "No DISPLAY: Tillora runs on the private X display $DISPLAY (Xvfb, pid $tillora_xvfb_pid)."
  # shellcheck disable=SC2054  # the comma belongs to the desktop option
  desktop=(explorer /desktop=Tillora,1920x1080)
fi

[ -f "$WINEPREFIX/system.reg" ] || wineboot -i
tillora_add_marlett
wine "${desktop[@]}" "$(winepath -w "$exe")"
