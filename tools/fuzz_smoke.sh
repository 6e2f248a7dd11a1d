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
# The readers of the downloaded question document, briefly on inputs as large
# as the download allows, under the memory bounds of the README's campaign:
# ASan's quarantine kept small so that an allocation past 512 MB is the
# reader's own.
for name in fuzz_question_document fuzz_wheel_document; do
  bin="$bindir/$name"
  [ -x "$bin" ] || continue
  corpus="fuzz/corpus/${name#fuzz_}"
  scratch="$(mktemp -d)"
  if ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16" "$bin" -max_total_time=20 -timeout=10 \
    -max_len=1048576 -rss_limit_mb=768 -malloc_limit_mb=512 "$scratch" "$corpus" >"$scratch.log" 2>&1; then
    echo "fuzz $name (1 MiB): ok ($(tail -n 1 "$scratch.log"))"
  else
    echo "fuzz $name (1 MiB): FAILED"
    tail -n 40 "$scratch.log"
    status=1
  fi
  rm -rf "$scratch" "$scratch.log"
done
exit "$status"
