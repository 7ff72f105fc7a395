#!/usr/bin/env bash
# platform-demo on the headless backend with an input script: a click on
# Deal turns the status panel green, the scripted menu choice File > New
# Game turns it red again, and when the script is used up the demo ends by
# itself with status 0.
#
#   demo_headless.sh PLATFORM_DEMO XSHOT OUT_DIR
set -uo pipefail
demo=$1 xshot=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
cat >"$out/script.txt" <<'SCRIPT'
wait 50
snapshot start
click 496 42
wait 50
snapshot dealt
menu File/New Game
wait 50
snapshot new-game
SCRIPT
QUILLMOOR_PLATFORM=headless QUILLMOOR_SCRIPT="$out/script.txt" QUILLMOOR_SNAPSHOTS="$out" \
  timeout 30 "$demo" >"$out/demo.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { echo "demo_headless: the demo exited with $rc"; cat "$out/demo.out"; exit 1; }
grep -q "ready on headless" "$out/demo.out" || { echo "demo_headless: not on headless"; exit 1; }
# The status panel's middle, in frame pixels, as the demo reports it.
read -r sx sy < <(sed -nE 's/.*status panel at ([0-9]+),([0-9]+).*/\1 \2/p' "$out/demo.out")
"$xshot" --from "$out/start.png" --expect "$sx" "$sy" a00000 24 &&
  "$xshot" --from "$out/dealt.png" --expect "$sx" "$sy" 00a000 24 &&
  "$xshot" --from "$out/new-game.png" --expect "$sx" "$sy" a00000 24
