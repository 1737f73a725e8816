#!/usr/bin/env python3
"""Draws Rollchain's application icon as PNG (256 and 512 pixels) beside this script.

Standard library only, deterministic (same script, same bytes). The picture matches
rollchain.svg: a rounded sky-blue tile, a floating platform and a shaded orange ball on it.

    python3 packaging/make_icon.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "ui_sprites"))
from make_ui_sprites import write_png  # noqa: E402  the sprites' PNG writer, shared


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def over(dst, src, a):
    return tuple(d * (1 - a) + s * a for d, s in zip(dst, src))


def pixel(u, v, px):
    """Colour (r, g, b, a in 0..1) at unit coordinates u, v (0..1, y down); px = one pixel in u."""
    cover = lambda d: min(max(0.5 - d / px, 0.0), 1.0)
    tile = cover(rounded_box(u, v, 0.5, 0.5, 0.46, 0.46, 0.1))
    if tile <= 0:
        return (0, 0, 0, 0)
    sky = (0.42 + 0.25 * v, 0.70 + 0.12 * v, 0.96, 1.0)
    c = sky[:3]
    # the platform: a slab seen slightly from above
    top = cover(rounded_box(u, v, 0.5, 0.74, 0.34, 0.05, 0.03))
    side = cover(rounded_box(u, v, 0.5, 0.81, 0.32, 0.04, 0.03))
    c = over(c, (0.30, 0.36, 0.52), side)
    c = over(c, (0.55, 0.80, 0.45), top)
    # the ball's shadow, then the ball with a soft light from the top left
    shadow = cover(math.hypot((u - 0.52) / 1.0, (v - 0.72) / 0.35) - 0.085)
    c = over(c, (0.25, 0.45, 0.30), 0.5 * shadow)
    bx, by, br = 0.5, 0.47, 0.23
    d = math.hypot(u - bx, v - by) - br
    ball = cover(d)
    if ball > 0:
        nx, ny = (u - bx) / br, (v - by) / br
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        light = max(0.0, -0.45 * nx - 0.55 * ny + 0.70 * nz)
        base = (0.98, 0.55, 0.18)
        shade = tuple(min(1.0, b * (0.45 + 0.65 * light)) for b in base)
        spec = max(0.0, light) ** 24
        shade = tuple(min(1.0, s + 0.8 * spec) for s in shade)
        # a band around the ball, as the shop's balls have
        band = cover(abs(ny + 0.15 * nx) * br - 0.022)
        shade = over(shade, (1.0, 0.92, 0.75), 0.85 * band * (0.5 + 0.5 * nz))
        c = over(c, shade, ball)
    return (*c, tile)


def draw(size):
    out = bytearray(size * size * 4)
    px = 1.0 / size
    for y in range(size):
        for x in range(size):
            r, g, b, a = pixel((x + 0.5) / size, (y + 0.5) / size, px)
            i = (y * size + x) * 4
            out[i:i + 4] = bytes(int(round(max(0.0, min(1.0, ch)) * 255)) for ch in (r, g, b, a))
    return out


if __name__ == "__main__":
    for size in (256, 512):
        write_png(os.path.join(HERE, f"rollchain-{size}.png"), size, size, draw(size))
