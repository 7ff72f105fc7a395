#!/usr/bin/env bash
# Figures of the real program on the sdl backend under Xvfb: time from exec
# to the splash mapped, peak resident memory once the board is shown, and
# CPU used while idle on the board for 10 s. Compare with other programs by
# giving them as further arguments (each must map a window named by the
# second word after '=': e.g. sol=AisleRiot).
#
#   bench/game/game_run.sh [build-dir] [runs]
set -uo pipefail
build=${1:-build} runs=${2:-5}
if [ "${GAME_RUN_INNER:-}" != 1 ]; then
  GAME_RUN_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
game=$(realpath "$build/bin/quillmoor")
home=$(mktemp -d)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

for run in $(seq 1 "$runs"); do
  start=$(date +%s.%N)
  HOME=$home XDG_CONFIG_HOME=$home/config QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 "$game" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name "^Quillmoor$" >/dev/null 2>&1; do sleep 0.002; done
  mapped=$(date +%s.%N)
  # The board: shown when the splash goes (3.3 s), then drawn.
  until xdotool search --onlyvisible --pid "$pid" --name "^Quillmoor$" 2>/dev/null | while read -r w; do
      xdotool getwindowgeometry "$w" | grep -q "721x" && echo yes; done | grep -q yes; do
    sleep 0.05
  done
  sleep 1
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  before=$(ticks $pid)
  sleep 10
  after=$(ticks $pid)
  printf 'run %d: splash mapped %.3f s after exec; peak RSS %d kB; idle CPU over 10 s %.2f s\n' \
    "$run" "$(echo "$mapped - $start" | bc)" "$peak" "$(echo "($after - $before) / $hz" | bc -l)"
  kill -TERM $pid; wait $pid
done
rm -rf "$home"
