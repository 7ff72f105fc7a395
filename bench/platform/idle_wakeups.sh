#!/usr/bin/env bash
# Whole-process figures of a program idle on the sdl backend, run by hand
# under an X display (for example `xvfb-run -a bench/platform/idle_wakeups.sh
# build/bin/ending-idle`):
#   * its wake-ups (voluntary and involuntary context switches) over SECONDS
#     of idling (an idle program should have none),
#   * the milliseconds from SIGTERM to its end, and its exit status.
#
#   idle_wakeups.sh PROGRAM [SECONDS]   (default 10)
set -uo pipefail
program=$1 seconds=${2:-10}
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
QUILLMOOR_PLATFORM=sdl XDG_CONFIG_HOME="$config" HOME="$config" "$program" >/dev/null 2>&1 &
pid=$!
sleep 2 # start-up is not idling

switches() {
  awk '/^voluntary_ctxt_switches/ { v = $2 } /^nonvoluntary_ctxt_switches/ { n = $2 }
       END { print v + n }' "/proc/$pid/status"
}
before=$(switches)
sleep "$seconds"
after=$(switches)
echo "wake-ups over ${seconds} s: $((after - before)) ($(((after - before) / seconds)) a second)"

start=$(date +%s%N)
kill -TERM "$pid"
for _ in $(seq 1 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
if kill -0 "$pid" 2>/dev/null; then
  echo "still running 5 s after SIGTERM"
  kill -KILL "$pid"
  exit 1
fi
wait "$pid"
status=$?
echo "ended $((($(date +%s%N) - start) / 1000000)) ms after SIGTERM with status $status"
