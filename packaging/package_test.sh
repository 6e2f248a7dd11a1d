#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of a build: the program keeps nothing of where it was
# built and points at no web address, and packing it twice, with its files
# stamped at other times in between (as a fresh checkout would), gives the
# same bytes, stamped with the release's time.
#   packaging/package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

bin="$build/app/nadi"
for path in "$src" "$build" "$(realpath "$src")" "$(realpath "$build")"; do
  if grep -qaF "$path" "$bin"; then
    fail "the program holds the path $path: $(strings -a "$bin" | grep -F "$path" | head -n 3)"
  fi
done
if strings -a "$bin" | grep -E 'https?://[A-Za-z0-9]' >"$out/urls"; then
  fail "the program holds web addresses: $(head -n 5 "$out/urls")"
fi

# Without the library dependencies, which dpkg-shlibdeps takes minutes to list
# and which the same program gives the same either way.
pack() {
  (cd "$build" && env -u SOURCE_DATE_EPOCH cpack -G DEB -B "$out/$1" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF) \
    >"$out/$1.log" 2>&1 ||
    { cat "$out/$1.log" >&2; fail "cpack failed"; }
  ls "$out/$1"/nadi_*.deb
}
first="$(pack first)"
# What the package is made of, stamped at another time: now, later than they
# were made, so that the build stays up to date.
find "$build/packaging" -maxdepth 1 -type f \( -name '*.gz' -o -name copyright -o -name '*.xml' \) \
  -exec touch {} +
second="$(pack second)"
cmp "$first" "$second" || fail "two packings of one build differ ($(basename "$first"))"

# Stamped with the day of the changelog's newest entry.
stamp="$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$src/packaging/changelog" | head -n 1)"
want="$(date -u -d "$stamp" +%s)"
while read -r mtime; do
  [ "$mtime" = "$want" ] || fail "a file of the package is stamped $(date -u -d "@$mtime"), not $stamp"
done < <(dpkg-deb --fsys-tarfile "$first" | tar -t --full-time -v --utc | awk '{print $4" "$5}' |
  sort -u | while read -r d t; do date -u -d "$d $t" +%s; done)
version="$(dpkg-deb -f "$first" Version)"
[ "$version" = "$(sed -n '1s/^nadi (\(.*\)).*/\1/p' "$src/packaging/changelog")" ] ||
  fail "the package's version $version is not the changelog's"
echo "package_test: $(basename "$first") twice the same, stamped $stamp"
