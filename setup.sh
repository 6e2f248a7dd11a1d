#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets nadi up on Debian 12 and then plays it or tests it.
#   ./setup.sh play [nadi options]   install what is missing, build the game (Release), start it
#   ./setup.sh test                  install what is missing, build everything, run the whole test suite
#   ./setup.sh package               install what is missing, build the game (Release), make build/nadi_*.deb
# Only the package installation needs root; the script asks sudo for it when
# it is not run as root.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-play}"
[ $# -gt 0 ] && shift
case "$mode" in
  play | test | package) ;;
  *)
    echo "usage: $0 play|test|package" >&2
    exit 2
    ;;
esac

# What building and playing the game needs.
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-noto-cjk
  fonts-arphic-ukai libunibreak-dev libx11-dev
  libespeak-ng-dev espeak-ng-data unicode-data libbz2-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
  libsqlite3-dev
)
if [ "$mode" = package ]; then
  # What CPack's Debian generator calls: file(1) to find the programs, and
  # dpkg-dev's dpkg-shlibdeps for the libraries they need.
  packages+=(file dpkg-dev)
fi
if [ "$mode" = test ]; then
  # What only the tests need.
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth                   # a virtual display for the window tests
    clang libclang-rt-dev        # clang and its libFuzzer runtime for the fuzz targets
    desktop-file-utils appstream # the install test checks the menu entry and the AppStream file
    file dpkg-dev                # the package test makes the .deb twice
    gettext                      # msgfmt checks the message catalogues
    python3                      # the asset check
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  apt_log="$(mktemp)"
  # Quiet unless it fails; then the whole story.
  if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"; } >"$apt_log" 2>&1; then
    cat "$apt_log" >&2
    rm -f "$apt_log"
    echo "setup: installing the packages failed" >&2
    exit 1
  fi
  rm -f "$apt_log"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
case "$mode" in
  play)
    # The game alone (with its readings table, manual page and screenshots, so
    # that `cmake --install build` works too): no tests, no benchmarks.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNADI_TESTS=OFF -DNADI_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs"
    exec ./build/app/nadi "$@"
    ;;
  package)
    # Stamped with the release's day unless the caller says otherwise, so that
    # two builds of one tree give the same package.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNADI_TESTS=OFF -DNADI_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs"
    (cd build && cpack -G DEB)
    ;;
  test)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    exec tools/test_all.sh "$jobs"
    ;;
esac
