#!/usr/bin/env bash
# The game on screens around 800 x 600, headless: a smaller screen gets the
# message window with its "Quit" button, pressing it ends the program with
# status 0 and no board; 800 x 600 itself starts normally (the splash, then
# the board) without the message.
#
#   screen_check.sh QUILLMOOR OUT_DIR
set -uo pipefail
game=$1 out=$2
mkdir -p "$out"
cat >"$out/screen.script" <<'SCRIPT'
wait 100
window Info
snapshot info
click 352 101
wait 4000
window front
snapshot board
SCRIPT
status=0
rm -rf "$out/config"
for screen in 799x600 800x599 800x600; do
  rm -f "$out/board.png" "$out/info.png"
  QUILLMOOR_PLATFORM=headless QUILLMOOR_SCREEN=$screen QUILLMOOR_SCRIPT="$out/screen.script" \
    QUILLMOOR_SNAPSHOTS="$out" HOME="$out/home" XDG_CONFIG_HOME="$out/config" timeout -s KILL 60 "$game" >"$out/$screen.out" 2>&1
  rc=$?
  [ $rc -eq 0 ] || { echo "screen_check: $screen: exit status $rc"; cat "$out/$screen.out"; status=1; continue; }
  if [ "$screen" = 800x600 ]; then
    [ -e "$out/info.png" ] && { echo "screen_check: 800x600 was refused"; status=1; }
    [ -s "$out/board.png" ] || { echo "screen_check: 800x600 showed no board"; status=1; }
  else
    [ -s "$out/info.png" ] || { echo "screen_check: $screen: no message"; cat "$out/$screen.out"; status=1; }
    [ -e "$out/board.png" ] && { echo "screen_check: $screen: the program went on after Quit"; status=1; }
    cp "$out/info.png" "$out/info-$screen.png" 2>/dev/null
  fi
done
[ $status -eq 0 ] && echo "screen_check: ok"
exit $status
