#!/usr/bin/env python3
"""Check that nadi's picture content is consistent.

    python3 tools/check_assets.py [ASSETS_DIR]

For every name in every assets/categories/*.tsv file there must be a picture
assets/Images/<name>.svg (or .png) and a line in assets/pronunciation.tsv.
The level labels need a pronunciation too. It also catches the mistakes that
are easy to make when adding a picture by hand: a missing tab, a pinyin
syllable without a tone number, a picture listed in two categories, and a
level with too few pictures to reach the 1400 points that open the next level
with room to spare. The test suite runs it.

Exits 0 when everything matches, 1 with one message per problem otherwise.
Standard library only.
"""

import os
import re
import sys
import unicodedata

# The level categories, in menu order, come from the level table (levels.tsv).
CATEGORIES = []
# Find-the-picture scores 100 for each picture of the category and ends when
# they are all found, so its best game is 100 x the pictures. A level must
# reach the 1400 that open the next one with room to spare: 18 pictures give
# 1800, so a child who lets a few go by still gets there.
POINTS_PER_PICTURE = 100
UNLOCK_SCORE = 1400
MIN_PICTURES = 18

PICTURE_EXTS = (".svg", ".png")
SYLLABLE = re.compile(r"^[a-zü]+[1-5]$")


def read_tsv(path, problems):
    """Return [(line_no, word, pinyin)], skipping blank and '#' lines."""
    rows = []
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except UnicodeDecodeError:
        problems.append("%s: not valid UTF-8" % path)
        return rows
    for no, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 2 or not fields[0] or not fields[1]:
            problems.append("%s:%d: expected 'word<TAB>pinyin', got %r" % (path, no, line))
            continue
        word, pinyin = fields[0].strip(), fields[1].strip()
        if word != fields[0] or pinyin != fields[1]:
            problems.append("%s:%d: stray spaces around %r" % (path, no, line))
        check_pinyin(path, no, word, pinyin, problems)
        rows.append((no, word, pinyin))
    return rows


def is_han(ch):
    return "CJK UNIFIED IDEOGRAPH" in unicodedata.name(ch, "")


def check_pinyin(path, no, word, pinyin, problems):
    syllables = pinyin.split(" ")
    bad = [s for s in syllables if not SYLLABLE.match(s)]
    if bad:
        problems.append("%s:%d: pinyin %r of %s: syllables need a tone number 1-5 and single spaces (bad: %s)"
                        % (path, no, pinyin, word, ", ".join(repr(b) for b in bad)))
    elif all(is_han(ch) for ch in word) and len(syllables) != len(word):
        problems.append("%s:%d: %s has %d characters but pinyin %r has %d syllables"
                        % (path, no, word, len(word), pinyin, len(syllables)))


def read_levels(assets, problems):
    """Return the categories of levels.tsv in level order (level<TAB>scene<TAB>category<TAB>game)."""
    path = os.path.join(assets, "levels.tsv")
    if not os.path.isfile(path):
        problems.append("missing %s" % path)
        return []
    levels = []
    with open(path, encoding="utf-8-sig") as f:
        for no, line in enumerate(f.read().splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4 or not fields[0].isdigit() or not all(fields):
                problems.append("%s:%d: expected 'level<TAB>scene<TAB>category<TAB>game', got %r" % (path, no, line))
                continue
            levels.append((int(fields[0]), fields[2]))
    return [category for _, category in sorted(levels)]


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    assets = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets")
    images = os.path.join(assets, "Images")
    categories = os.path.join(assets, "categories")
    problems = []
    CATEGORIES[:] = read_levels(assets, problems)

    levels = CATEGORIES
    pron_path = os.path.join(assets, "pronunciation.tsv")
    pronunciation = {}
    if not os.path.isfile(pron_path):
        problems.append("missing %s" % pron_path)
    else:
        for no, word, pinyin in read_tsv(pron_path, problems):
            if word in pronunciation and pronunciation[word] != pinyin:
                problems.append("%s:%d: %s listed twice with different pinyin (%r and %r)"
                                % (pron_path, no, word, pronunciation[word], pinyin))
            pronunciation[word] = pinyin

    for label in levels:
        if label not in pronunciation:
            problems.append("%s: no pronunciation for the level label %s" % (pron_path, label))

    files = sorted(f for f in os.listdir(categories) if f.endswith(".tsv")) if os.path.isdir(categories) else []
    for label in levels:
        if label + ".tsv" not in files:
            problems.append("missing category file %s" % os.path.join(categories, label + ".tsv"))

    seen = {}  # picture name -> category file it first appeared in
    total = 0
    for fname in files:
        path = os.path.join(categories, fname)
        category = fname[:-4]
        rows = read_tsv(path, problems)
        total += len(rows)
        for no, word, pinyin in rows:
            if word in seen:
                problems.append("%s:%d: %s is already in %s (a picture belongs to one category)"
                                % (path, no, word, seen[word]))
            else:
                seen[word] = fname
            if not any(os.path.isfile(os.path.join(images, word + ext)) for ext in PICTURE_EXTS):
                problems.append("%s:%d: no picture Images/%s.svg (or .png)" % (path, no, word))
            if word not in pronunciation:
                problems.append("%s:%d: %s has no line in pronunciation.tsv" % (path, no, word))
            elif pronunciation[word] != pinyin:
                problems.append("%s:%d: pinyin of %s is %r here but %r in pronunciation.tsv"
                                % (path, no, word, pinyin, pronunciation[word]))
        if category in levels:
            best = POINTS_PER_PICTURE * len(rows)
            if best < UNLOCK_SCORE:
                problems.append("%s: only %d pictures: the level's best game is %d points and can never reach the "
                                "%d that open the next level; it needs at least %d"
                                % (path, len(rows), best, UNLOCK_SCORE, MIN_PICTURES))
            elif len(rows) < MIN_PICTURES:
                problems.append("%s: only %d pictures: %d points take an all but flawless game; it needs at least %d"
                                % (path, len(rows), UNLOCK_SCORE, MIN_PICTURES))

    if problems:
        for p in problems:
            print("check_assets: " + p, file=sys.stderr)
        print("check_assets: %d problem(s) found" % len(problems), file=sys.stderr)
        return 1

    unused = sorted(os.path.splitext(f)[0] for f in os.listdir(images)
                    if f.endswith(PICTURE_EXTS) and os.path.splitext(f)[0] not in seen)
    print("check_assets: OK, %d category files, %d pictures, %d pronunciations"
          % (len(files), total, len(pronunciation)))
    if unused:
        print("check_assets: note: pictures in no category: " + " ".join(unused))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
