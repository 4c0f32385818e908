#!/usr/bin/env bash
# Runs every test, stage by stage: the folders' layering (scripts/layers.sh) and the unit tests
# natively (GCC), the hostile files through k805-batch, short fuzz runs, the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the unit tests built by Clang, the Windows
# cross-build, code page 932 of both builds compared under Wine, the window tests under Wine and
# the release package. Every build treats compiler warnings as errors.
#
#   scripts/test.sh                 every stage, in the order above
#   scripts/test.sh STAGE...        only the stages named: native hostile fuzz sanitize clang
#                                   windows cp932 gui package
#
# The builds' settings are the CMake presets of CMakePresets.json; each stage builds into
# build/<preset>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
all_stages=(native hostile fuzz sanitize clang windows cp932 gui package)

# Configures and builds the preset $1 (further arguments: build targets).
build() {
  local preset=$1
  shift
  cmake -S "$root" --preset "$preset" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$root/build/$preset" -j"$jobs" --target "$@"
  else
    cmake --build "$root/build/$preset" -j"$jobs"
  fi
}

# Builds the preset $1 and runs its unit tests.
build_and_test() {
  build "$1"
  ctest --test-dir "$root/build/$1" --output-on-failure -j"$jobs"
}

# The batch program's picture tests check the SVG with xmllint and measure what rsvg-convert draws
# (read with zlib), texts in the IPA fonts among them; the stages that run them ensure these.
picture_tools() {
  "$root/scripts/ensure-tools.sh" librsvg2-bin libxml2-utils zlib1g-dev fonts-ipafont
}

stage_native() {
  echo "== native build and tests (GCC)"
  "$root/scripts/layers.sh"
  picture_tools
  build_and_test native
}

stage_hostile() {
  echo "== hostile files through k805-batch"
  build native k805-batch
  "$root/scripts/hostile-files.sh" "$root/build/native"
}

stage_fuzz() {
  echo "== fuzz targets: short runs of each (clang, libFuzzer)"
  "$root/scripts/fuzz-smoke.sh" "$root/build/fuzz"
}

stage_sanitize() {
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  picture_tools
  build_and_test sanitize
}

stage_clang() {
  echo "== native build and tests (Clang)"
  "$root/scripts/ensure-tools.sh" clang
  picture_tools
  build_and_test clang
}

stage_windows() {
  echo "== Windows cross-build"
  build windows
  ls -l "$root/build/windows/app/k805.exe" "$root/build/windows/app/k805-batch.exe"
}

stage_cp932() {
  echo "== code page 932: the native conversion against the Windows build's under Wine"
  [ -f "$root/build/windows/tools/cp932/k805-cp932-dump.exe" ] || stage_windows
  build native k805-cp932-dump k805-batch
  "$root/scripts/cp932-check.sh" "$root/build/windows" "$root/build/native"
}

stage_gui() {
  echo "== window tests: k805.exe under Wine"
  [ -f "$root/build/windows/tests/gui/k805-gui-driver.exe" ] || stage_windows
  "$root/scripts/gui-tests.sh" "$root/build/windows"
}

stage_package() {
  echo "== the release package under Wine"
  "$root/scripts/package-test.sh" "$root/build/windows"
}

stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [[ " ${all_stages[*]} " != *" $stage "* ]]; then
    echo "test.sh: no stage \"$stage\"; the stages are: ${all_stages[*]}" >&2
    exit 2
  fi
done
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin libgtest-dev libgmock-dev \
  g++-mingw-w64-x86-64-posix
for stage in "${stages[@]}"; do "stage_$stage"; done
echo "All tests passed: ${stages[*]}."
