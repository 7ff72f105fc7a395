#!/usr/bin/env bash
# End to end: the game on the sdl backend under Xvfb. The splash goes by
# itself and the instructions that follow it go by their "w" key; a click on the hand starts a game (the kings appear), another
# deals; the first hand card is dragged with xdotool onto the space above
# each king in turn until the rules take it (a card always fits above the
# king of its suit): the space then shows a card and the hand slot no longer
# shows it. Ctrl+N asks "Give up on this game?" in the "Decision" window;
# its OK (Enter) starts a new game: the played card is gone, the hand
# holds four cards face down again. Ctrl+Q ends
# the program with status 0, leaving the preferences file.
#
#   game_e2e.sh QUILLMOOR XSHOT OUT_DIR
set -uo pipefail
game=$1 xshot=$2 out=$3
mkdir -p "$out"

if [ "${GAME_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "game_e2e: $tool is not installed"; exit 1; }
  done
  # A display number of its own: parallel runs of other programs under
  # xvfb-run -a may otherwise race for the same free number and share it.
  GAME_E2E_INNER=1 exec timeout 100 xvfb-run -a -n $((200 + RANDOM % 700)) \
    -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

rm -rf "$out/data" "$out/home" "$out/config"
export XDG_DATA_HOME="$out/data" HOME="$out/home" XDG_CONFIG_HOME="$out/config"
mkdir -p "$XDG_DATA_HOME" "$HOME" "$XDG_CONFIG_HOME"
QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=1 QUILLMOOR_AUDIO=none "$game" >"$out/game.out" 2>&1 &
pid=$!
fail() { echo "game_e2e: $*"; cat "$out/game.out"; kill $pid 2>/dev/null; exit 1; }

# The board is the visible "Quillmoor" window 721 pixels wide; it appears
# when the splash has gone (after 3.3 s).
wid=""
for _ in $(seq 1 150); do
  for w in $(xdotool search --onlyvisible --pid "$pid" --name "^Quillmoor$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -eq 721 ] && { wid=$w; break; }
  done
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || fail "no board window"
# At the first run the instructions come in front of the board, with the
# focus; their "w" key puts them away (the drag below fails if it did not).
iw=""
for _ in $(seq 1 60); do
  iw=$(xdotool search --onlyvisible --pid "$pid" --name "^Quillmoor -Instructions$" 2>/dev/null | head -1)
  [ -n "$iw" ] && break
  sleep 0.05
done
[ -n "$iw" ] || fail "no instructions after the splash"
sleep 0.3
xdotool key w
sleep 0.5
xdotool windowraise "$wid" 2>/dev/null
# Waits until the board shows the same picture twice 0.2 s apart (an
# animation has ended), for up to about 10 s.
still() {
  "$xshot" "$out/still-a.png" --window "$wid" >/dev/null 2>&1
  for _ in $(seq 1 50); do
    sleep 0.2
    "$xshot" "$out/still-b.png" --window "$wid" >/dev/null 2>&1
    cmp -s "$out/still-a.png" "$out/still-b.png" && return 0
    mv "$out/still-b.png" "$out/still-a.png"
  done
  return 1
}
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The board's 505 rows lie below the menu bar.
bx=$X by=$((Y + HEIGHT - 505))

# Centre of cell (x, y) on the screen.
cx() { echo $((bx + 40 * $1 - 39 + 19)); }
cy() { echo $((by + 56 * $1 - 55 + 27)); }
pixel() { # prints RRGGBB of the screen at (x, y)
  "$xshot" "$out/shot.png" --expect "$1" "$2" 000000 0 2>/dev/null | sed -nE 's/.* is ([0-9a-f]{6}),.*/\1/p'
}

# Raised, the board is painted again (the X server keeps no picture of it):
# until then it is white.
felt=""
for _ in $(seq 1 10); do
  still
  felt=$(pixel "$(cx 1)" "$(cy 1)")
  [ -n "$felt" ] && [ "$felt" != ffffff ] && break
done
[ -n "$felt" ] || fail "cannot read pixels"
[ "$felt" != ffffff ] || fail "the board is never painted"
"$xshot" "$out/board-empty.png" >/dev/null || fail "no screenshot"
# Near the left edge of a space: a card lying in it covers this point, the
# dragged card released 8 pixels right of the space's centre does not.
ex() { echo $((bx + 40 * $1 - 39 + 4)); }
edge_felt=$(pixel "$(ex 1)" "$(cy 1)")
# The pointer enters the board before the click, as a player's does.
xdotool mousemove "$(cx 14)" "$(cy 5)"
sleep 0.3
xdotool click 1
king=$felt
for _ in $(seq 1 60); do
  king=$(pixel "$(cx 5)" "$(cy 5)")
  [ "$king" != "$felt" ] && break
  sleep 0.1
done
[ "$king" != "$felt" ] || fail "no king after the first click"
sleep 3
still
hand_backs=$(pixel "$(cx 14)" "$(cy 5)")
xdotool mousemove "$(cx 14)" "$(cy 5)" click 1
sleep 2
"$xshot" "$out/board-dealt.png" >/dev/null
hand_before=$(pixel "$(cx 14)" "$(cy 5)")

played=""
for column in 5 6 7 8; do
  xdotool mousemove "$(cx 14)" "$(cy 5)"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  tx=$(( $(cx $column) + 8 )) ty=$(cy 4)
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( $(cx 14) + (tx - $(cx 14)) * step / 8 )) $(( $(cy 5) + (ty - $(cy 5)) * step / 8 ))
    sleep 0.1
  done
  # The release comes once the game has drawn the card at the last place.
  sleep 0.6
  xdotool mouseup 1
  # The drop is drawn once the move's sound and animation are done, which
  # takes longer on a busy machine. Until then the dragged card still lies
  # where it was released; a refused card slides back to the hand. Once the
  # board is still, a played card is told by the space's left edge, a
  # refused one by its place in the hand.
  settled=""
  for _ in $(seq 1 10); do
    still
    if [ "$(pixel "$(ex $column)" "$ty")" != "$edge_felt" ]; then settled=played; break; fi
    if [ "$(pixel "$(cx 14)" "$(cy 5)")" = "$hand_before" ]; then settled=refused; break; fi
  done
  [ -n "$settled" ] || fail "the drop above the king in column $column was never settled"
  if [ "$settled" = played ]; then played=$column; break; fi
done
"$xshot" "$out/board-played.png" >/dev/null
"$xshot" "$out/board-window.png" --window "$wid" >/dev/null
[ -n "$played" ] || fail "no space above a king took the first hand card"
echo "game_e2e: the card went above the king in column $played"
[ "$(pixel "$(cx 14)" "$(cy 5)")" != "$hand_before" ] || fail "the hand slot still shows the card"

xdotool key ctrl+n
dw=""
for _ in $(seq 1 60); do
  dw=$(xdotool search --onlyvisible --pid "$pid" --name "^Decision$" 2>/dev/null | head -1)
  [ -n "$dw" ] && break
  sleep 0.1
done
[ -n "$dw" ] || fail "Ctrl+N asked nothing"
sleep 0.3
xdotool key Return
renewed=""
for _ in $(seq 1 10); do
  still
  if [ "$(pixel "$(ex $played)" "$ty")" = "$edge_felt" ] &&
     [ "$(pixel "$(cx 14)" "$(cy 5)")" = "$hand_backs" ]; then renewed=1; break; fi
done
"$xshot" "$out/board-new.png" >/dev/null
[ -n "$renewed" ] || fail "no new game after Ctrl+N and OK"

xdotool key ctrl+q
for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "Ctrl+Q did not end the game"
wait $pid; rc=$?
[ $rc -eq 0 ] || fail "exit status $rc"
[ -n "$(find "$out" -name qmw20.qmp)" ] || fail "no preferences file after the quit"
echo "game_e2e: ok"
