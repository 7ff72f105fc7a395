#!/usr/bin/env bash
# CPU time a window program uses over 10 idle seconds on sdl under Xvfb:
# one window open; then one window with a 3,300 ms single-shot timer
# pending (it fires once, 3.3 s in). Prints user + system clock ticks.
#
#   idle_cpu.sh BIN_DIR
set -uo pipefail
bin=$1
if [ "${IDLE_CPU_INNER:-}" != 1 ]; then
  IDLE_CPU_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
hz=$(getconf CLK_TCK)
measure() {
  local app=$1
  QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 "$bin/$app" >/dev/null 2>&1 &
  local pid=$!
  local found=""
  for _ in $(seq 1 100); do
    found=$(xdotool search --onlyvisible --name "^idle$" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.05
  done
  [ -n "$found" ] || { echo "$app: no window"; kill $pid; return 1; }
  sleep 0.5
  local before after
  before=$(awk '{print $14 + $15}' /proc/$pid/stat)
  sleep 10
  after=$(awk '{print $14 + $15}' /proc/$pid/stat)
  kill $pid; wait $pid 2>/dev/null
  echo "$app: $((after - before)) ticks (1/$hz s) over 10 s"
}
measure ui-idle-app
measure ui-idle-timer-app
