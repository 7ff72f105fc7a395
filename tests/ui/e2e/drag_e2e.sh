#!/usr/bin/env bash
# End to end: the drag program on the sdl backend under Xvfb. xdotool
# presses on the canvas, moves in steps (past the canvas's edge), waits and
# releases; the canvas's handlers write what they saw into the window title,
# which must show the press and release points in canvas coordinates and
# MouseDrag calls in between.
#
#   drag_e2e.sh DRAG_APP OUT_DIR
set -uo pipefail
app=$1 out=$2
mkdir -p "$out"

if [ "${DRAG_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "drag_e2e: $tool is not installed"; exit 1; }
  done
  DRAG_E2E_INNER=1 exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 "$app" >"$out/app.out" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name "drag ready" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || { echo "drag_e2e: no window"; cat "$out/app.out"; kill $pid; exit 1; }
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Canvas at (40, 40) of the client area: press at canvas (20, 30).
xdotool mousemove $((X + 60)) $((Y + 70)) mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
  xdotool mousemove $((X + 60 + step * 40)) $((Y + 70 + step * 10))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
title=""
for _ in $(seq 1 50); do
  title=$(xdotool getwindowname "$wid")
  case "$title" in *" up "*) break ;; esac
  sleep 0.05
done
echo "drag_e2e: title \"$title\""
kill $pid 2>/dev/null; wait $pid 2>/dev/null
# down 20,30 ... up 220,80: the release lies outside the canvas (200 wide).
if [[ "$title" =~ ^down\ 20,30\ drags\ ([0-9]+)\ last\ 220,80\ up\ 220,80$ ]]; then
  drags=${BASH_REMATCH[1]}
  [ "$drags" -ge 5 ] || { echo "drag_e2e: only $drags MouseDrag calls"; exit 1; }
  echo "drag_e2e: ok ($drags MouseDrag calls)"
  exit 0
fi
echo "drag_e2e: unexpected record"
exit 1
