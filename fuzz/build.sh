#!/usr/bin/env bash
# Builds the fuzzers (32-bit, libFuzzer + AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs the image, window-record and menu
# description reader's, with FUZZER=script_reader the headless input script
# reader's, or with FUZZER=prefs_reader the game's preferences file reader's.
#   fuzz/build.sh [seconds] [extra libFuzzer options...]   (default 60; 0 builds only)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz
mkdir -p "$out" "$out/corpus"
seconds="${1:-60}"
shift || true
# The image reader, the project record checks, the class builder and the
# object module it needs.
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I. \
  fuzz/image_reader_fuzzer.cpp \
  runtime/image/image_blocks.cpp runtime/image/code_linker.cpp \
  runtime/image/entry_names.cpp runtime/image/project_record.cpp \
  runtime/image/class_records.cpp runtime/image/project_items.cpp \
  runtime/image/project_settings.cpp runtime/image/packed_stream.cpp \
  runtime/plugins/embedded_list.cpp \
  runtime/objects/allocator.cpp runtime/objects/builtin_classes.cpp \
  runtime/objects/casing.cpp runtime/objects/class_builder.cpp \
  runtime/objects/class_lookup.cpp runtime/objects/class_registry.cpp runtime/objects/fault.cpp \
  runtime/objects/object.cpp runtime/objects/object_fields.cpp runtime/objects/string.cpp \
  runtime/ui/description.cpp runtime/ui/menu_description.cpp \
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
# Seed with a menu description (offset word 0, then the stream): a hidden
# menu, then File with an item, a submenu of one indexed item, and a
# placeholder.
python3 - "$out/corpus/menu-description" <<'PY'
import struct, sys
def text(t): return bytes([len(t)]) + t.encode()
def item(kind, t, name, key="", submenu=0, cls=0, index=b"\x80\x80\x80\x80\x10"):
    return bytes([kind]) + text(t) + text(name) + index + text(key) + text("") + text("") + bytes([0, submenu, cls])
stream = bytes([2]) + item(1, "App", "", submenu=1) + bytes([1]) + item(0, "About", "AppleAbout", "A")
stream += item(0, "File", "", submenu=1) + bytes([3]) + item(0, "New Game", "GameNewGame", "N")
stream += item(0, "Recent", "Recent", submenu=1) + bytes([1]) + item(0, "First", "RecentFile", index=bytes([0]))
stream += item(2, "", "")
open(sys.argv[1], "wb").write(struct.pack("<I", 0) + stream)
PY
# Seed with the demo program's image and with fuzz/seed.toml (every kind of
# class record entry and project item) linked from the demo's code, when
# they have been built.
bin="${BIN_DIR:-build/bin}"
seed_image() { # program-file image -> corpus entry (offset 0, then the image)
  python3 - "$1" "$2" "$bin/quillmoor-runtime" <<'PY'
import os, struct, sys
runtime = os.path.getsize(sys.argv[3])
image = open(sys.argv[1], "rb").read()[runtime:]
open(sys.argv[2], "wb").write(struct.pack("<I", 0) + image)
PY
}
if [ -f "$bin/demo-app" ] && [ -f "$bin/quillmoor-runtime" ]; then
  seed_image "$bin/demo-app" "$out/corpus/demo"
  demo_object=$(find "${BUILD_DIR:-build}" -path '*demo-app_code.dir*' -name 'demo.cpp.o' | head -1)
  if [ -n "$demo_object" ] && [ -x "$bin/imagebuild" ]; then
    "$bin/imagebuild" link --manifest fuzz/seed.toml --object "$demo_object" \
      --runtime "$bin/quillmoor-runtime" --output "$out/seed-program"
    seed_image "$out/seed-program" "$out/corpus/seed"
    rm -f "$out/seed-program"
  fi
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
# The headless backend's input script reader, seeded with the scripts the
# tests run.
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I. \
  fuzz/script_reader_fuzzer.cpp platform/headless/script.cpp platform/base/printable_text.cpp \
  -o "$out/script_reader_fuzzer"
mkdir -p "$out/script-corpus"
for script in tests/platform_ui/*.sh tests/core/*.sh; do
  sed -n "/<<'SCRIPT'/,/^SCRIPT/p" "$script" | sed '1d;$d' >"$out/script-corpus/$(basename "$script").txt"
done
# The game's preferences file reader with the runtime's text input stream
# and the object module, seeded with the files the game's tests write.
clang++ -m32 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I. -Iruntime/image_api \
  fuzz/prefs_reader_fuzzer.cpp fuzz/prefs_reader_stream.cpp \
  game/pref_read.cpp game/pref_lines.cpp game/saved_game.cpp game/settings.cpp \
  game/defaults.cpp game/module.cpp runtime/files/text_input_stream.cpp \
  runtime/objects/*.cpp runtime/objects/unwind_jump.S \
  -o "$out/prefs_reader_fuzzer"
mkdir -p "$out/prefs-corpus"
if [ -x "$bin/game_tests" ]; then
  QUILLMOOR_PREFS_SEEDS="$out/prefs-corpus" QUILLMOOR_PLATFORM=headless \
    "$bin/game_tests" --gtest_filter='PrefsFile.*' >/dev/null
fi
[ "$seconds" = 0 ] && exit 0
if [ "${FUZZER:-image_reader}" = prefs_reader ]; then
  exec "$out/prefs_reader_fuzzer" -max_total_time="$seconds" -max_len=65536 "$@" "$out/prefs-corpus"
fi
if [ "${FUZZER:-image_reader}" = script_reader ]; then
  exec "$out/script_reader_fuzzer" -max_total_time="$seconds" -max_len=4096 "$@" "$out/script-corpus"
fi
"$out/image_reader_fuzzer" -max_total_time="$seconds" -max_len=4096 "$@" "$out/corpus"
