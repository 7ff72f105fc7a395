#!/usr/bin/env bash
# Runs the "outside the tree" example of tools/imagebuild/README.md as a
# newcomer would, in an empty folder, with Q pointing at this build.
#   readme_example_test.sh <README.md> <build bin folder>
set -euo pipefail
readme=$1
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -n '/<!-- example: outside the tree -->/,/^```$/p' "$readme" | sed '1,2d;$d' |
  sed "s|^Q=.*|Q=$bin|" >"$work/example.sh"
grep -q '^Q=' "$work/example.sh" || { echo "no example found in $readme"; exit 1; }
cd "$work"
output=$(bash -e example.sh 2>&1) || { echo "$output"; echo "the example failed"; exit 1; }
echo "$output"
grep -q "message box: Message|Hello there -> OK" <<<"$output"
