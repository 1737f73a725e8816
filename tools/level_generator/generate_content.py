#!/usr/bin/env python3
"""Writes the hand-designed content that is not a level: materials (and each world's variants of
the level's role materials, from Worlds/Worlds.json), the level objects in Prefabs/Game, the 25
balls and the game scene. Run after changing a recipe here:

    python3 tools/level_generator/generate_content.py [--out ASSETS]
"""
import argparse
import json
import math
import random
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prefab import (GROUND_LAYER, box_collider, kinematic_body, mesh, node, r, sphere_collider,  # noqa: E402
                    write, repo_assets)

GAME = "Assets/MyGame/Prefabs/Game/"
MATS = "Assets/MyGame/Materials/"
TEX = MATS + "Textures/"
WORLDS = "Assets/MyGame/Worlds/Worlds.json"

# Level and object materials: name -> fields. The course is a soft violet that the white ball,
# the gold coins and the warm obstacles all stand out from; the sun from high up keeps block
# sides a shade darker than their tops, so edges read without outlines.
MATERIALS = {
    "Ground": {"color": "#A493EE"},
    "GroundAlt": {"color": "#F29BC4"},
    "GroundEdge": {"color": "#B8578A"},
    "Pipe": {"color": "#5FC9F2"},
    "PipeRim": {"color": "#2A6496"},
    "Hammer": {"color": "#F0433A", "emissive": [0.08, 0.0, 0.0]},
    "HammerPost": {"color": "#2E3546"},
    "Trampoline": {"color": "#2FD66E", "emissive": [0.05, 0.22, 0.09]},
    "TrampolineFrame": {"color": "#262C3A"},
    "MovingPlatform": {"color": "#3A86F0"},
    "Temporary": {"color": "#FF9F2E", "emissive": [0.06, 0.02, 0.0]},
    "Balance": {"color": "#20C4B0"},
    "Hinge": {"color": "#FF6F91"},
    "Cannon": {"color": "#2A3140"},
    "Portal": {"color": "#33D6F2", "emissive": [0.1, 0.5, 0.6]},
    "PortalEnd": {"color": "#9B5CF2", "emissive": [0.3, 0.12, 0.6]},
    "Lamp": {"color": "#FFE9A8", "emissive": [0.8, 0.7, 0.3]},
    "Coin": {"color": "#FFC61A", "emissive": [0.3, 0.2, 0.0]},
    "CoinRim": {"color": "#E0901A", "emissive": [0.18, 0.1, 0.0]},
    "Key": {"color": "#FFD23F", "emissive": [0.3, 0.22, 0.02]},
    "Heart": {"color": "#FF2D55", "emissive": [0.3, 0.02, 0.06]},
    "SavePointBase": {"color": "#3EDC9F", "emissive": [0.04, 0.16, 0.1]},
    # A light shaft: bright, thin in alpha and fading upwards, so it glows over the course
    # without walling off the view when the camera rolls through it.
    "SavePointRay": {"shader": "unlit", "color": [0.4, 1.0, 0.74, 0.65], "emissive": [0.1, 0.3, 0.22],
                     "texture": MATS + "SavePointRay.png", "wrap": "clamp", "transparent": True,
                     "doubleSided": True, "fog": False},
    "SparkOn": {"shader": "unlit", "color": "#C8FFE8", "emissive": [0.3, 0.6, 0.45], "fog": False},
    "SparkOff": {"color": "#8A93A6"},
    "Gate": {"color": "#FF7A2E", "emissive": [0.2, 0.07, 0.0]},
    "GatePost": {"color": "#2E3546"},
    # Names the level generator may write: a trampoline's landing field and the crates on it.
    "Landing": {"color": "#F29BC4"},
    "Crate": {"color": "#B0683A", "texture": TEX + "planks.png", "uv": "object", "tiling": [0.5, 0.5],
              "filter": "nearest"},
    # The floor under the gate and the strip the ball crosses to finish.
    "GateFloor": {"color": "#F29BC4"},
    "FinishChecker": {"color": "#FFFFFF", "texture": TEX + "checker.png", "uv": "object", "tiling": [0.5, 0.5],
                      "filter": "nearest"},
    "FinishFlag": {"color": "#FFFFFF", "texture": TEX + "checker.png", "filter": "nearest", "tiling": [2, 1],
                   "doubleSided": True},
    # Axles and piers under the tilting bridges: the point they turn about.
    "Fulcrum": {"color": "#3A4050"},
    "FulcrumCap": {"color": "#F2C230", "emissive": [0.15, 0.1, 0.0]},
    "CannonMuzzle": {"color": "#F2C230", "emissive": [0.1, 0.06, 0.0]},
    "CannonBore": {"shader": "unlit", "color": "#07080C"},
    "GateBlock": {"shader": "unlit", "color": [1.0, 0.5, 0.3, 0.22], "transparent": True, "doubleSided": True},
    "FinishLine": {"shader": "unlit", "color": [1.0, 1.0, 1.0, 0.55], "transparent": True, "doubleSided": True},
    "Confetti": {"shader": "unlit", "color": "#FFFFFF", "emissive": [0.3, 0.3, 0.3]},
    "Projectile": {"color": "#E8304F", "emissive": [0.3, 0.03, 0.08]},
    "ThrownBall": {"color": "#343B4C"},
    # The first ball is born on a pad of the same colour as the gate floors later balls start on.
    "StartPlatform": {"color": "#F29BC4"},
}

SKY = {"shader": "skybox", "name": "Skybox_City_White", "top": "#4F97EC", "horizon": "#E4EEFA",
       "bottom": "#C3D3EA", "topExponent": 0.5, "bottomExponent": 0.7, "sunColor": "#FFF3D1",
       "sunSize": 2.5, "sunGlow": 0.35, "sunDirection": [-0.35, 0.6, 0.7]}
# Distant blocks fade into the horizon colour, so the fog takes it.
FOG = "#E4EEFA"


def png(path, width, height, pixel):
    """Writes an 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data  # noqa: E731
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def ray_texture(out):
    # A cylinder's side runs v from its foot (image top) to its head (image bottom): the shaft is
    # densest at the pad and thins out upwards. White, so the material's colour tints it.
    h = 64
    png(os.path.join(out, MATS + "SavePointRay.png"), 4, h,
        lambda x, y: (255, 255, 255, int(round(255 * (1 - y / (h - 1)) ** 1.6))))


def hex_rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def shade(rgb, k):
    return tuple(max(0, min(255, int(round(v * k)))) for v in rgb)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


# Texture recipes. Each pattern image spans two units of a surface (tiling 0.5 with object uv), so
# a tile or a board is a unit or half a unit: joints pass under the ball at the speed it rolls.
PATTERN = 64


def pattern_pixel(kind, a, b, x, y):
    """The ground of a world: four tones of its two colours (far enough apart to stay apart on
    screen) with joints in a darker shade."""
    joint = shade(mix(a, b, 0.5), 0.72)
    tones = [a, b, shade(a, 1.12), shade(b, 0.88)]
    if kind == "tiles":
        if x % 32 < 2 or y % 32 < 2:
            return joint
        return tones[(x // 32) + 2 * (y // 32)]
    if kind == "checker":
        return tones[((x // 16) + (y // 16)) % 2 + 2 * ((y // 32) % 2)]
    if kind == "grid":
        # Fine lines every half unit, a stronger one every unit, over cells of the four tones.
        if x % 32 < 2 or y % 32 < 2:
            return shade(b, 1.35)
        if x % 16 < 1 or y % 16 < 1:
            return mix(a, b, 0.6)
        return tones[(x // 32) + 2 * (y // 32)]
    if kind == "bricks":
        row = y // 16
        shift = 16 if row % 2 else 0
        if y % 16 < 2 or (x + shift) % 32 < 2:
            return joint
        return tones[((x + shift) // 32 + row) % 4]
    raise ValueError("unknown ground texture " + kind)


def ground_texture(out, key, kind, a, b):
    a, b = hex_rgb(a), hex_rgb(b)
    path = TEX + key + "_ground.png"
    png(os.path.join(out, path), PATTERN, PATTERN, lambda x, y: pattern_pixel(kind, a, b, x, y) + (255,))
    return path


def stripes_texture(out, key, color):
    # Hazard stripes: the edge's colour and near-black, on the diagonal, half a unit a pair.
    c, dark = hex_rgb(color), (28, 28, 34)
    path = TEX + key + "_edge.png"
    png(os.path.join(out, path), 32, 32, lambda x, y: (c if ((x + y) // 8) % 2 == 0 else dark) + (255,))
    return path


def grey_textures(out):
    """Patterns in white and greys, tinted by each material's colour."""
    white, dark = (255, 255, 255), (60, 60, 66)
    png(os.path.join(out, TEX + "checker.png"), 32, 32,
        lambda x, y: (white if ((x // 16) + (y // 16)) % 2 == 0 else (24, 24, 28)) + (255,))
    # A ferry's deck: a band of stripes around each face (mesh uv: one image per face).
    def ferry(x, y):
        border = min(x, y, 63 - x, 63 - y) < 9
        return (dark if border and ((x + y) // 6) % 2 else white) + (255,)
    png(os.path.join(out, TEX + "ferry.png"), 64, 64, ferry)
    # Boards across the bridge with bolt heads: tilting decks read as bridges, not ground.
    def planks(x, y):
        if x % 16 < 2:
            return (110, 110, 118, 255)
        if (y % 32) in (4, 5) and (x % 16) in (7, 8):
            return (90, 90, 96, 255)
        return (255, 255, 255, 255) if (x // 16) % 2 else (232, 232, 236, 255)
    png(os.path.join(out, TEX + "planks.png"), 64, 64, planks)
    # Cracks: a few jagged lines from random starts, drawn dark on white.
    rng = random.Random(23)
    img = [[(255, 255, 255)] * 64 for _ in range(64)]
    for _ in range(7):
        x, y = rng.uniform(0, 64), rng.uniform(0, 64)
        a = rng.uniform(0, 2 * math.pi)
        for step in range(rng.randint(18, 34)):
            a += rng.uniform(-0.7, 0.7)
            x, y = (x + math.cos(a)) % 64, (y + math.sin(a)) % 64
            for dx, dy in ((0, 0), (1, 0), (0, 1)):
                img[int(y + dy) % 64][int(x + dx) % 64] = (50, 40, 36)
    png(os.path.join(out, TEX + "cracks.png"), 64, 64, lambda x, y: img[y][x] + (255,))


def world_materials(world, tex_ground, tex_edge):
    """The level's role materials in one world's colours: name -> fields."""
    p = world["palette"]
    glow = lambda c, k: [round(v / 255 * k, 3) for v in hex_rgb(c)]  # noqa: E731
    # Nearest texels from the nearest mip level: the patterns are flat tiles and lines, and on a
    # software rasteriser a trilinear sample over most of the picture costs a few ms a frame.
    obj = {"uv": "object", "tiling": [0.5, 0.5], "filter": "nearest"}
    kind = world["groundTexture"]
    return {
        "Ground": dict(color="#FFFFFF", texture=tex_ground, **obj),
        "GroundAlt": dict(color=p["landing"], texture=TEX + "grey_" + kind + ".png", **obj),
        "Landing": dict(color=p["landing"], texture=TEX + "grey_" + kind + ".png", **obj),
        "Crate": dict(color="#%02X%02X%02X" % shade(hex_rgb(p["obstacle"]), 0.8), texture=TEX + "planks.png", **obj),
        "GroundEdge": {"color": "#FFFFFF", "texture": tex_edge, "uv": "object", "filter": "nearest",
                       "emissive": glow(p["edge"], 0.22)},
        "StartPlatform": dict(color=p["gateFloor"], texture=TEX + "grey_tiles.png", **obj),
        "GateFloor": dict(color=p["gateFloor"], texture=TEX + "grey_tiles.png", **obj),
        "Hammer": {"color": p["obstacle"], "emissive": glow(p["obstacle"], 0.08)},
        "HammerPost": {"color": p["obstacleDark"]},
        "TrampolineFrame": {"color": p["obstacleDark"]},
        "Trampoline": {"color": p["trampoline"], "emissive": glow(p["trampoline"], 0.18)},
        "MovingPlatform": {"color": p["ferry"], "texture": TEX + "ferry.png", "filter": "nearest"},
        "Temporary": dict(color=p["crumble"], texture=TEX + "cracks.png", emissive=glow(p["crumble"], 0.06), **obj),
        "Balance": dict(color=p["balance"], texture=TEX + "planks.png", **obj),
        "Hinge": dict(color=p["hinge"], texture=TEX + "planks.png", **obj),
        "Cannon": {"color": p["cannon"]},
        "Pipe": {"color": p["pipe"]},
        "PipeRim": {"color": "#%02X%02X%02X" % shade(hex_rgb(p["pipe"]), 0.55)},
        "SavePointBase": {"color": p["savePad"], "emissive": glow(p["savePad"], 0.14)},
    }


def write_worlds(out):
    with open(os.path.join(out, WORLDS), encoding="utf-8") as f:
        worlds = json.load(f)["worlds"]
    grey_a, grey_b = "#FFFFFF", "#D2D2DA"
    for kind in ("tiles", "checker", "grid", "bricks"):
        a, b = hex_rgb(grey_a), hex_rgb(grey_b)
        png(os.path.join(out, TEX + "grey_" + kind + ".png"), PATTERN, PATTERN,
            lambda x, y, kind=kind: pattern_pixel(kind, a, b, x, y) + (255,))
    for w in worlds:
        key = w["key"]
        ground = ground_texture(out, key, w["groundTexture"], w["palette"]["ground"], w["palette"]["groundAlt"])
        edge = stripes_texture(out, key, w["palette"]["edge"])
        for name, fields in world_materials(w, ground, edge).items():
            write(out, MATS + "Worlds/%s/%s.mat" % (key, name), dict({"name": name}, **fields))


def write_materials(out):
    for name, fields in MATERIALS.items():
        write(out, MATS + name + ".mat", dict({"name": name}, **fields))
    write(out, GAME + "Skybox_City_White.mat", SKY)
    ray_texture(out)
    grey_textures(out)
    write_worlds(out)


def confetti(n):
    colors = ["#FF5A5A", "#FFD23F", "#3FD2FF", "#7CFF6B", "#C77DFF"]
    out = []
    for i in range(n):
        a = i * 2.399
        out.append(node("Confetti", pos=[math.cos(a) * (1 + i % 4), 3.5 + (i % 5) * 0.5, math.sin(a) * 0.8],
                        rot=[i * 37 % 360, i * 53 % 360, 0],
                        comps=mesh("box", "Confetti", color=colors[i % len(colors)], cast=False, size=[0.25, 0.02, 0.15])))
    return out


def level_objects(out):
    w = 8.0
    # The gate's root carries the body, so the triggers of its children reach the gate's components.
    gate = node("FinishGate", layer=GROUND_LAYER, comps=[kinematic_body()], children=[
        node("gate_ring", pos=[0, 2.2, 0], rot=[90, 0, 0], comps=mesh("torus", "Gate", radius=3.6, tube=0.25,
                                                                       segments=48, rings=10)),
        node("BlockCollider", pos=[0, 2, 0], comps=[box_collider([w + 0.8, 4, 0.4])]
             + mesh("box", "GateBlock", cast=False, size=[w, 4, 0.1])),
        node("ParticleSystem", active=False, comps=[{"type": "ConfettiThrow"}], children=confetti(18)),
        node("trigger line", pos=[0, 1.5, 0.6], comps=[box_collider([w, 3, 0.6], trigger=True)], children=[
            node("Line", pos=[0, -1.49, 0], comps=mesh("box", "FinishLine", cast=False, size=[w, 0.02, 0.6]))]),
        node("Terrain Normal", pos=[0, 0, 3], layer=GROUND_LAYER, comps=[box_collider([w, 1, 8], center=[0, -0.5, 0])],
             children=[node("Block", pos=[0, -0.5, 0], comps=mesh("box", "GateFloor", size=[w, 1, 8]))]),
        # The finish reads from afar: a checkered strip across the way under the gate, a checkered
        # arch over it and a flag on each post. Looks only: no colliders.
        node("FinishStrip", pos=[0, 0.012, 0], comps=mesh("box", "FinishChecker", cast=False, size=[w, 0.02, 1.5])),
        node("Posts", children=[
            node("Post", pos=[s * (w / 2 + 0.3), 2.2, 0], comps=[box_collider([0.6, 4.4, 0.6])]
                 + mesh("box", "GatePost", size=[0.6, 4.4, 0.6])) for s in (-1, 1)] + [
            node("Banner", pos=[0, 4.6, 0], comps=mesh("box", "FinishChecker", size=[w + 1.2, 0.5, 0.3]))] + [
            node("Flag", pos=[s * (w / 2 + 0.3), 5.3, 0], children=[
                node("Pole", comps=mesh("cylinder", "GatePost", radius=0.06, height=1.4, segments=8)),
                node("Cloth", pos=[s * 0.55, 0.35, 0], rot=[0, 0, 0],
                     comps=mesh("box", "FinishFlag", cast=False, size=[1.0, 0.6, 0.02]))]) for s in (-1, 1)]),
    ])
    write(out, GAME + "FinishGate.prefab", gate)

    # The first ball is born at the origin; the first level starts 3 units ahead of it.
    start = node("LevelStartPlatform", layer=GROUND_LAYER, children=[
        node("Terrain Normal", pos=[0, -0.5, -1.5], layer=GROUND_LAYER,
             comps=[box_collider([w, 1, 9])] + mesh("box", "StartPlatform", size=[w, 1, 9])),
        node("Edge", pos=[0, -0.5, -6.1], comps=mesh("box", "GroundEdge", size=[w, 1.02, 0.2])),
    ])
    write(out, GAME + "LevelStartPlatform.prefab", start)

    coin = node("CollectableCoin", comps=[sphere_collider(0.6, trigger=True)], children=[
        node("Container", children=[
            node("Face", rot=[90, 0, 0], comps=mesh("cylinder", "Coin", radius=0.4, height=0.08, segments=16)),
            node("Rim", rot=[90, 0, 0], comps=mesh("torus", "CoinRim", radius=0.4, tube=0.05, segments=16, rings=6)),
        ])])
    write(out, GAME + "CollectableCoin.prefab", coin)

    thrown = node("SpawnerBall", comps=[
        {"type": "Rigidbody", "mass": 3, "interpolation": "Interpolate", "collisionDetectionMode": "Continuous"},
        sphere_collider(0.5)] + mesh("sphere", "ThrownBall", radius=0.5))
    write(out, GAME + "SpawnerBall.prefab", thrown)

    projectile = node("SpawnerProjectile", comps=[
        {"type": "Rigidbody", "mass": 4, "isKinematic": True, "useGravity": False, "interpolation": "Interpolate"},
        sphere_collider(0.45)], children=[
        node("Core", comps=mesh("sphere", "Projectile", radius=0.45)),
        node("Band", comps=mesh("torus", "HammerPost", radius=0.45, tube=0.07, segments=24, rings=6)),
        node("Band", rot=[90, 0, 0], comps=mesh("torus", "HammerPost", radius=0.45, tube=0.07, segments=24, rings=6)),
    ])
    write(out, GAME + "SpawnerProjectile.prefab", projectile)

    heart = node("heart", comps=[sphere_collider(0.5, trigger=True)], children=[
        node("Model", scale=[0.8, 0.8, 0.8], children=[
            node("Lobe", pos=[-0.17, 0.12, 0], comps=mesh("sphere", "Heart", radius=0.24)),
            node("Lobe", pos=[0.17, 0.12, 0], comps=mesh("sphere", "Heart", radius=0.24)),
            node("Point", pos=[0, -0.08, 0], rot=[0, 0, 45], comps=mesh("box", "Heart", size=[0.4, 0.4, 0.3])),
        ])])
    write(out, GAME + "heart.prefab", heart)


def inline(color, emissive=None, transparent=False, shader=None):
    m = {"color": color}
    if emissive:
        m["emissive"] = emissive
    if transparent:
        m["transparent"] = True
    if shader:
        m["shader"] = shader
    return m


def band(rot, color, radius=0.5, tube=0.035, emissive=None, y=0.0):
    rad = math.sqrt(max(0.0, radius * radius - y * y))
    return node("Band", pos=[0, y, 0], rot=rot,
                comps=mesh("torus", inline(color, emissive), radius=rad, tube=tube, segments=40, rings=6))


def spot(direction, size, color, emissive=None, name="Spot"):
    x, y, z = direction
    n = math.sqrt(x * x + y * y + z * z)
    p = [0.46 * x / n, 0.46 * y / n, 0.46 * z / n]
    return node(name, pos=p, comps=mesh("sphere", inline(color, emissive), radius=size, segments=12, rings=6))


def spots(count, size, color, seed, emissive=None):
    out = []
    for i in range(count):
        # Spread on the sphere along a golden-angle spiral, turned per ball.
        yv = 1 - 2 * (i + 0.5) / count
        rad = math.sqrt(1 - yv * yv)
        a = i * 2.39996 + seed
        out.append(spot([math.cos(a) * rad, yv, math.sin(a) * rad], size, color, emissive))
    return out


def crown():
    gold = inline("#FFD23F", [0.3, 0.2, 0.0])
    spikes = [node("Spike", pos=[math.cos(a) * 0.3, 0.62, math.sin(a) * 0.3],
                   comps=mesh("box", gold, size=[0.08, 0.18, 0.08])) for a in (i * math.pi / 3 for i in range(6))]
    gems = [node("Gem", pos=[math.cos(a) * 0.3, 0.73, math.sin(a) * 0.3],
                 comps=mesh("sphere", inline("#E0304A", [0.3, 0.02, 0.05]), radius=0.05, segments=8, rings=4))
            for a in (i * math.pi / 3 for i in range(6))]
    return node("Crown", children=[node("Ring", pos=[0, 0.5, 0], comps=mesh("torus", gold, radius=0.3, tube=0.06,
                                                                          segments=32, rings=6))] + spikes + gems)


def dragon_crest():
    red = inline("#D92B2B", [0.25, 0.02, 0.02])
    gold = inline("#FFE07A", [0.3, 0.22, 0.0])
    horns = [node("Horn", pos=[s * 0.18, 0.5, 0.1], rot=[-25, 0, s * 20], comps=mesh("capsule", gold, radius=0.05, height=0.3))
             for s in (-1, 1)]
    return node("DragonCrest", children=[
        node("Coil", rot=[0, 0, 90], comps=mesh("torus", red, radius=0.52, tube=0.06, segments=40, rings=8)),
        node("Eye", pos=[-0.12, 0.25, 0.43], comps=mesh("sphere", gold, radius=0.06, segments=8, rings=4)),
        node("Eye", pos=[0.12, 0.25, 0.43], comps=mesh("sphere", gold, radius=0.06, segments=8, rings=4)),
    ] + horns)


def ball_looks():
    """Path -> (body material fields, extra children of the model)."""
    L = {}
    # The first ball: two crossed bands and a few spots, so its roll shows at any speed.
    L["Ball_Pearl"] = ({"color": "#F4F1EA", "emissive": [0.08, 0.08, 0.09]},
                       [band([0, 0, 0], "#2F6FE0", tube=0.05), band([90, 0, 0], "#F0503C", tube=0.05)]
                       + spots(4, 0.1, "#2F6FE0", 0.5))
    L["Ball_Lime"] = ({"color": "#A6E22E"}, [band([0, 0, 0], "#F5FFE0")])
    L["Ball_Sky"] = ({"color": "#6EC3FF"}, spots(7, 0.14, "#FFFFFF", 0.3))
    L["Ball_Sakura"] = ({"color": "#FFB7C9"}, spots(10, 0.08, "#FFFFFF", 1.1))
    L["Ball_Ember"] = ({"color": "#FF5A1F", "emissive": [0.45, 0.1, 0.0]}, [band([0, 0, 0], "#FFD166", emissive=[0.6, 0.4, 0.0])])
    L["Ball_Amber"] = ({"color": [1.0, 0.68, 0.15, 0.6], "transparent": True},
                       [node("Core", comps=mesh("sphere", inline("#8A4B0F"), radius=0.25))])
    L["Ball_Mint"] = ({"color": "#8FF0C8"}, [band([0, 0, 0], "#FFFFFF"), band([90, 0, 0], "#FFFFFF")])
    L["Ball_Abyss"] = ({"color": "#10213F"}, [band([0, 0, 0], "#3FE0FF", emissive=[0.1, 0.7, 0.8]),
                                              band([0, 0, 0], "#3FE0FF", emissive=[0.1, 0.5, 0.6], y=0.3, tube=0.02)])
    L["Ball_Amethyst"] = ({"color": [0.62, 0.3, 0.95, 0.55], "transparent": True},
                          [node("Crystal", rot=[35, 45, 0], comps=mesh("box", inline("#E6C8FF", [0.3, 0.15, 0.45]),
                                                                       size=[0.35, 0.35, 0.35]))])
    L["Ball_Lava"] = ({"color": "#2B1D1A"}, [band([0, 0, 0], "#FF6A00", emissive=[0.9, 0.35, 0.0]),
                                             band([60, 0, 0], "#FF6A00", emissive=[0.9, 0.35, 0.0]),
                                             band([-60, 0, 0], "#FF6A00", emissive=[0.9, 0.35, 0.0])])
    L["Ball_Glacier"] = ({"color": [0.78, 0.93, 1.0, 0.6], "transparent": True},
                         [node("Core", comps=mesh("sphere", inline("#FFFFFF", [0.2, 0.25, 0.3]), radius=0.3))])
    L["Ball_Nebula"] = ({"color": "#1E0F3A", "emissive": [0.06, 0.02, 0.12]},
                        spots(8, 0.1, "#FF6AD5", 0.7, emissive=[0.7, 0.2, 0.6]) + spots(6, 0.07, "#6AB8FF", 2.0, emissive=[0.2, 0.5, 0.9]))
    L["Ball_Jade"] = ({"color": "#3BB37A"}, [band([0, 0, 0], "#FFD23F", emissive=[0.2, 0.15, 0.0], tube=0.045)])
    L["Ball_Koi"] = ({"color": "#FFF8F0"}, spots(5, 0.2, "#FF6B1A", 0.4) + spots(3, 0.14, "#D7263D", 2.5))
    L["Ball_Porcelain"] = ({"color": "#F7F9FC"}, [band([0, 0, 0], "#1F4FB0"), band([0, 0, 0], "#1F4FB0", y=0.3, tube=0.025),
                                                  band([0, 0, 0], "#1F4FB0", y=-0.3, tube=0.025)])
    L["Ball_Lantern"] = ({"color": "#E3242B", "emissive": [0.35, 0.03, 0.03]},
                         [band([0, 0, 90], "#FFD23F"), band([0, 60, 90], "#FFD23F"), band([0, 120, 90], "#FFD23F"),
                          node("Cap", pos=[0, 0.47, 0], comps=mesh("cylinder", inline("#FFD23F"), radius=0.18, height=0.08)),
                          node("Cap", pos=[0, -0.47, 0], comps=mesh("cylinder", inline("#FFD23F"), radius=0.18, height=0.08))])
    L["Ball_Dragon"] = ({"color": "#F5B700", "emissive": [0.25, 0.15, 0.0]}, [band([0, 0, 0], "#C4161C")])
    L["Ball_Phoenix"] = ({"color": "#FF7B00", "emissive": [0.4, 0.15, 0.0]}, spots(9, 0.1, "#FFE14D", 1.7, emissive=[0.6, 0.5, 0.0]))
    L["Ball_Football"] = ({"color": "#FFFFFF"}, spots(12, 0.13, "#1A1A1A", 0.0))
    L["Ball_Basketball"] = ({"color": "#E8731C"}, [band([0, 0, 0], "#1A1A1A", tube=0.02), band([0, 0, 90], "#1A1A1A", tube=0.02),
                                                   band([0, 90, 90], "#1A1A1A", tube=0.02)])
    L["Ball_Watermelon"] = ({"color": "#4CAF3F"}, [band([0, a, 90], "#1E5A1A", tube=0.045) for a in (0, 45, 90, 135)])
    L["Ball_Crown"] = ({"color": "#6A2CC9", "emissive": [0.08, 0.02, 0.15]}, [])
    L["Ball_Earth"] = ({"color": "#2F7DE1"}, spots(9, 0.17, "#4DB34D", 0.9) + [spot([0, 1, 0], 0.15, "#FFFFFF"),
                                                                               spot([0, -1, 0], 0.15, "#FFFFFF")])
    L["Ball_Moon"] = ({"color": "#D8D8D2", "emissive": [0.12, 0.12, 0.1]}, spots(8, 0.1, "#A9A9A2", 1.3))
    L["Ball_BlackHole"] = ({"color": "#050507"},
                           [node("Disk", rot=[15, 0, 0], comps=mesh("torus", inline([0.7, 0.3, 1.0, 0.7], [0.6, 0.2, 0.9], True),
                                                                   radius=0.62, tube=0.05, segments=48, rings=6))])
    return L


def shop_paths(out):
    with open(os.path.join(out, "Resources", "Shop.txt"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][3:]
    return [(int(row[0]), row[6]) for row in rows if row and row[0]]


def balls(out):
    looks = ball_looks()
    for ball_id, path in shop_paths(out):
        body, extras = looks[path]
        write(out, MATS + path + ".mat", dict({"name": path}, **body))
        extras = list(extras)
        # These two turn their first child on their own when play starts.
        if ball_id == 1017:
            extras.insert(0, dragon_crest())
        if ball_id == 1022:
            extras.insert(0, crown())
        model = node("model", comps=mesh("sphere", path, radius=0.5, segments=32, rings=16) + [{"type": "BallRotationFix"}],
                     children=extras)
        root = node(path, tag="Player", comps=[
            {"type": "Rigidbody", "mass": 5, "drag": 0.2, "angularDrag": 0.05, "interpolation": "Interpolate",
             "collisionDetectionMode": "Continuous"},
            sphere_collider(0.5),
            {"type": "Ball"}], children=[model])
        write(out, "Assets/MyGame/Prefabs/balls/" + path + ".prefab", root)


def scene(out):
    game = node("Game", children=[
        node("CameraHolder", comps=[{"type": "CameraCtrl"}], children=[
            node("Main Camera", pos=[0, 3, -7], rot=[14, 0, 0], comps=[
                {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 500, "clearFlags": "skybox"}])]),
        node("Directional Light", rot=[58, -35, 0], comps=[
            {"type": "Light", "type_": None}]),
        node("RenderSettings", comps=[
            {"type": "RenderSettings", "ambientColor": [0.46, 0.47, 0.56], "fog": True, "fogMode": "linear",
             "fogColor": FOG, "fogStart": 45, "fogEnd": 240, "skybox": GAME + "Skybox_City_White.mat"}]),
        node("GameSceneLauncher", comps=[{"type": "GameSceneLauncher"}]),
    ])
    light = game["children"][1]["components"][0]
    light.pop("type_")
    light.update({"color": [1.0, 0.96, 0.9], "intensity": 0.68, "shadows": "soft", "shadowStrength": 0.55,
                  "shadowDistance": 60})
    write(out, "Assets/MyGame/Scenes/Game.prefab", game)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=repo_assets())
    args = ap.parse_args()
    write_materials(args.out)
    level_objects(args.out)
    balls(args.out)
    scene(args.out)


if __name__ == "__main__":
    main()
