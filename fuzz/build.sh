#!/usr/bin/env bash
# Builds and runs the image reader fuzzer (32-bit, libFuzzer + AddressSanitizer).
#   fuzz/build.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out" "$out/corpus"
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
  fuzz/image_reader_fuzzer.cpp runtime/image/image_blocks.cpp runtime/image/code_linker.cpp \
  runtime/image/entry_names.cpp runtime/image/project_record.cpp \
  runtime/image/project_settings.cpp runtime/image/packed_stream.cpp \
  runtime/plugins/embedded_list.cpp \
  -o "$out/image_reader_fuzzer"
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
# A small image whose data word 2 heads a plug-in list of one record.
python3 - "$out/corpus/plugin-list" <<'PY'
import struct, sys
elf = b"\x7fELF\x01\x01\x01" + bytes(9) + struct.pack("<HH", 3, 3) + bytes(32)
name = b"lib.so"
record = 20
payload = struct.pack("<I", 0) + bytes([len(name)]) + name + elf
data = struct.pack("<III", 0, 12, record) + struct.pack("<II", 0, 0)
data += struct.pack("<II", 0, len(payload)) + payload
fixups = struct.pack("<HH", 0x4000, 0x4201)
code = b"\xc3"
blocks = b"".join(struct.pack("<I", len(b)) + b for b in (code, b"", data, fixups))
open(sys.argv[1], "wb").write(struct.pack("<I", 0) + blocks)
PY
"$out/image_reader_fuzzer" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
