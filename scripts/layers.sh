#!/usr/bin/env bash
# Keeps the arrows between the folders: each folder is one layer and may include headers only from
# its own folder and from the folders that its row below names. A file that includes a header of
# any other of these folders fails the check, with the file, the line and the header named.
#
#   scripts/layers.sh            checks the sources under the project's root
#   scripts/layers.sh ROOT       checks the sources under ROOT (the test of this script uses it)
#
# Only includes in double quotes that name one of these folders count: system headers, the
# tests' own support and the build's generated files are no layer of ours. tools/ and fuzz/ sit
# on top, as app/ does.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)

# folder            the folders it may use
layers='
platform/rtl
platform/grid      platform/rtl
platform/gui       platform/grid platform/rtl
helpers            platform/rtl
exchange           helpers platform/rtl
converter          exchange helpers platform/rtl
picture            converter exchange helpers platform/rtl
form               converter picture exchange platform/grid helpers platform/rtl
app                form picture converter exchange platform/gui platform/grid helpers platform/rtl
'

declare -A allowed=()
folders=()
while read -r folder uses; do
  [ -n "$folder" ] || continue
  folders+=("$folder")
  allowed[$folder]=" $folder $uses "
done <<<"$layers"

# The layer a header path belongs to: the folder it starts with, or nothing.
layer_of() {
  local path=$1 folder
  for folder in "${folders[@]}"; do
    [[ $path == "$folder"/* ]] && { echo "$folder"; return; }
  done
}

failures=0
for folder in "${folders[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r -d '' file; do
    while IFS=: read -r line header; do
      used=$(layer_of "$header")
      [ -n "$used" ] || continue
      if [[ ${allowed[$folder]} != *" $used "* ]]; then
        echo "layers: ${file#"$root"/}:$line includes \"$header\": $folder may not use $used" >&2
        failures=$((failures + 1))
      fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
  done < <(find "$root/$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
if [ "$failures" -gt 0 ]; then
  echo "layers: $failures include(s) against the folders' layering (the table in scripts/layers.sh)" >&2
  exit 1
fi
echo "layers: every include keeps to the folders' layering"
