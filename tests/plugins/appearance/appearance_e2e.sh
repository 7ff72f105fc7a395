#!/usr/bin/env bash
# End to end: the appearance window as a program on the sdl backend under
# Xvfb. The program installs bevelkit from its image into a fresh data
# folder; the screen must show the separators' two lines at their middles,
# and a click on the toggling bevel button must leave it drawn pressed.
# Screenshots go to OUT_DIR (before.png, after.png).
#
#   appearance_e2e.sh APPEARANCE_WINDOW XSHOT OUT_DIR
set -uo pipefail
app=$1 xshot=$2 out=$3
mkdir -p "$out"

if [ "${APPEARANCE_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "appearance_e2e: $tool is not installed"; exit 1; }
  done
  APPEARANCE_E2E_INNER=1 exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

# The server may take a moment to answer; SDL started before that finds
# only its "offscreen" driver.
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 "$app" >"$out/app.out" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name "Appearance controls" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || { echo "appearance_e2e: no window"; cat "$out/app.out"; kill $pid; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"

# Client (x, y) of the window on the screen: X, Y are the client's origin.
check() { # name, then pairs of "x y rrggbb"
  local png=$1; shift
  local args=()
  while [ $# -gt 0 ]; do
    args+=(--expect $((X + $1)) $((Y + $2)) "$3" 8)
    shift 3
  done
  "$xshot" "$png" "${args[@]}"
}

fail() { echo "appearance_e2e: $1"; kill $pid 2>/dev/null; exit 1; }

# The wide separator: shadow on row 152, highlight on 153; the tall one:
# columns 342 and 343. The toggle button at (10, 10) is raised: its outer
# top-left edge is white.
# A slow build (the sanitizers) may still be painting: the look is asked for
# again for a few seconds before it counts as wrong.
drawn=""
for _ in $(seq 1 20); do
  if check "$out/before.png" 200 152 808080 200 153 ffffff 10 152 808080 480 153 ffffff \
    342 60 808080 343 60 ffffff 10 10 ffffff >/dev/null 2>&1; then drawn=1; break; fi
  sleep 0.25
done
[ -n "$drawn" ] ||
  fail "separators or the bevel button are not drawn as expected (see $out/before.png)"

xdotool mousemove $((X + 40)) $((Y + 20)) click 1
sleep 0.5
# Toggled on: drawn pressed, its outer top-left edge in the shadow colour.
check "$out/after.png" 10 10 808080 200 152 808080 ||
  fail "the bevel button did not toggle (see $out/after.png)"
[ -f "$data/quillmoor/plugins/bevelkit.so" ] || fail "bevelkit was not installed"

# The button with a menu: a press opens it below the button; the keyboard
# picks the third row past the separator; Action retitles the window.
xdotool mousemove $((X + 140)) $((Y + 30)) click 1
sleep 0.5
"$xshot" "$out/menu.png" >/dev/null || fail "no screenshot of the menu"
xdotool key Down Down Down Return
title=""
for _ in $(seq 1 40); do
  title=$(xdotool getwindowname "$wid")
  [ "$title" = "menu chosen" ] && break
  sleep 0.05
done
[ "$title" = "menu chosen" ] || fail "no row was chosen from the menu (title \"$title\", see $out/menu.png)"
kill $pid 2>/dev/null; wait $pid 2>/dev/null
echo "appearance_e2e: ok"
exit 0
