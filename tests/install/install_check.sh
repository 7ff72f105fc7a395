#!/usr/bin/env bash
# cmake --install of the built tree into a fresh prefix whose path has a
# space and a per cent sign, which the desktop entry must escape: the
# program, the desktop entry, the icons and the manual are where a desktop
# looks for them, the entry is valid and starts the installed program, and
# the installed program runs by itself on headless from another folder
# (splash, board, quit).
#
#   install_check.sh CMAKE BUILD_DIR OUT_DIR
set -uo pipefail
cmake=$1 build=$2 out=$3
prefix="$out/prefix with space 100%"
status=0
fail() { echo "install_check: $*"; status=1; }

rm -rf "$out"
mkdir -p "$out"
"$cmake" --install "$build" --prefix "$prefix" >"$out/install.out" 2>&1 ||
  { echo "install_check: cmake --install failed"; cat "$out/install.out"; exit 1; }

program="$prefix/bin/quillmoor"
[ -x "$program" ] || fail "no executable $program"
cmp -s "$program" "$build/bin/quillmoor" || fail "the installed program differs from the built one"

entry="$prefix/share/applications/quillmoor.desktop"
if [ ! -f "$entry" ]; then
  fail "no desktop entry $entry"
else
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >"$out/validate.out" 2>&1 || {
      fail "desktop-file-validate rejects the entry"
      cat "$out/validate.out"
    }
  else
    fail "desktop-file-validate is not installed (scripts/install-deps brings it)"
  fi
  # The keys a desktop shows and starts the program by; Exec and TryExec
  # read back as the desktop entry format says they are read.
  python3 - "$entry" "$program" <<'PY' || status=1
import sys

entry, program = sys.argv[1], sys.argv[2]
keys = {}
for line in open(entry, encoding="utf-8").read().splitlines():
    if "=" in line and not line.startswith(("#", "[")):
        key, value = line.split("=", 1)
        keys[key] = value

def unescape_string(value):
    out, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1])
            i += 2
        else:
            out += value[i]
            i += 1
    return out

def exec_arguments(value):
    args, current, quoted, i = [], None, False, 0
    while i < len(value):
        c = value[i]
        if quoted:
            if c == "\\" and i + 1 < len(value) and value[i + 1] in '"`$\\':
                current += value[i + 1]
                i += 1
            elif c == '"':
                quoted = False
            else:
                current += c
        elif c == '"':
            quoted, current = True, current or ""
        elif c == " ":
            if current is not None:
                args.append(current)
            current = None
        else:
            current = (current or "") + c
        i += 1
    if current is not None:
        args.append(current)
    return args

expected = {"Type": "Application", "Name": "Quillmoor", "Icon": "quillmoor",
            "Terminal": "false", "Categories": "Game;CardGame;"}
ok = True
for key, value in expected.items():
    if keys.get(key) != value:
        print(f"install_check: {key}={keys.get(key)!r}, expected {value!r}")
        ok = False
if not keys.get("Comment"):
    print("install_check: the entry has no Comment")
    ok = False
def expand_field_codes(value):
    # The entry has no field code: a per cent sign stands only in "%%".
    out, i = "", 0
    while i < len(value):
        if value[i] == "%":
            if value[i + 1:i + 2] != "%":
                return None
            i += 1
        out += value[i]
        i += 1
    return out

# As desktops read it: string escapes, then field codes, then the quoting.
expanded = expand_field_codes(unescape_string(keys.get("Exec", "")))
args = exec_arguments(expanded) if expanded is not None else ["a field code"]
if args != [program]:
    print(f"install_check: Exec reads as {args!r}, expected [{program!r}]")
    ok = False
if unescape_string(keys.get("TryExec", "")) != program:
    print(f"install_check: TryExec={keys.get('TryExec')!r} does not name {program!r}")
    ok = False
sys.exit(0 if ok else 1)
PY
fi

# The icon: PNGs of the hicolor sizes with an alpha channel, and the SVG.
for size in 48 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/quillmoor.png"
  [ -f "$png" ] || { fail "no icon $png"; continue; }
  header=$(od -An -tx1 -j12 -N14 "$png" | tr -d ' \n')
  want=$(printf '49484452%08x%08x0806' "$size" "$size")
  [ "$header" = "$want" ] || fail "$png: header $header, expected ${size}x${size} 8-bit RGBA ($want)"
done
svg="$prefix/share/icons/hicolor/scalable/apps/quillmoor.svg"
grep -q '<svg[^>]*viewBox="0 0 256 256"' "$svg" 2>/dev/null || fail "no scalable icon $svg"

[ -s "$prefix/share/doc/Quillmoor/manual.html" ] || fail "no manual in share/doc/Quillmoor"

# The installed program on its own: started from another folder, the splash
# gives way to the board (behind the instructions of a first run) and the
# run ends by itself with status 0.
cat >"$out/run.script" <<'SCRIPT'
wait 4000
window Quillmoor
snapshot board
SCRIPT
(cd / && QUILLMOOR_PLATFORM=headless QUILLMOOR_SCRIPT="$out/run.script" QUILLMOOR_SNAPSHOTS="$out" \
  QUILLMOOR_AUDIO=none HOME="$out/home" XDG_CONFIG_HOME="$out/config" \
  timeout -s KILL 60 "$program" >"$out/run.out" 2>&1)
rc=$?
[ $rc -eq 0 ] || { fail "the installed program ended with status $rc"; cat "$out/run.out"; }
if [ -s "$out/board.png" ]; then
  width=$(od -An -tu1 -j16 -N8 "$out/board.png" | awk '{print $3 * 256 + $4}')
  [ "$width" -ge 721 ] || fail "the Quillmoor window after the splash is $width pixels wide, not the board"
else
  fail "the installed program showed no board"
fi

[ $status -eq 0 ] && echo "install_check: ok"
exit $status
