#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tree twice, from two copies in folders of different names, as a
# packager's machine and a checker's would, and compares the two packages.
#   packaging/reproducible_build.sh [JOBS]
# Takes as long as two Release builds of the game (without tests).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc 2>/dev/null || echo 2)}"
# Compiled afresh both times: a compiler cache would hand the second build the
# first one's objects (NADI_REPRO_CCACHE=1 allows it, to look at the rest quickly).
[ "${NADI_REPRO_CCACHE:-0}" = 1 ] || export CCACHE_DISABLE=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for copy in one second-copy; do
  mkdir -p "$work/$copy"
  git ls-files -z | xargs -0 cp --parents -t "$work/$copy"
  (cd "$work/$copy" &&
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNADI_TESTS=OFF -DNADI_BENCH=OFF >/dev/null &&
    cmake --build build -j "$jobs" >/dev/null &&
    (cd build && env -u SOURCE_DATE_EPOCH cpack -G DEB >/dev/null))
done
a="$(ls "$work"/one/build/nadi_*.deb)"
b="$(ls "$work"/second-copy/build/nadi_*.deb)"
if cmp "$a" "$b"; then
  echo "reproducible_build: $(basename "$a") the same from both builds ($(sha256sum <"$a" | cut -c1-16))"
else
  # Say where: the control files and each installed file that differs.
  for copy in one second-copy; do
    dpkg-deb -x "$work/$copy"/build/nadi_*.deb "$work/x-$copy"
    dpkg-deb -e "$work/$copy"/build/nadi_*.deb "$work/x-$copy/DEBIAN"
  done
  echo "reproducible_build: the two packages differ:" >&2
  diff -r "$work/x-one" "$work/x-second-copy" | head -n 40 >&2
  trap - EXIT
  echo "reproducible_build: both builds are kept in $work" >&2
  exit 1
fi
