#!/usr/bin/env bash
# A private CUPS server for the print tests: its own configuration, spool, logs and socket
# in DIR, one PDF queue (cups-pdf) set as its default, and cupsd started in the foreground
# in the background and stopped by its pid. Nothing of the machine's own CUPS is used.
#
#   cups-server.sh start DIR   prints CUPS_SERVER=DIR/run/cups.sock once the queue is ready
#   cups-server.sh stop DIR
#
# The queue's PDFs land in DIR/pdf. cups-pdf reads its settings only from /etc/cups: the
# queue's device URI cups-pdf:/NAME makes it read /etc/cups/cups-pdf-NAME.conf instead of
# the machine's cups-pdf.conf, so the script writes that one file for an instance name of
# its own (tillora- and a checksum of DIR) while the server runs and removes it at stop.
# Only a queue with that URI reads the file; the machine's configuration is left alone.
set -euo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: cups-server.sh start|stop DIR" >&2
  exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

instance="tillora-$(printf '%s' "$dir" | cksum | cut -d' ' -f1)"
instance_conf="/etc/cups/cups-pdf-$instance.conf"
socket="$dir/run/cups.sock"
pid_file="$dir/cupsd.pid"
queue=tillora-pdf

stop_server() {
  if [ -f "$pid_file" ]; then
    pid=$(cat "$pid_file")
    if kill -0 "$pid" 2>/dev/null; then
      $sudo kill "$pid"
      for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "$pid" 2>/dev/null && $sudo kill -9 "$pid"
    fi
    rm -f "$pid_file"
  fi
  $sudo rm -f "$instance_conf"
}

start_server() {
  stop_server
  # Every start is a fresh server: no queues, jobs or PDFs of an earlier run.
  $sudo rm -rf "$dir/run" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/pdf" "$dir/cups-pdf-spool"
  mkdir -p "$dir/run" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/pdf" "$dir/cups-pdf-spool"
  $sudo chown -R lp:lp "$dir/run" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log"
  chmod 755 "$dir"

  cat >"$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
CONF
  $sudo tee "$instance_conf" >/dev/null <<CONF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
Log $dir/log
Grp lp
CONF

  $sudo cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/check.log" 2>&1 || {
    cat "$dir/log/check.log" >&2
    stop_server
    return 1
  }
  $sudo cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$pid_file"
  for _ in $(seq 1 100); do
    [ -S "$socket" ] && break
    sleep 0.1
  done
  if [ ! -S "$socket" ]; then
    echo "cups-server: cupsd did not start (see $dir/log)" >&2
    stop_server
    return 1
  fi
  export CUPS_SERVER=$socket
  lpadmin -p "$queue" -v "cups-pdf:/$instance" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
  lpadmin -d "$queue"
  echo "CUPS_SERVER=$socket"
}

case "$action" in
  start) start_server ;;
  stop) stop_server ;;
  *) echo "usage: cups-server.sh start|stop DIR" >&2; exit 2 ;;
esac
