#!/usr/bin/env python3
"""Reads the runs of one or more bot sweeps and prints, per bot, each level's pass rate within five
lives and mean falls, the same per world, where along the course and on which kind of piece the
balls were lost, and the difficulty targets the three reference players are tuned to; optionally
draws the curve (pass rate and mean falls per level, one line per bot) as a PNG.

    python3 tools/level_generator/sweep_report.py --seeds 101-110 human=DIR casual=DIR novice=DIR \\
        [precise=DIR] [--png docs/difficulty-curve.png]

Each DIR holds a sweep's runs, level_N_seed_S (bot_sweep.sh -o DIR). Standard library only.
"""
import argparse
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate_levels as gen  # noqa: E402

FELL = re.compile(r"autopilot: fell on level (\d+) at \(([-\d.]+), ([-\d.]+), ([-\d.]+)\), "
                  r"last landed at \(([-\d.]+), ([-\d.]+), ([-\d.]+)\) by \"(.*)\"")
# The first level of each obstacle kind, where a person meets it alone.
FIRSTS = sorted(level for level, _ in gen.INTRODUCTIONS)


def read_run(out, n, seed):
    """(passed before the first game over, [(z last landed, nearest piece) of each fall before it])."""
    d = os.path.join(out, "level_%d_seed_%d" % (n, seed))
    try:
        rc = int(open(os.path.join(d, "rc")).read())
        lines = open(os.path.join(d, "log.txt"), encoding="utf-8", errors="replace").read().splitlines()
    except (OSError, ValueError):
        return None
    falls, defeated = [], False
    for line in lines:
        if "Open Page: DeFeatPanel" in line:
            defeated = True
            break
        m = FELL.match(line)
        if m:
            falls.append((float(m.group(7)), m.group(8)))
    return rc == 0 and not defeated, falls


class Sweep:
    def __init__(self, bot, out, seeds, levels):
        self.bot, self.seeds = bot, seeds
        self.runs = {}
        for n in levels:
            for s in seeds:
                r = read_run(out, n, s)
                if r is not None:
                    self.runs[(n, s)] = r
        self.levels = sorted({n for n, _ in self.runs})

    def level(self, n):
        """(runs passed, runs, mean falls) of level n."""
        runs = [self.runs[(n, s)] for s in self.seeds if (n, s) in self.runs]
        if not runs:
            return 0, 0, 0.0
        return sum(p for p, _ in runs), len(runs), sum(len(f) for _, f in runs) / float(len(runs))

    def share(self, levels):
        passed = runs = 0
        falls = 0.0
        for n in levels:
            p, k, f = self.level(n)
            passed, runs, falls = passed + p, runs + k, falls + f * k
        return (passed / float(runs) if runs else 0.0), (falls / runs if runs else 0.0)


def kind_at(segments, z):
    for z0, z1, kind in segments:
        if z0 - 1.0 <= z <= z1 + 1.0:
            return kind
    return "plain"


def print_levels(sweeps):
    print("level  " + "".join("%-19s" % s.bot for s in sweeps))
    print("       " + "".join("%-19s" % "passed  falls" for _ in sweeps))
    for n in sorted(set().union(*(s.levels for s in sweeps))):
        row = "%5d  " % n
        for s in sweeps:
            p, k, f = s.level(n)
            row += "%3d/%-3d %5.2f      " % (p, k, f)
        print(row)


def print_worlds(sweeps, worlds):
    print()
    print("world          levels  " + "".join("%-22s" % s.bot for s in sweeps))
    print("                       " + "".join("%-22s" % "pass  falls  last" for _ in sweeps))
    for w in worlds:
        levels = range(w["firstLevel"], w["lastLevel"] + 1)
        row = "%-13s  %2d-%-3d  " % (w["key"], w["firstLevel"], w["lastLevel"])
        for s in sweeps:
            rate, falls = s.share(levels)
            row += "%4.0f%% %5.2f %5.2f       " % (100 * rate, falls, s.level(w["firstLevel"] + 9)[2])
        print(row)


def print_falls(sweeps, level_segments):
    """Where the balls went: per bot, the falls by kind of piece and by fifth of the course."""
    print()
    for s in sweeps:
        by_kind, by_fifth, worst = {}, [0] * 5, {}
        total = 0
        for (n, _), (_, falls) in s.runs.items():
            segments, length = level_segments[n]
            for z, _near in falls:
                kind = kind_at(segments, z)
                by_kind[kind] = by_kind.get(kind, 0) + 1
                by_fifth[min(4, max(0, int(5 * z / length)))] += 1
                worst[(n, kind)] = worst.get((n, kind), 0) + 1
                total += 1
        if not total:
            print("%s: no falls" % s.bot)
            continue
        kinds = sorted(by_kind.items(), key=lambda kv: -kv[1])
        print("%s: %d falls; by piece: %s" % (s.bot, total, ", ".join("%s %d" % kv for kv in kinds)))
        print("   by fifth of the course: %s" % " ".join("%d%%" % round(100.0 * f / total) for f in by_fifth))
        top = sorted(worst.items(), key=lambda kv: -kv[1])[:8]
        print("   most on one level: %s" % ", ".join("%d %s %d" % (n, k, c) for (n, k), c in top))


def check(label, ok, figure):
    print("  [%s] %s: %s" % ("ok" if ok else "MISSED", label, figure))
    return ok


def print_targets(by_bot, worlds):
    print()
    print("targets")
    all_levels = list(range(1, 84))
    ok = True
    nov, cas, hum, pre = (by_bot.get(b) for b in ("novice", "casual", "human", "precise"))
    if nov:
        r10, _ = nov.share(range(1, 11))
        r, _ = nov.share(all_levels)
        ok &= check("novice passes >= 80% of levels 1-10", r10 >= 0.8, "%.0f%%" % (100 * r10))
        ok &= check("novice passes >= 40% of all runs", r >= 0.4, "%.0f%%" % (100 * r))
    if cas:
        r, _ = cas.share(all_levels)
        ok &= check("casual passes >= 85% of all runs", r >= 0.85, "%.0f%%" % (100 * r))
        low = [n for n in all_levels if cas.level(n)[1] and cas.level(n)[0] < 0.6 * cas.level(n)[1]]
        ok &= check("casual passes >= 60% on every level", not low, "below: %s" % (" ".join(map(str, low)) or "none"))
        _, f10 = cas.share(range(1, 11))
        ok &= check("casual mean falls <= 0.5 on levels 1-10", f10 <= 0.5, "%.2f" % f10)
        _, flate = cas.share(range(71, 84))
        ok &= check("casual mean falls 1.2-2.5 on levels 71-83", 1.2 <= flate <= 2.5, "%.2f" % flate)
        low = [n for n in FIRSTS if cas.level(n)[0] < 0.85 * cas.level(n)[1]]
        ok &= check("casual >= 85% on each level a kind first appears", not low,
                    "below: %s" % (" ".join("%d (%d/%d)" % ((n,) + cas.level(n)[:2]) for n in low) or "none"))
        teeth = []
        for i, w in enumerate(worlds):
            _, mean = cas.share(range(w["firstLevel"], w["lastLevel"] + 1))
            tenth = cas.level(w["firstLevel"] + 9)[2]
            if tenth < 1.3 * mean:
                teeth.append("%s tenth %.2f < 1.3 x %.2f" % (w["key"], tenth, mean))
            if i + 1 < len(worlds):
                nxt = cas.level(worlds[i + 1]["firstLevel"])[2]
                if nxt >= mean:
                    teeth.append("%s first %.2f >= %.2f" % (worlds[i + 1]["key"], nxt, mean))
        ok &= check("casual sawtooth (tenth >= 1.3 x world mean, next world's first below it)", not teeth,
                    "; ".join(teeth) or "every world")
    if hum:
        r, _ = hum.share(all_levels)
        _, flate = hum.share(range(61, 84))
        ok &= check("human passes >= 98% of all runs", r >= 0.98, "%.1f%%" % (100 * r))
        ok &= check("human mean falls >= 0.5 on levels 61-83", flate >= 0.5, "%.2f" % flate)
    if pre:
        failed = [n for n in pre.levels if pre.level(n)[0] < pre.level(n)[1]]
        ok &= check("precise passes every level", not failed, "failed: %s" % (" ".join(map(str, failed)) or "none"))
    return ok


# --- the picture ------------------------------------------------------------------------------

GLYPHS = {  # 3x5, rows top to bottom
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "%": "101001010100101", ".": "000000000000010",
}


class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / float(steps)
            x, y = int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t))
            self.rect(x - width // 2, y - width // 2, x - width // 2 + width, y - width // 2 + width, c)

    def text(self, x, y, s, c, scale=2):
        for ch in s:
            g = GLYPHS.get(ch)
            if g:
                for k, bit in enumerate(g):
                    if bit == "1":
                        self.rect(x + (k % 3) * scale, y + (k // 3) * scale, x + (k % 3 + 1) * scale,
                                  y + (k // 3 + 1) * scale, c)
            x += 4 * scale

    def png(self, path):
        raw = b"".join(b"\0" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


COLOURS = {"human": (40, 90, 200), "casual": (230, 140, 20), "novice": (200, 40, 40), "precise": (60, 160, 60)}


def draw(sweeps, worlds, path):
    """Two panels over the levels: the pass rate (0-100%) above, the mean falls (0-5) below; world
    bounds as grey bars, one line per bot."""
    W, H, left, right = 1260, 720, 60, 20
    panels = [(30, 330, lambda s, n: 100.0 * s.level(n)[0] / max(1, s.level(n)[1]), 100.0, 25.0, "%"),
              (390, 690, lambda s, n: s.level(n)[2], 5.0, 1.0, "")]
    c = Canvas(W, H)
    levels = list(range(1, 84))
    sx = lambda n: left + (n - 1) * (W - left - right) / float(len(levels) - 1)  # noqa: E731
    for top, bottom, value, most, step, unit in panels:
        sy = lambda v: bottom - (bottom - top) * min(v, most) / most  # noqa: E731
        for i, w in enumerate(worlds):
            if i % 2:
                c.rect(int(sx(w["firstLevel"] - 0.5)), top, int(sx(min(83, w["lastLevel"]) + 0.5)), bottom,
                       (238, 238, 242))
        v = 0.0
        while v <= most + 1e-9:
            c.line(left, int(sy(v)), W - right, int(sy(v)), (210, 210, 210), 1)
            c.text(6, int(sy(v)) - 5, ("%d" % v if step >= 1 else "%.1f" % v) + unit, (90, 90, 90))
            v += step
        for n in range(10, 84, 10):
            c.text(int(sx(n)) - 8, bottom + 6, "%d" % n, (90, 90, 90))
        c.line(left, bottom, W - right, bottom, (0, 0, 0), 1)
        c.line(left, top, left, bottom, (0, 0, 0), 1)
        for s in sweeps:
            pts = [(sx(n), sy(value(s, n))) for n in levels if s.level(n)[1]]
            for a, b in zip(pts, pts[1:]):
                c.line(int(a[0]), int(a[1]), int(b[0]), int(b[1]), COLOURS.get(s.bot, (0, 0, 0)))
    c.png(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("runs", nargs="+", help="BOT=DIR")
    ap.add_argument("--seeds", default="1-10", help="first-last")
    ap.add_argument("--png", help="draw the curve into this PNG")
    args = ap.parse_args()
    lo, hi = (int(x) for x in args.seeds.split("-"))
    seeds = list(range(lo, hi + 1))
    worlds = gen.load_worlds()
    sweeps = [Sweep(b, d, seeds, range(1, 85)) for b, d in (r.split("=", 1) for r in args.runs)]
    overrides = gen.load_overrides()
    seed = overrides.get("seed", gen.DEFAULT_SEED)
    level_segments = {}
    for n in range(1, 85):
        level = gen.Level(min(n, gen.LAST) if n <= gen.LAST else 1,
                          int(overrides.get("seeds", {}).get(str(n if n <= gen.LAST else 1), seed)), worlds)
        level.build()
        level_segments[n] = (level.segments, max(level.z, 1.0))
    print("seeds %d..%d; pass = next level reached within 5 lives; falls = balls lost before that" % (lo, hi))
    print_levels(sweeps)
    print_worlds(sweeps, worlds)
    print_falls(sweeps, level_segments)
    print_targets({s.bot: s for s in sweeps}, worlds)
    if args.png:
        draw([s for s in sweeps if s.bot != "precise"], worlds, args.png)
        print("curve drawn in " + args.png)


if __name__ == "__main__":
    main()
