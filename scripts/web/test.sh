#!/usr/bin/env bash
# The browser build tested in Debian's headless Chromium (scripts/web/web_test.py): builds what
# is missing (the native game is the reference the web runs are compared with), then runs the
# cases; the last line is "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/install-deps.sh
[ -x build/ci/app/rollchain ] || make build
./scripts/web/build.sh
python3 scripts/web/web_test.py "$@"
