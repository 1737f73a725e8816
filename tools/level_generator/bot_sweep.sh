#!/usr/bin/env bash
# Plays every level with a bot (the human-paced one by default) over several seeds, each level
# started fresh as the current level, and prints per level the pass rate within 5 lives and the
# mean falls, then the same per block of ten levels.
#
#   tools/level_generator/bot_sweep.sh [-B human|precise] [-n SEEDS] [-f FIRST] [-j N] [-b BINARY]
#                                       [-m MINUTES] [-a ASSETS] [-o DIR] [LEVEL...]
#
# -n how many seeds (default 10), -f the first of them (default 1), -j parallel runs (default 8,
# at most 8), -m game minutes per run (default 6), -a another asset root to play (default the
# repo's), -o where each run's data folder, log and stats go (default a fresh temporary folder).
# A run passes when the bot reaches the next level before its first game over; its falls are the
# balls lost before that (each is in the run's log as "autopilot: fell ...").
# With no LEVEL, levels 1 to 84 (84 is the first level again, as the chain wraps).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
bot=human seeds=10 first=1 jobs=8 bin="$here/build/ci/app/rollchain" minutes=6 out="" assets="$here/assets"
while getopts "B:n:f:j:b:m:a:o:" opt; do
  case $opt in
    B) bot=$OPTARG ;;
    n) seeds=$OPTARG ;;
    f) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) bin=$OPTARG ;;
    m) minutes=$OPTARG ;;
    a) assets=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,14p' "$0"; exit 64 ;;
  esac
done
shift $((OPTIND - 1))
source "$here/tools/level_generator/sweep_common.sh"
sweep_prepare bot_sweep "$@"
for n in "${levels[@]}"; do for s in $(seq "$first" $((first + seeds - 1))); do echo "$n:$s"; done; done | sweep_play

python3 - "$out" "$seeds" "$first" "$bot" "${levels[@]}" <<'PY'
import os, sys
out, seeds, first, bot = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
levels = [int(x) for x in sys.argv[5:]]

def run(n, seed):
    """(passed before the first game over, falls before it or the end)."""
    d = os.path.join(out, "level_%d_seed_%d" % (n, seed))
    try:
        rc = int(open(os.path.join(d, "rc")).read())
        lines = open(os.path.join(d, "log.txt"), encoding="utf-8", errors="replace").read().splitlines()
    except (OSError, ValueError):
        return False, 0
    falls, defeated = 0, False
    for line in lines:
        if "Open Page: DeFeatPanel" in line:
            defeated = True
            break
        if line.startswith("autopilot: fell"):
            falls += 1
    return rc == 0 and not defeated, falls

rows = {}
print("%s bot, seeds %d..%d; pass = next level reached within 5 lives" % (bot, first, first + seeds - 1))
print("level  passed  mean falls")
for n in levels:
    runs = [run(n, s) for s in range(first, first + seeds)]
    passed = sum(p for p, _ in runs)
    falls = sum(f for _, f in runs) / float(seeds)
    rows[n] = (passed, falls)
    print("%5d  %3d/%-3d %6.1f%s" % (n, passed, seeds, falls, "" if passed * 10 >= 6 * seeds else "  < 6/10"))
print()
print("block    passed      mean falls  worst level")
# 84 is level 1 again: it is in the table, not in a block.
for b in range(0, 90, 10):
    block = [n for n in levels if b < n <= min(b + 10, 83)]
    if not block:
        continue
    passed = sum(rows[n][0] for n in block)
    falls = sum(rows[n][1] for n in block) / len(block)
    worst = min(block, key=lambda n: (rows[n][0], -rows[n][1]))
    print("%2d-%-3d  %4d/%-5d  %6.2f      %d (%d/%d)" % (b + 1, block[-1], passed, seeds * len(block), falls, worst,
                                                      rows[worst][0], seeds))
total = sum(p for p, _ in rows.values())
print()
print("passed %d of %d runs (%.0f%%); levels under 6/10: %s" % (
    total, seeds * len(levels), 100.0 * total / max(1, seeds * len(levels)),
    " ".join(str(n) for n in levels if rows[n][0] * 10 < 6 * seeds) or "none"))
print("runs in " + out)
PY
