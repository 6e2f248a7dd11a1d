#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts what the browser build carries down to the characters the game can show.

The fonts (Noto Sans CJK TC regular and bold, AR PL UKai TW) and the Mandarin
readings are tens of megabytes whole; a page has to send them. Kept: every
character of the assets' text files and of the texts written in the code,
the 注音 block and its tone marks, ASCII, the CJK and full-width
punctuation, and the Latin letters of pinyin.

    cut_content.py --assets DIR --sources DIR --out DIR --noto DIR --ukai FILE
                   --unihan FILE [--pyftsubset PROGRAM]
"""
import argparse
import bz2
import os
import subprocess
import sys

try:
    from fontTools.ttLib import TTCollection
except ImportError:  # another python first on PATH; Debian's has fontTools
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("cut_content: fontTools is missing (Debian: fonttools)")

TEXT_FILES = (".tsv", ".txt", ".xml", ".json", ".svg", ".csv")
SOURCE_FILES = (".cpp", ".h")
RANGES = [
    (0x20, 0x7E),      # ASCII
    (0xA0, 0x17F),     # Latin-1 and Latin Extended-A: pinyin's tone marks, ü
    (0x1CD, 0x1DC),    # ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ
    (0x2C7, 0x2CB),    # ˇ ˉ ˊ ˋ
    (0x2D9, 0x2D9),    # ˙
    (0x2010, 0x2027),  # dashes, quotes, ellipsis
    (0x3000, 0x303F),  # CJK punctuation
    (0x3100, 0x312F),  # 注音
    (0x31A0, 0x31BF),  # 注音 extended
    (0xFE30, 0xFE4F),  # CJK compatibility forms
    (0xFF01, 0xFF5E),  # full-width forms
]


def characters(assets, sources):
    found = set()
    for lo, hi in RANGES:
        found.update(range(lo, hi + 1))

    def take(path):
        try:
            with open(path, encoding="utf-8") as f:
                found.update(ord(c) for c in f.read())
        except (UnicodeDecodeError, OSError):
            pass

    for root, _, files in os.walk(assets):
        for name in files:
            if name.lower().endswith(TEXT_FILES):
                take(os.path.join(root, name))
    for part in ("app", "shell", "kip", "lum", "dov", "vek", "zar", "tarvo", "platform"):
        for root, _, files in os.walk(os.path.join(sources, part)):
            for name in files:
                if name.endswith(SOURCE_FILES):
                    take(os.path.join(root, name))
    return {c for c in found if c >= 0x20 and not 0xD800 <= c <= 0xDFFF}


def face_number(path, family):
    fonts = TTCollection(path, lazy=True).fonts
    for i, font in enumerate(fonts):
        if font["name"].getDebugName(1) == family:
            return i
    sys.exit(f"cut_content: no face '{family}' in {path}")


def subset(pyftsubset, source, family, unicodes_file, target):
    partial = target + ".part"
    subprocess.run([pyftsubset, source, f"--font-number={face_number(source, family)}",
                    f"--unicodes-file={unicodes_file}", f"--output-file={partial}",
                    "--layout-features=*", "--no-hinting", "--desubroutinize",
                    "--name-IDs=*", "--name-languages=*", "--notdef-outline"], check=True)
    os.replace(partial, target)


def readings(unihan, keep, target):
    opener = bz2.open if unihan.endswith(".bz2") else open
    lines = ["# Mandarin readings of the Unihan database, Copyright Unicode, Inc.\n",
             "# Changed: only the kMandarin lines of Unihan_Readings.txt are kept, and of them only\n",
             "# the characters the browser build can show.\n",
             "# Terms of use: see the copyright file of the game.\n"]
    with opener(unihan, "rt", encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.startswith("U+") or "\tkMandarin\t" not in line:
                continue
            if int(line[2:line.index("\t")], 16) in keep:
                lines.append(line + "\n")
    partial = target + ".part"
    with open(partial, "w", encoding="utf-8") as f:
        f.writelines(lines)
    os.replace(partial, target)
    return len(lines) - 4


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--assets", required=True)
    p.add_argument("--sources", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--noto", required=True, help="folder of NotoSansCJK-Regular.ttc and NotoSansCJK-Bold.ttc")
    p.add_argument("--ukai", required=True, help="ukai.ttc")
    p.add_argument("--unihan", required=True, help="Unihan_Readings.txt or .txt.bz2")
    p.add_argument("--pyftsubset", default="pyftsubset")
    a = p.parse_args()

    keep = characters(a.assets, a.sources)
    os.makedirs(os.path.join(a.out, "fonts"), exist_ok=True)
    unicodes = os.path.join(a.out, "unicodes.txt")
    with open(unicodes, "w") as f:
        f.write("\n".join(f"U+{c:04X}" for c in sorted(keep)) + "\n")
    fonts = os.path.join(a.out, "fonts")
    subset(a.pyftsubset, os.path.join(a.noto, "NotoSansCJK-Regular.ttc"), "Noto Sans CJK TC", unicodes,
           os.path.join(fonts, "NotoSansCJKtc-Regular.otf"))
    subset(a.pyftsubset, os.path.join(a.noto, "NotoSansCJK-Bold.ttc"), "Noto Sans CJK TC", unicodes,
           os.path.join(fonts, "NotoSansCJKtc-Bold.otf"))
    subset(a.pyftsubset, a.ukai, "AR PL UKai TW", unicodes, os.path.join(fonts, "ukai-tw.ttf"))
    kept = readings(a.unihan, keep, os.path.join(a.out, "mandarin_readings.tsv"))
    cjk = sum(1 for c in keep if 0x3400 <= c <= 0x9FFF or 0x20000 <= c)
    sizes = ", ".join(f"{n} {os.path.getsize(os.path.join(fonts, n)) // 1024} KiB" for n in sorted(os.listdir(fonts)))
    print(f"cut_content: {len(keep)} characters ({cjk} Han), {kept} readings; {sizes}")


if __name__ == "__main__":
    main()
