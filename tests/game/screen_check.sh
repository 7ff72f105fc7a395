#!/usr/bin/env bash
# The game on screens around 800 x 600, headless: a smaller screen gets the
# message and the program ends by itself with status 0 and no board; 800 x
# 600 itself starts normally (the splash, then the board).
#
#   screen_check.sh QUILLMOOR OUT_DIR
set -uo pipefail
game=$1 out=$2
mkdir -p "$out"
message="This game requires at least 800x600 monitor resolution"
printf 'wait 4000\nsnapshot board\n' >"$out/screen.script"
status=0
for screen in 799x600 800x599 800x600; do
  rm -f "$out/board.png"
  QUILLMOOR_PLATFORM=headless QUILLMOOR_SCREEN=$screen QUILLMOOR_SCRIPT="$out/screen.script" \
    QUILLMOOR_SNAPSHOTS="$out" HOME="$out/home" timeout 60 "$game" >"$out/$screen.out" 2>&1
  rc=$?
  [ $rc -eq 0 ] || { echo "screen_check: $screen: exit status $rc"; cat "$out/$screen.out"; status=1; continue; }
  if [ "$screen" = 800x600 ]; then
    grep -q "$message" "$out/$screen.out" && { echo "screen_check: 800x600 was refused"; status=1; }
    [ -s "$out/board.png" ] || { echo "screen_check: 800x600 showed no board"; status=1; }
  else
    grep -q "$message" "$out/$screen.out" || { echo "screen_check: $screen: no message"; cat "$out/$screen.out"; status=1; }
  fi
done
[ $status -eq 0 ] && echo "screen_check: ok"
exit $status
