#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libraries of nadi's browser build once, from Debian's own source
# packages, with Debian's emscripten, into a prefix outside the repository:
#   ${NADI_WEB_DEPS:-~/.cache/nadi/web-deps}/<key>
# where <key> is a short hash of the source versions and the emscripten
# version (listed in <prefix>/versions.txt). Emscripten's ports would download
# from the internet, so they are not used.
#
#   tools/web/build_deps.sh           build what is missing, print the prefix
#   tools/web/build_deps.sh --check   also build tools/web/deps_check into an
#                                     .html and run it in headless chromium
#
# The last line on stdout is the absolute prefix path and nothing else;
# progress goes to stderr, one line a library, and a library's full log is
# shown only when it fails. A finished prefix holds `.complete`, and then the
# script only prints the path. Each library has its own stamp, so an
# interrupted run carries on where it stopped. Only apt needs root (sudo is
# asked for when the script is not run as root).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="${NADI_WEB_DEPS:-$HOME/.cache/nadi/web-deps}"

check=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    -h | --help)
      sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//' >&2
      exit 0
      ;;
    *)
      echo "usage: $0 [--check]" >&2
      exit 2
      ;;
  esac
done

# Raise this when the way a library is built changes, so that a new prefix is
# made rather than an old one reused.
recipe=1

# Debian source packages, in build order (each only needs the ones before it).
sources=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image sqlite3 libunibreak pugixml
  nlohmann-json3 espeak-ng)

say() { echo "web-deps: $*" >&2; }
die() {
  say "$*"
  exit 1
}

# --- the fast way out -------------------------------------------------------
# Asking apt for the source versions costs about a second, so the key found
# for the current package lists and emscripten is remembered; a change of
# either (an `apt-get update` that brought something new, another emscripten)
# makes the key be worked out again.
fingerprint() {
  {
    echo "recipe $recipe"
    stat -c '%n %s %Y' /var/lib/apt/lists/*Sources* /var/lib/dpkg/info/emscripten.list 2>/dev/null || true
  } | sha256sum | cut -c1-16
}
memo="$root/keys/$(fingerprint)"
if [ "$check" = 0 ] && [ -f "$memo" ]; then
  prefix="$root/$(cat "$memo")"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
fi

# --- what the build needs from Debian ---------------------------------------
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

apt_quietly() {
  local log
  log="$(mktemp)"
  if ! "${as_root[@]}" "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    die "'$*' failed"
  fi
  rm -f "$log"
}

# A deb-src stanza for each Debian archive the machine already takes binary
# packages from, so that `apt-get source` fetches from the same archive.
src_list=/etc/apt/sources.list.d/nadi-deb-src.sources
has_deb_src() {
  # shellcheck disable=SC2016 # the $(...) is apt's own field syntax
  apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources
}
if ! has_deb_src; then
  say "adding deb-src entries for Debian's archive ($src_list)"
  stanzas="$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      awk 'function flush() {
             if (deb && debian && !off) printf "%s\n", body
             body = ""; deb = 0; debian = 0; off = 0
           }
           /^[ \t]*#/ { next }
           /^[ \t]*$/ { flush(); next }
           /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) deb = 1; body = body "Types: deb-src\n"; next }
           /^URIs:/ { if ($0 ~ /debian/) debian = 1 }
           /^Enabled:[ \t]*[Nn]o/ { off = 1 }
           { body = body $0 "\n" }
           END { flush() }' "$f"
    done
  )"
  lines="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' || true)"
  [ -n "$stanzas$lines" ] || die "no Debian archive found in /etc/apt/sources.list*; add a deb-src line by hand"
  if [ -n "$stanzas" ]; then
    printf '%s\n' "$stanzas" | "${as_root[@]}" tee "$src_list" >/dev/null
  fi
  if [ -n "$lines" ]; then
    printf '%s\n' "$lines" | "${as_root[@]}" tee /etc/apt/sources.list.d/nadi-deb-src.list >/dev/null
  fi
  apt_quietly apt-get update -qq
fi

# Building: emscripten (and node-acorn for its JavaScript optimiser), dpkg-dev
# for apt-get source, cmake and ninja, a native compiler and tclsh for
# SQLite's amalgamation and espeak-ng's dictionaries, autotools for espeak-ng;
# the check runs in chromium.
needs=(emscripten node-acorn dpkg-dev build-essential cmake ninja-build pkg-config tcl
  autoconf automake libtool)
[ "$check" = 1 ] && needs+=(chromium fonts-noto-cjk)
missing=()
for p in "${needs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${#missing[@]} Debian packages: ${missing[*]}"
  apt_quietly apt-get update -qq
  apt_quietly apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- the key ----------------------------------------------------------------
# The newest version apt knows of each source package: the one apt-get source
# would fetch, named exactly so that the prefix and its sources agree.
declare -A version
while read -r pkg ver; do
  if [ -z "${version[$pkg]:-}" ] || dpkg --compare-versions "$ver" gt "${version[$pkg]}"; then
    version[$pkg]="$ver"
  fi
done < <(apt-cache showsrc --only-source "${sources[@]}" 2>/dev/null |
  awk '/^Package:/ { p = $2 } /^Version:/ { print p, $2 }')
for pkg in "${sources[@]}"; do
  [ -n "${version[$pkg]:-}" ] || die "apt knows no source package '$pkg' (is the deb-src entry there and 'apt-get update' done?)"
done
em_version="$(dpkg-query -W -f='${Version}' emscripten)"

versions_txt="$(
  echo "recipe $recipe"
  echo "emscripten $em_version"
  for pkg in "${sources[@]}"; do echo "$pkg ${version[$pkg]}"; done
)"
key="$(printf '%s\n' "$versions_txt" | sha256sum | cut -c1-12)"
prefix="$root/$key"
mkdir -p "$root/keys"
echo "$key" >"$memo"

# --- the emscripten environment ----------------------------------------------
# Debian's emcc wrapper runs whichever python3 is first on PATH; a version
# manager's shim there costs seconds an invocation, so take Debian's own.
export EMSDK_PYTHON=/usr/bin/python3
acorn_json="$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$' || true)"
[ -n "$acorn_json" ] || die "node-acorn's modules not found"
NODE_PATH="$(dirname "$(dirname "$acorn_json")")"
export NODE_PATH
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export CFLAGS="-O2" CXXFLAGS="-O2" LDFLAGS=""
jobs="${NADI_WEB_DEPS_JOBS:-6}"

work="$root/work/$key"
downloads="$root/sources"
logs="$prefix/logs"
stamps="$prefix/.stamps"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$work" "$downloads" "$logs" "$stamps"
printf '%s\n' "$versions_txt" >"$prefix/versions.txt"

# One builder at a time on a prefix; a second run waits for the first.
exec 9>"$root/.lock-$key"
if ! flock -n 9; then
  say "another build of $prefix is running; waiting for it"
  flock 9
fi

# The unpacked, patched source tree of a package, fetched once into the
# download folder and unpacked afresh into the work folder. apt checks the
# download against the archive's signed index; dpkg-source checks the kept
# files against the .dsc's checksums each time (the uploader's own signature
# cannot be checked without debian-keyring, which only makes it warn).
unpack() {
  local pkg="$1" ver="${version[$1]}" dsc
  dsc="$downloads/${pkg}_${ver#*:}.dsc"
  if [ ! -f "$dsc" ]; then
    (cd "$downloads" && apt-get source --download-only -qq "$pkg=$ver")
  fi
  rm -rf "${work:?}/$pkg"
  dpkg-source -x "$dsc" "$work/$pkg" >/dev/null
}

common_cmake=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)

# emcmake configure, build and install a CMake project in the current folder.
cmake_build() {
  emcmake cmake -S . -B _web "${common_cmake[@]}" "$@"
  cmake --build _web -j "$jobs"
  cmake --install _web
}

build_zlib() {
  emconfigure ./configure --static --prefix="$prefix" --libdir="$prefix/lib"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_libpng1.6() {
  cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON
}

# FreeType is built without HarfBuzz: SDL2_ttf shapes with HarfBuzz itself,
# and this way the two need not be built twice around their cycle.
build_freetype() {
  cmake_build -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON
}

build_harfbuzz() {
  cmake_build -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF
}

build_libsdl2() {
  cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_VIDEO=ON -DSDL_RENDER=ON -DSDL_OPENGLES=ON -DSDL_EVENTS=ON -DSDL_AUDIO=ON \
    -DSDL_JOYSTICK=ON -DSDL_TIMERS=ON -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
}

build_libsdl2-ttf() {
  cmake_build -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# PNG through libpng and SVG through the nanosvg it carries: the only kinds of
# picture the game has.
build_libsdl2-image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_build -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON "${off[@]}"
}

# The amalgamation is made by the source tree's own native build (tclsh), then
# compiled alone; there are no threads and no loadable extensions in a page.
build_sqlite3() {
  mkdir -p _native
  (cd _native && env -u CFLAGS -u CXXFLAGS CC=cc ../configure --disable-tcl >/dev/null && make sqlite3.c sqlite3.h)
  local flags=(-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA)
  emcc "${flags[@]}" -c _native/sqlite3.c -o _native/sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" _native/sqlite3.o
  install -m 644 _native/sqlite3.h src/sqlite3ext.h "$prefix/include/"
  local ver
  ver="$(cat VERSION)"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (no threads, no loadable extensions)
Version: $ver
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

build_libunibreak() {
  emconfigure ./configure --host=wasm32-unknown-linux --disable-shared --enable-static \
    --prefix="$prefix" --libdir="$prefix/lib"
  emmake make -j "$jobs"
  emmake make install
}

build_pugixml() {
  cmake_build -DPUGIXML_BUILD_TESTS=OFF
}

build_nlohmann-json3() {
  cmake_build -DJSON_BuildTests=OFF -DJSON_Install=ON
  # Its .pc goes to share/pkgconfig whatever one asks; keep them all in one place.
  mv "$prefix/share/pkgconfig/nlohmann_json.pc" "$prefix/lib/pkgconfig/"
  rmdir "$prefix/share/pkgconfig" 2>/dev/null || true
}

# The library is cross-built; its Mandarin data is made by a native build of
# the same tree (the data files are the same on every little-endian machine).
# Options as Debian's, less what a page cannot have: no threads (async), no
# audio output of its own (pcaudiolib), no MBROLA programs, no sonic.
build_espeak-ng() {
  ./autogen.sh
  rm -rf ../espeak-ng-native
  cp -a . ../espeak-ng-native
  local without=(--without-speechplayer --without-pcaudiolib --without-sonic --without-mbrola --without-async)
  (
    cd ../espeak-ng-native
    ./configure "${without[@]}"
    make -j "$jobs" src/espeak-ng
    make phsource/phonemes.stamp
    # English too: it is the voice espeak-ng starts with, and Mandarin reads
    # nothing without it.
    make espeak-ng-data/cmn_dict espeak-ng-data/en_dict
  )
  emconfigure ./configure --host=wasm32-unknown-linux --disable-shared --enable-static "${without[@]}" \
    --prefix="$prefix" --libdir="$prefix/lib"
  emmake make -j "$jobs" src/libespeak-ng.la
  install -m 644 src/.libs/libespeak-ng.a "$prefix/lib/"
  install -d "$prefix/include/espeak-ng"
  install -m 644 src/include/espeak-ng/*.h "$prefix/include/espeak-ng/"
  install -m 644 espeak-ng.pc "$prefix/lib/pkgconfig/"
  local data="$prefix/share/espeak-ng-data"
  rm -rf "$data"
  install -d "$data"
  (cd ../espeak-ng-native/espeak-ng-data &&
    cp -a phontab phonindex phondata phondata-manifest intonations cmn_dict en_dict lang voices "$data/")
  rm -rf ../espeak-ng-native
}

# Builds one package in its own unpacked tree, its output in its own log; a
# stamp records that it is in the prefix.
build_one() {
  local pkg="$1" log="$logs/$1.log" start=$SECONDS
  if [ -f "$stamps/$pkg" ]; then
    say "$pkg ${version[$pkg]}: already built"
    return 0
  fi
  say "$pkg ${version[$pkg]}: building"
  if ! (
    set -euo pipefail
    unpack "$pkg"
    cd "$work/$pkg"
    "build_$pkg"
  ) >"$log" 2>&1; then
    echo "----- last lines of $log -----" >&2
    tail -n 80 "$log" >&2
    die "$pkg failed; the whole log is $log"
  fi
  echo "$((SECONDS - start))" >"$stamps/$pkg"
  rm -rf "${work:?}/$pkg"
  say "$pkg: done in $((SECONDS - start)) s"
}

for pkg in "${sources[@]}"; do
  build_one "$pkg"
done

# pkg-config files as a static-only prefix needs them: SDL2_ttf and
# SDL2_image write theirs only for shared builds, and HarfBuzz's asks for
# -pthread, which would make a program need browser threads.
upstream() { local v="${version[$1]#*:}"; v="${v%%-*}"; echo "${v%%+*}"; }
write_pc() {
  local name="$1" description="$2" version="$3" requires="$4" lib="$5"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $description
Version: $version
Requires: $requires
Libs: -L\${libdir} -l$lib
Cflags: -I\${includedir}/SDL2
EOF
}
write_pc SDL2_ttf "TrueType fonts for SDL, with FreeType and HarfBuzz" "$(upstream libsdl2-ttf)" \
  "sdl2 freetype2 harfbuzz" SDL2_ttf
write_pc SDL2_image "Image loading for SDL (PNG through libpng, SVG)" "$(upstream libsdl2-image)" \
  "sdl2 libpng" SDL2_image
sed -i -e 's/[[:space:]]-pthread\b//' "$prefix/lib/pkgconfig/harfbuzz.pc"

# A pkg-config that sees only the prefix, so that a project's later
# reconfigures (which do not run under emcmake) still never pick up the
# machine's own desktop libraries.
mkdir -p "$prefix/bin"
cat >"$prefix/bin/pkg-config" <<EOF
#!/bin/sh
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH= exec /usr/bin/pkg-config "\$@"
EOF
chmod 755 "$prefix/bin/pkg-config"

cat >"$prefix/nadi-web-deps.cmake" <<EOF
# The browser build's libraries (see versions.txt). Use with
#   emcmake cmake -C $prefix/nadi-web-deps.cmake ...
# or include() it from a toolchain file.
set(NADI_WEB_DEPS_PREFIX "$prefix" CACHE PATH "Prefix of the browser build's libraries")
list(FIND CMAKE_PREFIX_PATH "$prefix" _nadi_web_deps_at)
if(_nadi_web_deps_at EQUAL -1)
  set(CMAKE_PREFIX_PATH "$prefix;\${CMAKE_PREFIX_PATH}" CACHE STRING "" FORCE)
endif()
list(FIND CMAKE_FIND_ROOT_PATH "$prefix" _nadi_web_deps_at)
if(_nadi_web_deps_at EQUAL -1)
  set(CMAKE_FIND_ROOT_PATH "$prefix;\${CMAKE_FIND_ROOT_PATH}" CACHE STRING "" FORCE)
endif()
set(PKG_CONFIG_EXECUTABLE "$prefix/bin/pkg-config" CACHE FILEPATH "pkg-config of the browser build's libraries" FORCE)
set(ENV{PKG_CONFIG_PATH} "$prefix/lib/pkgconfig")
set(ENV{PKG_CONFIG_LIBDIR} "$prefix/lib/pkgconfig")
EOF

# Everything the game's build and the check look for must be there before
# the prefix is called complete.
missing_files=()
for f in include/SDL2/SDL.h include/SDL2/SDL_ttf.h include/SDL2/SDL_image.h include/freetype2/ft2build.h \
  include/harfbuzz/hb.h include/png.h include/zlib.h include/sqlite3.h include/linebreak.h \
  include/pugixml.hpp include/nlohmann/json.hpp \
  lib/libSDL2.a lib/libSDL2_ttf.a lib/libSDL2_image.a lib/libfreetype.a lib/libharfbuzz.a lib/libpng.a \
  lib/libz.a lib/libsqlite3.a lib/libunibreak.a lib/libpugixml.a \
  include/espeak-ng/speak_lib.h lib/libespeak-ng.a share/espeak-ng-data/cmn_dict share/espeak-ng-data/en_dict share/espeak-ng-data/phontab; do
  [ -e "$prefix/$f" ] || missing_files+=("$f")
done
for pc in sdl2 SDL2_ttf SDL2_image sqlite3 libunibreak pugixml freetype2 harfbuzz libpng zlib nlohmann_json espeak-ng; do
  "$prefix/bin/pkg-config" --exists "$pc" || missing_files+=("lib/pkgconfig/$pc.pc")
done
[ ${#missing_files[@]} -eq 0 ] || die "the prefix lacks: ${missing_files[*]}"

if [ ! -f "$prefix/.complete" ]; then
  {
    echo "# seconds each library took to build, then the bytes of each static library"
    for pkg in "${sources[@]}"; do
      if [ -f "$stamps/$pkg" ]; then echo "$pkg $(cat "$stamps/$pkg") s"; fi
    done
    (cd "$prefix/lib" && find . -maxdepth 1 -name '*.a' -type f -printf '%f %s\n' | sort)
  } >"$prefix/build-report.txt"
  date -u +%Y-%m-%dT%H:%M:%SZ >"$prefix/.complete"
  rm -rf "$work"
  say "complete: $prefix"
fi

# --- the check --------------------------------------------------------------
# A small page that links every library, run in headless chromium: it must
# report "deps-check: ok" and draw; the screenshot is kept for a look.
if [ "$check" = 1 ]; then
  out="$root/check/$key"
  font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  [ -f "$font" ] || die "the check needs $font (Debian package fonts-noto-cjk)"
  mkdir -p "$out"
  say "check: building $out/deps_check.html"
  check_log="$out/build.log"
  # shellcheck disable=SC2046 # pkg-config's flags are meant to split
  if ! em++ -std=c++20 -O2 -Wall -Wextra -Werror "$here/deps_check/deps_check.cpp" -o "$out/deps_check.html" \
    $("$prefix/bin/pkg-config" --cflags --libs --static sdl2 SDL2_ttf SDL2_image sqlite3 libunibreak pugixml nlohmann_json espeak-ng) \
    -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0 \
    --shell-file "$here/deps_check/shell.html" --embed-file "$font@/font.ttc" \
    --embed-file "$prefix/share/espeak-ng-data@/espeak-ng-data" >"$check_log" 2>&1; then
    cat "$check_log" >&2
    die "check: the page did not build"
  fi
  # shellcheck disable=SC2054 # the commas are inside flags
  browser=(chromium --headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader
    --no-first-run --no-default-browser-check --disable-extensions
    --user-data-dir="$out/profile" --virtual-time-budget=15000 --window-size=640,400)
  # The page says how it went on the console; chromium logs the console at
  # this level, while a DOM dump can be taken before the program has run.
  "${browser[@]}" --enable-logging=stderr --v=0 --screenshot="$out/screenshot.png" \
    "file://$out/deps_check.html" >/dev/null 2>"$out/chromium.log" || true
  status="$(grep -o '"deps-check: [^"]*"' "$out/chromium.log" | tail -n 1 | tr -d '"' || true)"
  say "check: ${status:-no answer from the page} (screenshot $out/screenshot.png)"
  case "$status" in
    "deps-check: ok"*) ;;
    *) die "check failed; chromium's log is $out/chromium.log" ;;
  esac
fi

echo "$prefix"
