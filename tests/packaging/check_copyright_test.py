#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The copyright check finds the faults it is there for, in small trees made
of them: a later Files paragraph overrides an earlier one (the drawn pictures
under Twemoji's, the icon under the project's), a paragraph that matches no
file, and a licence text nothing names."""
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]
GPL = "License: GPL-3+\n This program is free software.\n"
CCBY = "License: CC-BY-4.0\n Attribution 4.0 International.\n"


def run(copyright, drawn=("手.svg",)):
    with tempfile.TemporaryDirectory() as root:
        def put(path, text=""):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        put("packaging/copyright", copyright)
        put("assets/Images/LICENSE-twemoji.txt", "椅子.svg\t1fa91.svg\n")
        put("assets/Images/LICENSE-nadi.txt", "".join(f"{d}\ta drawing\n" for d in drawn))
        for f in ("assets/Images/椅子.svg", "assets/Images/手.svg", "assets/UI/app_icon.png",
                  "assets/UI/star.svg", "packaging/icons/nadi.svg", "app/main.cpp"):
            put(f)
        put("build/CMakeCache.txt")  # a build folder is not the tree's
        put("build/generated/mandarin_readings.tsv")
        r = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
        return r.returncode, r.stderr


HEAD = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
OWN = "Files: *\nCopyright: 2026 nadi developers\nLicense: GPL-3+\n\n"
TWEMOJI = "Files: assets/Images/*.svg\nCopyright: Twitter\nLicense: CC-BY-4.0\n\n"
DRAWN = "Files: assets/Images/手.svg\nCopyright: 2026 nadi developers\nLicense: GPL-3+\n\n"
ICON = "Files: packaging/icons/* assets/UI/app_icon.png\nCopyright: Twitter\nLicense: CC-BY-4.0\n\n"
UI = "Files: assets/Sounds/* assets/UI/*\nCopyright: 2026 nadi developers\nLicense: GPL-3+\n\n"
TEXTS = GPL + "\n" + CCBY

failures = []


def expect(name, copyright, code, *said, **kw):
    got, err = run(copyright, **kw)
    if got != code or any(s not in err for s in said):
        failures.append(f"{name}: exit {got}, said:\n{err}")


expect("right", HEAD + OWN + TWEMOJI + DRAWN + UI + ICON + TEXTS, 0)
expect("drawn picture under Twemoji", HEAD + OWN + DRAWN + TWEMOJI + UI + ICON + TEXTS, 1,
       "assets/Images/手.svg: the copyright file says CC-BY-4.0, it is GPL-3+")
expect("icon under the interface art", HEAD + OWN + TWEMOJI + DRAWN + ICON + UI + TEXTS, 1,
       "assets/UI/app_icon.png: the copyright file says GPL-3+, it is CC-BY-4.0")
expect("a generated file", HEAD + OWN + TWEMOJI + DRAWN + UI + ICON +
       "Files: mandarin_readings.tsv\nCopyright: Unicode\nLicense: GPL-3+\n\n" + TEXTS, 1,
       "Files: mandarin_readings.tsv: matches no file")
expect("a text nothing names", HEAD + OWN + DRAWN + UI + GPL + "\n" + CCBY, 1,
       "CC-BY-4.0 has its text but nothing names it")
expect("a name without its text", HEAD + OWN + TWEMOJI + DRAWN + UI + ICON + GPL, 1,
       "CC-BY-4.0 is named but its text is not there")
expect("a picture nobody credits", HEAD + OWN + TWEMOJI + DRAWN + UI + ICON + TEXTS, 1,
       "assets/Images/手.svg: a picture listed by neither", drawn=())
for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
