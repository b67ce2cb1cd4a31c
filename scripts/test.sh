#!/usr/bin/env bash
# Sets up, builds and runs every test. CI runs exactly this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

stage() { printf '\n== %s\n' "$1"; stage_start=$(date +%s); }
stage_done() { printf '== %s took %ss\n' "$1" $(($(date +%s) - stage_start)); }

stage setup
bash "$root/scripts/setup.sh"
stage_done setup

stage build
bash "$root/scripts/build.sh"
stage_done build

stage tests
ctest --test-dir "$build" --output-on-failure -j2
stage_done tests
