#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short, bounded time from its seeds
# (fuzz/corpus/<target>, which stays as it is). Fails on any crash, leak, timeout, memory blow-up
# or broken property; the input that did it is kept in build/artifacts/fuzz/.
#   scripts/fuzz-smoke.sh [BUILD_FOLDER]     (K805_FUZZ_SECONDS: seconds per target, default 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/fuzz}
seconds=${K805_FUZZ_SECONDS:-20}
"$root/scripts/ensure-tools.sh" cmake make clang libclang-rt-14-dev llvm

cmake -S "$root" --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(nproc)"

artifacts="$root/build/artifacts/fuzz"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for target in fuzz_exchange fuzz_settings fuzz_jwf fuzz_numbers fuzz_name_rules; do
  echo "== $target: $seconds s"
  mkdir -p "$work/$target"
  # A whole settings file is about 20 KB; the other formats show their rules in much less.
  max_len=8192
  [ "$target" = fuzz_settings ] && max_len=24000
  # New inputs go to the first folder (a scratch one); the seeds are only read.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -dict="$root/fuzz/exchange.dict" \
      -artifact_prefix="$artifacts/$target-" "$work/$target" "$root/fuzz/corpus/$target" \
      >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log"
    echo "$target failed; the input is in $artifacts/"
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target.log" || true
done
echo "Fuzz smoke runs passed."
