#!/usr/bin/env bash
# Runs every test: the unit tests natively, again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows cross-build, and the window tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin libgtest-dev libgmock-dev \
  g++-mingw-w64-x86-64-posix
jobs=$(nproc)

echo "== native build and tests"
cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/native" -j"$jobs"
ctest --test-dir "$root/build/native" --output-on-failure -j"$jobs"

echo "== hostile files through k805-batch"
"$root/scripts/hostile-files.sh" "$root/build/native"

echo "== fuzz targets: short runs of each (clang, libFuzzer)"
"$root/scripts/fuzz-smoke.sh" "$root/build/fuzz"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DK805_SANITIZE=ON >/dev/null
cmake --build "$root/build/sanitize" -j"$jobs"
ctest --test-dir "$root/build/sanitize" --output-on-failure -j"$jobs"

echo "== Windows cross-build"
cmake -S "$root" -B "$root/build/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$root/build/windows" -j"$jobs"
ls -l "$root/build/windows/app/k805-batch.exe"

echo "== window tests: k805.exe under Wine"
"$root/scripts/gui-tests.sh" "$root/build/windows"
"$root/scripts/package-test.sh" "$root/build/windows"
echo "All tests passed."
