#!/usr/bin/env python3
"""Draws the UI sprites of Rollchain into assets/Assets/MyGame/UI/.

Standard library only. Every shape is a signed distance function (negative inside, in pixels);
a layer's coverage is its distance clamped over a one-pixel ramp, which gives clean anti-aliased
edges from a single sample per pixel. Output is deterministic: same script, same bytes.

    python3 tools/ui_sprites/make_ui_sprites.py [--out DIR] [--sheet FILE.png]
"""

import argparse
import math
import os
import struct
import sys
import zlib
from multiprocessing import Pool

# ---------------------------------------------------------------- PNG


def write_png(path, width, height, rgba_bytes):
    """RGBA 8-bit, non-premultiplied, no interlace."""

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba_bytes[y * stride:(y + 1) * stride]
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def read_png(path):
    """Reads back what write_png writes (filter 0 rows); used for the contact sheet."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 4
    out = bytearray()
    for y in range(h):
        row = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        assert row[0] == 0
        out += row[1:]
    return w, h, out


# ---------------------------------------------------------------- colour helpers


def hexc(s, a=1.0):
    s = s.lstrip("#")
    c = tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    if len(s) == 8:
        a = int(s[6:8], 16) / 255.0
    return (c[0], c[1], c[2], a)


def mix(c0, c1, t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def smooth(t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return t * t * (3.0 - 2.0 * t)


def linear(c0, c1, x0, y0, x1, y1):
    """Colour function: c0 at (x0,y0) blending to c1 at (x1,y1)."""
    dx, dy = x1 - x0, y1 - y0
    inv = 1.0 / (dx * dx + dy * dy)

    def f(x, y):
        return mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) * inv)

    return f


def radial(c0, c1, cx, cy, r):
    def f(x, y):
        return mix(c0, c1, math.hypot(x - cx, y - cy) / r)

    return f


# ---------------------------------------------------------------- distance functions


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Not exact, but its gradient is sound near the edge, which is all the anti-aliasing needs.
    def f(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(u, v)
        if k < 1e-9:
            return -min(rx, ry)
        g = math.hypot(u / rx, v / ry)
        return (k - 1.0) * k / g if g > 0 else 0.0

    return f


def rbox(x0, y0, x1, y1, r):
    """Rounded box; r is one radius or (top-left, top-right, bottom-right, bottom-left)."""
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    rs = r if isinstance(r, tuple) else (r, r, r, r)

    def f(x, y):
        px, py = x - cx, y - cy
        if py < 0:
            rr = rs[0] if px < 0 else rs[1]
        else:
            rr = rs[3] if px < 0 else rs[2]
        qx, qy = abs(px) - hw + rr, abs(py) - hh + rr
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - rr

    return f


def segment(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    inv = 1.0 / (dx * dx + dy * dy)

    def f(x, y):
        px, py = x - ax, y - ay
        h = (px * dx + py * dy) * inv
        h = 0.0 if h < 0.0 else 1.0 if h > 1.0 else h
        return math.hypot(px - dx * h, py - dy * h) - r

    return f


def polyline(points, r):
    return union(*[segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points):
    pts = list(points)
    n = len(pts)

    def f(x, y):
        d = float("inf")
        s = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            h = (wx * ex + wy * ey) / (ex * ex + ey * ey)
            h = 0.0 if h < 0.0 else 1.0 if h > 1.0 else h
            bx, by = wx - ex * h, wy - ey * h
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)

    return f


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc(cx, cy, r, a0, a1, w):
    """Round-capped arc of half width w from angle a0 to a1 (degrees, y down, clockwise)."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    mid = (a0r + a1r) / 2
    half = (a1r - a0r) / 2
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0r, a1r)]

    def f(x, y):
        px, py = x - cx, y - cy
        a = math.atan2(py, px) - mid
        a = (a + math.pi) % (2 * math.pi) - math.pi
        if abs(a) <= half:
            return abs(math.hypot(px, py) - r) - w
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w

    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def smooth_union(a, b, k):
    """Union with a fillet of about k pixels where the shapes meet."""

    def f(x, y):
        da, db = a(x, y), b(x, y)
        h = max(k - abs(da - db), 0.0) / k
        return min(da, db) - h * h * k * 0.25

    return f


def inter(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def sub(a, *bs):
    return lambda x, y: max(a(x, y), -min(b(x, y) for b in bs))


def grow(f, r):
    return lambda x, y: f(x, y) - r


def shell(f, w):
    """Outline of half width w centred on the edge of f."""
    return lambda x, y: abs(f(x, y)) - w


def shift(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


def rotated(f, cx, cy, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))

    def g(x, y):
        px, py = x - cx, y - cy
        return f(cx + px * c + py * s, cy - px * s + py * c)

    return g


def half_plane(nx, ny, px, py):
    """Inside where (p - point)·n < 0."""
    k = math.hypot(nx, ny)
    nx, ny = nx / k, ny / k
    return lambda x, y: (x - px) * nx + (y - py) * ny


# ---------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)  # premultiplied while drawing

    def fill(self, sdf, color, soft=1.0, box=None, erase=False):
        """Paints colour over the canvas where sdf < 0, edges ramped over `soft` pixels.
        sdf None paints everywhere in box (for gradients carrying their own alpha)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        const = not callable(color)
        inv_soft = 1.0 / soft
        px = self.px
        for y in range(y0, y1):
            fy = y + 0.5
            base = y * self.w * 4
            for x in range(x0, x1):
                fx = x + 0.5
                if sdf is None:
                    cov = 1.0
                else:
                    cov = 0.5 - sdf(fx, fy) * inv_soft
                    if cov <= 0.0:
                        continue
                    if cov > 1.0:
                        cov = 1.0
                r, g, b, a = color if const else color(fx, fy)
                a *= cov
                if a <= 0.0:
                    continue
                i = base + x * 4
                k = 1.0 - a
                if erase:
                    px[i] *= k
                    px[i + 1] *= k
                    px[i + 2] *= k
                    px[i + 3] *= k
                else:
                    px[i] = r * a + px[i] * k
                    px[i + 1] = g * a + px[i + 1] * k
                    px[i + 2] = b * a + px[i + 2] * k
                    px[i + 3] = a + px[i + 3] * k

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        px = self.px
        for i in range(0, len(px), 4):
            a = px[i + 3]
            if a <= 0.0:
                continue
            a = min(a, 1.0)
            out[i] = min(255, int(px[i] / a * 255.0 + 0.5))
            out[i + 1] = min(255, int(px[i + 1] / a * 255.0 + 0.5))
            out[i + 2] = min(255, int(px[i + 2] / a * 255.0 + 0.5))
            out[i + 3] = int(a * 255.0 + 0.5)
        return out


WHITE = (1.0, 1.0, 1.0, 1.0)
GOLD_LIGHT = hexc("#FFE985")
GOLD = hexc("#FFC62E")
GOLD_DARK = hexc("#E08A00")
GOLD_EDGE = hexc("#A65A00")


def soft_highlight(c, cx, cy, rx, ry, alpha, deg=0.0):
    """A blurred white ellipse: the gloss of a lit surface."""
    f = ellipse(cx, cy, rx, ry)
    if deg:
        f = rotated(f, cx, cy, deg)
    soft = min(rx, ry) * 0.9
    m = max(rx, ry) + soft
    c.fill(f, with_alpha(WHITE, alpha), soft=soft, box=(cx - m, cy - m, cx + m, cy + m))


def sparkle(c, cx, cy, r, alpha=1.0):
    m = r + 2
    box = (cx - m, cy - m, cx + m, cy + m)
    c.fill(circle(cx, cy, r * 0.45), with_alpha(WHITE, 0.45 * alpha), soft=r * 0.5, box=box)
    c.fill(polygon(star_points(cx, cy, r, r * 0.22, n=4, rot=0.0)), with_alpha(WHITE, alpha), box=box)


# ---------------------------------------------------------------- 9-slice and plain shapes


def panel():
    c = Canvas(128, 128)
    c.fill(rbox(0, 0, 128, 128, 40), WHITE)
    return c


def button():
    c = Canvas(128, 128)
    c.fill(rbox(0, 0, 128, 128, 40), hexc("#B4B4B4"))  # the lip shows below the face
    c.fill(rbox(0, 0, 128, 118, 40), WHITE)
    return c


def pill():
    c = Canvas(128, 64)
    c.fill(rbox(0, 0, 128, 64, 32), WHITE)
    return c


def disc():
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 62), WHITE)
    return c


def ring():
    c = Canvas(128, 128)
    c.fill(shell(circle(64, 64, 56), 6), WHITE)
    return c


# ---------------------------------------------------------------- colour icons


def gold_star_face(c, cx, cy, r_out, r_in, rounding, light, dark, box):
    """Bevelled star: each arm split along its axis into a lit and a shaded facet."""
    shape = grow(polygon(star_points(cx, cy, r_out - rounding, r_in - rounding * 0.4)), rounding)

    def col(x, y):
        px, py = x - cx, y - cy
        rr = math.hypot(px, py)
        a = math.degrees(math.atan2(py, px)) + 90.0  # 0 at the top arm
        sector = a / 36.0
        k = math.floor(sector)
        frac = sector - k
        # distance to the nearest facet boundary, in pixels, for a soft seam
        dist = min(frac, 1.0 - frac) * math.radians(36.0) * rr
        lit = k % 2 == 1  # left half of each arm catches the light
        mid_a = math.radians((k + 0.5) * 36.0 - 90.0)
        shade = 0.5 + 0.5 * (-math.cos(mid_a) * 0.6 - math.sin(mid_a) * 0.8)
        base = mix(dark, light, shade * 0.6 + (0.4 if lit else 0.0))
        other = mix(dark, light, shade * 0.6 + (0.0 if lit else 0.4))
        t = 0.5 - min(dist, 0.5) if dist < 0.5 else 0.0
        return mix(base, other, t)

    c.fill(shape, col, box=box)
    return shape


def coin():
    c = Canvas(128, 128)
    cx, cy = 64, 62
    c.fill(circle(cx, cy + 4, 56), GOLD_EDGE)  # the coin's thickness
    c.fill(circle(cx, cy, 56), linear(GOLD_LIGHT, GOLD_DARK, 30, 20, 100, 110))
    c.fill(circle(cx, cy, 45), linear(GOLD_DARK, hexc("#FFD95A"), 40, 30, 90, 100))
    c.fill(circle(cx, cy, 42), linear(hexc("#FFE270"), hexc("#F5A100"), 40, 25, 90, 105))
    box = (cx - 40, cy - 40, cx + 40, cy + 40)
    star = star_points(cx, cy + 2, 28, 12)
    c.fill(grow(polygon(star), 2.5), with_alpha(GOLD_EDGE, 0.8), box=box)  # engraved shadow
    c.fill(shift(grow(polygon(star), 2.5), -1.2, -1.6), with_alpha(hexc("#FFF6C8"), 0.9), box=box)
    gold_star_face(c, cx, cy + 1, 28, 12, 2.5, hexc("#FFF0A0"), hexc("#F0A000"), box)
    soft_highlight(c, 44, 36, 16, 8, 0.55, deg=-35)
    sparkle(c, 92, 30, 11)
    return c


def key():
    c = Canvas(128, 128)
    # Built upright around (64, 64), then turned 45 degrees.
    bow = circle(64, 30, 26)
    hole = circle(64, 30, 11)
    shaft = rbox(56, 48, 72, 121, 5)
    tooth1 = rbox(64, 88, 88, 100, 3.5)
    tooth2 = rbox(64, 106, 84, 118, 3.5)
    upright = sub(union(bow, shaft, tooth1, tooth2), hole)
    shape = rotated(upright, 64, 64, -45)
    outline = grow(shape, 3.0)
    c.fill(shift(outline, 0, 3), with_alpha(GOLD_EDGE, 0.9))
    c.fill(outline, GOLD_EDGE)
    c.fill(shape, linear(GOLD_LIGHT, GOLD_DARK, 34, 30, 96, 100))
    # A lit bevel along the upper-left of every edge.
    bevel = sub(shape, shift(shape, -2.5, -2.5))
    c.fill(bevel, with_alpha(hexc("#FFF8D0"), 0.9))
    inner = sub(shape, shift(shape, 2.0, 2.0))
    c.fill(inner, with_alpha(GOLD_DARK, 0.7))
    soft_highlight(c, 34, 36, 11, 5, 0.5, deg=-30)
    sparkle(c, 20, 20, 9)
    return c


def jyb():
    c = Canvas(128, 128)
    T1, T2 = (41, 25), (87, 25)
    GL, GA, GB, GC, GR = (11, 52), (38, 52), (64, 52), (90, 52), (117, 52)
    B = (64, 117)
    outline = [T1, T2, GR, B, GL]
    c.fill(shift(grow(polygon(outline), 2.5), 0, 2), with_alpha(hexc("#062A6E"), 0.6))
    c.fill(grow(polygon(outline), 2.5), hexc("#0A3C9A"))
    c.fill(polygon(outline), hexc("#1D6FE0"))
    facets = [
        ([GL, T1, GA], "#8FE4FF"),
        ([T1, GB, GA], "#4FC3FF"),
        ([T1, T2, GB], "#B8F0FF"),
        ([T2, GC, GB], "#33A8F5"),
        ([T2, GR, GC], "#1E88E5"),
        ([GL, GA, B], "#3AA0F0"),
        ([GA, GB, B], "#1F7BE0"),
        ([GB, GC, B], "#1560C8"),
        ([GC, GR, B], "#0C49A8"),
    ]
    for pts, col in facets:
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        box = (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)
        # shrink a hair so neighbours leave a faint edge line of the base blue
        c.fill(grow(polygon(pts), -0.6), hexc(col), box=box)
    soft_highlight(c, 54, 30, 12, 4, 0.6)
    sparkle(c, 34, 38, 10)
    sparkle(c, 96, 74, 6, 0.8)
    return c


def glossy_ball(c, cx, cy, r, light, mid, dark, rim):
    c.fill(circle(cx, cy, r + 2.0), rim)

    def col(x, y):
        d = math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.4)) / (r * 1.55)
        return mix(mix(light, mid, d * 1.6), dark, (d - 0.55) * 2.2) if d > 0.55 else mix(light, mid, d * 1.6)

    c.fill(circle(cx, cy, r), col)
    # light bouncing up from below
    c.fill(sub(circle(cx, cy, r - 3), circle(cx, cy - 8, r - 3)), with_alpha(WHITE, 0.18), soft=4)


def life():
    c = Canvas(128, 128)
    glossy_ball(c, 64, 64, 54, hexc("#FF8A8C"), hexc("#F0323C"), hexc("#8E0F1C"), hexc("#6E0A14"))
    soft_highlight(c, 46, 40, 20, 11, 0.75, deg=-35)
    c.fill(ellipse(42, 36, 7, 4.5), with_alpha(WHITE, 0.95), box=(30, 26, 54, 46))
    return c


def life_lost():
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 52), with_alpha(hexc("#2A2F3A"), 0.45))
    c.fill(shell(circle(64, 64, 50), 6.5), linear(hexc("#7A8090"), hexc("#3A3F4C"), 30, 20, 100, 110))
    c.fill(shell(circle(64, 64, 50), 1.2), with_alpha(hexc("#9AA0AE"), 0.0))
    c.fill(arc(64, 64, 50, 200, 250, 2.0), with_alpha(WHITE, 0.35))
    return c


def green_disc(c):
    c.fill(circle(64, 66, 55), hexc("#1F7F3E"))
    c.fill(circle(64, 63, 55), linear(hexc("#6EE08F"), hexc("#25A050"), 40, 10, 88, 118))
    soft_highlight(c, 50, 34, 22, 9, 0.35, deg=-20)


def check():
    c = Canvas(128, 128)
    green_disc(c)
    tick = polyline([(38, 66), (56, 84), (90, 46)], 8.5)
    c.fill(shift(tick, 0, 3), with_alpha(hexc("#145A2B"), 0.5))
    c.fill(tick, WHITE)
    return c


def plus():
    c = Canvas(128, 128)
    green_disc(c)
    cross = union(segment(64, 36, 64, 92, 9), segment(36, 64, 92, 64, 9))
    c.fill(shift(cross, 0, 3), with_alpha(hexc("#145A2B"), 0.5))
    c.fill(cross, WHITE)
    return c


def shop():
    c = Canvas(128, 128)
    cx, cy, r = 62, 66, 52
    c.fill(circle(cx, cy, r + 2.5), hexc("#1B2A55"))
    cols = [hexc("#FF5A5F"), hexc("#FFFFFF"), hexc("#3A8DFF"), hexc("#FFD23F"), hexc("#FFFFFF"),
            hexc("#3CC46A")]
    tilt = math.radians(-30)
    ct, st = math.cos(tilt), math.sin(tilt)
    bounds = [-1.0 + 2.0 * i / len(cols) for i in range(len(cols) + 1)]

    def col(x, y):
        px, py = x - cx, y - cy
        u = px * ct + py * st
        v = -px * st + py * ct
        w = math.sqrt(max(r * r - v * v, 1.0))
        t = max(-0.999, min(0.999, u / w))
        # segments of a beach ball, meeting at the poles: band by asin for even spacing on the sphere
        s = (math.asin(t) / (math.pi / 2) + 1.0) / 2.0 * len(cols)
        k = int(s)
        k = min(k, len(cols) - 1)
        frac = s - k
        # edge distance in pixels, for soft seams between bands
        dpx = min(frac, 1.0 - frac) * (math.pi / 2) * w / len(cols) * 2.0 * math.sqrt(max(1 - t * t, 1e-3))
        base = cols[k]
        nb = cols[k + 1] if frac > 0.5 and k + 1 < len(cols) else cols[k - 1] if frac <= 0.5 and k > 0 else base
        if dpx < 0.5:
            base = mix(base, nb, 0.5 - dpx)
        # spherical shading
        d = math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.4)) / (r * 1.6)
        shade = 1.05 - 0.65 * smooth(d)
        return (min(1.0, base[0] * shade), min(1.0, base[1] * shade), min(1.0, base[2] * shade), 1.0)

    c.fill(circle(cx, cy, r), col)
    soft_highlight(c, 44, 44, 16, 9, 0.6, deg=-35)
    c.fill(ellipse(42, 42, 6, 3.5), with_alpha(WHITE, 0.9), box=(30, 32, 54, 52))
    sparkle(c, 104, 24, 16)
    return c


def star():
    c = Canvas(128, 128)
    cx, cy = 64, 68
    shape = grow(polygon(star_points(cx, cy, 52, 23.5)), 3.5)
    c.fill(shift(grow(shape, 3.0), 0, 3), with_alpha(GOLD_EDGE, 0.8))
    c.fill(grow(shape, 3.0), hexc("#C46A00"))
    gold_star_face(c, cx, cy, 56, 25, 3.5, hexc("#FFF09A"), hexc("#F39A00"), None)
    soft_highlight(c, 50, 44, 12, 6, 0.45, deg=-30)
    sparkle(c, 98, 28, 9)
    return c


# ---------------------------------------------------------------- chest


WOOD_LIGHT = hexc("#C7803F")
WOOD = hexc("#9A5527")
WOOD_DARK = hexc("#5E2F12")
WOOD_LINE = hexc("#4A230C")


def chest_body(c, top):
    """Front of the chest from y=top down to 150."""
    x0, x1, bottom = 18, 174, 150
    body = rbox(x0, top, x1, bottom, (4, 4, 12, 12))
    c.fill(grow(body, 3.5), WOOD_LINE)
    c.fill(body, linear(WOOD_LIGHT, WOOD, 0, top, 0, bottom))
    for y in range(top + 22, bottom - 6, 22):  # planks
        c.fill(segment(x0 + 4, y, x1 - 4, y, 1.2), with_alpha(WOOD_DARK, 0.7), box=(x0, y - 3, x1, y + 3))
    gold_band(c, rbox(x0 - 2, top - 1, x1 + 2, top + 10, 4))  # rim
    for bx in (36, 142):
        gold_band(c, rbox(bx, top, bx + 14, bottom, 2))
    c.fill(shell(body, 0.8), with_alpha(WOOD_LINE, 0.0))


def gold_band(c, shape):
    c.fill(grow(shape, 2.0), GOLD_EDGE)
    c.fill(shape, linear(GOLD_LIGHT, GOLD_DARK, 0, 0, 40, 190))
    c.fill(sub(shape, shift(shape, 0, 2.5)), with_alpha(hexc("#FFF8D0"), 0.8))


def lock_plate(c, cx, cy):
    plate = rbox(cx - 15, cy - 14, cx + 15, cy + 20, (6, 6, 14, 14))
    c.fill(grow(plate, 2.5), GOLD_EDGE)
    c.fill(plate, linear(GOLD_LIGHT, GOLD_DARK, cx - 15, cy - 14, cx + 15, cy + 20))
    hole = union(circle(cx, cy, 4.5), polygon([(cx - 2, cy + 1), (cx + 2, cy + 1), (cx + 4, cy + 12), (cx - 4, cy + 12)]))
    c.fill(hole, hexc("#3A1A05"))


def box_closed():
    c = Canvas(192, 160)
    c.fill(ellipse(96, 149, 82, 5), with_alpha(hexc("#000000"), 0.25), soft=4)
    lid = rbox(18, 14, 174, 70, (30, 30, 2, 2))
    c.fill(grow(lid, 3.5), WOOD_LINE)
    c.fill(lid, linear(hexc("#D8944E"), WOOD, 0, 14, 0, 70))
    c.fill(segment(24, 42, 168, 42, 1.2), with_alpha(WOOD_DARK, 0.7), box=(18, 38, 174, 46))
    soft_highlight(c, 96, 26, 56, 6, 0.35)
    for bx in (36, 142):
        gold_band(c, inter(rbox(bx, 10, bx + 14, 72, 2), grow(lid, 1.0)))
    chest_body(c, 70)
    lock_plate(c, 96, 74)
    return c


def box_open():
    c = Canvas(192, 160)
    glow_c = hexc("#FFF2A8")
    mx, my = 96, 72  # where the light pours out
    c.fill(ellipse(96, 149, 82, 5), with_alpha(hexc("#000000"), 0.25), soft=4)
    # lid tipped back: its inside faces us
    lid = polygon([(28, 70), (164, 70), (174, 34), (18, 34)])
    c.fill(grow(lid, 3.5), WOOD_LINE)
    c.fill(lid, linear(WOOD_DARK, hexc("#7A3F1A"), 0, 34, 0, 70))
    gold_band(c, grow(polygon([(18, 34), (174, 34), (173, 40), (19, 40)]), 1.5))
    for bx in (40, 140):
        gold_band(c, grow(polygon([(bx - 2, 34), (bx + 12, 34), (bx + 12, 70), (bx, 70)]), 1.0))
    # light over the lid and the sky above it
    c.fill(None, lambda x, y: with_alpha(glow_c, 0.9 * (1 - smooth(math.hypot((x - mx) / 1.3, y - my) / 64))),
           box=(0, 0, 192, 96))
    for a in (-162, -136, -112, -90, -68, -44, -18):
        ar = math.radians(a)
        length = 100
        tip = (mx + length * math.cos(ar), my + length * math.sin(ar))
        side = (-math.sin(ar) * 10, math.cos(ar) * 10)
        tri = polygon([(mx, my), (tip[0] + side[0], tip[1] + side[1]), (tip[0] - side[0], tip[1] - side[1])])
        c.fill(tri, lambda x, y: with_alpha(WHITE, 0.7 * (1 - smooth(math.hypot(x - mx, y - my) / 64))), soft=5,
               box=(0, 0, 192, 90))
    # the open mouth, heaped with coins
    mouth = rbox(22, 68, 170, 88, 6)
    c.fill(grow(mouth, 3.0), WOOD_LINE)
    c.fill(mouth, linear(hexc("#FFF6C0"), hexc("#FFB020"), 0, 68, 0, 88))
    coins = ((50, 80), (70, 74), (92, 70), (114, 72), (136, 75), (150, 82), (60, 84), (84, 80), (104, 79),
             (126, 82), (40, 86))
    for cx0, cy0 in coins:
        box = (cx0 - 13, cy0 - 13, cx0 + 13, cy0 + 13)
        c.fill(ellipse(cx0, cy0 + 1.5, 11, 8.5), GOLD_EDGE, box=box)
        c.fill(ellipse(cx0, cy0, 10, 7.5), linear(hexc("#FFF3B0"), GOLD, cx0 - 6, cy0 - 6, cx0 + 6, cy0 + 6), box=box)
        c.fill(shell(ellipse(cx0, cy0, 6.5, 4.5), 0.8), with_alpha(GOLD_DARK, 0.7), box=box)
    chest_body(c, 88)
    lock_plate(c, 96, 92)
    sparkle(c, 30, 26, 12)
    sparkle(c, 160, 20, 10)
    sparkle(c, 118, 12, 7)
    sparkle(c, 70, 14, 6, 0.8)
    return c


# ---------------------------------------------------------------- jar


def jar_shape():
    body = rbox(26, 84, 230, 312, (70, 70, 44, 44))
    neck = rbox(64, 58, 192, 100, 10)
    return smooth_union(body, neck, 18.0)


JAR_WALL = 7.0


def jar():
    c = Canvas(256, 320)
    shape = jar_shape()
    c.fill(shape, with_alpha(hexc("#BFE6FF"), 0.12))  # faint glass, the fill shows through
    c.fill(shell(grow(shape, -JAR_WALL / 2), JAR_WALL / 2 + 0.5), hexc("#D6EEFF"))
    c.fill(shell(grow(shape, 0.5), 1.2), with_alpha(hexc("#5C86C8"), 0.9))
    # glass gloss
    c.fill(segment(52, 140, 52, 270, 7), with_alpha(WHITE, 0.55), soft=3)
    c.fill(arc(96, 154, 52, 206, 236, 5), with_alpha(WHITE, 0.55), soft=3)
    c.fill(segment(210, 160, 210, 200, 4), with_alpha(WHITE, 0.35), soft=3)
    # lid
    lid = rbox(48, 14, 208, 62, 12)
    c.fill(shift(grow(lid, 3), 0, 3), with_alpha(hexc("#7A2A00"), 0.8))
    c.fill(grow(lid, 3), hexc("#8E3B00"))
    c.fill(lid, linear(hexc("#FFB850"), hexc("#E0700A"), 0, 14, 0, 62))
    for x in range(66, 200, 16):
        c.fill(segment(x, 24, x, 52, 2.2), with_alpha(hexc("#B5520A"), 0.55), box=(x - 4, 20, x + 4, 56))
    c.fill(rbox(56, 18, 200, 28, 5), with_alpha(WHITE, 0.4), soft=2)
    return c


def jar_fill():
    c = Canvas(256, 320)
    c.fill(grow(jar_shape(), -JAR_WALL + 1.0), WHITE)
    return c


def rays():
    c = Canvas(256, 256)
    n = 12

    def col(x, y):
        px, py = x - 128, y - 128
        r = math.hypot(px, py)
        a = math.atan2(py, px)
        wedge = 0.5 + 0.5 * math.cos(n * a)
        wedge = smooth((wedge - 0.35) / 0.65)
        fade = 1.0 - smooth((r - 14) / 112)
        core = 1.0 - smooth(r / 46)
        alpha = max(wedge * fade * 0.9, core * 0.8)
        return (1.0, 1.0, 1.0, alpha * (1.0 - smooth((r - 118) / 8)))

    c.fill(None, col)
    return c


# ---------------------------------------------------------------- white glyphs


def video():
    c = Canvas(128, 128)
    body = rbox(8, 32, 86, 96, 14)
    lens = grow(polygon([(92, 56), (116, 40), (116, 88), (92, 72)]), 3.5)
    play = grow(polygon([(38, 50), (38, 78), (60, 64)]), 2.5)
    c.fill(sub(union(body, lens), play), WHITE)
    return c


def settings():
    c = Canvas(128, 128)
    teeth = 8

    def gear(x, y):
        px, py = x - 64, y - 64
        a = math.atan2(py, px)
        sector = 2 * math.pi / teeth
        a = (a + sector / 2) % sector - sector / 2
        r = math.hypot(px, py)
        qx, qy = r * math.cos(a), r * math.sin(a)
        # one rounded tooth along +x, tapered a little
        hw = 10.5 - (qx - 40) * 0.12
        tx, ty = abs(qx - 47) - 11 + 3, abs(qy) - hw + 3
        tooth = math.hypot(max(tx, 0), max(ty, 0)) + min(max(tx, ty), 0) - 3
        return min(r - 44, tooth)

    c.fill(sub(gear, circle(64, 64, 17)), WHITE)
    return c


def close():
    c = Canvas(128, 128)
    c.fill(union(segment(26, 26, 102, 102, 11), segment(102, 26, 26, 102, 11)), WHITE)
    return c


def share():
    c = Canvas(128, 128)
    a, b, d = (90, 28), (36, 64), (90, 100)
    nodes = union(circle(*a, 17), circle(*b, 17), circle(*d, 17))
    links = union(segment(*a, *b, 6), segment(*b, *d, 6))
    c.fill(union(nodes, links), WHITE)
    return c


def follow():
    c = Canvas(128, 128)
    s = 94.0
    bottom = 64 + 1.104 * s / 2 + 2

    def heart(x, y):
        px, py = abs(x - 64) / s, (bottom - y) / s
        if py + px > 1.0:
            return (math.hypot(px - 0.25, py - 0.75) - math.sqrt(2.0) / 4.0) * s
        m = max(px + py, 0.0) * 0.5
        d1 = (px * px + (py - 1.0) ** 2)
        d2 = (px - m) ** 2 + (py - m) ** 2
        return math.sqrt(min(d1, d2)) * (1 if px - py > 0 else -1) * s

    c.fill(heart, WHITE)
    return c


def lock():
    c = Canvas(128, 128)
    body = rbox(22, 56, 106, 120, 14)
    shackle = union(arc(64, 44, 25, 180, 360, 8), segment(39, 44, 39, 60, 8), segment(89, 44, 89, 60, 8))
    keyhole = union(circle(64, 82, 8.5), polygon([(60, 84), (68, 84), (70.5, 104), (57.5, 104)]))
    c.fill(union(sub(body, keyhole), shackle), WHITE)
    return c


def sound():
    c = Canvas(128, 128)
    spk = grow(polygon([(17, 50), (37, 50), (63, 26), (63, 102), (37, 78), (17, 78)]), 4)
    waves = union(arc(63, 64, 26, -45, 45, 6), arc(63, 64, 46, -48, 48, 6))
    c.fill(union(spk, waves), WHITE)
    return c


def music():
    c = Canvas(128, 128)
    head1 = rotated(ellipse(36, 96, 17, 12.5), 36, 96, 22)
    head2 = rotated(ellipse(90, 84, 17, 12.5), 90, 84, 22)
    stems = union(rbox(42, 26, 52, 92, 2), rbox(96, 14, 106, 80, 2))
    beam = polygon([(42, 24), (106, 10), (106, 32), (42, 46)])
    c.fill(union(head1, head2, stems, beam), WHITE)
    return c


def shake():
    c = Canvas(128, 128)
    phone = rbox(40, 18, 88, 110, 11)
    screen = rbox(47, 28, 81, 92, 3)
    button_dot = circle(64, 101, 4)
    waves = union(
        arc(64, 64, 36, -24, 24, 4.5),
        arc(64, 64, 52, -22, 22, 4.5),
        arc(64, 64, 36, 156, 204, 4.5),
        arc(64, 64, 52, 158, 202, 4.5),
    )
    c.fill(union(sub(phone, screen, button_dot), waves), WHITE)
    return c


def language():
    c = Canvas(128, 128)
    globe = circle(64, 64, 46)
    rim = shell(globe, 4.5)
    meridian = shell(ellipse(64, 64, 19, 46), 4)
    axis = segment(64, 18, 64, 110, 4)
    latitudes = inter(union(segment(10, 64, 118, 64, 4), segment(10, 41, 118, 41, 3.5), segment(10, 87, 118, 87, 3.5)), globe)
    c.fill(union(rim, meridian, axis, latitudes), WHITE)
    return c


def motion():
    """A ball with three streaks behind it: how much the picture moves."""
    c = Canvas(128, 128)
    ball = circle(82, 64, 28)
    streaks = union(segment(16, 44, 42, 44, 5), segment(8, 64, 42, 64, 5), segment(16, 84, 42, 84, 5))
    c.fill(union(ball, streaks), WHITE)
    return c


def sensitivity():
    """A finger's dot on a two-headed arrow: how far a drag pushes."""
    c = Canvas(128, 128)
    shaft = segment(30, 64, 98, 64, 5)
    heads = union(polygon([(8, 64), (32, 44), (32, 84)]), polygon([(120, 64), (96, 44), (96, 84)]))
    dot = sub(circle(64, 64, 19), circle(64, 64, 10))
    c.fill(union(sub(union(shaft, heads), circle(64, 64, 23)), dot), WHITE)
    return c


def ghost():
    """A ball with a hollow one behind it: the ghost of a run."""
    c = Canvas(128, 128)
    ball = circle(80, 70, 30)
    shade = sub(circle(44, 54, 28), circle(44, 54, 20))
    c.fill(union(sub(shade, circle(80, 70, 36)), ball), WHITE)
    return c


# ---------------------------------------------------------------- table

def hand():
    """A white glove with the index finger up, its tip at (58, 14): the drag lesson's finger."""
    c = Canvas(128, 160)
    finger = segment(58, 24, 58, 84, 12)
    knuckles = union(circle(73, 82, 11), circle(85, 88, 10.5), circle(95, 97, 9.5))
    palm = smooth_union(rbox(36, 76, 100, 134, 20), knuckles, 4)
    thumb = segment(42, 108, 26, 86, 10)
    glove = smooth_union(smooth_union(finger, palm, 6), thumb, 5)
    cuff = rbox(40, 130, 96, 150, 6)
    ink = hexc("#2A2F3A")
    c.fill(grow(union(glove, cuff), 5), ink)
    c.fill(glove, linear(WHITE, hexc("#DCE3F0"), 40, 20, 100, 140))
    c.fill(shell(knuckles, 1.2), with_alpha(ink, 0.5), box=(60, 70, 108, 110))
    c.fill(segment(52, 30, 52, 60, 2.5), with_alpha(WHITE, 0.9))
    c.fill(cuff, hexc("#7FB2FF"))
    return c


SPRITES = {
    "panel": panel,
    "button": button,
    "pill": pill,
    "circle": disc,
    "ring": ring,
    "coin": coin,
    "key": key,
    "jyb": jyb,
    "life": life,
    "life_lost": life_lost,
    "video": video,
    "settings": settings,
    "close": close,
    "check": check,
    "plus": plus,
    "share": share,
    "follow": follow,
    "shop": shop,
    "lock": lock,
    "sound": sound,
    "music": music,
    "shake": shake,
    "language": language,
    "motion": motion,
    "sensitivity": sensitivity,
    "ghost": ghost,
    "box_closed": box_closed,
    "box_open": box_open,
    "jar": jar,
    "jar_fill": jar_fill,
    "rays": rays,
    "star": star,
    "hand": hand,
}


def render(job):
    name, out_dir = job
    canvas = SPRITES[name]()
    write_png(os.path.join(out_dir, name + ".png"), canvas.w, canvas.h, canvas.rgba_bytes())
    return name, canvas.w, canvas.h


def contact_sheet(out_dir, path, cell=340):
    cols = 7
    names = list(SPRITES)
    rows = (len(names) + cols - 1) // cols
    W, H = cols * cell, rows * cell
    bg = (0x1E, 0x2A, 0x47)
    sheet = bytearray(bytes((bg[0], bg[1], bg[2], 255)) * (W * H))
    for n, name in enumerate(names):
        w, h, px = read_png(os.path.join(out_dir, name + ".png"))
        ox = (n % cols) * cell + (cell - w) // 2
        oy = (n // cols) * cell + (cell - h) // 2
        for y in range(h):
            for x in range(w):
                i = (y * w + x) * 4
                a = px[i + 3] / 255.0
                j = ((oy + y) * W + ox + x) * 4
                for k in range(3):
                    sheet[j + k] = int(px[i + k] * a + sheet[j + k] * (1 - a) + 0.5)
    write_png(path, W, H, sheet)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "assets", "Assets", "MyGame", "UI"))
    ap.add_argument("--sheet", help="also write a contact sheet of every sprite to this PNG")
    ap.add_argument("--only", nargs="*", help="draw just these sprites")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    names = args.only or list(SPRITES)
    with Pool(min(len(names), os.cpu_count() or 1)) as pool:
        for name, w, h in pool.imap(render, [(n, args.out) for n in names]):
            print(f"{name}.png {w}x{h}")
    if args.sheet:
        contact_sheet(args.out, args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
