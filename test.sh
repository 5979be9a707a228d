#!/usr/bin/env bash
# Builds everything and runs every test. `--sanitize` uses its own build folder
# with AddressSanitizer and UndefinedBehaviorSanitizer. Where Clang is installed,
# the plain run then builds the fuzz targets (build-fuzz) and fuzzes each for a
# few seconds (QM_FUZZ_SECONDS, 5 by default).
set -euo pipefail
cd "$(dirname "$0")"

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fuzz=0
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-sanitize
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BENCH=OFF)
  shift
  # The sanitizer build uses Clang where it is installed, so both compilers
  # check the tree: the plain build with the default compiler, this one with Clang.
  if command -v clang++ >/dev/null 2>&1; then
    export CC=clang CXX=clang++
  fi
elif command -v clang++ >/dev/null 2>&1; then
  fuzz=1
fi

./scripts/deps.sh
jobs=$(nproc)
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window's tests (label "xvfb") need an X server: without a display the
# whole run goes under a virtual one.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp")
fi
"${run[@]}" ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" "$@"
if [ "$fuzz" = 1 ]; then
  # The fuzz targets: Clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
    -DQM_BENCH=OFF -DQM_FUZZ_SECONDS="${QM_FUZZ_SECONDS:-5}" >/dev/null
  cmake --build build-fuzz --target fuzz_all --parallel "$jobs"
  ctest --test-dir build-fuzz -L fuzz --output-on-failure --parallel "$jobs"
fi
