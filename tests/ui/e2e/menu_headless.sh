#!/usr/bin/env bash
# The menu program on the headless backend: New Game by its shortcut,
# Statistics through the menu, a disabled Undo by its shortcut, then Quit by
# its shortcut. The quit item ends the program (status 0) after the
# application's FileQuit, which shows the choices in a message box.
#
#   menu_headless.sh MENU_APP OUT_DIR
set -uo pipefail
app=$1 out=$2
mkdir -p "$out"
cat >"$out/menu.script" <<'SCRIPT'
wait 50
key N ctrl
key Z ctrl
menu File/Statistics
wait 50
key Q ctrl
wait 5000
snapshot never-taken
SCRIPT
rm -f "$out/never-taken.png"
QUILLMOOR_PLATFORM=headless QUILLMOOR_SCRIPT="$out/menu.script" QUILLMOOR_SNAPSHOTS="$out" \
  timeout 20 "$app" >"$out/run.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { echo "menu_headless: exit status $rc"; cat "$out/run.out"; exit 1; }
grep -q "|menu new statistics -> OK" "$out/run.out" ||
  { echo "menu_headless: no quit message with the choices"; cat "$out/run.out"; exit 1; }
# Quit ended the run before the rest of the script.
[ ! -e "$out/never-taken.png" ] || { echo "menu_headless: the program did not quit"; exit 1; }
echo "menu_headless: ok"
