#!/usr/bin/env bash
# Each fuzzer in fuzz/ for a short fixed time (FUZZ_SECONDS, 30 by default), one after the other
# on one core, starting from its corpus in fuzz/corpus/<fuzzer>/ (inputs that once crashed
# included, so a fault that comes back fails at once). A crash, leak, timeout or memory blow-up
# fails the run; the input is left in build/fuzz/findings/<fuzzer>/ and its last lines printed.
# New inputs the fuzzer finds go to build/fuzz/corpus/, never into the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
mkdir -p build
make fuzz JOBS="${JOBS:-$(nproc)}" > build/fuzz-build.log 2>&1 || { tail -n 60 build/fuzz-build.log; exit 1; }
status=0
for source in fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  binary="build/fuzz/fuzz/$name"
  work="build/fuzz/corpus/$name"
  findings="build/fuzz/findings/$name"
  log="build/fuzz/$name.log"
  mkdir -p "$work" "$findings" "fuzz/corpus/$name"
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "fuzz/corpus/$name" > "$log" 2>&1; then
    echo "fuzzer $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds} s, no fault"
  else
    echo "fuzzer $name FAILED; the input is in $findings/"
    grep -E 'ERROR|SUMMARY|==[0-9]+==|Test unit written' "$log" | head -n 20 || true
    tail -n 30 "$log"
    status=1
  fi
done
exit "$status"
