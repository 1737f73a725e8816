#!/usr/bin/env python3
"""The browser build in a real browser: headless Chromium in a phone's viewport (390x844 CSS
pixels, pixel ratio 3, touch), driven through its DevTools protocol, against build/web/ served on
127.0.0.1. Each case prints one line; the last line counts them.

usage: web_test.py [--native BINARY] [--out DIR]
"""

import argparse
import functools
import http.server
import json
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
READY, PLAYING = 1, 2
MENU = r"^Open Page: MainPanel$"
HALF = (585, 1266)  # the phone's screen at half its device pixels, for the pictures kept


class Server:
    """build/web/ on 127.0.0.1, on a free port."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.httpd.server_port}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is no PNG"
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and color in (2, 6) and interlace == 0, f"{path}: unsupported PNG"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    channels = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        rows.append(bytes(line[i] for i in range(stride) if i % channels < 3))
    return width, height, rows


def shrink(png, cells_x, cells_y):
    """The picture as a grid of mean colours: compares pictures of slightly different sizes."""
    width, height, rows = png
    grid = []
    for gy in range(cells_y):
        for gx in range(cells_x):
            x0, x1 = gx * width // cells_x, (gx + 1) * width // cells_x
            y0, y1 = gy * height // cells_y, (gy + 1) * height // cells_y
            sums, n = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                row = rows[y]
                for x in range(x0, x1, 2):
                    for c in range(3):
                        sums[c] += row[3 * x + c]
                    n += 1
            grid.append([s / n for s in sums])
    return grid


def picture_difference(a, b):
    """Mean and largest difference of the cells' colours, in levels of 255."""
    ga, gb = shrink(read_png(a), 39, 84), shrink(read_png(b), 39, 84)
    diffs = [abs(x - y) for ca, cb in zip(ga, gb) for x, y in zip(ca, cb)]
    return sum(diffs) / len(diffs), max(diffs)


class Page:
    """The game's page in one browser; a new one starts with an empty IndexedDB."""

    def __init__(self, server, out, extra_flags=()):
        self.server = server
        self.browser = Browser(os.path.join(out, "chromium.log"), extra_flags)
        b = self.browser
        b.call("Runtime.enable")
        b.call("Page.enable")
        b.call("Emulation.setDeviceMetricsOverride", PHONE)
        b.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        b.call("Emulation.setLocaleOverride", {"locale": "en-US"})

    def open(self, query=""):
        """Navigates; the index of the first console entry of this visit."""
        # Through a blank page, so no late line of the last visit is taken for one of this.
        self.browser.call("Page.navigate", {"url": "about:blank"})
        self.wait("the blank page", lambda: self.browser.evaluate("location.href") == "about:blank", 10)
        self.browser.pump(0.2)
        start = len(self.browser.console)
        self.navigated = time.time()
        self.browser.call("Page.navigate", {"url": self.server.origin + "/index.html" + query})
        return start

    def probe(self):
        text = self.browser.evaluate(
            "window.Module && Module._rollchain_probe ? Module.UTF8ToString(Module._rollchain_probe()) : '{}'")
        return json.loads(text)

    def wait(self, what, predicate, timeout):
        deadline = time.time() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError(f"{what}: not within {timeout} s")
            self.browser.pump(0.25)

    def wait_state(self, state, timeout=60):
        return self.wait(f"game state {state}", lambda: self.probe().get("state") == state, timeout)

    def wait_exit(self, timeout):
        code = self.wait("the run's end",
                         lambda: self.browser.evaluate("window.rollchainExit === undefined ? null : "
                                                       "{code: window.rollchainExit}"), timeout)
        return code["code"]

    def wait_saved(self, timeout=30):
        self.wait("the save's write to IndexedDB",
                  lambda: self.browser.evaluate("!(Module.rollchainPersist && Module.rollchainPersist.busy)"),
                  timeout)

    def touch(self, kind, points):
        self.browser.call("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def frames(self, n):
        """Lets about n animation frames pass."""
        self.browser.evaluate(f"new Promise(done => {{ let n = {n}; const step = () => --n > 0 ? "
                              "requestAnimationFrame(step) : done(); requestAnimationFrame(step); })")

    def clear_save(self):
        # Not from under a live page: its next write to the database would fail.
        self.browser.call("Page.navigate", {"url": "about:blank"})
        self.wait("the blank page", lambda: self.browser.evaluate("location.href") == "about:blank", 10)
        self.browser.call("Storage.clearDataForOrigin",
                          {"origin": self.server.origin, "storageTypes": "indexeddb"})

    def screenshot(self, path, width=None, height=None):
        """The page as the phone shows it, or scaled to width x height device pixels."""
        params = {"format": "png"}
        if width:
            params["clip"] = {"x": 0, "y": 0, "width": PHONE["width"], "height": PHONE["height"],
                              "scale": width / (PHONE["width"] * PHONE["deviceScaleFactor"])}
        data = self.browser.call("Page.captureScreenshot", params)["data"]
        import base64
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.browser.close()


class EventLogServer:
    """A real HTTPS server on 127.0.0.1 with a certificate of its own, which the test's Chromium
    trusts by its key alone (and nothing else beyond the usual): it records each GET and answers
    paths under /fail with status 500. It answers any origin's fetch, as an event log for a page must."""

    def __init__(self, folder):
        self.cert, self.key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", self.key, "-out", self.cert], check=True, capture_output=True)
        spki = subprocess.run(
            "openssl x509 -in '{}' -pubkey -noout | openssl pkey -pubin -outform der | "
            "openssl dgst -sha256 -binary | base64".format(self.cert),
            shell=True, check=True, capture_output=True, text=True).stdout.strip()
        self.chromium_flags = ["--ignore-certificate-errors-spki-list=" + spki]
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                failing = self.path.startswith("/fail")
                body = b"fail" if failing else b"ok"
                self.send_response(500 if failing else 200)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        import ssl
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.cert, self.key)
        self.httpd.socket = context.wrap_socket(self.httpd.socket, server_side=True)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.origin = f"https://127.0.0.1:{self.httpd.server_port}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def page_log(console, start, end=None):
    """The game's own lines of a visit (the browser adds none of its own to the console)."""
    return console[start:end]


def native_run(binary, args, data_dir, env=None):
    run = subprocess.run([binary, "--data-dir", data_dir] + args, capture_output=True, text=True,
                         timeout=600, env=env)
    if run.returncode != 0:
        raise RuntimeError(f"native run {args} exited {run.returncode}: {run.stderr[-2000:]}")
    return run.stdout.splitlines()


def milestones(lines):
    """The levels reached and the pages opened, in order."""
    return [line for line in lines if re.match(r"^(level:\d+|Open Page: \w+)$", line)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "ci", "app", "rollchain"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    parser.add_argument("--frames", type=int, default=2400, help="frames of the seeded comparison")
    parser.add_argument("--only", default="", help="run only the cases whose name matches this regex")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    web = os.path.join(ROOT, "build", "web")
    if not os.path.isfile(os.path.join(web, "rollchain.wasm")):
        print("web test: no build/web/rollchain.wasm (run make web)")
        return 1
    server = Server(web)
    events = EventLogServer(tempfile.mkdtemp(prefix="rollchain-event-log-"))
    page = Page(server, options.out, events.chromium_flags)
    results = []
    figures = {}

    def case(name, body):
        if not re.search(options.only, name):
            return
        started = time.time()
        try:
            detail = body() or ""
            results.append(True)
            print(f"ok   {name} ({time.time() - started:.1f} s) {detail}", flush=True)
        except Exception as e:  # noqa: BLE001 - every failure is reported and counted
            results.append(False)
            print(f"FAIL {name}: {e}", flush=True)
            traceback.print_exc(limit=3)
            console = page.browser.console
            print("  last console entries:\n    " + "\n    ".join(console[-15:]), flush=True)

    def boot():
        start = page.open()
        page.browser.wait_console(MENU, 90, start)
        figures["menuSeconds"] = page.browser.console_times[
            page.browser.wait_console(MENU, 1, start)] - page.navigated
        page.wait_state(READY, 60)
        page.frames(30)
        page.screenshot(os.path.join(options.out, "menu.png"), *HALF)
        return f"main menu {figures['menuSeconds']:.2f} s after navigation"

    def tap_and_drag():
        before = page.probe()
        log_start = len(page.browser.console)

        def tap(x, y):
            page.touch("touchStart", [(0, (x, y))])
            page.frames(2)
            page.touch("touchEnd", [])

        # The middle of the screen, between the level panel and the start button: the scene.
        tap(195, 560)
        offer = page.wait("the run or the trial offer", lambda: page.probe()["state"] == PLAYING or any(
            line == "Open Page: TrialPanel" for line in page.browser.console[log_start:]), 10)
        del offer
        if page.probe()["state"] != PLAYING:
            # A first tap offers a trial ball; its "no thanks, just play" button starts the run.
            page.frames(20)
            page.screenshot(os.path.join(options.out, "trial.png"), *HALF)
            tap(195, 622)
        page.wait_state(PLAYING, 10)
        page.frames(20)
        start = page.probe()["ball"]
        # Up the screen is forward along the level; a second finger resting meanwhile changes nothing.
        page.touch("touchStart", [(0, (195, 640))])
        page.frames(2)
        for step in range(1, 21):
            page.touch("touchMove", [(0, (195, 640 - 10 * step))])
            if step == 5:
                page.touch("touchStart", [(0, (195, 590)), (1, (60, 700))])
            page.frames(2)
        page.touch("touchEnd", [(1, (60, 700))])
        page.touch("touchEnd", [])
        page.frames(30)
        page.screenshot(os.path.join(options.out, "play.png"), *HALF)
        end = page.probe()["ball"]
        moved = ((end[0] - start[0]) ** 2 + (end[2] - start[2]) ** 2) ** 0.5
        if moved < 0.5:
            raise AssertionError(f"the drag moved the ball {moved:.2f} units (from {start} to {end})")
        return f"tap: state {before['state']} -> {PLAYING}; drag moved the ball {moved:.2f} units"

    def orientation_refits_the_canvas():
        sizes = "[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]"
        try:
            page.browser.call("Emulation.setDeviceMetricsOverride", dict(PHONE, width=844, height=390))
            page.frames(10)
            landscape = page.browser.evaluate(sizes)
        finally:
            page.browser.call("Emulation.setDeviceMetricsOverride", PHONE)
        page.frames(10)
        portrait = page.browser.evaluate(sizes)
        # Turned, the game keeps portrait in a 9:16 column; upright, the whole screen, 1280 at most.
        if landscape != [657, 1170, 219, 390]:
            raise AssertionError(f"landscape: drawing {landscape[:2]}, on screen {landscape[2:]}")
        if portrait != [591, 1280, 390, 844]:
            raise AssertionError(f"portrait: drawing {portrait[:2]}, on screen {portrait[2:]}")
        return f"landscape draws {landscape[0]}x{landscape[1]} in a {landscape[2]}x{landscape[3]} column"

    def language_follows_the_browser():
        found = {}
        for languages, expected in [(["en-GB", "zh-CN"], "en"), (["zh-CN", "en-US"], "zh"), (["de-DE"], "zh")]:
            script = page.browser.call("Page.addScriptToEvaluateOnNewDocument", {
                "source": f"Object.defineProperty(navigator, 'languages', {{get: () => {json.dumps(languages)}}});"})
            try:
                page.clear_save()
                start = page.open()
                page.browser.wait_console(MENU, 90, start)
                found[languages[0]] = page.probe()["lang"]
            finally:
                page.browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
            if found[languages[0]] != expected:
                raise AssertionError(f"browser languages {languages}: the game speaks {found[languages[0]]}")
        return ", ".join(f"{k} -> {v}" for k, v in found.items())

    def no_webgl2_message():
        script = page.browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "const get = HTMLCanvasElement.prototype.getContext;"
            "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
            "  return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };")})
        try:
            page.open()
            text = page.wait("the message", lambda: page.browser.evaluate(
                "getComputedStyle(document.getElementById('message')).display === 'flex' && "
                "document.getElementById('message').textContent"), 10)
        finally:
            page.browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        if "WebGL 2" not in text or page.browser.evaluate("typeof Module !== 'undefined'"):
            raise AssertionError(f"message {text!r}")
        return repr(text[:60])

    def hidden_page_pauses_and_saves():
        record = "/home/web_user/.local/share/rollchain/MMData/data/PlayerData.json"
        stamp = f"(Module.FS.analyzePath('{record}').exists ? Module.FS.stat('{record}').mtime.getTime() : 0)"
        before = page.browser.evaluate(stamp)
        start = len(page.browser.console)
        page.frames(5)
        # The page's visibilitychange as a phone sends it when the browser goes to the background.
        page.browser.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});"
                              "document.dispatchEvent(new Event('visibilitychange'))")
        page.browser.wait_console(r"^Open Page: PausePanel$", 10, start)
        page.wait_saved()
        after = page.browser.evaluate(stamp)
        page.browser.evaluate("delete document.hidden; document.dispatchEvent(new Event('visibilitychange'))")
        if not after > before:
            raise AssertionError(f"the record was not written (modified {before} before, {after} after)")
        page.frames(20)
        page.screenshot(os.path.join(options.out, "pause.png"), *HALF)
        return "the pause page opened and the record was written and synced"

    def pagehide_quits_and_saves():
        record = "/home/web_user/.local/share/rollchain/MMData/data/PlayerData.json"
        stamp = f"Module.FS.stat('{record}').mtime.getTime()"
        before = page.browser.evaluate(stamp)
        page.frames(5)
        # As the browser sends it when the page is left or the tab closed: no frame follows.
        page.browser.evaluate("dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}))")
        code = page.browser.evaluate("window.rollchainExit")
        after = page.browser.evaluate(stamp)
        page.wait_saved()
        if code != 0 or not after > before or not page.probe()["over"]:
            raise AssertionError(f"exit {code}, record modified {before} before, {after} after")
        return "the run ended with exit 0 and the record was written"

    def autoplay_to_level_3():
        page.clear_save()
        start = page.open("?autoplay=1&seed=5&until-level=3")
        code = page.wait_exit(400)
        level = page.probe()["level"]
        page.wait_saved()
        lines = page_log(page.browser.console, start)
        if code != 0 or level != 3:
            raise AssertionError(f"exit {code}, level {level}")
        return f"exit 0 at level 3 after {len(lines)} log lines"

    def record_survives_reload():
        start = page.open()
        page.browser.wait_console(MENU, 90, start)
        page.wait_state(READY, 60)
        level = page.probe()["level"]
        if level != 3:
            raise AssertionError(f"the record holds level {level} after the reload")
        page.frames(10)
        page.screenshot(os.path.join(options.out, "menu-level3.png"), *HALF)
        return "level 3"

    def seeded_run_matches_native():
        frames = options.frames
        page.clear_save()
        start = page.open(f"?autoplay=1&seed=5&fixed-step=1&frames={frames}")
        code = page.wait_exit(600)
        web_lines = page_log(page.browser.console, start)
        with tempfile.TemporaryDirectory() as data:
            native = native_run(options.native, ["--headless", "--autoplay", "--seed", "5", "--frames",
                                                 str(frames)], data)
        with open(os.path.join(options.out, "seeded-web.log"), "w") as f:
            f.write("\n".join(web_lines) + "\n")
        with open(os.path.join(options.out, "seeded-native.log"), "w") as f:
            f.write("\n".join(native) + "\n")
        if code != 0:
            raise AssertionError(f"the web run exited {code}")
        web_steps, native_steps = milestones(web_lines), milestones(native)
        if web_steps != native_steps:
            first = next((i for i, (a, b) in enumerate(zip(web_steps, native_steps)) if a != b),
                         min(len(web_steps), len(native_steps)))
            raise AssertionError(f"levels and pages part at step {first}: web {web_steps[first:first + 3]}, "
                                 f"native {native_steps[first:first + 3]}")
        same = web_lines == native
        figures["wholeLogMatches"] = same
        differing = sum(1 for a, b in zip(web_lines, native) if a != b) + abs(len(web_lines) - len(native))
        return (f"{len(web_steps)} levels and pages in the same order; whole log "
                f"{'matches line for line' if same else f'differs in {differing} lines'} "
                f"({len(web_lines)} web, {len(native)} native)")

    def event_log_over_https():
        settings = "/home/web_user/.local/share/rollchain/settings.toml"
        results = []
        # An answer, an error status, and no server at all (a port nobody listens on).
        with socket.socket() as unused:
            unused.bind(("127.0.0.1", 0))
            closed = f"https://127.0.0.1:{unused.getsockname()[1]}"
        for endpoint, expected in [(events.origin + "/ok", r"^GET:ok$"),
                                   (events.origin + "/fail", r"^asynchronous GET failed: HTTP status 500$"),
                                   (closed, r"^asynchronous GET failed: fetch failed")]:
            page.clear_save()
            start = page.open("?frames=1")
            page.wait_exit(60)
            # The settings file in the data folder, as a player would write it on the desktop.
            page.browser.evaluate(
                f"Module.FS.writeFile('{settings}', '[analytics]\\nendpoint = \"{endpoint}\"\\napp_id = \"web\"\\n');"
                "new Promise(done => Module.FS.syncfs(false, done))")
            before = len(events.requests)
            start = page.open("?autoplay=1&seed=5&fixed-step=1")
            line = page.browser.wait_console(expected, 120, start)
            results.append(page.browser.console[line])
            if endpoint.startswith(events.origin):
                sent = events.requests[before:]
                if not sent:
                    raise AssertionError("the server saw no request")
                path, _, query = sent[0].partition("?")
                pairs = [pair.split("=")[0] for pair in query.split("&")]
                if not path.endswith("/logstores/log/track") or len(pairs) != 13:
                    raise AssertionError(f"request {sent[0]}: {len(pairs)} query pairs {pairs}")
        page.clear_save()
        return "; ".join(results)

    def menu_matches_native():
        page.clear_save()
        fit = None
        start = page.open("?fixed-step=1&frames=90&seed=1&lang=zh")
        page.wait_exit(120)
        fit = page.browser.evaluate("Module.canvasFit")
        web_png = os.path.join(options.out, "menu-web.png")
        page.screenshot(web_png, fit["width"], fit["height"])
        native_png = os.path.join(options.out, "menu-native.png")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        with tempfile.TemporaryDirectory() as data:
            native_run(options.native, ["--frames", "90", "--seed", "1", "--lang", "zh", "--size",
                                        f"{fit['width']}x{fit['height']}", "--screenshot", native_png], data, env)
        mean, largest = picture_difference(web_png, native_png)
        figures["menuDifference"] = [mean, largest]
        del start
        if mean > 3.0 or largest > 60:
            raise AssertionError(f"the main menus differ by {mean:.2f} on average, {largest:.0f} at most")
        return f"{fit['width']}x{fit['height']}: mean difference {mean:.2f}/255, largest cell {largest:.0f}/255"

    try:
        case("boot to the main menu", boot)
        case("an orientation change refits the canvas", orientation_refits_the_canvas)
        case("a touch tap starts a run and a touch drag moves the ball", tap_and_drag)
        case("a hidden page pauses the run and saves the record", hidden_page_pauses_and_saves)
        case("leaving the page delivers the quit notification, which saves", pagehide_quits_and_saves)
        case("?autoplay=1&seed=5&until-level=3 reaches level 3", autoplay_to_level_3)
        case("after a reload the record still holds level 3", record_survives_reload)
        case("a seeded fixed-step run passes the levels and opens the pages of the native one",
             seeded_run_matches_native)
        case("the event log goes out through fetch over HTTPS; failures are failures", event_log_over_https)
        case("the main menu matches the native one at the same size", menu_matches_native)
        case("the language follows the browser's (English for en*, else Chinese)", language_follows_the_browser)
        case("without WebGL 2 the page says so", no_webgl2_message)

        def no_exceptions():
            page.browser.pump(0.5)
            if page.browser.exceptions:
                raise AssertionError("; ".join(page.browser.exceptions))

        case("no page threw an uncaught exception", no_exceptions)
    finally:
        page.close()
        server.close()
        events.close()
    with open(os.path.join(options.out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
