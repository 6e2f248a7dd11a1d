#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check on a small tree in which every line against the layers is
# marked "// breach": it must report exactly those lines and fail.
import os
import re
import subprocess
import sys

script, tree = sys.argv[1], sys.argv[2]
marked = set()
for folder, _, files in os.walk(tree):
    for name in files:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if "// breach" in line:
                    marked.add(f"{os.path.relpath(path, tree)}:{number}")

run = subprocess.run([sys.executable, script, tree], capture_output=True, text=True)
reported = {m.group(1) for m in re.finditer(r"^(\S+:\d+): ", run.stdout, re.M)}
ok = True
for where in sorted(marked - reported):
    print(f"not reported: {where}")
    ok = False
for where in sorted(reported - marked):
    print(f"reported but allowed: {where}")
    ok = False
if run.returncode != 1:
    print(f"exit status {run.returncode}, wanted 1")
    ok = False
print(f"{len(marked)} breaches marked, {len(reported)} reported")
sys.exit(0 if ok else 1)
