#!/usr/bin/env bash
# End to end: on the sdl backend, which has no message box of its own, the
# demo image's RuntimeMsgBox shows the box drawn with the platform's
# controls (platform start-up installs it) and waits for the user: the box
# window is there and grey, the program still runs, and Return ends both.
#
#   message_box_e2e.sh DEMO_APP XSHOT OUT_DIR
set -uo pipefail
app=$1 xshot=$2 out=$3
mkdir -p "$out"

if [ "${MESSAGE_BOX_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "message_box_e2e: $tool is not installed"; exit 1; }
  done
  MESSAGE_BOX_E2E_INNER=1 exec timeout 50 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

# The server may take a moment to answer.
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

QUILLMOOR_PLATFORM=sdl "$app" >"$out/app.out" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name '^Message$' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
[ -n "$wid" ] || { echo "message_box_e2e: no message box appeared"; cat "$out/app.out"; kill $pid 2>/dev/null; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
"$xshot" "$out/box.png" --expect $((X + 6)) $((Y + HEIGHT - 6)) c0c0c0 8 ||
  { echo "message_box_e2e: the box is not drawn"; kill $pid; exit 1; }
sleep 0.3
kill -0 $pid 2>/dev/null || { echo "message_box_e2e: the program did not wait for an answer"; exit 1; }
xdotool windowfocus --sync "$wid"
xdotool key Return
for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "message_box_e2e: Return did not answer the box"; kill $pid; exit 1; fi
wait $pid; rc=$?
[ $rc -eq 0 ] || { echo "message_box_e2e: the program exited with $rc"; cat "$out/app.out"; exit 1; }
echo "message_box_e2e: ok"
