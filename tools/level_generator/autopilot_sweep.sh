#!/usr/bin/env bash
# Plays every level with the autopilot, each started fresh as the current level, and prints which
# levels it passed, the pass rate and the median time per passed level.
#
#   tools/level_generator/autopilot_sweep.sh [-j N] [-b BINARY] [-m MINUTES] [-s SEED] [-a ASSETS]
#                                            [-o DIR] [LEVEL...]
#
# -j parallel runs (default 6, at most 8), -m game minutes per level before giving up (default 6),
# -s the game's random seed (default 1), -a another asset root to play, -o where each run's data
# folder, log and stats go (default a fresh temporary folder). Each lost ball is in the run's log
# as "autopilot: fell ...".
# With no LEVEL, levels 1 to 84 (84 is the first level again, as the chain wraps).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
bot=precise jobs=6 bin="$here/build/ci/app/rollchain" minutes=6 seed=1 out="" assets="$here/assets"
while getopts "j:b:m:s:a:o:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    b) bin=$OPTARG ;;
    m) minutes=$OPTARG ;;
    s) seed=$OPTARG ;;
    a) assets=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,12p' "$0"; exit 64 ;;
  esac
done
shift $((OPTIND - 1))
source "$here/tools/level_generator/sweep_common.sh"
sweep_prepare autopilot_sweep "$@"
for n in "${levels[@]}"; do echo "$n:$seed"; done | sweep_play

python3 - "$out" "$seed" "${levels[@]}" <<'PY'
import json, os, statistics, sys
out, seed, levels = sys.argv[1], int(sys.argv[2]), [int(x) for x in sys.argv[3:]]
passed, failed, times = [], [], []
for n in levels:
    d = os.path.join(out, "level_%d_seed_%d" % (n, seed))
    try:
        rc = int(open(os.path.join(d, "rc")).read())
        stats = json.load(open(os.path.join(d, "stats.json")))
    except (OSError, ValueError):
        failed.append((n, "no stats")); continue
    runs = [r for r in stats.get("levels", []) if r["level"] == n]
    if rc == 0 and runs:
        t = runs[0]["frames"] / 60.0
        passed.append(n); times.append(t)
        print("level %2d  passed  %6.1f s  falls %d" % (n, t, stats["falls"]))
    else:
        why = "out of lives" if stats["livesLeft"] == 0 else "time up"
        failed.append((n, why))
        print("level %2d  FAILED  %s, falls %d" % (n, why, stats["falls"]))
print()
print("passed %d of %d (%.0f%%)" % (len(passed), len(levels), 100.0 * len(passed) / max(1, len(levels))))
if times:
    print("median time per passed level: %.1f s (min %.1f, max %.1f)" % (statistics.median(times), min(times), max(times)))
if failed:
    print("failed: " + " ".join(str(n) for n, _ in failed))
print("runs in " + out)
PY
