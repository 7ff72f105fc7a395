#!/usr/bin/env bash
# End to end: the controls program on the sdl backend under Xvfb. xdotool
# clicks the check box (checked at start), then opens the pop-up menu and
# clicks its third row; the handlers write what they saw into the window
# title, which must show one Action with the box now unchecked and one
# Change to row 2.
#
#   controls_e2e.sh CONTROLS_APP OUT_DIR
set -uo pipefail
app=$1 out=$2
mkdir -p "$out"

if [ "${CONTROLS_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "controls_e2e: $tool is not installed"; exit 1; }
  done
  CONTROLS_E2E_INNER=1 exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 "$app" >"$out/app.out" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name "controls ready" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || { echo "controls_e2e: no window"; cat "$out/app.out"; kill $pid; exit 1; }
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$wid")"

wait_title() { # PATTERN: waits until the title matches, prints it
  local title=""
  for _ in $(seq 1 50); do
    title=$(xdotool getwindowname "$wid")
    [[ "$title" =~ $1 ]] && break
    sleep 0.05
  done
  echo "$title"
}

# The check box at (20, 20), 160 x 18: click on its box.
xdotool mousemove $((X + 27)) $((Y + 29)) click 1
title=$(wait_title '^cb 1 ')
echo "controls_e2e: after the check box \"$title\""
# The pop-up menu at (20, 60), 100 x 20: open it, then click the third row
# of the list that drops below it (rows of about 15 pixels from y = 81).
xdotool mousemove $((X + 60)) $((Y + 70)) click 1
sleep 0.3
xdotool mousemove $((X + 50)) $((Y + 80 + 38)) click 1
title=$(wait_title ' pm 1 ')
echo "controls_e2e: after the pop-up menu \"$title\""
kill $pid 2>/dev/null; wait $pid 2>/dev/null
if [ "$title" = "cb 1 0 pm 1 2" ]; then
  echo "controls_e2e: ok"
  exit 0
fi
echo "controls_e2e: unexpected record"
exit 1
