#!/usr/bin/env bash
# The drag program on the headless backend with a script: a press, moves
# and a release on the canvas, a snapshot, then the script ends and the
# backend closes the window as a user would. Closing the last window must
# end the main loop and the program with status 0.
#
#   drag_headless.sh DRAG_APP OUT_DIR
set -uo pipefail
app=$1 out=$2
mkdir -p "$out"
rm -f "$out/drag-after.png"
cat >"$out/drag.script" <<'SCRIPT'
down 60 70
wait 20
move 100 80
wait 20
move 300 120
wait 20
up 300 120
snapshot drag-after
SCRIPT
QUILLMOOR_PLATFORM=headless QUILLMOOR_SCRIPT="$out/drag.script" QUILLMOOR_SNAPSHOTS="$out" \
  timeout 20 "$app" >"$out/run.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { echo "drag_headless: exit status $rc"; cat "$out/run.out"; exit 1; }
[ -s "$out/drag-after.png" ] || { echo "drag_headless: no snapshot"; exit 1; }
echo "drag_headless: ok"
