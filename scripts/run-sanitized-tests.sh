#!/usr/bin/env bash
# The whole test binary in one process under ASan and UBSan (preset `sanitize`, its own build
# tree). The GL driver's own leaks are suppressed by scripts/lsan.supp; anything else fails.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
test -f build/sanitize/build.ninja || cmake --preset sanitize
cmake --build build/sanitize -j "$JOBS" --target rollchain_tests rollchain
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# Mesa unloads its driver when the last context goes, and LeakSanitizer then cannot name the
# driver's frames; preloaded (after the ASan runtime, which must come first) it stays loaded.
driver=$(find /usr/lib -name swrast_dri.so -print -quit 2>/dev/null || true)
if [[ -n "$driver" ]]; then
  asan=$(ldd build/sanitize/tests/rollchain_tests | awk '/libasan/ {print $3}')
  export LD_PRELOAD="$asan $driver"
fi
build/sanitize/tests/rollchain_tests --gtest_brief=1
