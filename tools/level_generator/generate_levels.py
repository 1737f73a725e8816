#!/usr/bin/env python3
"""Writes the level prefabs: pre_levels/001-002 (introductory) and levels/003-083.

Deterministic: every level draws from its own random.Random(seed * 1000 + level), so one level
can be regenerated or overridden without moving the others. Run from anywhere:

    python3 tools/level_generator/generate_levels.py [--seed N] [--only 17,42] [--out ASSETS]
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prefab import (GROUND_LAYER, box_collider, ground_box, kinematic_body, mesh, node, r,  # noqa: E402
                    sphere_collider, write, repo_assets)

DEFAULT_SEED = 20240607
FIRST, LAST = 1, 83
DEEP_DROP_LEVELS = (65, 73)
HERE = os.path.dirname(os.path.abspath(__file__))
OVERRIDES = os.path.join(HERE, "overrides.json")

# Where the previous finish gate's floor ends, in the next level's space: the ball is born at
# local z 6 on that floor, which reaches to local z 10.
GROUND_START = 9.0
GATE_WIDTH = 8.0
# The level on which each kind of obstacle first appears, alone; later levels mix it with the
# kinds introduced before it.
INTRODUCTIONS = [
    (3, "step_gap"), (4, "pipe"), (5, "ramp_up"), (6, "delay_platform"), (7, "trampoline"), (8, "hammer1"),
    (9, "spawner_fast"), (11, "temporary_bridge"), (12, "pendulum_hammers"), (13, "moving_gap"),
    (15, "sweep_hammers"), (16, "hinge_bridge"), (18, "object_spawner"), (19, "balance_bridge"), (24, "narrow"),
]
HARSHNESS_CURVE = 0.5  # harshness d = t ** this, so it climbs fastest over the first blocks
HARSHEST = 0.92  # and no more: past it a late world's test turns from hard into a wall
FERRY_SPEED = (2.0, 3.3)  # units a second a moving deck crosses at, from the easiest to the hardest
INTRODUCTION_REPEATS = 3  # times a new kind comes up on its own level, plain ground between
INTRODUCTION_EASE = 0.5  # a kind's own level has it at this share of the harshness of its place
# The kinds a person loses balls to: timing a ferry, a turning bar, a shot across the way.
HAMMERS = {"hammer1", "pendulum_hammers", "sweep_hammers"}
TESTING_KINDS = {"moving_gap", "delay_platform", "hammer1", "spawner_fast", "pendulum_hammers", "sweep_hammers"}
RAIL = (0.3, 0.35)  # width and height of a kerb along a forgiving stretch
LIP = (0.22, 0.06)  # width and height of the stripe along a drop-off edge; it has no collider
LANDING_LIMIT = 25.0  # a bare landing field is at most this long; a longer one carries crates and coins
WORLDS = os.path.join(repo_assets(), "Assets", "MyGame", "Worlds", "Worlds.json")
CYCLE = 84  # level ids fold onto the cycle: 84 is level 1 again
# The sawtooth over a world's ten levels: harshness, length and the weight of the kinds that take
# balls, from its first level (a breather) rising to its ninth, then its tenth (the world's test);
# the levels past the tenth (the last world's) lie between.
SAW_HARSHNESS = (0.7, 1.2, 1.3, 1.1)
SAW_LENGTH = (0.8, 1.1, 1.25, 1.1)
SAW_TESTING = (0.3, 1.4, 2.0, 1.5)
LONGEST = 160.0  # the obstacles stop here, set pieces or not, so a level stays under 220 long
# Share of the cycle over which the stretches where a slow player loses most balls are kerbed: the
# outer side of a sideways step, the hammers' straights, the way to a ferry and its deck.
EARLY_KERBS_UNTIL = 0.33
SET_PIECES = ("steps", "fork", "sbend", "halfpipe")
SET_PIECE_WEIGHT = 0.35  # a set piece's weight among the kinds, in the worlds after its own
SAVE_TILT = 90.0  # degrees about x: turns a save point's up axis onto +z


def load_worlds(path=WORLDS):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["worlds"]


def world_of(n, worlds):
    """The world level n belongs to, with its place in it (0 for its first level)."""
    n = (n - 1) % CYCLE + 1
    for w in worlds:
        if w["firstLevel"] <= n <= w["lastLevel"]:
            return w, n - w["firstLevel"]
    raise ValueError("level %d is in no world" % n)


def key_of(n):
    folder = "pre_levels" if n <= 2 else "levels"
    return "Assets/MyGame/Prefabs/%s/%03d_v01.prefab" % (folder, n)


class Level:
    def __init__(self, n, seed, worlds=None):
        self.n = n
        self.rng = random.Random(seed * 1000 + n)
        self.t = 0.0 if n <= 2 else (n - 3) / 80.0  # progress through the cycle, 0 to 1
        self.worlds = worlds or load_worlds()
        self.world, place = world_of(n, self.worlds)
        # A sawtooth over each world: its last level the hardest, the next world's first a breather.
        self.place = place
        self.introducing = n in dict(INTRODUCTIONS)
        # How hard the obstacles are: it climbs fastest over the first blocks, where a little more
        # of it shows most, and keeps climbing to the end.
        self.d = self.t ** HARSHNESS_CURVE * (INTRODUCTION_EASE if n in dict(INTRODUCTIONS) else 1.0)
        self.d = min(HARSHEST, self.d * self.saw(SAW_HARSHNESS))
        self.children = []
        self.z = GROUND_START
        self.y = 0.0
        self.x = 0.0
        self.w = 7.0
        self.pieces = 0
        self.spawnpoints = 0
        self.keys = 0
        self.used = set()
        self.set_length = 0.0  # how much of the level's length its set pieces take
        self.segments = []  # (z from, z to, kind) of each obstacle or set piece, for the sweeps' reports

    def saw(self, factors):
        """The factor of this level's place in its world: (first, ninth, tenth, after the tenth),
        rising straight from the first to the ninth."""
        first, ninth, tenth, after = factors
        if self.place >= 10:
            return after
        if self.place == 9:
            return tenth
        return first + (ninth - first) * self.place / 8.0

    # --- primitives -------------------------------------------------------------------------

    def add(self, obj):
        self.children.append(obj)
        return obj

    def piece_name(self, base):
        self.pieces += 1
        return "%s %d" % (base, self.pieces)

    def block(self, z, length, width, x, material="Ground", rails=False, sides=(-1, 1), end_lip=False,
              rot=None, y=None):
        """A walkable block from z to z + length, its top at the level's height; along the edges in
        `sides` a lip (or with `rails` a kerb), and with `end_lip` one across its far end."""
        # A hair of overlap with the block before keeps the seam closed.
        z0 = z - 0.05
        size = [width, 1.0, length + 0.05]
        top = self.y if y is None else y
        block = self.add(ground_box(self.piece_name("Ground"), [x, top - 0.5, z0 + size[2] / 2], size, material,
                                    rot=rot))
        block["children"] = self.edges(size, sides, rails, end_lip)
        return block

    @staticmethod
    def edges(size, sides, rails=False, end_lip=False):
        """The lips (no collider) or kerbs along a block's edges, in the block's space, top at 0.5;
        `rails` is True for kerbs along every edge in `sides`, or the sides that get kerbs."""
        width, length = size[0], size[2]
        kerbed = sides if rails is True else (rails or ())
        # Low kerbs: they turn a ball that strays back onto the way.
        kerbs = [node("Rail", pos=[side * (width / 2 - RAIL[0] / 2), 0.5 + RAIL[1] / 2, 0], layer=GROUND_LAYER,
                      comps=[box_collider([RAIL[0], RAIL[1], length])]
                      + mesh("box", "GroundEdge", size=[RAIL[0], RAIL[1], length]))
                 for side in sides if side in kerbed]
        if kerbs and len(kerbs) == len(sides):
            return kerbs
        lips = kerbs + [node("Lip", pos=[side * (width / 2 - LIP[0] / 2), 0.5 + LIP[1] / 2, 0],
                             comps=mesh("box", "GroundEdge", cast=False, size=[LIP[0], LIP[1], length]))
                        for side in sides if side not in kerbed]
        if end_lip:
            lips.append(node("Lip", pos=[0, 0.5 + LIP[1] / 2, length / 2 - LIP[0] / 2],
                             comps=mesh("box", "GroundEdge", cast=False, size=[width, LIP[1], LIP[0]])))
        return lips

    def ground(self, length, width=None, x=None, material="Ground", rails=False, end_lip=False):
        width = width or self.w
        x = self.x if x is None else x
        self.block(self.z, length, width, x, material, rails=rails, end_lip=end_lip and rails is not True)
        self.z += length

    def coin(self, x, z, y=None):
        self.add(node("CollectableContainer", pos=[x, self.y if y is None else y, z]))

    def coin_row(self, z0, z1, pattern=None):
        n = max(1, int((z1 - z0) / 2.2))
        pattern = pattern or self.rng.choice(["line", "zigzag", "sides"])
        half = max(0.0, self.w / 2 - 1.2)
        for i in range(n):
            z = z0 + (i + 0.5) * (z1 - z0) / n
            if pattern == "line":
                x = self.x
            elif pattern == "zigzag":
                x = self.x + half * math.sin(i * 0.9)
            else:
                x = self.x + (half if (i // 2) % 2 else -half) * 0.7
            self.coin(x, z)

    def spawnpoint(self, z):
        self.spawnpoints += 1
        w = self.w
        # The save point's up axis is the facing the ball respawns with, so it lies down the course
        # (+z); its parts are turned back so they still stand upright. SAVE_TILT maps a part's upright
        # offset (x, y, z) to (x, z, -y) in the tilted frame.
        upright = lambda name, pos, **kw: node(  # noqa: E731
            name, pos=[pos[0], pos[2], -pos[1]], rot=[-SAVE_TILT, 0, 0], **kw)
        sparkles = lambda name, color, active: upright(  # noqa: E731
            name, [0, 0, 0], active=active,
            children=[node("Spark", pos=[math.cos(a) * 0.9, 0.25 + 0.15 * (k % 2), math.sin(a) * 0.9],
                           comps=mesh("sphere", "SparkOn" if active is False else "SparkOff", radius=0.09,
                                      segments=8, rings=4, cast=False))
                      for k, a in enumerate(i * math.pi / 3 for i in range(6))])
        self.add(node("Spawnpoint", pos=[self.x, self.y, z], rot=[SAVE_TILT, 0, 0],
                      comps=[box_collider([w, 1.2, 3], center=[0, 0, -1.5], trigger=True)],
                      children=[
                          upright("Base", [0, 0.03, 0], comps=mesh("cylinder", "SavePointBase", radius=1.1,
                                                                   height=0.06, segments=32)),
                          upright("RayOn", [0, 4, 0], active=False,
                                  comps=mesh("cylinder", "SavePointRay", cast=False, radius=0.3, height=8,
                                             segments=24)),
                          sparkles("Sparkles On", "on", False),
                          sparkles("Sparkles Off", "off", True),
                      ]))

    def key(self, x, z):
        self.keys += 1
        self.add(self.key_node(x, z))

    def key_node(self, x, z):
        return node("CollectableKey", pos=[x, self.y, z], children=[
            node("KeyContainer", pos=[0, 1.1, 0], comps=[sphere_collider(0.6, trigger=True)], children=[
                node("Bow", pos=[0, 0.25, 0], rot=[90, 0, 0],
                     comps=mesh("torus", "Key", radius=0.2, tube=0.06, segments=20, rings=8)),
                node("Shaft", pos=[0, -0.15, 0], comps=mesh("box", "Key", size=[0.09, 0.6, 0.09])),
                node("Bit", pos=[0.09, -0.35, 0], comps=mesh("box", "Key", size=[0.18, 0.08, 0.09])),
                node("Bit", pos=[0.07, -0.2, 0], comps=mesh("box", "Key", size=[0.14, 0.07, 0.09])),
            ])])

    def use(self, what):
        self.used.add(what)

    # --- segments ---------------------------------------------------------------------------

    def straight(self, length, coins=True, shift=True, rails=False, end_lip=False):
        if shift and self.rng.random() < 0.5:
            # A sideways step keeps half the width shared with the block before.
            step = self.rng.choice([-1, 1]) * self.rng.uniform(0.8, self.w / 2)
            self.x = max(-3.0, min(3.0, self.x + step))
            if not rails and self.t < EARLY_KERBS_UNTIL:
                # A slow player overshoots a sideways step: early on, a kerb on its outer side.
                rails = (1 if step > 0 else -1,)
        z0 = self.z
        self.ground(length, rails=rails, end_lip=end_lip)
        if coins and length >= 6:
            self.coin_row(z0 + 1.5, z0 + length - 1.0)
        return z0

    def step_gap(self):
        gap = 1.0 + 1.4 * self.d + self.rng.uniform(0, 0.4)
        drop = 1.2 + 0.4 * self.d
        self.straight(self.rng.uniform(8, 12), shift=False, end_lip=True)
        self.z += gap
        self.y -= drop
        z0 = self.z
        self.ground(self.rng.uniform(10, 14))
        self.coin_row(z0 + 2, self.z - 1, "line")
        self.use("gap")

    def ramp_up(self):
        rise = self.rng.uniform(1.0, 2.0)
        length = rise / math.tan(math.radians(12))
        thick = 0.6
        slope = math.degrees(math.atan2(rise, length))
        span = math.hypot(length, rise)
        # The block's top face runs from (z, y) to (z + length, y + rise).
        nz, ny = math.sin(math.radians(slope)), math.cos(math.radians(slope))
        cz = self.z + length / 2 + nz * thick / 2
        cy = self.y + rise / 2 - ny * thick / 2
        self.add(ground_box(self.piece_name("Ramp"), [self.x, cy, cz], [self.w, thick, span + 0.4],
                            "Ground", rot=[-slope, 0, 0]))
        self.z += length
        self.y += rise
        self.ground(4)
        self.use("ramp")

    def pipe(self):
        length = self.rng.uniform(12, 20)
        inner = 2.6
        self.straight(6, coins=False)
        z0 = self.z
        parts = [
            node("Pipe Floor", pos=[0, -0.25, 0], tag="Pipe",
                 comps=[box_collider([inner, 0.5, length])] + mesh("box", "Pipe", size=[inner, 0.5, length])),
        ]
        for side in (-1, 1):
            parts.append(node("Pipe Wall", tag="Pipe", pos=[side * (inner / 2 + 0.55), 0.45, 0],
                              rot=[0, 0, side * 40],
                              comps=[box_collider([0.3, 1.8, length])] + mesh("box", "Pipe", size=[0.3, 1.8, length])))
            parts.append(node("Pipe Rim", tag="Pipe", pos=[side * (inner / 2 + 1.15), 1.15, 0], rot=[90, 0, 0],
                              comps=mesh("cylinder", "PipeRim", radius=0.12, height=length, segments=12)))
        self.add(node("Pipe", tag="Pipe", pos=[self.x, self.y, z0 + length / 2], children=parts))
        for i in range(int(length / 2.5)):
            self.coin(self.x, z0 + 1.5 + i * 2.5)
        self.z += length
        self.ground(6)
        self.use("Pipe")

    def hammer1(self):
        self.w = max(self.w, 7.0)
        z0 = self.straight(16, coins=False, shift=False, rails=self.t < EARLY_KERBS_UNTIL)
        side = self.rng.choice([-1, 1])
        pivot_x = self.x + side * (self.w / 2 + 0.6)
        # Leaves a lane of about 1 unit by the far edge, 2 where the bar is new.
        arm = self.w - (2.6 if self.introducing else 1.6 - 0.5 * self.t)
        self.add(node("Hammer1", pos=[pivot_x, self.y, z0 + 8], comps=[kinematic_body()], children=[
            node("Post", pos=[0, 0.75, 0], comps=[box_collider([0.6, 1.5, 0.6])] + mesh("cylinder", "HammerPost",
                                                                                       radius=0.35, height=1.5)),
            node("Arm", pos=[-side * arm / 2, 0.5, 0], comps=[box_collider([arm, 0.5, 0.5])]
                 + mesh("box", "Hammer", size=[arm, 0.5, 0.5])),
            node("Arm", pos=[side * arm / 2, 0.5, 0], comps=[box_collider([arm, 0.5, 0.5])]
                 + mesh("box", "Hammer", size=[arm, 0.5, 0.5])),
        ]))
        self.coin_row(z0 + 2, z0 + 14, "line")
        self.use("Hammer1")

    def side_hammer(self, name, side, arm_fraction, z):
        pivot_x = self.x + side * (self.w / 2 + 0.4)
        arm = self.w * arm_fraction
        head = 1.0
        return node(name, pos=[pivot_x, self.y, z], comps=[kinematic_body()], children=[
            node("Post", pos=[0, 1.0, 0], comps=[box_collider([0.7, 2.0, 0.7])]
                 + mesh("cylinder", "HammerPost", radius=0.4, height=2.0)),
            node("Arm", pos=[-side * arm / 2, 1.2, 0], comps=mesh("box", "HammerPost", size=[arm, 0.25, 0.25])),
            node("Head", pos=[-side * (arm - head / 2), 0.6, 0],
                 comps=[box_collider([head, 1.1, 1.1])] + mesh("box", "Hammer", size=[head, 1.1, 1.1])),
        ])

    def pendulum_hammers(self):
        self.w = max(self.w, 6.0)
        z0 = self.straight(20, coins=False, shift=False, rails=self.t < EARLY_KERBS_UNTIL)
        first = self.rng.choice([("Hammer0", -1), ("Hammer00", 1)])
        second = ("Hammer00", 1) if first[0] == "Hammer0" else ("Hammer0", -1)
        # The free lane by the far edge narrows through the cycle, from half the way to a quarter.
        arm = (0.46 if self.introducing else 0.56) + 0.2 * self.t
        self.add(self.side_hammer(first[0], first[1], arm, z0 + 6))
        self.add(self.side_hammer(second[0], second[1], arm, z0 + 14))
        self.coin_row(z0 + 2, z0 + 18, "sides")
        self.use("Hammer0")
        self.use("Hammer00")

    def sweep_hammers(self):
        self.w = max(self.w, 6.0)
        z0 = self.straight(18, coins=False, shift=False, rails=self.t < EARLY_KERBS_UNTIL)
        arm = 0.45 + 0.2 * self.d
        self.add(self.side_hammer("Hammer2L", -1, arm, z0 + 5))
        self.add(self.side_hammer("Hammer2R", 1, arm, z0 + 12))
        self.coin_row(z0 + 2, z0 + 17, "zigzag")
        self.use("Hammer2L")
        self.use("Hammer2R")

    def crates(self, length):
        """A stretch of ground with crates standing on it, staggered, and coins between them."""
        z0 = self.z
        self.ground(length)
        side = self.rng.choice([-1, 1])
        for i in range(int(length / 4)):
            z = z0 + 2 + i * 4
            x = self.x + side * (self.w / 2 - 1.6)
            self.add(node("Crate", pos=[x, self.y + 0.5, z], comps=[box_collider([1.0, 1.0, 1.0])]
                          + mesh("box", "HammerPost", size=[1.0, 1.0, 1.0])))
            self.coin(self.x - side * 1.2, z)
            side = -side
        self.use("crates")

    def trampoline(self, name=None):
        kinds = {"Trampoline": (15, 60, 45), "TrampolineBig": (20, 68, 58), "TrampolineBigBig": (30, 80, 80)}
        if name is None:
            allowed = ["Trampoline"] + (["TrampolineBig"] if self.t > 0.25 else []) + \
                      (["TrampolineBigBig"] if self.t > 0.45 else [])
            name = self.rng.choice(allowed)
        power, tilt, landing = kinds[name]
        self.w = max(self.w, 7.0)
        self.straight(6, coins=False, shift=False)
        z0 = self.z
        self.ground(2.5)
        self.add(node(name, pos=[self.x, self.y + 0.4, z0 + 1.2], rot=[-tilt, 0, 0],
                      comps=[box_collider([2.2, 1.2, 2.2], trigger=True)], children=[
                          node("Pad", pos=[0, 0, 0], rot=[tilt, 0, 0], children=[
                              node("Spring", pos=[0, -0.2, 0], comps=mesh("cylinder", "TrampolineFrame",
                                                                          radius=1.1, height=0.4, segments=32)),
                              node("Mat", pos=[0, 0.02, 0], comps=mesh("cylinder", "Trampoline",
                                                                       radius=0.95, height=0.05, segments=32)),
                          ]),
                          node("Arrow", pos=[0, 0, 1.2], comps=mesh("box", "TrampolineFrame", size=[0.3, 0.1, 0.8])),
                      ]))
        gap = 8 if self.t > 0.15 else 0
        self.z += gap
        self.w = 9.0
        self.x = 0.0 if abs(self.x) < 2 else self.x
        zl = self.z
        self.ground(landing)
        # Coins hang along the flight and lie on the landing field.
        for i in range(3):
            self.coin(self.x, zl - gap + 3 + i * 3, y=self.y + 2.5 + 1.5 * i)
        self.coin_row(zl + 6, zl + landing - 2)
        if landing > LANDING_LIMIT:
            # Past where the ball comes down, a field this long carries crates to weave through.
            self.crates(8.0)
        self.w = 7.0
        self.use(name)

    def moving_gap(self, delay_kind=False):
        gap = 9 + 3.5 * self.d + self.rng.uniform(0, 2)
        size = 4.5
        if self.introducing:
            # A first ferry: a bigger deck over a shorter way.
            gap, size = gap - 1.5, 5.5
        early = self.t < EARLY_KERBS_UNTIL
        # Early on the deck is as wide as the way and the way to it kerbed: a slow player comes to
        # the edge, and goes aboard, off the middle.
        width = self.w if early else size
        # A long enough way in to settle at the edge, even coming fast off a descent.
        self.straight(6 if early else 10, shift=False, end_lip=True, rails=early)
        z0 = self.z
        near = [self.x, self.y - 0.25, z0 + size / 2 + 0.1]
        far = [self.x, self.y - 0.25, z0 + gap - size / 2 - 0.1]
        # The deck's speed, not its gap, is what takes balls: it rises with the harshness alone, so a
        # person meeting a ferry late in the cycle meets a faster one, never a freak.
        speed = FERRY_SPEED[0] + (FERRY_SPEED[1] - FERRY_SPEED[0]) * self.d
        time = (far[2] - near[2]) / speed
        children = [node("Deck", comps=[box_collider([width, 0.5, size])] + mesh("box", "MovingPlatform",
                                                                                  size=[width, 0.5, size]))]
        if early:
            # Kerbs along its sides, where a ball that rode off the middle rolls off.
            children[0]["children"] = self.edges([width, 0.5, size], (-1, 1), rails=True)
            for kerb in children[0]["children"]:
                kerb["transform"]["position"][1] = 0.25 + RAIL[1] / 2
        if self.rng.random() < 0.6 or "FixCar" not in self.used:
            # A lamp post that stays upright on the travelling deck.
            children.append(node("Lamp", pos=[size / 2 - 0.4, 0.25, size / 2 - 0.4], comps=[{"type": "FixCar"}],
                                 children=[
                                     node("Pole", pos=[0, 0.6, 0], comps=mesh("cylinder", "HammerPost", radius=0.06,
                                                                              height=1.2, segments=8)),
                                     node("Light", pos=[0, 1.3, 0], comps=mesh("sphere", "Lamp", radius=0.16,
                                                                               segments=12, rings=6)),
                                 ]))
            self.use("FixCar")
        if delay_kind:
            # It waits twice `delay` at home: long enough to see it arrive a quarter second late and
            # still roll aboard.
            comp = {"type": "MovingPlatformDelay", "oldPosition": r(near), "targetPosition": r(far),
                    "time": r(time), "delay": r(0.9 - 0.1 * self.d), "stay": r(1.2 - 0.3 * self.d)}
            name = "Delay Platform"
            self.use("MovingPlatformDelay")
        else:
            comp = {"type": "MovingPlatform", "oldPosition": r(near), "targetPosition": r(far), "time": r(time)}
            name = "Moving Platform"
            self.use("MovingPlatform")
        self.add(node(self.piece_name(name), pos=near, layer=GROUND_LAYER,
                      comps=[kinematic_body(interpolate=True), comp], children=children))
        self.coin(self.x, z0 + gap / 2, y=self.y)
        self.z += gap
        self.straight(8, shift=False)

    def temporary_bridge(self):
        tiles = 3 + int(3 * self.d) + self.rng.randint(0, 1)
        self.straight(6, shift=False, end_lip=True)
        for i in range(tiles):
            self.add(node("TerrainTemporary", pos=[self.x, self.y - 0.3, self.z + 1.5], layer=GROUND_LAYER,
                          comps=[box_collider([min(self.w, 5), 0.6, 3])] + mesh("box", "Temporary",
                                                                               size=[min(self.w, 5), 0.6, 3])))
            if i % 2 == 0:
                self.coin(self.x, self.z + 1.5)
            self.z += 3.0
        self.straight(8, shift=False)
        self.use("TerrainTemporary")

    def spawner_fast(self):
        count = 1 + (1 if self.t > 0.35 and self.rng.random() < 0.7 else 0)
        length = 10 + 8 * count
        z0 = self.straight(length, coins=True, shift=False)
        for i in range(count):
            side = self.rng.choice([-1, 1])
            reach = self.w / 2 + 1.5
            spawner = node("Projectile Spawner", pos=[self.x, self.y, z0 + 6 + i * 8], comps=[{
                "type": "SpawnerFast",
                "interval": r(3.0 - 1.0 * self.d + self.rng.uniform(0, 0.6)),
                "delay": r(self.rng.uniform(0, 1.0)),
                "motionTime": r(2.6 - 0.8 * self.d)}], children=[
                node("Portal Start", pos=[side * reach, 0.55, 0], rot=[0, 0, 90],
                     comps=mesh("torus", "Portal", radius=0.7, tube=0.1, segments=24, rings=8)),
                node("Portal End", pos=[-side * reach, 0.55, 0], rot=[0, 0, 90],
                     comps=mesh("torus", "PortalEnd", radius=0.7, tube=0.1, segments=24, rings=8)),
            ])
            self.add(spawner)
        self.use("SpawnerFast")

    def object_spawner(self):
        z0 = self.straight(16, coins=True, shift=False)
        side = self.rng.choice([-1, 1])
        # Throws balls across the way from a raised cannon by the edge.
        self.add(node("Object Spawner", pos=[self.x + side * (self.w / 2 + 0.2), self.y + 2.2, z0 + 8],
                      rot=[0, -side * 90, 0], children=[
                          node("Barrel", pos=[0, 0, -0.4], rot=[90, 0, 0],
                               comps=mesh("cylinder", "Cannon", radius=0.55, height=1.4, segments=20)),
                          node("Stand", pos=[0, -1.2, -0.6], comps=mesh("box", "HammerPost", size=[0.4, 2.2, 0.4])),
                      ]))
        self.use("Object Spawner")

    def balance_bridge(self):
        gap = 6 + 2 * self.d
        self.straight(6, shift=False, end_lip=True)
        length = gap - 0.3
        width = 5.0
        # Turned a quarter about up: the joint's axis (the body's x) runs along the way, so it tips sideways.
        self.add(node("Balance Platform", pos=[self.x, self.y, self.z + gap / 2], rot=[0, 90, 0],
                      layer=GROUND_LAYER, comps=[
                          {"type": "Rigidbody", "mass": 20, "isKinematic": True, "angularDrag": 2},
                          box_collider([length, 0.4, width], center=[0, -0.2, 0])],
                      children=[node("Deck", pos=[0, -0.2, 0], comps=mesh("box", "Balance", size=[length, 0.4, width]))]))
        self.coin(self.x, self.z + gap / 2)
        self.z += gap
        self.straight(8, shift=False)
        self.use("Balance Platform")

    def hinge_bridge(self):
        gap = 5.0
        self.straight(6, shift=False, end_lip=True)
        length = gap - 0.3
        width = 6.0
        self.add(node("Hinge Platform", pos=[self.x, self.y, self.z + gap / 2], rot=[0, 90, 0], children=[
            node("mount collider", pos=[0, -1.6, 0], comps=[box_collider([0.6, 2.4, 0.6])]
                 + mesh("box", "HammerPost", size=[0.6, 2.4, 0.6])),
            # The deck hangs from its hinge at the top face. A heavy keel keeps its weight well below the
            # hinge, so the ball tips it the further it strays from the middle instead of flipping it.
            node("PlatformParent", layer=GROUND_LAYER, comps=[
                {"type": "Rigidbody", "mass": 30, "angularDrag": 2},
                box_collider([length, 0.4, width], center=[0, -0.2, 0])], children=[
                node("Deck", pos=[0, -0.2, 0], comps=mesh("box", "Hinge", size=[length, 0.4, width])),
                node("Keel", pos=[0, -2.4, 0], comps=[box_collider([length * 0.8, 1.0, 1.0])]
                     + mesh("box", "HammerPost", size=[length * 0.8, 1.0, 1.0])),
            ]),
        ]))
        self.z += gap
        self.straight(8, shift=False)
        self.use("Hinge Platform")

    def narrow(self):
        old = self.w
        self.w = 4.0
        self.straight(self.rng.uniform(10, 18), shift=False)
        self.w = old
        self.use("narrow")

    # --- set pieces -------------------------------------------------------------------------

    def steps(self):
        """A stepped descent: a few wide steps down, each a little drop off a striped edge."""
        count = self.rng.randint(3, 5)
        drop = 0.5 + 0.3 * self.d
        self.straight(4, coins=False, shift=False, end_lip=True)
        for i in range(count):
            self.y -= drop
            z0 = self.z
            self.ground(3.5, end_lip=i + 1 < count)
            self.coin(self.x, z0 + 1.75)
        self.straight(6, coins=False, shift=False)
        self.use("steps")

    def fork(self):
        """The way splits round a hole: a narrow lane with the coins (sometimes the key) and a wide
        safe one, joined again before the way goes on. The wide lane keeps the way's line."""
        length = self.rng.uniform(12, 18)
        wide, hole = 5.0, 1.6
        narrow = 2.2 - 0.5 * self.d
        side = self.rng.choice([-1, 1])  # the narrow lane's side
        self.straight(5, coins=False, shift=False)
        xw = self.x
        xn = xw + side * (wide / 2 + hole + narrow / 2)
        xe, we = xw + side * (wide / 2 + (hole + narrow) / 2), hole + narrow  # the shelf under the split
        split, join = 4.0, 4.0
        z = self.z
        # The wide pieces first: the way follows them, the narrow ones lie beside.
        self.block(z, split, wide, xw, sides=(-side,))
        self.block(z, split, we, xe, sides=(side,))
        # The safe lane is kerbed, the narrow one not.
        self.block(z + split, length, wide, xw, rails=True)
        self.block(z + split, length, narrow, xn)
        self.block(z + split + length, join, wide, xw, sides=(-side,))
        self.block(z + split + length, join, we, xe, sides=(side,))
        for i in range(int(length / 2.0)):
            self.coin(xn, z + split + 1.0 + i * 2.0)
        if self.keys == 0 and self.rng.random() < 0.5:
            self.keys += 1
            self.children.append(self.key_node(xn, z + split + length / 2))
        self.z = z + split + length + join
        self.straight(5, coins=False, shift=False)
        self.use("fork")

    def sbend(self, count=16):
        """A banked S-bend of `count` blocks: out to one side, across to the other and back to the
        line it left, wider than the way's usual sideways steps; each block leans into the turn."""
        amp = (self.rng.uniform(3.0, 4.0) + 1.5 * self.d) * count / 16.0
        seg = 3.0
        bank = 6.0
        side = self.rng.choice([-1, 1])
        self.straight(4, coins=False, shift=False)
        x0, z0 = self.x, self.z
        for i in range(count):
            xa = x0 + side * amp * math.sin(2 * math.pi * i / count)
            xb = x0 + side * amp * math.sin(2 * math.pi * (i + 1) / count)
            um = (i + 0.5) / count
            yaw = math.degrees(math.atan2(xb - xa, seg))
            # The outside of the turn stands higher.
            roll = side * bank * math.sin(2 * math.pi * um)
            length = math.hypot(seg, xb - xa) + 0.3
            centre = [(xa + xb) / 2, self.y - 0.5, z0 + (i + 0.5) * seg]
            size = [self.w, 1.0, length]
            block = self.add(ground_box(self.piece_name("Ground"), centre, size, "Ground", rot=[0, yaw, roll]))
            # Kerbed: a slow player loses most balls where the way turns.
            block["children"] = self.edges(size, (-1, 1), rails=True)
            if i % 2:
                self.coin((xa + xb) / 2, centre[2])
        self.z = z0 + count * seg
        self.x = x0
        self.straight(4, coins=False, shift=False)
        self.use("sbend")

    def halfpipe(self):
        """A half-pipe of boxes running downhill, the descent its booster: a floor and two banks that
        rise outward at 35 degrees."""
        length = self.rng.uniform(16, 22)
        drop = 0.12 * length
        inner, bank, lean = 4.0, 2.6, 35.0
        thick = 0.6
        self.straight(5, coins=False, shift=False)
        slope = math.degrees(math.atan2(drop, length))
        span = math.hypot(length, drop)
        nz, ny = -math.sin(math.radians(slope)), math.cos(math.radians(slope))
        cz = self.z + length / 2 + nz * thick / 2
        cy = self.y - drop / 2 - ny * thick / 2
        banks = []
        for s in (-1, 1):
            banks.append(node("Bank", pos=[s * (inner / 2 + bank / 2 * math.cos(math.radians(lean)) - 0.05),
                                           thick / 2 + bank / 2 * math.sin(math.radians(lean)) - 0.1, 0],
                              rot=[0, 0, s * lean], layer=GROUND_LAYER,
                              comps=[box_collider([bank, 0.3, span])] + mesh("box", "Ground", size=[bank, 0.3, span])))
            banks.append(node("Lip", pos=[s * (inner / 2 + bank * math.cos(math.radians(lean))),
                                          thick / 2 + bank * math.sin(math.radians(lean)), 0],
                              comps=mesh("box", "GroundEdge", cast=False, size=[0.25, 0.12, span])))
        # Chevrons down the middle: the booster.
        for i in range(int(span / 4)):
            banks.append(node("Chevron", pos=[0, thick / 2 + 0.02, -span / 2 + 2 + i * 4],
                              comps=mesh("box", "GroundEdge", cast=False, size=[1.2, 0.04, 0.4])))
        floor = self.add(ground_box("Half Pipe", [self.x, cy, cz], [inner, thick, span + 0.3], "Ground",
                                    rot=[slope, 0, 0]))
        floor["children"] = banks
        for i in range(int(length / 3)):
            self.coin(self.x, self.z + 1.5 + i * 3, y=self.y - drop * (1.5 + i * 3) / length)
        self.z += length
        self.y -= drop
        self.straight(6, coins=False, shift=False)
        self.use("halfpipe")

    def deep_drop(self):
        self.straight(8, shift=False)
        self.trampoline("TrampolineBigBig") if self.n == 65 else None
        drop = 40.0
        self.z += 3.0
        self.y -= drop
        self.w = 14.0
        z0 = self.z
        self.ground(LANDING_LIMIT, material="GroundAlt", end_lip=True)
        self.coin_row(z0 + 8, z0 + LANDING_LIMIT - 2, "zigzag")
        # Beacons at the field's corners frame it, so the landing shows from the ledge above.
        for cx in (-1, 1):
            for cz in (z0 + 0.5, z0 + LANDING_LIMIT - 0.5):
                self.add(node("Beacon", pos=[self.x + cx * (self.w / 2 - 0.3), self.y + 1.5, cz],
                              comps=mesh("box", "GroundEdge", size=[0.35, 3.0, 0.35])))
        self.w = 7.0
        self.use("deep drop")

    # --- the whole level --------------------------------------------------------------------

    def catalogue(self):
        """The kinds this level may use, with their weights: on a kind's introduction level that kind
        alone, and afterwards every kind introduced before."""
        n = self.n
        items = [
            (1.0, self.step_gap), (0.8, self.pipe), (0.7, self.ramp_up), (1.0, self.moving_gap),
            (0.8, self.trampoline), (1.0, self.hammer1), (0.9, self.spawner_fast),
            (1.0, self.pendulum_hammers), (1.0, self.temporary_bridge), (1.0, self.delay_platform),
            (1.0, self.sweep_hammers), (0.9, self.hinge_bridge), (0.9, self.object_spawner),
            (0.9, self.balance_bridge), (0.6, self.narrow),
        ]
        first = {name: level for level, name in INTRODUCTIONS}
        if n in first.values():
            return [(w, f) for w, f in items if first[f.__name__] == n]
        # The kinds that take balls come up more often as the cycle goes on, the rest less.
        testing = (0.3 + 1.8 * self.t) * self.saw(SAW_TESTING)

        def share(f):
            if f.__name__ not in TESTING_KINDS:
                return 1.3 - 0.6 * self.t
            # Late on the hammers more, the ferries less: a quick player loses balls to a hammer's
            # timing too, a ferry's takes mostly the slow ones.
            return testing * ((1 + 3 * self.t) if f.__name__ in HAMMERS else (1 - 0.4 * self.t))

        cat = [(w * share(f), f) for w, f in items if first[f.__name__] < n]
        if self.place == 0 and n > 10:
            # A world's first level is a breather: none of the kinds that take balls.
            return [(w, f) for w, f in cat if f.__name__ not in TESTING_KINDS]
        if self.place == 9:
            # Its tenth is the world's test: those kinds alone.
            return [(w, f) for w, f in cat if f.__name__ in TESTING_KINDS]
        # A world's signature piece comes up now and then in the worlds after it.
        for piece in SET_PIECES:
            home = [w["lastLevel"] for w in self.worlds if w["signature"] == piece]
            if home and min(home) < n and piece != self.world["signature"]:
                cat.append((SET_PIECE_WEIGHT, getattr(self, piece)))
        return cat

    def signature(self):
        if self.world["signature"] == "sbend" and self.t > 0.5:
            # Late on a shorter S-bend leaves more of the level to the obstacles.
            self.piece(self.sbend_short)
        else:
            self.piece(getattr(self, self.world["signature"]))

    def sbend_short(self):
        self.sbend(12)

    def compact_signature(self):
        """The world's signature piece where a level has little room left: an S-bend of half the
        blocks, the others as they are."""
        if self.world["signature"] == "sbend":
            self.piece(self.sbend_compact)
        else:
            self.signature()

    def sbend_compact(self):
        self.sbend(8)

    def piece(self, f):
        """Lays one obstacle or set piece and notes where along the level it lies."""
        z0 = self.z
        f()
        self.segments.append((z0, self.z, f.__name__))
        if f.__name__.split("_")[0] in SET_PIECES:
            # A set piece comes on top of the level's obstacles, not in place of them.
            self.set_length += self.z - z0

    def plain(self):
        self.straight(self.rng.uniform(8, 12))

    def delay_platform(self):
        self.moving_gap(delay_kind=True)

    def build(self):
        rng = self.rng
        if self.n == 1:
            # A lesson in dragging: one straight way as wide as the gate, kerbs along both edges.
            self.w = GATE_WIDTH
            self.straight(14, shift=False, rails=True)
            self.straight(12, shift=False, rails=True)
            self.spawnpoint(self.z - 10)
            self.straight(14, shift=False, rails=True)
            self.straight(14, shift=False, rails=True)
        elif self.n == 2:
            self.straight(12, shift=False)
            self.straight(10)
            self.step_gap()
            self.signature()
            self.spawnpoint(self.z - 8)
            self.straight(10)
            self.pipe()
            self.straight(10)
        else:
            target = (70 + 90 * self.t + rng.uniform(-8, 8)) * self.saw(SAW_LENGTH)
            cat = self.catalogue()
            introducing = self.n in dict(INTRODUCTIONS)
            # Each level leads with one feature picked round-robin, so every kind shows up in the cycle.
            leads = [f for _, f in cat]
            feature = leads[(self.n * 7) % len(leads)]
            savepoints = 1 if target < 100 else (2 if target < 150 else 3)
            next_save = target / (savepoints + 1)
            self.straight(10, shift=False)
            if self.n in DEEP_DROP_LEVELS:
                self.piece(self.deep_drop)
            first = True
            features = 0
            while self.z < min(target + self.set_length, LONGEST):
                end = min(target + self.set_length, LONGEST)
                # The long pieces only where they still fit.
                pool = cat if self.z < end - 60 else [(w, f) for w, f in cat
                                                      if f != self.trampoline and f.__name__ not in SET_PIECES]
                if introducing and features >= INTRODUCTION_REPEATS:
                    pool = []
                if first:
                    f = feature
                elif pool:
                    f = rng.choices([f for _, f in pool], [w for w, _ in pool])[0]
                else:
                    f = self.plain
                    features -= 1
                first = False
                features += 1
                self.piece(f)
                if features == 1:
                    self.signature()
                if self.y < -7 and self.n not in DEEP_DROP_LEVELS:
                    self.ramp_up()
                if self.spawnpoints < savepoints and self.z > next_save:
                    self.straight(8, coins=False, shift=False)
                    self.spawnpoint(self.z - 4)
                    next_save += target / (savepoints + 1)
                else:
                    self.straight(rng.uniform(4, 10))
                if self.keys == 0 and rng.random() < 0.12:
                    self.straight(6, coins=False)
                    self.key(self.x + rng.choice([-1, 1]) * (self.w / 2 - 1), self.z - 3)
            if not any(kind.startswith(self.world["signature"]) for _, _, kind in self.segments):
                # A level whose first piece took all its room (65) lays the signature piece after it.
                self.compact_signature()
            if self.spawnpoints == 0:
                self.straight(8, coins=False, shift=False)
                self.spawnpoint(self.z - 4)
        # The run-out to the gate: centred and as wide as the gate.
        self.x = 0.0
        self.w = GATE_WIDTH
        self.straight(10, shift=False, rails=self.n == 1)
        finish = [0.0, self.y, self.z + 2.5]
        root = node("Level_%03d" % self.n, children=[node("Dummy Start", pos=[0, 0, 0])] + self.children
                    + [node("Dummy Finish", pos=finish)])
        return root


def load_overrides():
    if not os.path.exists(OVERRIDES):
        return {}
    with open(OVERRIDES, encoding="utf-8") as f:
        return json.load(f)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--only", default="", help="comma-separated level numbers")
    ap.add_argument("--out", default=repo_assets())
    ap.add_argument("--report", action="store_true", help="print length, save points and features")
    args = ap.parse_args()
    overrides = load_overrides()
    seed = args.seed if args.seed is not None else overrides.get("seed", DEFAULT_SEED)
    keep = set(int(k) for k in overrides.get("handTuned", []))
    only = set(int(x) for x in args.only.split(",") if x)
    used = set()
    for n in range(FIRST, LAST + 1):
        level = Level(n, int(overrides.get("seeds", {}).get(str(n), seed)))
        root = level.build()
        used |= level.used
        if (only and n not in only) or n in keep:
            continue
        write(args.out, key_of(n), root)
        if args.report:
            print("%03d z=%6.1f y=%6.1f save=%d keys=%d %s" % (n, level.z, level.y, level.spawnpoints, level.keys,
                                                             ",".join(sorted(level.used))))
    wanted = {"Hammer2L", "Hammer2R", "Hammer0", "Hammer00", "Hammer1", "Hinge Platform", "Trampoline",
              "TrampolineBig", "TrampolineBigBig", "Balance Platform", "Object Spawner", "TerrainTemporary",
              "Pipe", "MovingPlatform", "MovingPlatformDelay", "SpawnerFast", "FixCar"}
    missing = wanted - used
    if missing:
        sys.exit("levels miss: " + ", ".join(sorted(missing)))


if __name__ == "__main__":
    main()
