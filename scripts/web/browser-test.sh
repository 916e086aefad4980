#!/usr/bin/env bash
# The browser test (tests/web/browser-test.mjs) on build/web, screenshots in build/web-test.
# Exits 77 (skipped, with the reason) when Chromium or the browser build is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if ! command -v "${CHROMIUM:-chromium}" >/dev/null 2>&1; then
  echo "SKIPPED: no Chromium (make web-test installs Debian's)"
  exit 77
fi
if [ ! -f build/web/index.html ] || [ ! -f build/web/lumarids.wasm ]; then
  echo "SKIPPED: no browser build in build/web (run make web)"
  exit 77
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node tests/web/browser-test.mjs --web build/web --out build/web-test \
  --chromium "$(command -v "${CHROMIUM:-chromium}")"
