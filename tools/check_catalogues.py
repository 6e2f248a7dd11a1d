#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the message catalogues of the assets (i18n/*.po) the way a
translator's tools will read them.

    tools/check_catalogues.py ASSETS_DIR [MSGFMT]

Each catalogue passes `msgfmt --check`; every key (msgid) is written in the
game's one source language, Traditional Chinese, with no Latin letters; an
entry that takes {0}, {1} … is marked python-brace-format (so msgfmt checks a
translation keeps them) and has a translator's comment saying what each one
is; and every catalogue has the keys of the game's own, zh_TW.po.
"""
import glob
import os
import re
import subprocess
import sys


def entries(text):
    """(comments, flags, msgid) of each entry but the header, msgid unescaped."""
    result = []
    for block in re.split(r"\n\s*\n", text):
        lines = [l.strip() for l in block.strip().splitlines()]
        comments = [l[2:].strip() for l in lines if l.startswith("#.")]
        flags = {f.strip() for l in lines if l.startswith("#,") for f in l[2:].split(",")}
        msgid, current = None, None
        for l in lines:
            if l.startswith("#"):
                continue
            m = re.match(r'(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?)\s+(".*")$', l)
            if m:
                current = m.group(1)
                if current == "msgid":
                    msgid = m.group(2)[1:-1]
                continue
            if l.startswith('"') and current == "msgid":
                msgid += l[1:-1]
        if msgid is None or msgid == "":
            continue
        msgid = re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), msgid)
        result.append((comments, flags, msgid))
    return result


def main():
    assets = sys.argv[1]
    msgfmt = sys.argv[2] if len(sys.argv) > 2 else "msgfmt"
    problems = []
    catalogues = sorted(glob.glob(os.path.join(assets, "i18n", "*.po")))
    if not catalogues:
        problems.append(f"no catalogue in {assets}/i18n")
    keys = {}
    for po in catalogues:
        name = os.path.basename(po)
        try:
            r = subprocess.run([msgfmt, "--check", "-o", os.devnull, po], capture_output=True, text=True)
        except OSError as e:
            problems.append(f"{name}: msgfmt could not run ({e}; Debian: gettext)")
        else:
            if r.returncode != 0 or r.stderr.strip():
                problems.append(f"{name}: msgfmt --check:\n{r.stderr.strip()}")
        with open(po, encoding="utf-8") as f:
            found = entries(f.read())
        keys[name] = {msgid for _, _, msgid in found}
        for comments, flags, msgid in found:
            bare = re.sub(r"\{\d+\}", "", msgid)
            if re.search(r"[A-Za-z]", bare):
                problems.append(f"{name}: {msgid!r}: a key in Latin letters; the keys are the game's Traditional Chinese")
            arguments = sorted(set(re.findall(r"\{\d+\}", msgid)))
            if not arguments:
                continue
            if "python-brace-format" not in flags:
                problems.append(f"{name}: {msgid!r}: takes {', '.join(arguments)} but is not marked python-brace-format")
            said = " ".join(comments)
            for a in arguments:
                if a not in said:
                    problems.append(f"{name}: {msgid!r}: no translator's comment says what {a} is")
    own = keys.get("zh_TW.po")
    if own is None:
        problems.append("the game's own catalogue, i18n/zh_TW.po, is missing")
    else:
        for name, k in keys.items():
            for missing in sorted(own - k):
                problems.append(f"{name}: no entry for {missing!r}")
            for extra in sorted(k - own):
                problems.append(f"{name}: {extra!r} is no key of the game's")
    for p in problems:
        print(f"check_catalogues: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
