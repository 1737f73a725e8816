#!/usr/bin/env bash
# The one-process test binary once more in an order of its own: a test that leans on what an
# earlier one left behind fails here. The seed changes per run and is printed, so a failing
# order can be played again: `scripts/run-shuffled-tests.sh [BUILD_DIR] [SEED]`.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
seed="${2:-$(( ($(date +%s) + $$) % 99999 + 1 ))}"
log="$build/one-process-shuffled.log"
echo "shuffled one-process run: $build/tests/rollchain_tests --gtest_shuffle --gtest_random_seed=$seed"
status=0
(cd "$build" && SDL_VIDEODRIVER=offscreen tests/rollchain_tests --gtest_brief=1 --gtest_shuffle \
  --gtest_random_seed="$seed" > "$(basename "$log")" 2>&1) || status=$?
grep -E '^\[ *(PASSED|FAILED|SKIPPED|=+) *\]|Failure$|^\.\./.*:[0-9]+:' "$log" || true
if ((status)); then echo "shuffled run failed with seed $seed: $0 $build $seed"; fi
exit "$status"
