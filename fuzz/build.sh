#!/usr/bin/env bash
# Builds the fuzzers (32-bit, libFuzzer + AddressSanitizer) and runs one.
#   fuzz/build.sh [seconds] [image_reader|script_reader]   (default 60, image_reader)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
fuzzer=${2:-image_reader}
mkdir -p "$out" "$out/corpus" "$out/script-corpus"
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
  fuzz/script_reader_fuzzer.cpp platform/headless/script.cpp platform/base/printable_text.cpp -o "$out/script_reader_fuzzer"
if [ "$fuzzer" = script_reader ]; then
  # Seed with the scripts the tests run.
  for script in tests/platform_ui/*.sh; do
    sed -n "/<<'SCRIPT'/,/^SCRIPT/p" "$script" | sed '1d;$d' >"$out/script-corpus/$(basename "$script").txt"
  done
  exec "$out/script_reader_fuzzer" -max_total_time="${1:-60}" -max_len=4096 "$out/script-corpus"
fi
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
  fuzz/image_reader_fuzzer.cpp runtime/image/image_blocks.cpp runtime/image/code_linker.cpp \
  runtime/image/entry_names.cpp runtime/image/project_record.cpp \
  runtime/image/project_settings.cpp runtime/image/packed_stream.cpp \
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
"$out/image_reader_fuzzer" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
