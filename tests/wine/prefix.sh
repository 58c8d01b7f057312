# shellcheck shell=bash disable=SC2034  # the variables set here are read by the scripts that source it
# Sourced by tests/wine/wine-run.sh and scripts/run.sh: the private X display and what a
# Wine prefix needs before Tillora runs in it, kept in one place.

# Wine draws caption buttons, scroll arrows and check marks with the Marlett font. Debian's
# Wine keeps its copy in fonts-wine and does not put it into new prefixes, so without this
# every caption button shows the letters "0 1 r".
tillora_marlett=/usr/share/wine/fonts/marlett.ttf

# Puts Marlett into the Fonts folder of $WINEPREFIX unless a copy is there already.
tillora_add_marlett() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ ! -f "$tillora_marlett" ]; then
    echo "$tillora_marlett is missing: install fonts-wine (scripts/setup-deps.sh)" >&2
    return 1
  fi
  [ -e "$fonts/marlett.ttf" ] && return 0
  mkdir -p "$fonts" && cp "$tillora_marlett" "$fonts/marlett.ttf"
}

tillora_display=""
tillora_xvfb_pid=""

# Starts Xvfb on the first free display from :91 up and waits until it takes clients; sets
# tillora_display and tillora_xvfb_pid. The display counts as ours only once its lock file
# names our server, so two runs starting at the same moment never share one.
tillora_start_xvfb() {
  local log=$1 n pid
  for n in $(seq 91 190); do
    { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      if [ -S "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ]; then
        tillora_display=":$n"
        tillora_xvfb_pid=$pid
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "no Xvfb display could be started (see $log)" >&2
  return 1
}

# Stops the Xvfb that tillora_start_xvfb started, by its pid.
tillora_stop_xvfb() {
  [ -n "$tillora_xvfb_pid" ] || return 0
  kill "$tillora_xvfb_pid" 2>/dev/null || true
  wait "$tillora_xvfb_pid" 2>/dev/null || true
  tillora_xvfb_pid=""
  tillora_display=""
}
