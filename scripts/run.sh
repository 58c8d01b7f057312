#!/usr/bin/env bash
# Installs what is missing, builds Tillora.exe and starts it under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup-deps.sh"
bash "$top/scripts/build.sh" win --target Tillora
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting Tillora on a virtual X display (Xvfb :77)."
  Xvfb :77 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  export DISPLAY=:77
  sleep 1
fi
exec wine "$top/build/win/app/Tillora.exe"
