#!/usr/bin/env bash
# A short run of every fuzz target on its seed corpus, as the test suite does:
#   tools/fuzz_smoke.sh build-fuzz/fuzz [RUNS]
# New inputs go to a temporary folder; the corpus in the repository is only read.
set -uo pipefail
cd "$(dirname "$0")/.."
bindir="${1:-build-fuzz/fuzz}"
runs="${2:-10000}"
status=0
for bin in "$bindir"/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  corpus="fuzz/corpus/${name#fuzz_}"
  scratch="$(mktemp -d)"
  if "$bin" -runs="$runs" -max_total_time=120 -timeout=10 -rss_limit_mb=2048 "$scratch" "$corpus" >"$scratch.log" 2>&1; then
    echo "fuzz $name: ok ($(tail -n 1 "$scratch.log"))"
  else
    echo "fuzz $name: FAILED"
    tail -n 40 "$scratch.log"
    status=1
  fi
  rm -rf "$scratch" "$scratch.log"
done
exit "$status"
