#!/usr/bin/env python3
"""Writes the ball shop and trial offer pages (assets/Assets/MyGame/Prefabs/UI/SelectBallPanel.prefab
and TrialPanel.prefab). The shop's 25 cells come from the Shop table; each cell shows its ball as the
picture tools/ball_icons baked of it (UI/balls/<Tex_path>.png), with its name; a ball without a baked
picture falls back to a disc in its material's colour. Run from anywhere: stdlib only."""
import csv
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
UI = "Assets/MyGame/UI/"

PANEL, ROW, EDGE = "#1E2A47F2", "#2C3E66", "#3A5288"
PRIMARY, VIDEO, SECONDARY, ACCENT = "#3CC46A", "#8E5CF7", "#3A8DFF", "#FF9F1C"
WHITE, MUTED, GOLD, JYB = "#FFFFFF", "#C9D6EA", "#FFD23F", "#00AEFF"
DIM = "#0B1020B8"

COLUMNS, CELL_W, CELL_H, GAP = 3, 306, 350, 14
ROWS = 9


def rect(**kw):
    return {"type": "RectTransform", **kw}


def node(name, *components, children=None, active=True, scale=None):
    n = {"name": name, "components": list(components)}
    if not active:
        n["active"] = False
    if scale is not None:
        n["transform"] = {"scale": scale}
    if children:
        n["children"] = children
    return n


def full():
    return rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def image(color, sprite=None, raycast=False, sliced=None, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = UI + sprite
    if sliced:
        c["imageType"] = "Sliced"
        c["border"] = sliced
    c.update(kw)
    return c


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False}


BUTTON_BORDER = [44, 52, 44, 44]
PANEL_BORDER = [44, 44, 44, 44]
PILL_BORDER = [32, 32, 32, 32]


def button(name, label, color, r, size=54, icon=None, children=()):
    kids = []
    if icon:
        kids.append(node("icon", rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[70, 4],
                                      sizeDelta=[72, 72]), image(WHITE, icon, preserveAspect=True)))
    kids.append(node("Text", rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-20 if not icon else -150, 0],
                                  anchoredPosition=[0 if not icon else 55, 4]), text(label, size)))
    kids.extend(children)
    return node(name, r, image(color, "button.png", True, BUTTON_BORDER), {"type": "Button", "transition": "Scale"},
                children=kids)


def ball_colour(path):
    mat = json.loads((ASSETS / "Assets/MyGame/Materials" / (path + ".mat")).read_text())
    c = mat.get("color", WHITE)
    if isinstance(c, str):
        return c[:7]
    return "#" + "".join(f"{round(v * 255):02X}" for v in c[:3])


def ball_sprite(row):
    return "balls/" + row["Tex_path"] + ".png"


def shop_rows():
    lines = (ASSETS / "Resources/Shop.txt").read_text(encoding="utf-8").splitlines()
    rows = list(csv.reader(lines[3:], delimiter="\t"))
    header = lines[2].split("\t")
    return [dict(zip(header, r)) for r in rows if r]


def cell(index, row):
    col, line = index % COLUMNS, index // COLUMNS
    x = (col - 1) * (CELL_W + GAP)
    y = -GAP - line * (CELL_H + GAP)
    # A baked ball carries its own light and shade; only a flat disc needs the ring to stand out.
    baked = (ASSETS / UI / ball_sprite(row)).is_file()
    ring = [] if baked else [
        node("ring", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -12],
                          sizeDelta=[134, 134]), image(MUTED, "ring.png"))]
    ball = (node("ball", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -4],
                              sizeDelta=[156, 156]), image(WHITE, ball_sprite(row), preserveAspect=True))
            if baked else
            node("ball", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -21],
                              sizeDelta=[116, 116]), image(ball_colour(row["Path"]), "circle.png")))
    look = node("look", rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]), children=ring + [
        ball,
        node("name", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -148],
                          sizeDelta=[0, 52]), text(row["Name"], 36, MUTED)),
    ])
    icon_box = dict(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[34, 2], sizeDelta=[48, 48])
    price = node("price", full(), children=[
        node("video", rect(**icon_box), image(WHITE, "video.png", preserveAspect=True), active=False),
        node("coin", rect(**icon_box), image(WHITE, "coin.png", preserveAspect=True), active=False),
        node("jyb", rect(**icon_box), image(WHITE, "jyb.png", preserveAspect=True), active=False),
    ])
    btn = node("btn", rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 14],
                           sizeDelta=[CELL_W - 16, 120]), image(SECONDARY, "button.png", False, BUTTON_BORDER),
               children=[node("label", rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, 0],
                                            anchoredPosition=[0, 4]), text("", 36)), price])
    edge = 8
    bars = [("top", [0, 1], [1, 1], [0.5, 1], [0, edge]), ("bottom", [0, 0], [1, 0], [0.5, 0], [0, edge]),
            ("left", [0, 0], [0, 1], [0, 0.5], [edge, 0]), ("right", [1, 0], [1, 1], [1, 0.5], [edge, 0])]
    border = node("border", full(), children=[
        node(n, rect(anchorMin=a, anchorMax=b, pivot=p, sizeDelta=s), image(ACCENT)) for n, a, b, p, s in bars
    ], active=False)
    return node(f"item{index + 1}",
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[x, y],
                     sizeDelta=[CELL_W, CELL_H]),
                image(ROW, "panel.png", True, PANEL_BORDER), {"type": "Button", "transition": "Scale"},
                children=[look, btn, border])


def currency(name, icon, value_name, colour, x):
    """A pill that opens the free-coins page, with the count drawn over it."""
    pill = node(name, rect(anchoredPosition=[x, 0], sizeDelta=[310, 120]), children=[
        node("Button", full(), image(PANEL, "pill.png", True, PILL_BORDER), {"type": "Button", "transition": "Scale"},
             children=[
                 node("icon", rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[62, 0],
                                   sizeDelta=[84, 84]), image(WHITE, icon, preserveAspect=True)),
                 node("plus", rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], anchoredPosition=[-56, 0],
                                   sizeDelta=[72, 72]), image(WHITE, "plus.png", preserveAspect=True)),
             ])])
    # Between the icon and the plus; a long count shrinks rather than run into either.
    value = node(value_name, rect(anchoredPosition=[x + 6, 0], sizeDelta=[106, 90]),
                 dict(text("0", 54, colour), resizeTextForBestFit=True, resizeTextMinSize=20, resizeTextMaxSize=54))
    return pill, value


def select_ball_panel():
    rows = shop_rows()
    assert [int(r["Id"]) for r in rows[:25]] == list(range(1001, 1026)), "the grid wants ids 1001 to 1025"
    content_h = GAP + ROWS * (CELL_H + GAP)
    coin_pill, coin_text = currency("add", "coin.png", "coinText", GOLD, 40)
    jyb_pill, jyb_text = currency("addJYB", "jyb.png", "JYBText", JYB, 370)
    coin = node("coin", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -170],
                             sizeDelta=[0, 130]), children=[coin_pill, coin_text, jyb_pill, jyb_text])
    close = button("close", "返回", SECONDARY,
                   rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[36, -175],
                        sizeDelta=[300, 120]))
    grid_h = 840
    scroll = node("ScrollView",
                  rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 24],
                       sizeDelta=[-48, grid_h - 110]),
                  {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
                   "vertical": True, "movementType": "Clamped", "verticalScrollbar": "Scrollbar"},
                  children=[
                      node("Viewport", rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5],
                                            anchoredPosition=[0, 0], sizeDelta=[-56, 0]),
                           image(PANEL, None, True), {"type": "Mask", "showMaskGraphic": True},
                           children=[node("Content", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                                          sizeDelta=[0, content_h]),
                                          children=[cell(i, r) for i, r in enumerate(rows[:25])])]),
                      node("Scrollbar", rect(anchorMin=[1, 0], anchorMax=[1, 1], pivot=[1, 0.5], sizeDelta=[36, 0]),
                           image(ROW, "pill.png", True, [18, 18, 18, 18]),
                           {"type": "Scrollbar", "direction": "BottomToTop", "value": 1, "size": 0.25,
                            "handleRect": "Sliding Area/Handle"},
                           children=[node("Sliding Area", full(), children=[
                               node("Handle", full(), image(EDGE, "pill.png", False, [18, 18, 18, 18]))])]),
                  ])
    select = node("select", full(), children=[
        node("panel", rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, grid_h]),
             image(PANEL, "panel.png", True, PANEL_BORDER)),
        node("title", rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 1], anchoredPosition=[0, grid_h - 12],
                           sizeDelta=[0, 80]), text("小球商店", 54, WHITE)),
        scroll,
        button("left", "上一个", EDGE, rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                                          anchoredPosition=[36, 60], sizeDelta=[300, 120])),
        button("right", "下一个", EDGE, rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5],
                                           anchoredPosition=[-36, 60], sizeDelta=[300, 120])),
    ])
    used = node("Image", rect(sizeDelta=[128, 128]), image(SECONDARY, "panel.png", False, PANEL_BORDER), active=False)
    dialog = node("comfirm", rect(sizeDelta=[840, 560]), image(PANEL, "panel.png", True, PANEL_BORDER), children=[
        node("title", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -50],
                           sizeDelta=[-80, 120]), text("购买小球", 84)),
        node("tips", rect(anchoredPosition=[0, 30], sizeDelta=[760, 80]), text("确定购买这个小球吗？", 48, MUTED)),
        button("comBtn", "购买", PRIMARY, rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                              anchoredPosition=[-180, 60], sizeDelta=[320, 130])),
        button("close", "取消", SECONDARY, rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                              anchoredPosition=[180, 60], sizeDelta=[320, 130])),
    ], scale=[0, 0, 0])
    combg = node("combg", full(), image(DIM, None, True), children=[dialog], active=False)
    return node("SelectBallPanel", full(), {"type": "SelectBallPanel", "windowType": "Normal"},
                children=[close, coin, select, used, combg])


def trial_panel():
    panel_h = 1360
    bg = node("bg", full(), image(DIM, None, True), children=[
        node("panel", rect(sizeDelta=[920, panel_h]), image(PANEL, "panel.png", True, PANEL_BORDER)),
        node("title", rect(anchoredPosition=[0, panel_h / 2 - 110], sizeDelta=[700, 120]), text("试用新小球", 84)),
        node("tips", rect(anchoredPosition=[0, -170], sizeDelta=[820, 70]), text("看个视频，下一局免费用它", 48, MUTED)),
        node("close", rect(anchoredPosition=[920 / 2 - 90, panel_h / 2 - 90], sizeDelta=[130, 130]),
             image(ROW, "circle.png", True), {"type": "Button", "transition": "Scale"}, children=[
                 node("X", rect(sizeDelta=[70, 70]), image(WHITE, "close.png"))]),
    ])
    raw = node("raw", rect(anchoredPosition=[0, 180], sizeDelta=[620, 620]),
               {"type": "RawImage", "color": WHITE, "raycastTarget": False})
    trial = button("trialBtn", "免费试用", VIDEO, rect(anchoredPosition=[0, -320], sizeDelta=[640, 150]), icon="video.png")
    abandon = button("abandonBtn", "不用了，直接开始", SECONDARY, rect(anchoredPosition=[0, -505], sizeDelta=[640, 130]), size=48)
    go = button("goShop", "去商店看看", PRIMARY, rect(anchoredPosition=[0, -320], sizeDelta=[640, 150]))
    return node("TrialPanel", full(), {"type": "TrialPanel", "windowType": "Top2"},
                children=[bg, raw, trial, abandon, go])


def main():
    out = ASSETS / "Assets/MyGame/Prefabs/UI"
    for page in (select_ball_panel(), trial_panel()):
        (out / (page["name"] + ".prefab")).write_text(json.dumps(page, ensure_ascii=False, indent=1) + "\n",
                                                     encoding="utf-8")


if __name__ == "__main__":
    main()
