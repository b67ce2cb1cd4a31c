#!/usr/bin/env bash
# Sets up, builds a release tree and runs the benchmarks. Not part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-bench}
export BUILD_TYPE=Release
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
"$BUILD_DIR/bench/bench_wordcount" --benchmark_min_time=0.5
"$BUILD_DIR/bench/bench_loading" --benchmark_min_time=0.5
