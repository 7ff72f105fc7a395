#!/usr/bin/env bash
# Builds and runs the picture and sound item fuzzer (32-bit, libFuzzer +
# AddressSanitizer).
#   fuzz/build_media.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out" "$out/media-corpus"
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
  fuzz/media_item_fuzzer.cpp runtime/graphics/picture_item.cpp runtime/sound/sound_item.cpp \
  -o "$out/media_item_fuzzer"
# Seeds: a 3 x 2 picture and a four-sample sound.
printf '\x00\x01\x00\x00\x00\x00\x00\x00\x00\x10\x00\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00\x10\x00\x00\x00AAAAAAAAAAAAAAAA' \
  > "$out/media-corpus/picture"
printf '\x01\x06\x00\x00\x00\x04\x00\x00\x00\x80\x81\x82\x83' > "$out/media-corpus/sound"
"$out/media_item_fuzzer" -max_total_time="${1:-60}" -max_len=512 "$out/media-corpus"
