#!/usr/bin/env bash
# Runs one fuzz target for a while:  scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]
# TARGET is a file name of tests/fuzz without .cpp (fuzz_script, fuzz_save, ...).
# Builds the Clang fuzz tree (build-fuzz, QM_FUZZ=ON) when needed. The run starts
# from the committed seeds (tests/fuzz/corpus/TARGET, which every run replays
# first) and keeps the inputs it finds in build-fuzz/fuzz-corpus/TARGET; a
# crashing input is written to build-fuzz/fuzz-crashes/TARGET/ and the run fails.
# Once the crash is fixed, copy that input into tests/fuzz/corpus/TARGET/ as
# regress-<what>. FUZZ_JOBS=N runs N fuzzing processes (the machine is shared: keep it small).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

if [ ! -f "tests/fuzz/$target.cpp" ]; then
  echo "fuzz: no target $target (tests/fuzz/$target.cpp)" >&2
  exit 2
fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_FUZZ=ON -DQM_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" --target "$target" --parallel "${BUILD_JOBS:-3}" >/dev/null

seeds=tests/fuzz/corpus/$target
work=$build_dir/fuzz-corpus/$target
crashes=$build_dir/fuzz-crashes/$target
mkdir -p "$seeds" "$work" "$crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs=${FUZZ_JOBS:-1}
extra=()
if [ "$jobs" -gt 1 ]; then
  extra=(-fork="$jobs")
fi
exec "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$crashes/" "${extra[@]}" "$@" "$work" "$seeds"
