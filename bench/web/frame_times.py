#!/usr/bin/env python3
"""Frame times of the browser build in headless Chromium (SwiftShader's WebGL 2) beside the native
build's at the same drawing size, run alternately on this machine; and the page's download size.
Run by hand after `make web` and `make build`: python3 bench/web/frame_times.py [--rounds 2]

Both play the same seeded autoplay run at a fixed step and medium quality; the game's own --stats
gives the work per frame (median, 99th percentile). In the browser the page also times the
animation frames themselves, which include what Chromium does with the frame after the game."""

import argparse
import gzip
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
from web_test import Page, Server  # noqa: E402


def download_size(folder):
    raw = packed = 0
    for name in ("index.html", "page.js", "rollchain.js", "rollchain.wasm", "rollchain.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def web_round(page, frames):
    page.clear_save()
    page.open(f"?autoplay=1&seed=5&fixed-step=1&frames={frames}&stats=1")
    # The page's animation frames, timed from the first frame the game is ready.
    page.wait("the boot", lambda: page.probe().get("state", 0) != 0, 120)
    page.browser.evaluate("window.rafTimes = []; (function tick(t) { rafTimes.push(t); "
                          "if (window.rollchainExit === undefined) requestAnimationFrame(tick); })"
                          "(performance.now())")
    page.wait_exit(900)
    stats = json.loads(page.browser.evaluate("Module.FS.readFile('/tmp/stats.json', {encoding: 'utf8'})"))
    times = page.browser.evaluate("rafTimes")
    gaps = sorted(b - a for a, b in zip(times, times[1:]))
    fit = page.browser.evaluate("Module.canvasFit")
    return stats["frameMs"], {"median": gaps[len(gaps) // 2], "p99": gaps[int(len(gaps) * 0.99)]}, fit


def native_round(binary, size, frames):
    with tempfile.TemporaryDirectory() as data:
        stats = os.path.join(data, "stats.json")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        subprocess.run([binary, "--data-dir", data, "--size", size, "--autoplay", "--seed", "5", "--fixed-step",
                        "--frames", str(frames), "--stats", stats], check=True, env=env,
                       stdout=subprocess.DEVNULL)
        with open(stats) as f:
            return json.load(f)["frameMs"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--frames", type=int, default=1200)
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "ci", "app", "rollchain"))
    options = parser.parse_args()
    folder = os.path.join(ROOT, "build", "web")
    raw, packed = download_size(folder)
    print(f"download: {raw / 1e6:.2f} MB raw, {packed / 1e6:.2f} MB gzip -9")
    out = tempfile.mkdtemp(prefix="rollchain-bench-")
    server = Server(folder)
    page = Page(server, out)
    try:
        for r in range(options.rounds):
            work, raf, fit = web_round(page, options.frames)
            size = f"{fit['width']}x{fit['height']}"
            print(f"round {r + 1} chromium {size}: game work median {work['median']:.2f} ms, "
                  f"p99 {work['p99']:.2f} ms; animation frames median {raf['median']:.2f} ms, p99 {raf['p99']:.2f} ms")
            native = native_round(options.native, size, options.frames)
            print(f"round {r + 1} native   {size}: game work median {native['median']:.2f} ms, "
                  f"p99 {native['p99']:.2f} ms (offscreen, llvmpipe)")
    finally:
        page.close()
        server.close()


if __name__ == "__main__":
    main()
