#!/usr/bin/env bash
# End to end on the sdl backend under Xvfb: a program waiting in its loop
# with no window (ending-idle), and one whose message box is up
# (ending-busy), each end through their quit path on SIGTERM, SIGINT and
# SIGHUP: the Close event's message comes out on stderr and the exit status
# is 0.
#
#   termination_e2e.sh BIN_DIR OUT_DIR
set -uo pipefail
bin=$1 out=$2
mkdir -p "$out"

if [ "${TERMINATION_E2E_INNER:-}" != 1 ]; then
  command -v xvfb-run >/dev/null || { echo "termination_e2e: xvfb-run is not installed"; exit 1; }
  TERMINATION_E2E_INNER=1 exec timeout 100 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

close_ran="message box (not shown, the program is ending): Message|Close -> OK"
failed=0
for program in ending-idle ending-busy; do
  for sig in TERM INT HUP; do
    log="$out/$program-$sig.err"
    QUILLMOOR_PLATFORM=sdl XDG_CONFIG_HOME="$out/config" "$bin/$program" 2>"$log" &
    pid=$!
    sleep 1.5 # in its wait, or with its box up
    kill -"$sig" "$pid"
    # A guard against a hang, not a measured time.
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "termination_e2e: $program still runs 10 s after SIG$sig"
      kill -KILL "$pid"
      failed=1
      continue
    fi
    wait "$pid"
    rc=$?
    if [ "$rc" -ne 0 ] || ! grep -qF "$close_ran" "$log"; then
      echo "termination_e2e: $program on SIG$sig ended with $rc:"
      cat "$log"
      failed=1
    fi
  done
done
exit $failed
