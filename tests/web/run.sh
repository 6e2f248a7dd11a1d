#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the browser tests: installs their npm packages when they are missing,
# serves the web build's site on 127.0.0.1, runs every *.test.mjs here in
# Debian's chromium (headless) and prints node's test-runner summary.
#   tests/web/run.sh [node --test options, e.g. --test-name-pattern=offline]
# NADI_SITE=DIR tests another site folder (default build-web/site);
# NADI_DESKTOP=FILE names the desktop program the screenshots are held
# against (default build/app/nadi). Exits non-zero when a test fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cd "$here"

for tool in node npm python3; do
  command -v "$tool" >/dev/null || { echo "web tests: $tool is missing (apt-get install nodejs npm python3)" >&2; exit 1; }
done
chromium="${NADI_CHROMIUM:-/usr/bin/chromium}"
[ -x "$chromium" ] || { echo "web tests: no chromium at $chromium (apt-get install chromium)" >&2; exit 1; }

# The packages the lockfile names, installed again when it changed.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "web tests: installing the npm packages (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error
fi

export NADI_SITE="${NADI_SITE:-$root/build-web/site}"
if [ ! -f "$NADI_SITE/index.html" ]; then
  echo "web tests: no site in $NADI_SITE; build it with ./setup.sh web --no-serve" >&2
  exit 1
fi

# One server for the tests that only read the site; the tests that stop a
# server or change the files serve a copy of their own.
serve_log="$(mktemp)"
server_pid=""
# shellcheck disable=SC2317  # called by the trap
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$serve_log"
}
trap cleanup EXIT
serve="${NADI_SERVE:-$root/tools/web/serve.py}"
if [ -f "$serve" ]; then
  python3 -u "$serve" --dir "$NADI_SITE" --port 0 --bind 127.0.0.1 --quiet >"$serve_log" 2>&1 &
else
  python3 -u -m http.server --bind 127.0.0.1 --directory "$NADI_SITE" 0 >"$serve_log" 2>&1 &
fi
server_pid=$!
port=""
for _ in $(seq 1 200); do
  port="$(grep -oE '127\.0\.0\.1:[0-9]+|port [0-9]+' "$serve_log" | grep -oE '[0-9]+$' | head -1 || true)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "web tests: the server did not start:" >&2
  cat "$serve_log" >&2
  exit 1
fi
export NADI_URL="http://127.0.0.1:$port/"
echo "web tests: $NADI_SITE served at $NADI_URL"

# One file at a time: each drives its own chromium, and two at once only
# make both slower on a small machine.
concurrency=()
node --help 2>/dev/null | grep -q -- --test-concurrency && concurrency=(--test-concurrency=1)
status=0
node --test "${concurrency[@]}" "$@" ./*.test.mjs || status=$?
exit "$status"
