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
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "$mode" = test ]; then
  # A virtual display for the window tests; clang and its libFuzzer runtime
  # for the fuzz targets.
  packages+=(xvfb xauth clang libclang-rt-14-dev desktop-file-utils appstream)
  packages+=(python3)  # the asset check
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
    exec tools/test_all.sh "$jobs"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
