#!/usr/bin/env bash
# Plays every level with the three reference players (human, casual, novice) over several seeds
# and the precise bot once, then prints the tables, where the balls were lost and the difficulty
# targets (sweep_report.py), and draws the curve when -p names a PNG.
#
#   tools/level_generator/curve_sweep.sh [-n SEEDS] [-f FIRST] [-j N] [-m MINUTES] [-o DIR] [-p PNG]
#
# -n how many seeds (default 10), -f the first (default 101: the seeds the tuning never sees; tune
# on 1 to 20), -j parallel runs (default 6), -o where the four sweeps' runs go (default a fresh
# temporary folder). Build first (build/ci).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
seeds=10 first=101 jobs=6 minutes=6 out="" png=""
while getopts "n:f:j:m:o:p:" opt; do
  case $opt in
    n) seeds=$OPTARG ;;
    f) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    m) minutes=$OPTARG ;;
    o) out=$OPTARG ;;
    p) png=$OPTARG ;;
    *) sed -n '2,10p' "$0"; exit 64 ;;
  esac
done
out=${out:-$(mktemp -d /tmp/curve_sweep.XXXXXX)}
sweep="$here/tools/level_generator/bot_sweep.sh"
for bot in human casual novice; do
  "$sweep" -B "$bot" -n "$seeds" -f "$first" -j "$jobs" -m "$minutes" -o "$out/$bot" >/dev/null
done
"$sweep" -B precise -n 1 -f "$first" -j "$jobs" -m "$minutes" -o "$out/precise" >/dev/null
args=(--seeds "$first-$((first + seeds - 1))" human="$out/human" casual="$out/casual" novice="$out/novice")
[[ -z $png ]] || args+=(--png "$png")
python3 "$here/tools/level_generator/sweep_report.py" "${args[@]}"
# The precise bot plays one seed: its own report, for its target alone.
python3 "$here/tools/level_generator/sweep_report.py" --seeds "$first-$first" precise="$out/precise" | sed -n '/^targets/,$p'
echo "runs in $out"
