#!/usr/bin/env bash
# Writes a generated drawing of N elements (scripts/make-drawing.awk) as the host writes its
# exchange file: CR LF line ends, code page 932. N = 0 gives the header lines alone (a selection
# without elements). GENERATOR names another awk script of the same kind, such as
# scripts/make-mixed-drawing.awk (every element kind) or scripts/make-text-drawing.awk (N texts);
# NAME=VALUE arguments after it set the generator's further variables (others=M for the texts').
# Usage: scripts/make-drawing.sh N OUT_FILE [SEED] [GENERATOR] [NAME=VALUE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
n=$1 out=$2 seed=${3:-1} generator=${4:-$root/scripts/make-drawing.awk}
variables=()
for assignment in "${@:5}"; do variables+=(-v "$assignment"); done
awk -v n="$n" -v seed="$seed" "${variables[@]}" -f "$generator" | sed 's/$/\r/' |
  iconv -f UTF-8 -t CP932 > "$out"
