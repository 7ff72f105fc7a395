#!/usr/bin/env bash
# End to end: platform-demo on the sdl backend under Xvfb, at scale 1 and 2.
# xdotool clicks the Deal button; the screenshot must show the status panel
# turned from red to green; File > New Game, chosen with the mouse in the
# pull-down menu, turns it red again. Then Ctrl+Q must end the program with
# status 0.
# Without a display the demo must say so and exit non-zero.
#
#   demo_e2e.sh PLATFORM_DEMO XSHOT OUT_DIR
set -uo pipefail
demo=$1 xshot=$2 out=$3
mkdir -p "$out"

if [ "${DEMO_E2E_INNER:-}" != 1 ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "demo_e2e: $tool is not installed"; exit 1; }
  done
  # No display, or one that does not answer: a clear message and a non-zero exit.
  for display in "" ":9876"; do
    if env -u DISPLAY -u WAYLAND_DISPLAY ${display:+DISPLAY=$display} QUILLMOOR_PLATFORM=sdl \
        timeout 10 "$demo" >/dev/null 2>"$out/nodisplay.err"; then
      echo "demo_e2e: the demo ran without a display (DISPLAY=$display)"; exit 1
    fi
    grep -q "no display" "$out/nodisplay.err" || { echo "demo_e2e: no reason given:"; cat "$out/nodisplay.err"; exit 1; }
  done
  DEMO_E2E_INNER=1 exec timeout 50 xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi

# The server may take a moment to answer; SDL started before that finds
# only its "offscreen" driver.
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Waits (bounded) until the pixel shows the colour; the last screenshot stays in $1.
wait_for_pixel() {
  local png=$1 x=$2 y=$3 rgb=$4
  for _ in $(seq 1 50); do
    "$xshot" "$png" --expect "$x" "$y" "$rgb" 40 >"$png.log" && return 0
    sleep 0.1
  done
  cat "$png.log"
  return 1
}

run_at_scale() {
  local scale=$1
  QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=$scale "$demo" >"$out/demo$scale.out" 2>&1 &
  local pid=$!
  local wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name "Quillmoor platform demo" 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || { echo "demo_e2e: no window at scale $scale"; kill $pid; return 1; }
  for _ in $(seq 1 50); do grep -q "ready on sdl" "$out/demo$scale.out" && break; sleep 0.05; done
  local line bx by sx sy
  line=$(grep "ready on sdl" "$out/demo$scale.out")
  read -r bx by sx sy < <(echo "$line" | sed -E 's/.*deal button at ([0-9]+),([0-9]+); status panel at ([0-9]+),([0-9]+).*/\1 \2 \3 \4/')
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" -eq $((721 * scale)) ] || { echo "demo_e2e: width $WIDTH at scale $scale"; kill $pid; return 1; }
  local px=$((X + sx * scale)) py=$((Y + sy * scale))
  wait_for_pixel "$out/before$scale.png" $px $py a00000 || { echo "demo_e2e: panel not red at start"; kill $pid; return 1; }
  xdotool mousemove $((X + bx * scale)) $((Y + by * scale)) click 1
  wait_for_pixel "$out/after$scale.png" $px $py 00a000 || { echo "demo_e2e: the click did not reach Deal"; kill $pid; return 1; }
  # The Deal button is still drawn there: its face is grey.
  "$xshot" "$out/after$scale.png" --expect $((X + (bx - 40) * scale)) $((Y + by * scale)) c0c0c0 8 || { kill $pid; return 1; }
  # File > New Game through the pull-down (a window of its own) turns it red again.
  local band=$((by - 42))
  xdotool mousemove $((X + 14 * scale)) $((Y + (band / 2) * scale)) click 1
  sleep 0.2
  xdotool mousemove $((X + 40 * scale)) $((Y + (band + 12) * scale)) click 1
  wait_for_pixel "$out/newgame$scale.png" $px $py a00000 || { echo "demo_e2e: File > New Game did not reach the demo"; kill $pid; return 1; }
  # Ctrl stays down until the demo has taken Q: key messages carry no
  # modifiers, so the demo reads Ctrl's state when it handles the key.
  xdotool windowfocus --sync "$wid"
  xdotool keydown ctrl; sleep 0.2; xdotool key q; sleep 0.3; xdotool keyup ctrl
  for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "demo_e2e: Ctrl+Q did not end the demo"; kill $pid; return 1; fi
  wait $pid; local rc=$?
  [ $rc -eq 0 ] || { echo "demo_e2e: the demo exited with $rc"; return 1; }
  echo "demo_e2e: scale $scale ok"
}

run_at_scale 1 && run_at_scale 2
