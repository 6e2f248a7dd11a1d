#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's benchmark (bytes of a first visit, first content, CPU
# at rest and in play, WebAssembly memory) in Debian's chromium with the CPU
# slowed four times. Uses the browser tests' npm packages.
#   bench/web/run.sh [--window SECONDS] [--json FILE]
# NADI_SITE=DIR measures another site folder (default build-web/site).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
tests="$root/tests/web"
if [ ! -f "$tests/node_modules/.package-lock.json" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/web_bench.mjs" "$@"
