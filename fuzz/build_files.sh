#!/usr/bin/env bash
# Builds and runs the text and binary stream fuzzer (32-bit, libFuzzer +
# AddressSanitizer + UndefinedBehaviorSanitizer).
#   fuzz/build_files.sh [seconds]   (default 60; 0 builds only)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out" "$out/files-corpus"
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I. \
  fuzz/file_stream_fuzzer.cpp \
  runtime/files/binary_stream.cpp runtime/files/text_input_stream.cpp \
  runtime/files/text_output_stream.cpp runtime/files/folder_item.cpp runtime/files/paths.cpp \
  runtime/objects/allocator.cpp runtime/objects/builtin_classes.cpp \
  runtime/objects/casing.cpp runtime/objects/class_builder.cpp \
  runtime/objects/class_lookup.cpp runtime/objects/class_registry.cpp runtime/objects/fault.cpp \
  runtime/objects/object.cpp runtime/objects/object_fields.cpp runtime/objects/string.cpp \
  -o "$out/file_stream_fuzzer"
# Seeds: lines with every kind of end around the buffer's edge, and a
# binary record (a short, a long, a length-prefixed text) read every way.
python3 - "$out/files-corpus" <<'PY'
import sys
folder = sys.argv[1]
lines = bytes([6, 0, 0, 0, 1, 2, 0]) + b"A\r\nB\nC" + b"x" * 1017 + b"\r\nnext\rlast"
open(folder + "/lines", "wb").write(lines)
record = bytes([8, 0x23, 0x03, 0x04, 0x01, 0x66, 0x70, 0xF0, 0x08]) + b"\x02\x01\xFE\xFF\xFF\xFF\x03abc"
open(folder + "/record", "wb").write(record)
PY
seconds="${1:-60}"
if [ "$seconds" != 0 ]; then
  "$out/file_stream_fuzzer" -max_total_time="$seconds" -max_len=4096 "$out/files-corpus"
fi
