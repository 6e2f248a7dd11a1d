#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the include lines of the game's code follow its layers.

Arrows point down only: the program knows everything; the scenes and their
kits know the games, the shell and the engine; a game knows the shell and the
engine, never another game, the scenes or a backend; the shell knows the
engine; the engine knows nothing above it. The backends (window, voice,
download, readers, ads, history) are wired by the program alone, and only a
backend (or the program, for the window's library) includes its outside
library's headers. The browser's backend (web) is built on the window's
(sdl): it may include sdl's headers and SDL's, and it alone (with the
program) includes emscripten's. The tests, benchmarks, fuzz targets and build tools may
reach anything and are not checked.

Usage: check_layers.py ROOT   prints each breach and exits 1 if there is one.
"""
import os
import re
import sys

GAMES = ("kip", "lum", "dov", "vek", "zar", "tarvo")
BACKENDS = ("sdl", "web", "espeak", "download", "xml", "json", "ads", "history")
# A backend built on another one: the browser's services on the window's.
BUILT_ON = {"backend:web": ("backend:sdl",)}
# The XML and JSON readers are plain value types whose headers show nothing of
# the library behind them: the quiz reads its question document and the
# puzzle its save file with them, so these two headers are the readers'
# interface; everything else in those folders is backend.
READER_INTERFACES = ("platform/xml/Xml.h", "platform/json/Json.h")
# Outside libraries, by the start of their header's name, and the backend
# that alone may include them.
LIBRARY_HEADERS = (
    ("SDL", "sdl"), ("fontconfig/", "sdl"), ("linebreak", "sdl"), ("unibreak", "sdl"),
    ("graphemebreak", "sdl"), ("wordbreak", "sdl"),
    ("espeak-ng/", "espeak"), ("espeak/", "espeak"), ("bzlib", "espeak"),
    ("curl/", "download"), ("pugixml", "xml"), ("nlohmann/", "json"), ("sqlite3", "history"),
    ("emscripten", "web"),
)
CHECKED = ("platform", "shell", "app") + GAMES
SOURCE = re.compile(r"\.(h|hh|hpp|c|cc|cpp|cxx|inl|ipp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer(path):
    """The layer of a file (or include) named from the root, or None outside the checked folders."""
    parts = path.split("/")
    top = parts[0]
    if top == "platform":
        sub = parts[1] if len(parts) > 2 else ""
        if sub in BACKENDS:
            return "backend:" + sub
        if sub == "fakes":
            return "fakes"
        return "engine"
    if top == "shell":
        return "shell"
    if top in GAMES:
        return "game:" + top
    if top == "app":
        return "program" if len(parts) > 2 and parts[1] == "program" else "app"
    return None


def allowed(source, target, target_path):
    """Whether a file of layer `source` may include `target_path` (of layer `target`)."""
    if source == "program":
        return True
    if target == "engine":
        return True
    if target_path in READER_INTERFACES and (source in ("shell", "app") or source.startswith("game:")):
        return True
    if source == target:
        return True
    if target in BUILT_ON.get(source, ()):
        return True
    if source == "fakes":
        return False
    if source == "app":
        return target == "shell" or target.startswith("game:")
    if source.startswith("game:"):
        return target == "shell"
    return False


def library_allowed(source, header):
    for prefix, backend in LIBRARY_HEADERS:
        if header.startswith(prefix):
            if source == "backend:" + backend or "backend:" + backend in BUILT_ON.get(source, ()):
                return True
            return source == "program" and backend in ("sdl", "web")
    return True


def check(root):
    breaches = []
    tops = set(CHECKED) | {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))}
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not SOURCE.search(name):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                source = layer(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        quote, header = m.groups()
                        where = f"{rel}:{number}: "
                        if quote == "<":
                            if not library_allowed(source, header):
                                breaches.append(where + f"<{header}> belongs to a backend ({source} may not include it)")
                            continue
                        target_path = header
                        if header.split("/")[0] not in tops:
                            # Written relative to the including file.
                            target_path = os.path.relpath(
                                os.path.normpath(os.path.join(folder, header)), root).replace(os.sep, "/")
                        target = layer(target_path)
                        if target is None:
                            continue
                        if not allowed(source, target, target_path):
                            breaches.append(where + f'"{header}" is {target}, above or beside {source}')
    return breaches


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    breaches = check(sys.argv[1])
    for b in breaches:
        print(b)
    if breaches:
        print(f"check_layers: {len(breaches)} include(s) against the layers", file=sys.stderr)
        return 1
    print("check_layers: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
