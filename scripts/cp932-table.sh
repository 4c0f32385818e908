#!/usr/bin/env bash
# Makes platform/rtl/Cp932Table_posix.cpp anew from the system itself: the Windows build's
# k805-cp932-dump runs once under Wine in code page 932 (Wine's tables are Windows', best fits
# included) and writes what the system's conversion gives; the native k805-cp932-make-table checks
# its shape and writes the table. Run scripts/cp932-check.sh afterwards.
#
# Usage: scripts/cp932-table.sh [WINDOWS_BUILD_FOLDER [NATIVE_BUILD_FOLDER]]
#        (default: build/windows and build/native, configured; the two programs are built here)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=$(cd "${1:-$root/build/windows}" && pwd)
native=$(cd "${2:-$root/build/native}" && pwd)
cmake --build "$windows" --target k805-cp932-dump -j2
cmake --build "$native" --target k805-cp932-make-table -j2

source "$root/scripts/wine-env.sh"
wine_env_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/k805-cp932-table.XXXXXX")
cleanup() {
  wine_env_stop
  rm -rf "$work"
}
trap cleanup EXIT
wine_env_start "$work" plain

wine "$windows/tools/cp932/k805-cp932-dump.exe" "$(windows_path "$work/windows.dump")"
"$native/tools/cp932/k805-cp932-make-table" "$work/windows.dump" "$root/platform/rtl/Cp932Table_posix.cpp"
echo "written: platform/rtl/Cp932Table_posix.cpp"
