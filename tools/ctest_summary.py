#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tells a ctest run briefly: one line per test program, then every failed
test's output in full, then ctest's own closing line.

    tools/ctest_summary.py TESTS_JSON JUNIT_XML CTEST_LOG

TESTS_JSON is `ctest --show-only=json-v1` of the build (which program each
test runs), JUNIT_XML the run's `--output-junit` file and CTEST_LOG what ctest
printed. Exits 1 when a test failed or the run left no result.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET


def program_of(test):
    command = test.get("command") or []
    if not command:
        return "?"
    name = os.path.basename(command[0])
    # The scripts and checks a test runs through an interpreter are named by the script.
    if re.fullmatch(r"python3?(\.\d+)?|bash|sh|env", name) and len(command) > 1:
        name = os.path.basename(next((c for c in command[1:] if not c.startswith("-")), command[1]))
    return name


def main():
    tests_json, junit, log = sys.argv[1:4]
    with open(tests_json, encoding="utf-8") as f:
        programs = {t["name"]: program_of(t) for t in json.load(f).get("tests", [])}
    closing = ""
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            if re.search(r"tests passed, \d+ tests? failed out of \d+", line):
                closing = line.rstrip("\n")
    try:
        cases = ET.parse(junit).getroot().iter("testcase")
    except (OSError, ET.ParseError) as e:
        print(f"ctest_summary: no results in {junit}: {e}", file=sys.stderr)
        cases = []

    by_program = {}
    failures = []
    for case in cases:
        name = case.get("name", "")
        status = case.get("status", "")
        program = programs.get(name, "?")
        counts = by_program.setdefault(program, {"passed": 0, "failed": 0, "skipped": 0, "seconds": 0.0})
        counts["seconds"] += float(case.get("time", 0) or 0)
        if status == "run":
            counts["passed"] += 1
        elif status in ("disabled", "notrun") and case.find("skipped") is not None and case.find("failure") is None:
            counts["skipped"] += 1
        else:
            counts["failed"] += 1
            out = case.findtext("system-out") or ""
            failures.append((name, program, out))

    width = max((len(p) for p in by_program), default=0)
    for program in sorted(by_program):
        c = by_program[program]
        line = f"  {program:<{width}}  {c['passed']:5} passed"
        if c["skipped"]:
            line += f", {c['skipped']} skipped"
        if c["failed"]:
            line += f", {c['failed']} FAILED"
        print(f"{line}  ({c['seconds']:.1f} s)")
    for name, program, out in failures:
        print(f"\n--- FAILED: {name} ({program}) ---")
        print(out.rstrip("\n"))
    if failures:
        print()
    print(closing or "ctest_summary: ctest printed no closing line")
    return 1 if failures or not closing else 0


if __name__ == "__main__":
    sys.exit(main())
