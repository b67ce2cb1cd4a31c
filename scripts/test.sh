#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and runs every test. CI runs exactly this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

run_start=$(date +%s)
times=()
stage() { printf '\n== %s\n' "$1"; stage_start=$(date +%s); }
stage_done() {
    times+=("$(printf '%-12s %5ss' "$1" $(($(date +%s) - stage_start)))")
    printf '== %s took %ss\n' "$1" $(($(date +%s) - stage_start))
}

stage setup
bash "$root/scripts/setup.sh"
stage_done setup

# Debian 13 beside this system: a minimal one made once with debootstrap into a cache folder outside
# the clone, with a clean copy of the project inside (scripts/lib/debian13.sh). Its stage proves
# the newer release (Qt 6.8, gcc 14), and the Windows program is built and proven there (Qt 6.8 for
# Windows, Wine 10).
stage debian13
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/debian13.sh"
debian13_prepare
debian13_enter
debian13_copy_project "$root"
stage_done debian13

# What the Debian 13 stage and the Windows stage need inside, and Qt for Windows, which takes
# longer than anything else when it is not built yet: all of it is made ready in the background
# from here on, at the lowest priority, on what the stages in between leave of the cores while they
# wait (on packages, on test windows). Its own session, so that a failed run stops the whole build.
inside_log=$(mktemp)
setsid nice -n 19 bash -c 'source "$1/scripts/lib/packages.sh" && source "$1/scripts/lib/debian13.sh" &&
    debian13_run bash -c "source scripts/lib/packages.sh &&
        install_missing setup \$(bash scripts/setup.sh --print)" &&
    debian13_prepare_windows' - "$root" >"$inside_log" 2>&1 &
inside=$!
inside_start=$(date +%s)
trap 'kill -- -$inside 2>/dev/null || true; rm -f "$inside_log"; debian13_leave' EXIT

# Every file says under which licence it is and whose it is (REUSE): in a header, or in .reuse/dep5
# for the files that cannot carry one.
stage licensing
lint=$(cd "$root" && reuse lint 2>&1) || { echo "$lint"; exit 1; }
echo "reuse: every file has its licence and copyright"
stage_done licensing

stage build
bash "$root/scripts/build.sh"
stage_done build

# The layout of every tracked C++ file and clang-tidy's findings in our sources: none allowed.
stage lint
bash "$root/scripts/lint.sh"
stage_done lint

stage tests
ctest --test-dir "$build" --output-on-failure -j2
stage_done tests

# The Debian package of the release build: it installs with its dependencies, its desktop entry and
# icons are in place, and the installed program shows its window and closes with exit code 0.
stage package
bash "$root/scripts/check-package.sh" "$build"
stage_done package

# The same tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: any report
# fails the run. The whole-program runs under Xvfb are left to the release build.
stage sanitizers
asan_build=${ASAN_BUILD_DIR:-$root/build-asan}
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" >/dev/null
cmake --build "$asan_build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_build" --output-on-failure -j2 -E '^e2e_'
stage_done sanitizers

# Exam text decoding and the answer area under libFuzzer, for a bounded time, from the committed
# seed corpora. Its own clang tree; inputs it finds are kept there, and a failing input is saved
# next to them.
stage fuzz
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTV_BUILD_FUZZ=ON >/dev/null
cmake --build "$fuzz_build" --target fuzz_decode
mkdir -p "$fuzz_build/corpus" "$fuzz_build/artifacts"
if ! "$fuzz_build/fuzz/fuzz_decode" -max_total_time=20 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$fuzz_build/artifacts/" "$fuzz_build/corpus" "$root/fuzz/corpus" \
    >"$fuzz_build/fuzz.log" 2>&1; then
    cat "$fuzz_build/fuzz.log"
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$fuzz_build/fuzz.log"
# The answer area against a plain editor, from edit sequences, for a few seconds: a difference
# aborts with the sequence shrunk and listed.
cmake --build "$fuzz_build" --target fuzz_memo
mkdir -p "$fuzz_build/memo-corpus"
if ! QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp" \
    "$fuzz_build/fuzz/fuzz_memo" -max_total_time=10 -max_len=1200 \
    -print_final_stats=1 -artifact_prefix="$fuzz_build/artifacts/memo-" \
    "$fuzz_build/memo-corpus" "$root/fuzz/memo-corpus" >"$fuzz_build/fuzz-memo.log" 2>&1; then
    cat "$fuzz_build/fuzz-memo.log"
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$fuzz_build/fuzz-memo.log"
stage_done fuzz

# Every CTest test once more on Debian 13, built there from the clean copy. Lint, the sanitizers and
# the fuzzers run on this system alone: they read the same sources, and their tools' findings do
# not depend on the release that runs them so much as to pay for them twice.
stage debian13-tests
inside_status=0
wait "$inside" || inside_status=$?
grep -v '^/' "$inside_log" || true
[ "$inside_status" -eq 0 ] || exit 1
echo "debian13: packages and Qt for Windows ready $(($(date +%s) - inside_start))s after they were started"
debian13_run bash scripts/setup.sh
debian13_run_alone bash -c 'bash scripts/build.sh && ctest --test-dir build --output-on-failure -j2'
stage_done debian13-tests

# The program for Windows: cross-built on Debian 13 with Qt 6.8, packed, and proven under Wine 10
# (tests/windows/wine-test.sh). Qt for Windows is built once into a cache folder outside the clone,
# and later runs reuse it.
stage windows
debian13_run_alone bash tests/windows/wine-test.sh
stage_done windows

printf '\n== stage times\n'
printf '%s\n' "${times[@]}"
printf '%-12s %5ss\n' total $(($(date +%s) - run_start))
