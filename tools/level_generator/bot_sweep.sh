#!/usr/bin/env bash
# Plays every level with a bot (the human-paced one by default) over several seeds, each level
# started fresh as the current level, and prints per level the pass rate within 5 lives and the
# mean falls, the same per world, where the balls were lost and the targets (sweep_report.py).
#
#   tools/level_generator/bot_sweep.sh [-B human|casual|novice|precise] [-n SEEDS] [-f FIRST] [-j N] [-b BINARY]
#                                       [-m MINUTES] [-a ASSETS] [-o DIR] [LEVEL...]
#
# -n how many seeds (default 10), -f the first of them (default 1), -j parallel runs (default 6,
# at most 8), -m game minutes per run (default 6), -a another asset root to play (default the
# repo's), -o where each run's data folder, log and stats go (default a fresh temporary folder).
# A run passes when the bot reaches the next level before its first game over; its falls are the
# balls lost before that (each is in the run's log as "autopilot: fell ...").
# With no LEVEL, levels 1 to 84 (84 is the first level again, as the chain wraps).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
bot=human seeds=10 first=1 jobs=6 bin="$here/build/ci/app/rollchain" minutes=6 out="" assets="$here/assets"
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

python3 "$here/tools/level_generator/sweep_report.py" --seeds "$first-$((first + seeds - 1))" "$bot=$out"
echo "runs in $out"
