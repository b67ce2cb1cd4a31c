#!/usr/bin/env bash
# Checks the tracked C++ sources: their layout against .clang-format, and clang-tidy's findings
# (.clang-tidy) in every source of ours that the built tree compiles. clang-tidy reads the
# compile commands of that tree, build/ or $BUILD_DIR: run scripts/build.sh first. Part of
# test.sh; it can also run alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${LINT_JOBS:-2}
cd "$root"
command -v clang-format >/dev/null && command -v clang-tidy >/dev/null || bash scripts/setup.sh
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json; run scripts/build.sh"; exit 1; }

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "format: ${#sources[@]} files as .clang-format lays them out"

# Our translation units in the build's compile commands; generated code (moc, rcc) is not ours.
mapfile -t units < <(git ls-files -- 'app/*.cpp' 'exam/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp' |
    python3 -c '
import json, os, sys
compiled = {os.path.realpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
for line in sys.stdin:
    if os.path.realpath(line.strip()) in compiled:
        print(line.strip())' "$build/compile_commands.json")
# Headers are checked where they are ours: in the source tree, not the ones the build generates
# (moc, uic) under the same folder names.
filter="^$root/(app|exam|tools|tests|bench)/"
printf '%s\n' "${units[@]}" |
    xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --header-filter="$filter" 2>/dev/null
echo "clang-tidy: ${#units[@]} files without findings"
