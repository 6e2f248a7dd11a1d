#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads packaging/copyright as a machine-readable (DEP-5) copyright file and
checks every file of the source tree against the licence it is meant to have.

    tools/check_copyright.py [SOURCE_DIR]

As DEP-5 says, the last Files paragraph whose pattern matches a file decides
its licence. What a file is meant to have comes from the tree itself: the
Twemoji pictures are the ones assets/Images/LICENSE-twemoji.txt lists, the
pictures drawn for nadi the ones assets/Images/LICENSE-nadi.txt lists, the
icons set the Twemoji elephant, and everything else is the project's own.
Also fails on a Files pattern that matches nothing, a licence named without
its text, and a licence text nothing names.
"""
import os
import re
import sys

TWEMOJI = "CC-BY-4.0"
OWN = "GPL-3+"


def paragraphs(text):
    """The paragraphs of a deb822 file: lists of (field, value) with
    continuation lines joined by newlines, as Debian's parsers give them."""
    result, fields = [], []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            if fields:
                result.append(fields)
                fields = []
            continue
        if line.startswith("#"):
            continue
        if line[0] in " \t":
            if not fields:
                raise ValueError(f"line {number}: a continuation line outside a field")
            name, value = fields[-1]
            fields[-1] = (name, value + "\n" + line[1:])
            continue
        name, colon, value = line.partition(":")
        if not colon or not re.fullmatch(r"[!-9;-~]+", name):
            raise ValueError(f"line {number}: not a field: {line!r}")
        if any(n.lower() == name.lower() for n, _ in fields):
            raise ValueError(f"line {number}: {name} given twice in one paragraph")
        fields.append((name, value.strip()))
    if fields:
        result.append(fields)
    return [{n.lower(): v for n, v in p} for p in result]


def pattern_regex(pattern):
    """A Files pattern: '*' is any run of characters, '/' included, '?' one
    character, a backslash escapes the next one; paths are from the top."""
    out, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if c == "\\" and i + 1 < len(pattern):
            out.append(re.escape(pattern[i + 1]))
            i += 2
            continue
        out.append(".*" if c == "*" else "." if c == "?" else re.escape(c))
        i += 1
    return re.compile("".join(out), re.S)


class Copyright:
    def __init__(self, text):
        paras = paragraphs(text)
        if not paras or "format" not in paras[0]:
            raise ValueError("the first paragraph has no Format field")
        self.header = paras[0]
        self.files = []  # (patterns as written, regexes, licence short name)
        self.texts = {}  # licence short name -> text
        for p in paras[1:]:
            licence = p.get("license")
            if licence is None:
                raise ValueError(f"a paragraph without a License field: {p}")
            name, _, body = licence.partition("\n")
            name = name.strip()
            if "files" in p:
                if "copyright" not in p:
                    raise ValueError(f"Files: {p['files']} has no Copyright field")
                patterns = p["files"].split()
                self.files.append((patterns, [pattern_regex(x) for x in patterns], name))
                if body.strip():
                    self.texts[name] = body
            else:
                if not body.strip():
                    raise ValueError(f"License: {name} stands alone without its text")
                self.texts[name] = body

    def licence_of(self, path):
        found = None
        for _, regexes, name in self.files:
            if any(r.fullmatch(path) for r in regexes):
                found = name
        return found


def names_in(expression):
    return [n for n in re.split(r"\s+(?:and|or)\s+|,\s*", expression.strip()) if n]


def listed_pictures(listing):
    """The .svg names a picture credit file lists, each at the start of a line."""
    return {line.split()[0] for line in listing.splitlines() if re.match(r"\S+\.svg\s", line)}


def tree_files(root):
    for folder, dirs, files in os.walk(root):
        # Not the tree's own: git's store and build folders (they hold a CMakeCache.txt).
        dirs[:] = sorted(d for d in dirs if d != ".git" and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
                         and d != "node_modules")
        for f in sorted(files):
            yield os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")


def intended(path, twemoji, drawn):
    if path.startswith("assets/Images/") and path.endswith(".svg"):
        name = path[len("assets/Images/"):]
        if name in twemoji and name in drawn:
            return None
        return TWEMOJI if name in twemoji else OWN if name in drawn else None
    # The web page's icons are the program's icon at other sizes.
    if path.startswith(("packaging/icons/", "web/icons/")) or path == "assets/UI/app_icon.png":
        return TWEMOJI
    return OWN


def check(root):
    problems = []
    with open(os.path.join(root, "packaging/copyright"), encoding="utf-8") as f:
        copyright = Copyright(f.read())
    with open(os.path.join(root, "assets/Images/LICENSE-twemoji.txt"), encoding="utf-8") as f:
        twemoji = listed_pictures(f.read())
    with open(os.path.join(root, "assets/Images/LICENSE-nadi.txt"), encoding="utf-8") as f:
        drawn = listed_pictures(f.read())

    used = set()
    matched = [False] * len(copyright.files)
    for path in tree_files(root):
        for i, (_, regexes, _) in enumerate(copyright.files):
            matched[i] = matched[i] or any(r.fullmatch(path) for r in regexes)
        meant = intended(path, twemoji, drawn)
        got = copyright.licence_of(path)
        if meant is None:
            problems.append(f"{path}: a picture listed by neither LICENSE-twemoji.txt nor LICENSE-nadi.txt, or by both")
        elif got != meant:
            problems.append(f"{path}: the copyright file says {got}, it is {meant}")
        if got:
            used.add(got)
    for (patterns, _, _), hit in zip(copyright.files, matched):
        if not hit:
            problems.append(f"Files: {' '.join(patterns)}: matches no file of the tree")
    for name in names_in(copyright.header.get("license", "").partition("\n")[0]):
        used.add(name)
    for name in sorted(used - set(copyright.texts)):
        problems.append(f"License: {name} is named but its text is not there")
    for name in sorted(set(copyright.texts) - used):
        problems.append(f"License: {name} has its text but nothing names it")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    try:
        problems = check(root)
    except (OSError, ValueError) as e:
        print(f"check_copyright: {e}", file=sys.stderr)
        return 1
    for p in problems:
        print(f"check_copyright: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
