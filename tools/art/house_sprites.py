#!/usr/bin/env python3
"""Writes assets/sprites/house.sprite: the house by the sea, its props, the player, the house monster and
the apparition, drawn procedurally from chapter 0's palette (house_palette.py). Run from the repository
root; the output is committed as text."""
import random

from house_palette import COLORS
from pixelart import frame, grid, rect

R = random.Random(7)
out = []


def put(g, x, y, ch):
    if 0 <= y < len(g) and 0 <= x < len(g[0]):
        g[y][x] = ch


def add(name, g, pivot=(0.5, 0)):
    out.append(("pivot %g %g\n" % pivot) + frame(name, g))


def flip(g):
    return list(reversed(g))  # rows are drawn top first; helpers below draw with y up


def canvas(w, h):
    return grid(w, h)


def up(g):
    """Helpers draw with y = 0 at the bottom."""
    return g[::-1]


# ---- walls: 64 x 160 (2.5 units), wallpaper over wainscoting, seeded stains
def wall(base, stripe, wains, trim, stains=2, cracks=0, peel=0, seed=0):
    rnd = random.Random(seed)
    g = canvas(64, 160)
    rect(g, 0, 0, 64, 160, base)
    for x in range(0, 64, 8):
        rect(g, x + 3, 0, x + 4, 160, stripe)
    for y in range(4, 160, 12):
        for x in range(0, 64, 8):
            put(g, x + 6, y, stripe)
    rect(g, 0, 0, 64, 50, wains)
    for x in range(0, 64, 16):
        rect(g, x, 0, x + 1, 48, trim)
    rect(g, 0, 48, 64, 52, trim)
    rect(g, 0, 0, 64, 5, "k")
    for _ in range(stains):
        cx, cy, r = rnd.randrange(64), rnd.randrange(60, 150), rnd.randrange(3, 9)
        for y in range(cy - r, cy + r):
            for x in range(cx - r, cx + r):
                if (x - cx) ** 2 + (y - cy) ** 2 < r * r and rnd.random() < 0.55:
                    put(g, x, y, "g")
    for _ in range(cracks):
        x, y = rnd.randrange(64), rnd.randrange(60, 155)
        for _ in range(30):
            put(g, x, y, "k")
            x += rnd.choice((-1, 0, 1))
            y -= 1
    for _ in range(peel):
        x, y = rnd.randrange(56), rnd.randrange(60, 150)
        rect(g, x, y, x + rnd.randrange(4, 9), y + rnd.randrange(6, 14), "K")
    return up(g)


add("Wall", wall("B", "b", "w", "W", seed=1))
add("Wall_B", wall("B", "b", "w", "W", stains=4, seed=2))
add("Wall_C", wall("B", "b", "w", "W", stains=1, cracks=1, seed=3))
add("Wall_Bed", wall("p", "b", "w", "W", seed=4))
add("Wall_Bed_B", wall("p", "b", "w", "W", stains=3, seed=5))
add("Wall_Study", wall("u", "K", "w", "o", seed=6))
add("Wall_Broken", wall("g", "K", "h", "w", stains=6, cracks=3, peel=3, seed=7))
add("Wall_Broken_B", wall("g", "K", "h", "w", stains=5, cracks=2, peel=4, seed=8))


def tiles(base, grout, broken=False, seed=0):
    rnd = random.Random(seed)
    g = canvas(64, 160)
    rect(g, 0, 0, 64, 160, base)
    for y in range(0, 160, 16):
        rect(g, 0, y, 64, y + 1, grout)
    for x in range(0, 64, 16):
        rect(g, x, 0, x + 1, 160, grout)
    for _ in range(6 if broken else 2):
        x, y = rnd.randrange(0, 64, 16), rnd.randrange(0, 160, 16)
        rect(g, x + 1, y + 1, x + 16, y + 16, "g" if broken else "t")
    if broken:
        for _ in range(3):
            x, y = rnd.randrange(64), rnd.randrange(20, 150)
            for _ in range(25):
                put(g, x, y, "k")
                x += rnd.choice((-1, 0, 1))
                y -= 1
    rect(g, 0, 0, 64, 5, "k")
    return up(g)


add("Tile", tiles("T", "t", seed=9))
add("Tile_Broken", tiles("t", "u", broken=True, seed=10))


def strip(colors, h=16, seed=0, gaps=16):
    rnd = random.Random(seed)
    g = canvas(64, h)
    for y in range(h):
        for x in range(64):
            g[y][x] = colors[0] if rnd.random() < 0.8 else colors[1]
    for x in range(0, 64, gaps):
        rect(g, x, 0, x + 1, h, "k")
    rect(g, 0, 0, 64, 2, colors[2])
    return g


add("Boards", strip(("W", "w", "O"), seed=11), (0.5, 1))
add("Boards_Broken", strip(("w", "h", "W"), seed=12, gaps=11), (0.5, 1))
add("Carpet", strip(("r", "R", "R"), seed=13, gaps=64), (0.5, 1))
add("FloorTile", strip(("s", "G", "S"), seed=14, gaps=8), (0.5, 1))
add("Sand", strip(("o", "O", "y"), seed=15, gaps=64), (0.5, 1))
g = canvas(64, 10)
rect(g, 0, 0, 64, 10, "K")
rect(g, 0, 8, 64, 10, "w")
add("Ceiling", g, (0.5, 1))


def night_sea():
    g = canvas(64, 160)
    rect(g, 0, 0, 64, 160, ".")
    rect(g, 0, 0, 64, 70, "v")
    for y in range(0, 70, 6):
        for x in range(R.randrange(8), 64, 9):
            rect(g, x, y, x + 4, y + 1, "V")
    rect(g, 0, 68, 64, 70, "q")
    return up(g)


add("Night_Sea", night_sea())
g = canvas(64, 96)
rect(g, 0, 0, 64, 96, "S")
rect(g, 0, 0, 64, 14, "q")
add("SkyBand", up(g), (0.5, 0.5))
g = canvas(256, 80)
for y in range(80):
    for x in range(256):
        if R.random() < 0.004 * (0.3 + y / 80): g[y][x] = "x" if R.random() < 0.7 else "S"
add("Stars", up(g))
g = canvas(24, 24)
for y in range(24):
    for x in range(24):
        if (x - 12) ** 2 + (y - 12) ** 2 < 100: g[y][x] = "x"
        if (x - 15) ** 2 + (y - 10) ** 2 < 60: g[y][x] = "." if (x - 12) ** 2 + (y - 12) ** 2 >= 100 else g[y][x]
add("Moon", g, (0.5, 0.5))
g = canvas(24, 24)
for y in range(24):
    for x in range(24):
        if (x - 12) ** 2 + (y - 12) ** 2 < 110: g[y][x] = "Y"
add("Sun", g, (0.5, 0.5))


# ---- props
def framed(w, h, fill, edge="k"):
    g = canvas(w, h)
    rect(g, 0, 0, w, h, edge)
    rect(g, 1, 1, w - 1, h - 1, fill)
    return g


def door_sprite(fill, panel, broken=False):
    g = framed(40, 80, fill)
    rect(g, 5, 6, 35, 36, panel)
    rect(g, 5, 42, 35, 74, panel)
    rect(g, 30, 38, 33, 42, "y")
    if broken:
        for i in range(20):
            put(g, 10 + i // 2, 20 + i, "k")
    return up(g)


add("Door", door_sprite("w", "W"))
add("Door_Broken", door_sprite("h", "w", True))
add("FrontDoor", door_sprite("o", "O"))
g = framed(40, 80, "k")
rect(g, 1, 1, 8, 79, "O")
add("FrontDoor_Open", up(g))
add("Empty", canvas(2, 2))
g = canvas(48, 72)
for i in range(6):
    rect(g, 4 + i * 7, 0, 48, 12 + i * 10, "W" if i % 2 else "w")
add("Stairs", up(g))
add("StairsDown", up(canvas(48, 72)))
add("Path", up(framed(40, 12, "o", "w")))
g = canvas(110, 40)
rect(g, 0, 0, 110, 24, "p")
rect(g, 0, 24, 110, 40, "P")
rect(g, 0, 0, 8, 34, "b")
rect(g, 102, 0, 110, 34, "b")
rect(g, 4, 0, 8, 4, "k")
add("Sofa", up(g))
# The window frame leaves its panes open so the sky behind shows through; the sky is drawn in greys
# and takes its colour from the time of day's tint.
g = framed(56, 64, ".", "w")
rect(g, 1, 1, 55, 3, "o")
rect(g, 27, 1, 29, 63, "w")
rect(g, 1, 31, 55, 33, "w")
rect(g, 0, 60, 56, 64, "W")
rect(g, 0, 63, 56, 64, "k")
add("Window", up(g), (0.5, 0.5))


def window_sky():
    # y grows upward: the sea below the horizon at 26, the sky and the moon above.
    g = canvas(54, 62)
    rect(g, 0, 0, 54, 62, "x")
    for y in range(30, 62):
        for x in range(54):
            if R.random() < 0.01: g[y][x] = "e"
    rect(g, 0, 0, 54, 26, "s")
    rect(g, 0, 25, 54, 26, "S")
    for y in range(2, 24, 3):
        for x in range(R.randrange(5), 54, 7 + R.randrange(4)):
            rect(g, x, y, x + 3, y + 1, "G" if y < 12 else "S")
    for y in range(8, 25, 2):
        w = 1 + (25 - y) // 3
        rect(g, 38 - w // 2, y, 38 + w // 2 + 1, y + 1, "x")
    for y in range(44, 56):
        for x in range(32, 44):
            if (x - 38) ** 2 + (y - 50) ** 2 < 22: g[y][x] = "x" if (x - 40) ** 2 + (y - 51) ** 2 >= 14 else "S"
    return up(g)


add("WindowSky", window_sky(), (0.5, 0.5))
g = canvas(14, 70)
for y in range(70):
    for x in range(14):
        if x < 12 - (y % 9 == 0): g[y][x] = "r" if (x + y // 10) % 4 else "R"
rect(g, 0, 66, 14, 70, "w")
add("Curtain", up(g), (0.5, 1))
g = canvas(14, 8)
rect(g, 2, 0, 12, 8, "s")
rect(g, 4, 2, 10, 6, "S")
add("Switch_Off", up(g))
rect(g, 4, 2, 10, 6, "Y")
add("Switch_On", up(g))
g = canvas(30, 14)
rect(g, 14, 6, 16, 14, "k")
rect(g, 4, 0, 26, 7, "y")
rect(g, 8, 0, 22, 2, "Y")
add("Lamp", up(g), (0.5, 1))
g = canvas(34, 34)
rect(g, 0, 0, 34, 34, "e")
rect(g, 2, 2, 32, 32, "n")
for y in range(34):
    for x in range(34):
        if abs((x - 17) - (y - 17) * 0.2) < 3 and 8 < y < 30 and x < 22: g[y][x] = "R"
add("Arrow", up(g), (0.5, 0.5))
g = canvas(34, 34)
rect(g, 0, 0, 34, 6, "e")
rect(g, 0, 28, 34, 34, "e")
add("Arrow_Cut", up(g), (0.5, 0.5))
g = framed(40, 44, "G")
rect(g, 6, 6, 34, 38, "g")
rect(g, 26, 18, 31, 24, "S")
add("Safe", up(g))
g = framed(40, 44, "k")
rect(g, 1, 1, 8, 43, "S")
add("Safe_Open", up(g))
g = canvas(36, 36)
for y in range(36):
    for x in range(36):
        d = (x - 17.5) ** 2 + (y - 17.5) ** 2
        if d < 324: g[y][x] = "o"
        if d < 256: g[y][x] = "e"
add("Clock", g, (0.5, 0.5))
g = canvas(4, 24)
rect(g, 1, 12, 3, 21, "k")
add("HandHour", up(g), (0.5, 0.5))
g = canvas(4, 32)
rect(g, 1, 16, 3, 31, "h")
add("HandMinute", up(g), (0.5, 0.5))
g = canvas(150, 70)
rect(g, 0, 0, 150, 40, "W")
rect(g, 0, 38, 150, 42, "O")
for x in range(4, 150, 36):
    rect(g, x, 4, x + 32, 34, "w")
rect(g, 20, 50, 80, 70, "w")
add("Kitchen", up(g))
# Items: small, bright-edged silhouettes that read at a glance on the floor and in the bag.
g = canvas(22, 8)
rect(g, 0, 2, 12, 7, "y"); rect(g, 0, 2, 12, 3, "O"); rect(g, 1, 6, 11, 7, "Y")
for x in range(12, 21):
    rect(g, x, 3, x + 1, 6 - (x - 12) // 3, "S")
rect(g, 12, 5, 21, 6, "e")
add("Cutter", up(g), (0.5, 0.5))
g = canvas(26, 10)
rect(g, 0, 4, 8, 7, "s"); rect(g, 0, 6, 8, 7, "S")
for x in range(8, 26):
    d = (x - 8) // 4
    put(g, x, 5 + d // 2 + 1, "S"); put(g, x, 5 - d // 2 - 1, "S")
    put(g, x, 5 + d // 2 + 2, "G"); put(g, x, 5 - d // 2 - 2, "G")
add("Tongs", up(g), (0.5, 0.5))
def key(metal, hi, w):
    g = canvas(w, 10)
    for y in range(10):
        for x in range(10):
            d = (x - 4.5) ** 2 + (y - 4.5) ** 2
            if 6 < d < 22: g[y][x] = metal
            if 6 < d < 10 and y > 5: g[y][x] = hi
    rect(g, 9, 4, w, 6, metal); rect(g, 9, 5, w, 6, hi)
    for x in range(w - 7, w, 3):
        rect(g, x, 1, x + 2, 4, metal)
    return up(g)
add("Key", key("Y", "e", 20), (0.5, 0.5))
add("OldKey", key("O", "y", 24), (0.5, 0.5))
g = canvas(12, 30)
rect(g, 5, 10, 7, 30, "o"); rect(g, 5, 28, 7, 30, "W"); rect(g, 6, 10, 7, 28, "O")
for y in range(0, 11):
    w = 2 + min(y, 10 - y) // 2 + (3 if y < 6 else 0)
    rect(g, 6 - w, y, 6 + w, y + 1, "R" if y > 1 else "r")
rect(g, 2, 8, 10, 10, "X")
add("Plunger", up(g), (0.5, 0.5))
g = canvas(16, 14)
rect(g, 0, 0, 16, 14, "e"); rect(g, 0, 0, 16, 1, "n"); rect(g, 15, 0, 16, 14, "n")
for y in (3, 6, 9, 11):
    rect(g, 2, y, 13 - (y % 3), y + 1, "h")
rect(g, 10, 0, 16, 4, "q")
add("Note", up(g), (0.5, 0.5))
g = canvas(16, 16)
for y in range(16):
    for x in range(16):
        d = (x - 7.5) ** 2 + (y - 7.5) ** 2
        if d < 64: g[y][x] = "S" if (x + y) % 5 else "x"
        if d < 40 and x < 8 and y > 8: g[y][x] = "x"
        if d < 5: g[y][x] = "G"
        if d < 2: g[y][x] = "."
add("Disc", g, (0.5, 0.5))
g = framed(12, 5, "s")
add("Picture_Small", up(g))
g = framed(48, 36, "G", "o")
rect(g, 8, 8, 40, 28, "p")
add("Picture", up(g), (0.5, 0.5))
g = canvas(150, 40)
rect(g, 0, 0, 150, 18, "W")
rect(g, 0, 18, 150, 26, "e")
rect(g, 0, 0, 10, 40, "w")
add("Bed", up(g))
g = canvas(110, 20)
rect(g, 0, 0, 110, 14, "P")
add("Blanket", up(g))
g = framed(22, 14, "o")
add("MusicBox", up(g), (0.5, 0.5))
g = framed(60, 110, "w")
for y in range(8, 110, 24):
    rect(g, 3, y, 57, y + 2, "o")
    for x in range(4, 56, 5):
        rect(g, x, y + 2, x + 4, y + 2 + R.randrange(12, 20), R.choice("rRpPuy"))
add("Bookcase", up(g))
g = canvas(80, 44)
rect(g, 0, 36, 80, 44, "o")
rect(g, 4, 0, 10, 36, "w")
rect(g, 70, 0, 76, 36, "w")
add("Desk", up(g))
g = framed(36, 20, "S", "G")
add("Sink", up(g), (0.5, 0.5))
g = canvas(4, 18)
rect(g, 1, 0, 3, 18, "V")
add("Water", up(g), (0.5, 1))
g = canvas(30, 44)
rect(g, 4, 0, 26, 24, "S")
rect(g, 0, 22, 30, 28, "n")
rect(g, 18, 28, 28, 44, "S")
add("Toilet", up(g))
g = canvas(30, 44)
rect(g, 4, 0, 26, 24, "T")
rect(g, 0, 22, 30, 28, "t")
rect(g, 18, 28, 28, 44, "T")
put(g, 10, 12, "k"); put(g, 11, 13, "k"); put(g, 12, 14, "k")
add("Toilet_Broken", up(g))
g = canvas(18, 4)
rect(g, 0, 0, 18, 4, "V")
add("ToiletWater", up(g), (0.5, 0.5))
g = canvas(90, 6)
rect(g, 0, 0, 90, 4, "v")
rect(g, 10, 2, 70, 4, "V")
add("Puddle", up(g))
g = framed(40, 48, "q", "S")
add("Mirror", up(g), (0.5, 0.5))
g = framed(40, 48, "G", "S")
for i in range(30): put(g, 8 + i, 5 + (i * 7) % 40, "k")
add("Mirror_Broken", up(g), (0.5, 0.5))
g = canvas(40, 48)
rect(g, 16, 4, 24, 40, "e")
rect(g, 14, 30, 26, 44, "e")
put(g, 17, 38, "k"); put(g, 22, 38, "k")
add("MirrorMan", up(g), (0.5, 0.5))
# Scrawled on the wall with a finger: uneven strokes, running drops under them.
g = canvas(90, 30)
wr = random.Random(21)
for i in range(10):
    x0 = 4 + i * 8 + wr.randrange(-1, 2)
    base = 8 + wr.randrange(0, 4)
    for _ in range(3):
        x, y = x0 + wr.randrange(0, 5), base + wr.randrange(0, 12)
        dx, dy = wr.choice([(1, 0), (0, 1), (1, 1), (1, -1)])
        for _ in range(wr.randrange(4, 8)):
            put(g, x, y, "R"); put(g, x + 1, y, "r")
            x += dx; y += dy
    if wr.random() < 0.5:
        for y in range(base - wr.randrange(3, 8), base):
            put(g, x0 + 2, y, "r")
add("Writing", up(g), (0.5, 0.5))


# ---- furniture and details that give each room its silhouette
def wardrobe():
    g = framed(64, 124, "w")
    rect(g, 2, 2, 62, 8, "W")
    rect(g, 3, 10, 31, 118, "W")
    rect(g, 33, 10, 61, 118, "W")
    rect(g, 5, 12, 29, 116, "w")
    rect(g, 35, 12, 59, 116, "w")
    rect(g, 28, 60, 30, 70, "y")
    rect(g, 34, 60, 36, 70, "y")
    rect(g, 2, 118, 8, 124, "k")
    rect(g, 56, 118, 62, 124, "k")
    return up(g)


add("Wardrobe", wardrobe())
g = canvas(36, 34)
rect(g, 2, 0, 6, 30, "w")
rect(g, 30, 0, 34, 30, "w")
rect(g, 2, 10, 34, 30, "W")
rect(g, 0, 30, 36, 34, "O")
rect(g, 16, 18, 20, 20, "y")
add("Nightstand", up(g))
g = canvas(60, 56)
rect(g, 0, 24, 60, 30, "O")
rect(g, 2, 30, 58, 32, "w")
rect(g, 4, 0, 8, 24, "w")
rect(g, 52, 0, 56, 24, "w")
rect(g, 8, 14, 52, 24, "W")
rect(g, 28, 18, 32, 20, "y")
rect(g, 14, 32, 22, 46, "t")
rect(g, 15, 46, 21, 48, "T")
for i, (dx, h) in enumerate([(-3, 8), (0, 10), (3, 7)]):
    rect(g, 18 + dx, 48, 19 + dx, 48 + h, "u")
    rect(g, 17 + dx, 48 + h, 20 + dx, 50 + h, "R" if i != 1 else "y")
rect(g, 36, 32, 50, 34, "e")
rect(g, 38, 34, 48, 46, "n")
rect(g, 40, 36, 46, 44, "p")
add("Console", up(g))
g = canvas(60, 56)
rect(g, 0, 24, 60, 30, "w")
rect(g, 4, 0, 8, 24, "h")
rect(g, 52, 0, 56, 12, "h")
rect(g, 8, 14, 52, 24, "h")
rect(g, 14, 30, 22, 40, "g")
put(g, 17, 34, "k"); put(g, 18, 35, "k"); put(g, 19, 36, "k")
add("Console_Broken", up(g))
g = canvas(44, 30)
rect(g, 0, 2, 44, 28, "G")
for x in range(2, 44, 5):
    rect(g, x, 4, x + 3, 26, "s")
rect(g, 0, 0, 4, 2, "g"); rect(g, 40, 0, 44, 2, "g")
add("Radiator", up(g))
g = canvas(28, 70)
rect(g, 6, 0, 22, 18, "r")
rect(g, 5, 16, 23, 20, "R")
for i in range(14):
    x0 = 14 + R.randrange(-10, 10)
    y0 = 20 + R.randrange(0, 46)
    rect(g, x0, y0, x0 + R.randrange(3, 7), y0 + 2, "u" if i % 3 else "t")
rect(g, 13, 18, 15, 60, "u")
add("Plant", up(g))
g = canvas(120, 6)
rect(g, 0, 0, 120, 6, "R")
rect(g, 2, 1, 118, 5, "r")
for x in range(6, 116, 10):
    rect(g, x, 2, x + 4, 4, "y")
add("Rug", up(g))
g = framed(26, 32, "G", "o")
rect(g, 4, 4, 22, 28, "g")
rect(g, 9, 8, 17, 20, "s")
rect(g, 11, 20, 15, 25, "s")
add("Portrait", up(g), (0.5, 0.5))
g = framed(26, 32, "g", "w")
rect(g, 4, 4, 22, 28, "k")
rect(g, 9, 8, 17, 20, "K")
put(g, 11, 16, "X"); put(g, 15, 16, "X")
add("Portrait_Broken", up(g), (0.5, 0.5))
g = canvas(84, 60)
rect(g, 0, 0, 84, 4, "o")
for y in (4, 30):
    rect(g, 0, y, 84, y + 3, "O")
    for x in range(4, 80, 9):
        h = R.randrange(10, 22)
        rect(g, x, y + 3, x + 5, y + 3 + h, R.choice("tTqSyR"))
        rect(g, x + 1, y + 3 + h, x + 4, y + 5 + h, "e")
add("Shelf", up(g), (0.5, 1))
g = canvas(70, 60)
rect(g, 0, 0, 70, 30, "S")
rect(g, 2, 2, 68, 28, "n")
rect(g, 0, 26, 70, 30, "e")
rect(g, 60, 30, 62, 58, "G")
rect(g, 54, 56, 64, 58, "G")
add("Bathtub", up(g))
g = canvas(16, 40)
rect(g, 0, 36, 16, 40, "G")
rect(g, 2, 4, 14, 36, "V")
rect(g, 4, 6, 12, 34, "v")
add("Towel", up(g), (0.5, 1))
# Dark frames in front of the actors: a door post, a beam end, hanging cables.
g = canvas(22, 170)
rect(g, 0, 0, 22, 170, "k")
rect(g, 18, 0, 20, 170, "K")
rect(g, 0, 150, 22, 154, "K")
add("Post", up(g))
g = canvas(40, 60)
for i in range(3):
    x = 6 + i * 12
    for y in range(60 - i * 12):
        put(g, x + int(2 * __import__("math").sin(y / 7 + i)), 59 - y, "k")
add("Cables", up(g), (0.5, 1))
# Cobwebs and damp for the broken floor.
g = canvas(30, 30)
for i in range(0, 30, 3):
    for t in range(30 - i):
        put(g, t, i + t // 3, "S" if t % 5 else "G")
add("Cobweb", up(g), (0, 1))
g = canvas(18, 60)
for x in range(18):
    h = 10 + int(40 * abs(__import__("math").sin(x * 1.7)))
    rect(g, x, 60 - h, x + 1, 60, "h")
add("Drip", up(g), (0.5, 1))
g = canvas(14, 18)
for (x0, y0, x1, y1) in [(3, 0, 11, 9), (0, 8, 3, 17), (4, 9, 6, 18), (7, 9, 9, 18), (10, 9, 12, 16)]:
    rect(g, x0, y0, x1, y1, "r")
add("Handprint", up(g), (0.5, 0.5))
# Outside: the house seen from the shore, rocks, a fence, a lighthouse far out.
def facade():
    g = canvas(200, 200)
    rect(g, 0, 0, 200, 170, "g")
    for y in range(0, 170, 8):
        rect(g, 0, y, 200, y + 1, "K")
    for x0, x1, y0 in [(20, 70, 96), (130, 180, 96)]:
        rect(g, x0, y0, x1, y0 + 50, "w")
        rect(g, x0 + 3, y0 + 3, x1 - 3, y0 + 47, "y")
        rect(g, x0 + 24, y0, x0 + 26, y0 + 50, "w")
        rect(g, x0 + 3, y0 + 24, x1 - 3, y0 + 26, "w")
    rect(g, 20, 20, 70, 70, "w"); rect(g, 23, 23, 67, 67, "K")
    rect(g, 150, 0, 186, 74, "W"); rect(g, 153, 3, 183, 71, "w")
    for y in range(170, 200):
        w = (y - 170) * 4
        rect(g, 100 - 110 + w, y, 100 + 110 - w, y + 1, "h")
    rect(g, 0, 170, 200, 173, "w")
    return up(g)


add("Facade", facade())
g = canvas(80, 26)
for x in range(80):
    h = 6 + int(10 * abs(__import__("math").sin(x / 9.0)) + 6 * abs(__import__("math").sin(x / 3.3)))
    rect(g, x, 0, x + 1, min(26, h), "g" if x % 7 else "G")
add("Rocks", up(g))
g = canvas(64, 34)
for x in range(0, 64, 16):
    rect(g, x + 6, 0, x + 10, 34, "w")
rect(g, 0, 22, 64, 25, "W")
rect(g, 0, 10, 64, 13, "W")
add("Fence", up(g))
g = canvas(14, 60)
rect(g, 4, 0, 10, 50, "K")
rect(g, 3, 0, 11, 4, "K")
for y in range(8, 50, 10):
    rect(g, 4, y, 10, y + 3, "g")
rect(g, 3, 50, 11, 56, "k")
rect(g, 5, 51, 9, 55, "Y")
rect(g, 4, 56, 10, 60, "k")
add("Lighthouse", up(g))


# ---- the player: about one unit tall, dark coat, pale face, 6-frame walk
def person(leg, arm, breathe=0, lie=False, sit=False):
    g = canvas(24, 64)
    def px(x, y, c): put(g, x, y, c)
    if lie:
        g = canvas(64, 24)
        rect(g, 4, 4, 44, 14, "p")
        rect(g, 44, 5, 56, 14, "f")
        rect(g, 52, 5, 58, 15, "h")
        return up(g)
    base = 0
    if sit:
        rect(g, 6, 0, 10, 14, "b"); rect(g, 6, 12, 18, 18, "b")
        base = 10
    else:
        for side, off in ((7, leg), (13, -leg)):
            rect(g, side + off // 2, 0, side + 4 + off // 2, 26, "b")
            rect(g, side + off // 2 - 1, 0, side + 5 + off // 2, 3, "k")
    rect(g, 5, base + 24, 19, base + 46 + breathe, "p")
    rect(g, 5, base + 24, 7, base + 46 + breathe, "B")
    rect(g, 4 + arm // 2, base + 26, 7 + arm // 2, base + 44, "P")
    rect(g, 8, base + 46 + breathe, 16, base + 50 + breathe, "f")
    rect(g, 6, base + 50 + breathe, 18, base + 62 + breathe, "F")
    rect(g, 5, base + 56 + breathe, 19, base + 64, "h")
    rect(g, 5, base + 50 + breathe, 7, base + 60, "h")
    px(15, base + 56 + breathe, "k")
    return up(g)


add("P_Idle_0", person(0, 0))
add("P_Idle_1", person(0, 0, breathe=1))
for i, (leg, arm) in enumerate([(0, 0), (3, 2), (5, 3), (0, 0), (-3, -2), (-5, -3)]):
    add("P_Walk_%d" % i, person(leg, arm))
add("P_Sit", person(0, 0, sit=True))
add("P_Lie", person(0, 0, lie=True), (0.5, 0))


# ---- the house monster: too tall, too thin, head hanging to one side, long arms, two pale eyes
def monster(step, search=False, arm=0):
    g = canvas(32, 104)
    for side, off in ((12, step), (17, -step)):
        rect(g, side + off, 0, side + 3 + off, 44, "m")
    rect(g, 10, 44, 22, 84, "M")
    rect(g, 11, 44, 13, 84, "m")
    reach = 14 if search else 0
    rect(g, 6 - arm, 30 - reach // 2, 9 - arm, 82, "m")
    rect(g, 23 + arm, 28 + reach, 26 + arm, 82, "m")
    hx = 19 if not search else 12
    rect(g, hx - 5, 84, hx + 5, 100, "M")
    rect(g, hx - 4, 98, hx + 4, 104, "m")
    put(g, hx - 2, 93, "x"); put(g, hx + 2, 92, "x")
    return up(g)


for i, s in enumerate([0, 2, 0, -2]):
    add("M_Walk_%d" % i, monster(s, arm=abs(s) // 2))
add("M_Search_0", monster(0, True))
add("M_Search_1", monster(1, True, 1))


def vice(frame_i):
    g = canvas(40, 92)
    rect(g, 8, 0, 32, 60 + frame_i, "k")
    rect(g, 4, 20, 8, 70, "k")
    rect(g, 32, 18, 36, 70, "k")
    rect(g, 12, 60, 28, 88 + frame_i, "k")
    put(g, 16, 76, "X"); put(g, 23, 76, "X")
    return up(g)


add("V_0", vice(0))
add("V_1", vice(1))

# keypad digits, 18 x 24 bitmaps scaled by the image
DIG = {"0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"], "2": ["111", "001", "111", "100", "111"],
       "3": ["111", "001", "111", "001", "111"], "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
       "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"], "8": ["111", "101", "111", "101", "111"],
       "9": ["111", "101", "111", "001", "111"]}
for d, rows in DIG.items():
    g = canvas(15, 25)
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "1": rect(g, x * 5, y * 5, x * 5 + 5, y * 5 + 5, "Y")
    add("Digit_" + d, g, (0.5, 0.5))
g = canvas(15, 25)
rect(g, 0, 22, 15, 25, "y")
add("Digit_Empty", g, (0.5, 0.5))

with open("assets/sprites/house.sprite", "w") as f:
    f.write("# Chapter 0: the house by the sea. Written by tools/art/house_sprites.py.\nppu 64\n")
    for ch, col in COLORS.items():
        f.write("color %s %s\n" % (ch, col))
    f.write("\n")
    for fr in out:
        f.write(fr + "\n")
