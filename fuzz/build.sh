#!/usr/bin/env bash
# Builds and runs the image and window-record reader fuzzer (32-bit, libFuzzer + AddressSanitizer).
#   fuzz/build.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out" "$out/corpus"
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
  fuzz/image_reader_fuzzer.cpp runtime/image/image_blocks.cpp runtime/image/code_linker.cpp \
  runtime/image/entry_names.cpp runtime/image/project_record.cpp \
  runtime/image/project_settings.cpp runtime/image/packed_stream.cpp \
  runtime/ui/description.cpp \
  -o "$out/image_reader_fuzzer"
# Seed with a window description record (offset word 0, then the stream):
# two window properties, a canvas and a timer, no bindings.
python3 - "$out/corpus/window-record" <<'PY'
import struct, sys
def text(t): return bytes([len(t)]) + t.encode()
def pairs(p): return b"".join(text(n) + text(v) for n, v in p)
record = bytes([2, 3]) + pairs([("Title", "Main"), ("Left", "10")]) + bytes([2])
record += bytes([4, 3]) + pairs([("Name", "CVbig"), ("Index", "-2147483648"), ("Width", "300")])
record += bytes([5, 2]) + pairs([("Mode", "1"), ("Period", "3300")]) + bytes([0])
open(sys.argv[1], "wb").write(struct.pack("<I", 0) + record)
PY
# Seed with the demo program's image when it has been built.
bin="${BIN_DIR:-build/bin}"
if [ -f "$bin/demo-app" ] && [ -f "$bin/quillmoor-runtime" ]; then
  python3 - "$out/corpus/demo" "$bin" <<'PY'
import os, struct, sys
runtime = os.path.getsize(sys.argv[2] + "/quillmoor-runtime")
image = open(sys.argv[2] + "/demo-app", "rb").read()[runtime:]
open(sys.argv[1], "wb").write(struct.pack("<I", 0) + image)
PY
fi
"$out/image_reader_fuzzer" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
