#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets nadi up on Debian 12 and then plays it or tests it.
#   ./setup.sh play [nadi options]   install what is missing, build the game (Release), start it
#   ./setup.sh test                  install what is missing, build everything, run the whole test suite
#   ./setup.sh package               install what is missing, build the game (Release), make build/nadi_*.deb
#   ./setup.sh web [--no-serve] [--lan] [--port N]
#                                    install what is missing, build the browser version into
#                                    build-web/site and serve it on http://127.0.0.1:8080
#                                    (--lan: to every device on the network, for a phone;
#                                    --no-serve: only build it)
# Only the package installation needs root; the script asks sudo for it when
# it is not run as root.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-play}"
[ $# -gt 0 ] && shift
case "$mode" in
  play | test | package | web) ;;
  *)
    echo "usage: $0 play|test|package|web" >&2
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
if [ "$mode" = web ]; then
  # The browser build: Debian's emscripten (its optimiser needs node-acorn),
  # the fonts and readings it cuts with fonttools, and chromium to open it.
  # The libraries come from Debian's source packages (tools/web/build_deps.sh
  # adds the deb-src line it needs and installs their build tools).
  packages=(
    cmake pkg-config git python3 emscripten node-acorn fonttools chromium
    fonts-noto-cjk fonts-arphic-ukai unicode-data
  )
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
    # The browser build and its tests in a real browser: Debian's emscripten
    # (its optimiser needs node-acorn), fonttools to cut the fonts, chromium
    # driven through puppeteer-core (npm) by node.
    emscripten node-acorn fonttools chromium nodejs
  )
  # npm comes with some builds of nodejs (and conflicts with Debian's npm there).
  command -v npm >/dev/null || packages+=(npm)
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

# The browser version into build-web/site: its libraries are built once from
# Debian's source packages into a cache (then only its prefix is printed, its
# last line), the program and its page after them.
build_web() {
  if [ ! -f tools/web/build_deps.sh ]; then
    echo "setup: tools/web/build_deps.sh is missing; it builds the browser version's libraries" >&2
    exit 1
  fi
  local prefix
  prefix="$(bash tools/web/build_deps.sh | tail -n 1)"
  if [ ! -f "$prefix/nadi-web-deps.cmake" ]; then
    echo "setup: the browser libraries were not built (no $prefix/nadi-web-deps.cmake)" >&2
    exit 1
  fi
  export NADI_WEB_DEPS_PREFIX="$prefix"
  export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser finds Debian's acorn there
  export EMSDK_PYTHON=/usr/bin/python3  # not whichever python3 comes first on PATH
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
}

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
    build_web
    exec tools/test_all.sh "$jobs"
    ;;
  web)
    serve=1
    serve_args=()
    while [ $# -gt 0 ]; do
      case "$1" in
        --no-serve) serve=0 ;;
        --lan) serve_args+=(--lan) ;;
        --port)
          [ $# -ge 2 ] || { echo "setup: --port needs a number" >&2; exit 2; }
          serve_args+=(--port "$2")
          shift
          ;;
        *)
          echo "usage: $0 web [--no-serve] [--lan] [--port N]" >&2
          exit 2
          ;;
      esac
      shift
    done
    build_web
    echo "The browser version is in build-web/site."
    [ "$serve" = 1 ] || exit 0
    exec python3 tools/web/serve.py --dir build-web/site "${serve_args[@]}"
    ;;
esac
