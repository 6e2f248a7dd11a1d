#!/usr/bin/env bash
# Sets nadi up on Debian 12 and then plays it or tests it.
#   ./setup.sh play [nadi options]   install what is missing, build (Release), start the game
#   ./setup.sh test                  install what is missing, build, run the whole test suite
# Only the package installation needs root; the script asks sudo for it when
# it is not run as root.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-play}"
[ $# -gt 0 ] && shift

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-noto-cjk
  libespeak-ng-dev espeak-ng-data unicode-data libbz2-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "$mode" = test ]; then
  packages+=(xvfb xauth python3)  # python3 runs the asset check
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"

case "$mode" in
  play)
    exec ./build/app/nadi "$@"
    ;;
  test)
    log="$(mktemp)"
    status=0
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600 2>&1 | tee "$log" || status=1
    # The worker-thread code once more under the thread sanitizer.
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNADI_TSAN=ON -DNADI_BENCH=OFF >/dev/null
    tsan_targets=(tarvo_tests)
    cmake --build build-tsan -j "$jobs" --target speech_tests >/dev/null 2>&1 && tsan_targets+=(speech_tests)
    cmake --build build-tsan -j "$jobs" --target tarvo_tests
    for t in "${tsan_targets[@]}"; do
      bin="$(find build-tsan/tests -type f -name "$t" | head -n 1)"
      TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$bin" \
        --gtest_filter='*Worker*:*AsyncTask*:*CreateBoard*' 2>&1 | tee -a "$log" || status=1
    done
    total="$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)"
    failed="${total%% *}"
    all="${total##* }"
    tsan_passed="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | awk '{s+=$1} END {print s+0}')"
    rm -f "$log"
    if [ -n "$total" ]; then
      echo "summary: $(( all - failed + tsan_passed )) passed, $failed failed"
    fi
    exit "$status"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
