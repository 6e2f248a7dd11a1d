#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite, as `./setup.sh test` runs it (after the Release build):
#   1. every test program of the Release build (ctest; a line per program, failures in full)
#   2. the whole project again with AddressSanitizer and UndefinedBehaviorSanitizer
#      (undefined behaviour stops the program), every test program under it
#   3. the worker-thread tests under the thread sanitizer, and the windowed
#      program for a few seconds under it on a virtual display (Xvfb)
#   4. a short smoke run of every fuzz target on its seed corpus (clang, libFuzzer)
#   5. the browser tests: the web build (build-web/site) in headless chromium
# Ends with one line "summary: N passed, N failed"; exits non-zero if anything failed.
# Each build is a preset of CMakePresets.json (release, asan, tsan, fuzz).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc 2>/dev/null || echo 2)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
passed=0
failed=0

# Adds the counts of ctest's closing line in the log.
count_ctest() {
  local line
  line="$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)"
  if [ -z "$line" ]; then
    echo "test_all: $1 printed no result" >&2
    failed=$((failed + 1))
    status=1
    return
  fi
  failed=$((failed + ${line%% *}))
  passed=$((passed + ${line##* } - ${line%% *}))
  : >"$log"
}

step() { echo; echo "=== $* ==="; }

# One ctest run, told briefly: a line per test program, each failure's output
# in full, and ctest's own closing line (which count_ctest reads). ctest's
# line per test goes only to the log.
run_ctest() {
  local preset="$1" build="$2" timeout="$3" junit tests
  junit="$(mktemp)"
  tests="$(mktemp)"
  ctest --preset "$preset" --show-only=json-v1 >"$tests" 2>/dev/null
  ctest --preset "$preset" -j "$jobs" --timeout "$timeout" --output-junit "$junit" >"$log" 2>&1 || status=1
  python3 tools/ctest_summary.py "$tests" "$junit" "$log" || status=1
  rm -f "$junit" "$tests"
}

step "Release tests"
run_ctest release build 600
count_ctest "Release ctest"

step "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if cmake --preset asan >/dev/null &&
  cmake --build --preset asan -j "$jobs" >/dev/null; then
  run_ctest asan build-asan 900
  count_ctest "sanitizer ctest"
else
  echo "test_all: the sanitizer build failed" >&2
  cmake --build --preset asan -j "$jobs" 2>&1 | grep -E "error" | head -20
  failed=$((failed + 1))
  status=1
fi
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

step "Thread sanitizer: the worker-thread tests"
tsan_targets=()
if cmake --preset tsan >/dev/null; then
  for t in tarvo_tests speech_tests platform_tests; do
    cmake --build --preset tsan -j "$jobs" --target "$t" >/dev/null 2>&1 && tsan_targets+=("$t")
  done
fi
[ ${#tsan_targets[@]} -eq 0 ] && { echo "test_all: no thread-sanitizer build" >&2; failed=$((failed + 1)); status=1; }
for t in "${tsan_targets[@]}"; do
  bin="$(find build-tsan/tests -type f -name "$t" | head -n 1)"
  if TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$bin" \
    --gtest_filter='*Worker*:*AsyncTask*:*CreateBoard*' >"$log" 2>&1; then
    n="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -n 1)"
    echo "  $t: ${n:-0} passed"
    passed=$((passed + ${n:-0}))
  else
    echo "  $t: FAILED"
    cat "$log"
    failed=$((failed + 1))
    status=1
  fi
  : >"$log"
done

step "Thread sanitizer: the windowed program under Xvfb"
# The whole program with its real window, voice and loop threads: a level
# whose word is spoken, for a few seconds, then closed as a desktop closes it.
if command -v xvfb-run >/dev/null && cmake --build --preset tsan -j "$jobs" --target nadi >/dev/null 2>&1; then
  bin="$(find build-tsan/app -type f -name nadi -perm -u+x | head -n 1)"
  data="$(mktemp -d)"
  SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    xvfb-run -a -s "-screen 0 1280x800x24" sh -c \
    '"$0" --scene Nadi_Game1 --data-dir "$1" & pid=$!; sleep 8; kill -TERM "$pid"; wait "$pid"' \
    "$bin" "$data" >"$log" 2>&1
  rc=$?
  rm -rf "$data"
  if [ "$rc" -eq 0 ] && ! grep -q "ThreadSanitizer" "$log"; then
    echo "tsan window: ok"
    passed=$((passed + 1))
  else
    echo "tsan window: FAILED (exit $rc)"
    tail -n 60 "$log"
    failed=$((failed + 1))
    status=1
  fi
  : >"$log"
else
  echo "test_all: the windowed program could not be run under the thread sanitizer (needs xvfb-run)" >&2
  failed=$((failed + 1))
  status=1
fi

step "Fuzz targets: smoke runs on their seed corpora"
if command -v clang++ >/dev/null &&
  cmake --preset fuzz >/dev/null &&
  cmake --build --preset fuzz -j "$jobs" >/dev/null; then
  if tools/fuzz_smoke.sh build-fuzz/fuzz 2>&1 | tee "$log"; then :; else status=1; fi
  passed=$((passed + $(grep -c '^fuzz .*: ok' "$log")))
  failed=$((failed + $(grep -c '^fuzz .*: FAILED' "$log")))
  : >"$log"
else
  echo "test_all: the fuzz targets could not be built (the errors are above; they need clang and libclang-rt-dev)" >&2
  failed=$((failed + 1))
  status=1
fi

step "Browser tests: the web build in headless chromium"
# ./setup.sh test has built the site (build-web/site) before this script.
if tests/web/run.sh 2>&1 | tee "$log"; then :; else status=1; fi
# node's closing counts: "# pass N" when it writes to a pipe, "ℹ pass N" on a terminal.
web_passed="$(sed -n 's/^\(#\|ℹ\) pass \([0-9]*\)$/\2/p' "$log" | tail -n 1)"
web_failed="$(sed -n 's/^\(#\|ℹ\) fail \([0-9]*\)$/\2/p' "$log" | tail -n 1)"
if [ -z "$web_passed" ]; then
  echo "test_all: the browser tests printed no result" >&2
  failed=$((failed + 1))
  status=1
else
  passed=$((passed + web_passed))
  failed=$((failed + ${web_failed:-0}))
fi
: >"$log"

echo
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit "$status"
