#!/usr/bin/env bash
# End to end: the menu program on the sdl backend under Xvfb. xdotool
# presses Ctrl+N (New Game by its shortcut), clicks the File title and then
# Statistics in the pull-down (by the mouse), presses Ctrl+Z (Undo is
# disabled: nothing happens); the handlers write the choices into the window
# title, which must read "menu new statistics". Ctrl+Q then chooses Quit:
# the application's FileQuit shows a message box, Return answers it and
# the program ends with status 0.
#
#   menu_e2e.sh MENU_APP OUT_DIR
set -uo pipefail
app=$1 out=$2
mkdir -p "$out"

if [ "${MENU_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "menu_e2e: $tool is not installed"; exit 1; }
  done
  MENU_E2E_INNER=1 exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 "$app" >"$out/app.out" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name "^menu$" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || { echo "menu_e2e: no window"; cat "$out/app.out"; kill $pid; exit 1; }
sleep 0.3
xdotool windowfocus --sync "$wid" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$wid")"
wait_title() { # wait until the title is $1
  for _ in $(seq 1 60); do
    title=$(xdotool getwindowname "$wid")
    [ "$title" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
xdotool key --window "$wid" ctrl+n
wait_title "menu new" || { echo "menu_e2e: Ctrl+N gave \"$title\""; kill $pid; exit 1; }
# The File title lies in the bar above the client area; Statistics is the
# pull-down's first row, just below it.
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 0.3
xdotool mousemove $((X + 40)) $((Y + 32)) click 1
wait_title "menu new statistics" ||
  { echo "menu_e2e: the mouse gave \"$title\""; kill $pid; exit 1; }
xdotool key --window "$wid" ctrl+z
sleep 0.3
wait_title "menu new statistics" ||
  { echo "menu_e2e: Ctrl+Z gave \"$title\""; kill $pid; exit 1; }
xdotool key --window "$wid" ctrl+q
sleep 0.5
xdotool key Return
for _ in $(seq 1 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
if kill -0 $pid 2>/dev/null; then
  echo "menu_e2e: Quit did not end the program"
  kill $pid
  exit 1
fi
wait $pid
rc=$?
[ $rc -eq 0 ] || { echo "menu_e2e: exit status $rc"; cat "$out/app.out"; exit 1; }
echo "menu_e2e: ok"
