#!/usr/bin/env bash
# Builds everything and runs every test. `--sanitize` uses its own build folder
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-sanitize
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BENCH=OFF)
  shift
  # The sanitizer build uses Clang where it is installed, so both compilers
  # check the tree: the plain build with the default compiler, this one with Clang.
  if command -v clang++ >/dev/null 2>&1; then
    export CC=clang CXX=clang++
  fi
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
