#!/usr/bin/env python3
"""Picks a per-level seed for a fair curve: builds every level with a few candidate seeds, plays
each with the casual bot (or --bot) over N seeds and with the precise bot once, and keeps per level
the candidate whose mean falls lies closest to the level's place on a rising line, among those the
precise bot passes and the other one passes often enough. The picks go to overrides.json
("seeds"); a regeneration then writes them. Build the game first (build/ci).

    python3 tools/level_generator/pick_seeds.py [--candidates 6] [--seeds 20] [--levels 3-83] [--bot casual]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate_levels as gen  # noqa: E402
from prefab import repo_assets, write  # noqa: E402

# Mean falls a casual player should meet on level n: about none at the start, near two at the end.
FALLS_FIRST, FALLS_LAST = 0.05, 1.8


def target(n):
    return FALLS_FIRST + (FALLS_LAST - FALLS_FIRST) * max(0.0, (n - 3) / 80.0)


def bot_runs(out, n, seeds):
    """(runs passed within 5 lives, mean falls before the first game over)."""
    passed, falls = 0, 0
    for s in range(1, seeds + 1):
        d = os.path.join(out, "level_%d_seed_%d" % (n, s))
        try:
            rc = int(open(os.path.join(d, "rc")).read())
            lines = open(os.path.join(d, "log.txt"), encoding="utf-8", errors="replace").read().splitlines()
        except (OSError, ValueError):
            continue
        defeated = False
        for line in lines:
            if "Open Page: DeFeatPanel" in line:
                defeated = True
                break
            falls += line.startswith("autopilot: fell")
        passed += rc == 0 and not defeated
    return passed, falls / float(seeds)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--candidates", type=int, default=6)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--levels", default="3-83")
    ap.add_argument("--bot", default="casual")
    args = ap.parse_args()
    lo, hi = (int(x) for x in args.levels.split("-"))
    levels = list(range(lo, hi + 1))
    overrides = gen.load_overrides()
    base = overrides.get("seed", gen.DEFAULT_SEED)
    keep = set(int(k) for k in overrides.get("handTuned", []))
    work = tempfile.mkdtemp(prefix="pick_seeds.")
    results = {}  # (level, candidate) -> (precise passed, bot passed, bot falls)
    for k in range(args.candidates):
        seed = base + k
        assets = os.path.join(work, "assets_%d" % k)
        shutil.copytree(repo_assets(), assets)
        for n in levels:
            write(assets, gen.key_of(n), gen.Level(n, seed).build())
        sweep = os.path.join(HERE, "autopilot_sweep.sh")
        precise = subprocess.run([sweep, "-j", "6", "-a", assets, "-o", os.path.join(work, "precise_%d" % k)]
                                 + [str(n) for n in levels], capture_output=True, text=True).stdout
        passed = {int(line.split()[1]) for line in precise.splitlines()
                  if line.startswith("level") and "passed" in line}
        out = os.path.join(work, "%s_%d" % (args.bot, k))
        subprocess.run([os.path.join(HERE, "bot_sweep.sh"), "-B", args.bot, "-n", str(args.seeds), "-j", "6",
                        "-a", assets, "-o", out]
                       + [str(n) for n in levels], capture_output=True, text=True)
        for n in levels:
            results[(n, k)] = (n in passed,) + bot_runs(out, n, args.seeds)
        print("candidate %d (seed %d) played" % (k, seed), file=sys.stderr)
    # Levels outside the range keep the seeds they have.
    picks = {k: v for k, v in overrides.get("seeds", {}).items() if int(k) not in levels}
    for n in levels:
        if n in keep:
            continue
        need = args.seeds if n <= 5 else (args.seeds * 7 + 9) // 10
        fair = [k for k in range(args.candidates) if results[(n, k)][0] and results[(n, k)][1] >= need]
        if not fair:
            print("level %d: no candidate is fair, keeping the default" % n, file=sys.stderr)
            continue
        best = min(fair, key=lambda k: (abs(results[(n, k)][2] - target(n)), k))
        print("level %2d: candidate %d, falls %.1f (aim %.2f)" % (n, best, results[(n, best)][2], target(n)))
        if best:
            picks[str(n)] = base + best
        else:
            picks.pop(str(n), None)
    overrides["seeds"] = dict(sorted(picks.items(), key=lambda kv: int(kv[0])))
    with open(gen.OVERRIDES, "w", encoding="utf-8") as f:
        json.dump(overrides, f, indent=1)
        f.write("\n")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
