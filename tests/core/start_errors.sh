#!/usr/bin/env bash
# A program that cannot start on its platform says why on stderr and exits
# with status 1, at once: no display, a display server that does not answer,
# an SDL video driver that shows nothing, bad platform variables.
#
#   start_errors.sh PROGRAM OUT_DIR
set -uo pipefail
program=$1 out=$2
mkdir -p "$out"
failed=0

# expect REASON ENV... : the program, run with the environment changes, fails with REASON.
expect() {
  local reason=$1
  shift
  # The timeout guards against a hang, such as a message box nobody can see.
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 20 "$program" \
    >/dev/null 2>"$out/err.txt" </dev/null
  local rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF -- "$reason" "$out/err.txt"; then
    echo "start_errors: with $* the program ended with $rc, expected 1 and: $reason"
    cat "$out/err.txt"
    failed=1
  fi
}

expect 'quillmoor: no display: neither DISPLAY nor WAYLAND_DISPLAY is set' QUILLMOOR_PLATFORM=sdl
expect 'no display: the X server of DISPLAY=":9876" does not answer' QUILLMOOR_PLATFORM=sdl DISPLAY=:9876
expect "no display: SDL_VIDEODRIVER chose SDL's \"dummy\" video driver, which shows nothing" \
  QUILLMOOR_PLATFORM=sdl SDL_VIDEODRIVER=dummy
expect "no display: SDL_VIDEODRIVER chose SDL's \"offscreen\" video driver" \
  QUILLMOOR_PLATFORM=sdl SDL_VIDEODRIVER=offscreen DISPLAY=:9876
for scale in abc 0 9 -1 2x; do
  expect "QUILLMOOR_SCALE must be a whole number from 1 to 8, not \"$scale\"" \
    QUILLMOOR_PLATFORM=sdl QUILLMOOR_SCALE=$scale DISPLAY=:9876
done
expect 'unknown QUILLMOOR_PLATFORM "vga" (use sdl or headless)' QUILLMOOR_PLATFORM=vga
expect 'QUILLMOOR_SCREEN must be WIDTHxHEIGHT' QUILLMOOR_PLATFORM=headless QUILLMOOR_SCREEN=big
expect 'QUILLMOOR_AUDIO must be none or unset, not "off"' QUILLMOOR_PLATFORM=headless QUILLMOOR_AUDIO=off
expect 'the input script "/dev/zero" is not a file' QUILLMOOR_PLATFORM=headless QUILLMOOR_SCRIPT=/dev/zero
exit $failed
