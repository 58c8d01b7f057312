# shellcheck shell=bash
# Sourced by the build, test and fuzz scripts: the number of jobs they may run at once,
# TILLORA_JOBS when set (a whole number from 1), else the number of cores.
tillora_jobs=${TILLORA_JOBS:-$(nproc)}
case "$tillora_jobs" in
  '' | *[!0-9]* | 0*) echo "TILLORA_JOBS must be a whole number from 1, not '$tillora_jobs'" >&2; exit 2 ;;
esac
