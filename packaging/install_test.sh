#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and starts the installed program
# from somewhere else, as a family's machine would run it.
#   packaging/install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/nadi share/nadi/pronunciation.tsv share/nadi/mandarin_readings.tsv \
  share/applications/io.github.nadi.desktop share/metainfo/io.github.nadi.metainfo.xml \
  share/icons/hicolor/scalable/apps/io.github.nadi.svg share/icons/hicolor/48x48/apps/io.github.nadi.png \
  share/icons/hicolor/256x256/apps/io.github.nadi.png share/man/man6/nadi.6.gz \
  share/doc/nadi/copyright share/doc/nadi/changelog.Debian.gz share/doc/nadi/README.md; do
  [ -e "$prefix/$f" ] || { echo "install_test: $f was not installed" >&2; exit 1; }
done
# Notes to the reader belong with the documentation, not among the assets.
if find "$prefix/share/nadi" -name '*.md' -o -name 'LICENSE*' | grep -q .; then
  echo "install_test: documentation among the assets:" >&2
  find "$prefix/share/nadi" -name '*.md' -o -name 'LICENSE*' >&2
  exit 1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/io.github.nadi.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/io.github.nadi.metainfo.xml" >/dev/null
fi

# One release: the program, the changelog's newest entry and the AppStream release say the same.
changelog="$(gzip -dc "$prefix/share/doc/nadi/changelog.Debian.gz")"
version="$(sed -n '1s/^nadi (\([^-)]*\).*/\1/p' <<<"$changelog")"
day="$(date -u -d "$(sed -n 's/^ -- .*  \(.*\)$/\1/p' <<<"$changelog" | head -n 1)" +%Y-%m-%d)"
said="$("$prefix/bin/nadi" --version)"
[ "$said" = "nadi $version ($day)" ] ||
  { echo "install_test: --version says '$said', the changelog nadi $version of $day" >&2; exit 1; }
release="$(grep -o '<release [^>]*>' "$prefix/share/metainfo/io.github.nadi.metainfo.xml" | head -n 1)"
[ "$release" = "<release version=\"$version\" date=\"$day\">" ] ||
  { echo "install_test: the metainfo's newest release is $release, the changelog's $version of $day" >&2; exit 1; }

cd "$prefix"
env -u NADI_ASSETS SDL_VIDEODRIVER=dummy "$prefix/bin/nadi" --verbose --data-dir "$prefix/data" \
  --screenshot "$prefix/shot.png" --after 0.5 2>"$prefix/log.txt"
grep -q "Assets from $prefix/bin/../share/nadi\|Assets from $prefix/share/nadi" "$prefix/log.txt" ||
  { echo "install_test: the installed program did not use its installed assets:" >&2; cat "$prefix/log.txt" >&2; exit 1; }
[ -s "$prefix/shot.png" ] || { echo "install_test: no screenshot" >&2; exit 1; }
echo "install_test: installed and started from $prefix"
