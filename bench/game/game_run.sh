#!/usr/bin/env bash
# Figures of the real program on the sdl backend under Xvfb, timed by the X
# server's MapNotify (start_watch): time from exec to the splash mapped,
# peak resident memory once the board is shown, and CPU used while idle on
# the board for 10 s (the first run only). Each run starts with no
# preferences, as a new player's first start. Other programs given as
# further arguments (quoted commands) run the same way in the same display;
# their first window counts as both their splash and their board.
#
#   bench/game/game_run.sh [build-dir] [runs] ['peer command'...]
set -uo pipefail
build=${1:-build} runs=${2:-5}
shift $(($# < 2 ? $# : 2))
if [ "${GAME_RUN_INNER:-}" != 1 ]; then
  GAME_RUN_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$build" "$runs" "$@"
fi
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
game=$(realpath "$build/bin/quillmoor")
watch=$(realpath "$build/bin/start_watch")
home=$(mktemp -d)

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

measure() { # name, then the command
  local name=$1 board=() results=""
  shift
  [ "$name" = Quillmoor ] && board=(--board-width 721)
  for run in $(seq 1 "$runs"); do
    rm -rf "$home" && mkdir -p "$home"
    local idle=()
    [ "$run" -eq 1 ] && idle=(--idle-seconds 10)
    line=$(HOME=$home XDG_CONFIG_HOME=$home/config QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 \
      "$watch" "${board[@]}" "${idle[@]}" "$@") || { echo "$name: run $run failed"; continue; }
    echo "$name run $run: $line"
    results+="$line"$'\n'
  done
  printf '%s: splash mapped median %s ms; peak RSS median %s KiB; idle CPU over 10 s %s ms\n' \
    "$name" "$(field first_map_ms <<<"$results" | median)" \
    "$(field peak_rss_kib <<<"$results" | median)" "$(field idle_cpu_ms <<<"$results" | head -1)"
}

measure Quillmoor "$game"
for peer in "$@"; do
  # shellcheck disable=SC2086 # a peer is a command with its arguments
  measure "$peer" $peer
done
rm -rf "$home"
