#!/usr/bin/env bash
# Measures the preview's raster (tools/preview/bench.cpp): a million generated segments, short and
# long, and generated drawings of 1,000,000 elements of both mixes, each drawn into 1000 x 700
# pixels beside a baseline measured in the same run (one pass placing every point, drawing
# nothing). Figures are medians of RUNS runs (5 by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-tools.sh" cmake g++ make
runs=${RUNS:-5}
build="$root/build/bench"
cmake -S "$root" --preset native -B "$build" -DK805_TESTS=OFF -DK805_WERROR=OFF >/dev/null
cmake --build "$build" --target k805-preview-bench -j"$(nproc)" >/dev/null
bench="$build/tools/preview/k805-preview-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --runs "$runs"
"$root/scripts/make-drawing.sh" 1000000 "$work/lines.txt" 1
"$root/scripts/make-drawing.sh" 1000000 "$work/mixed.txt" 2 "$root/scripts/make-mixed-drawing.awk"
for drawing in lines mixed; do
  "$bench" --runs "$runs" --label "$drawing, 1,000,000 elements" "$work/$drawing.txt"
  "$bench" --runs "$runs" --label "$drawing, cell 0 highlighted" --highlight 0 "$work/$drawing.txt"
  "$bench" --runs "$runs" --label "$drawing, zoomed 20 times" --zoom 20 "$work/$drawing.txt"
done
