#!/usr/bin/env python3
"""Writes assets/sprites/house.sprite: the house by the sea, its props, the player, the house monster and
the apparition, drawn procedurally from chapter 0's palette (house_palette.py). Run from the repository
root; the output is committed as text. Most pictures are drawn with y = 0 at the bottom and turned by
`flipped` as they are added."""
import math
import random

from house_palette import COLORS
from pixelart import crack, discs, flipped, frame, glyph, grid, light_edges, plate, put, rect, write_sheet

R = random.Random(7)
out = []


def add(name, g, pivot=(0.5, 0)):
    out.extend(["pivot %g %g" % pivot, frame(name, g)])


# ---- walls: 64 x 160 (2.5 units), wallpaper over wainscoting, seeded stains
def wall(base, stripe, wains, trim, stains=2, cracks=0, peel=0, seed=0):
    rnd = random.Random(seed)
    g = grid(64, 160, base)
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
        crack(g, rnd.randrange(64), rnd.randrange(60, 155), 30, rnd, wander=(-1, 0, 1), dy=-1)
    for _ in range(peel):
        x, y = rnd.randrange(56), rnd.randrange(60, 150)
        rect(g, x, y, x + rnd.randrange(4, 9), y + rnd.randrange(6, 14), "K")
    return flipped(g)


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
    g = grid(64, 160, base)
    for y in range(0, 160, 16):
        rect(g, 0, y, 64, y + 1, grout)
    for x in range(0, 64, 16):
        rect(g, x, 0, x + 1, 160, grout)
    for _ in range(6 if broken else 2):
        x, y = rnd.randrange(0, 64, 16), rnd.randrange(0, 160, 16)
        rect(g, x + 1, y + 1, x + 16, y + 16, "g" if broken else "t")
    if broken:
        for _ in range(3):
            crack(g, rnd.randrange(64), rnd.randrange(20, 150), 25, rnd, wander=(-1, 0, 1), dy=-1)
    rect(g, 0, 0, 64, 5, "k")
    return flipped(g)


add("Tile", tiles("T", "t", seed=9))
add("Tile_Broken", tiles("t", "u", broken=True, seed=10))


def strip(colors, h=16, seed=0, gaps=16):
    rnd = random.Random(seed)
    g = grid(64, h)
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
g = grid(64, 10, "K")
rect(g, 0, 8, 64, 10, "w")
add("Ceiling", g, (0.5, 1))


def night_sea():
    g = grid(64, 160)
    rect(g, 0, 0, 64, 70, "v")
    for y in range(0, 70, 6):
        for x in range(R.randrange(8), 64, 9):
            rect(g, x, y, x + 4, y + 1, "V")
    rect(g, 0, 68, 64, 70, "q")
    return flipped(g)


add("Night_Sea", night_sea())
g = grid(64, 96, "S")
rect(g, 0, 0, 64, 14, "q")
add("SkyBand", flipped(g), (0.5, 0.5))
g = grid(256, 80)
for y in range(80):
    for x in range(256):
        if R.random() < 0.004 * (0.3 + y / 80): g[y][x] = "x" if R.random() < 0.7 else "S"
add("Stars", flipped(g))
g = grid(24, 24)
for y in range(24):
    for x in range(24):
        if (x - 12) ** 2 + (y - 12) ** 2 < 100: g[y][x] = "x"
        if (x - 15) ** 2 + (y - 10) ** 2 < 60: g[y][x] = "." if (x - 12) ** 2 + (y - 12) ** 2 >= 100 else g[y][x]
add("Moon", g, (0.5, 0.5))
g = grid(24, 24)
discs(g, 12, 12, ((109, "Y"),))
add("Sun", g, (0.5, 0.5))


# ---- props
def door_sprite(fill, panel, broken=False):
    g = plate(40, 80, fill, edge="k")
    rect(g, 5, 6, 35, 36, panel)
    rect(g, 5, 42, 35, 74, panel)
    rect(g, 30, 38, 33, 42, "y")
    if broken:
        for i in range(20):
            put(g, 10 + i // 2, 20 + i, "k")
    return flipped(g)


add("Door", door_sprite("w", "W"))
add("Door_Broken", door_sprite("h", "w", True))
add("FrontDoor", door_sprite("o", "O"))
g = plate(40, 80, "k", edge="k")
rect(g, 1, 1, 8, 79, "O")
add("FrontDoor_Open", flipped(g))
add("Empty", grid(2, 2))
g = grid(48, 72)
for i in range(6):
    rect(g, 4 + i * 7, 0, 48, 12 + i * 10, "W" if i % 2 else "w")
add("Stairs", flipped(g))
add("StairsDown", flipped(grid(48, 72)))
add("Path", flipped(plate(40, 12, "o", edge="w")))
g = grid(110, 40)
rect(g, 0, 0, 110, 24, "p")
rect(g, 0, 24, 110, 40, "P")
rect(g, 0, 0, 8, 34, "b")
rect(g, 102, 0, 110, 34, "b")
rect(g, 4, 0, 8, 4, "k")
add("Sofa", flipped(g))
# The window frame leaves its panes open so the sky behind shows through; the sky is drawn in greys
# and takes its colour from the time of day's tint.
g = plate(56, 64, ".", edge="w")
rect(g, 1, 1, 55, 3, "o")
rect(g, 27, 1, 29, 63, "w")
rect(g, 1, 31, 55, 33, "w")
rect(g, 0, 60, 56, 64, "W")
rect(g, 0, 63, 56, 64, "k")
add("Window", flipped(g), (0.5, 0.5))


def window_sky():
    # y grows upward: the sea below the horizon at 26, the sky and the moon above.
    g = grid(54, 62, "x")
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
    return flipped(g)


add("WindowSky", window_sky(), (0.5, 0.5))
g = grid(14, 70)
for y in range(70):
    for x in range(14):
        if x < 12 - (y % 9 == 0): g[y][x] = "r" if (x + y // 10) % 4 else "R"
rect(g, 0, 66, 14, 70, "w")
add("Curtain", flipped(g), (0.5, 1))
g = grid(14, 8)
rect(g, 2, 0, 12, 8, "s")
rect(g, 4, 2, 10, 6, "S")
add("Switch_Off", flipped(g))
rect(g, 4, 2, 10, 6, "Y")
add("Switch_On", flipped(g))
g = grid(30, 14)
rect(g, 14, 6, 16, 14, "k")
rect(g, 4, 0, 26, 7, "y")
rect(g, 8, 0, 22, 2, "Y")
add("Lamp", flipped(g), (0.5, 1))
g = grid(34, 34, "e")
rect(g, 2, 2, 32, 32, "n")
for y in range(34):
    for x in range(34):
        if abs((x - 17) - (y - 17) * 0.2) < 3 and 8 < y < 30 and x < 22: g[y][x] = "R"
add("Arrow", flipped(g), (0.5, 0.5))
g = grid(34, 34)
rect(g, 0, 0, 34, 6, "e")
rect(g, 0, 28, 34, 34, "e")
add("Arrow_Cut", flipped(g), (0.5, 0.5))
g = plate(40, 44, "G", edge="k")
rect(g, 6, 6, 34, 38, "g")
rect(g, 26, 18, 31, 24, "S")
add("Safe", flipped(g))
g = plate(40, 44, "k", edge="k")
rect(g, 1, 1, 8, 43, "S")
add("Safe_Open", flipped(g))
g = grid(36, 36)
discs(g, 17.5, 17.5, ((324, "o"), (256, "e")))
add("Clock", g, (0.5, 0.5))
g = grid(4, 24)
rect(g, 1, 12, 3, 21, "k")
add("HandHour", flipped(g), (0.5, 0.5))
g = grid(4, 32)
rect(g, 1, 16, 3, 31, "h")
add("HandMinute", flipped(g), (0.5, 0.5))
g = grid(150, 70)
rect(g, 0, 0, 150, 40, "W")
rect(g, 0, 38, 150, 42, "O")
for x in range(4, 150, 36):
    rect(g, x, 4, x + 32, 34, "w")
rect(g, 20, 50, 80, 70, "w")
add("Kitchen", flipped(g))
# Items: small, bright-edged silhouettes that read at a glance on the floor and in the bag.
g = grid(22, 8)
rect(g, 0, 2, 12, 7, "y"); rect(g, 0, 2, 12, 3, "O"); rect(g, 1, 6, 11, 7, "Y")
for x in range(12, 21):
    rect(g, x, 3, x + 1, 6 - (x - 12) // 3, "S")
rect(g, 12, 5, 21, 6, "e")
add("Cutter", flipped(g), (0.5, 0.5))
g = grid(26, 10)
rect(g, 0, 4, 8, 7, "s"); rect(g, 0, 6, 8, 7, "S")
for x in range(8, 26):
    d = (x - 8) // 4
    put(g, x, 5 + d // 2 + 1, "S"); put(g, x, 5 - d // 2 - 1, "S")
    put(g, x, 5 + d // 2 + 2, "G"); put(g, x, 5 - d // 2 - 2, "G")
add("Tongs", flipped(g), (0.5, 0.5))
def key(metal, hi, w):
    g = grid(w, 10)
    for y in range(10):
        for x in range(10):
            d = (x - 4.5) ** 2 + (y - 4.5) ** 2
            if 6 < d < 22: g[y][x] = metal
            if 6 < d < 10 and y > 5: g[y][x] = hi
    rect(g, 9, 4, w, 6, metal); rect(g, 9, 5, w, 6, hi)
    for x in range(w - 7, w, 3):
        rect(g, x, 1, x + 2, 4, metal)
    return flipped(g)
add("Key", key("Y", "e", 20), (0.5, 0.5))
add("OldKey", key("O", "y", 24), (0.5, 0.5))
g = grid(12, 30)
rect(g, 5, 10, 7, 30, "o"); rect(g, 5, 28, 7, 30, "W"); rect(g, 6, 10, 7, 28, "O")
for y in range(0, 11):
    w = 2 + min(y, 10 - y) // 2 + (3 if y < 6 else 0)
    rect(g, 6 - w, y, 6 + w, y + 1, "R" if y > 1 else "r")
rect(g, 2, 8, 10, 10, "X")
add("Plunger", flipped(g), (0.5, 0.5))
g = grid(16, 14)
rect(g, 0, 0, 16, 14, "e"); rect(g, 0, 0, 16, 1, "n"); rect(g, 15, 0, 16, 14, "n")
for y in (3, 6, 9, 11):
    rect(g, 2, y, 13 - (y % 3), y + 1, "h")
rect(g, 10, 0, 16, 4, "q")
add("Note", flipped(g), (0.5, 0.5))
g = grid(16, 16)
for y in range(16):
    for x in range(16):
        d = (x - 7.5) ** 2 + (y - 7.5) ** 2
        if d < 64: g[y][x] = "S" if (x + y) % 5 else "x"
        if d < 40 and x < 8 and y > 8: g[y][x] = "x"
        if d < 5: g[y][x] = "G"
        if d < 2: g[y][x] = "."
add("Disc", g, (0.5, 0.5))
g = plate(12, 5, "s", edge="k")
add("Picture_Small", flipped(g))
g = plate(48, 36, "G", edge="o")
rect(g, 8, 8, 40, 28, "p")
add("Picture", flipped(g), (0.5, 0.5))
g = grid(150, 40)
rect(g, 0, 0, 150, 18, "W")
rect(g, 0, 18, 150, 26, "e")
rect(g, 0, 0, 10, 40, "w")
add("Bed", flipped(g))
g = grid(110, 20)
rect(g, 0, 0, 110, 14, "P")
add("Blanket", flipped(g))
g = plate(22, 14, "o", edge="k")
add("MusicBox", flipped(g), (0.5, 0.5))
g = plate(60, 110, "w", edge="k")
for y in range(8, 110, 24):
    rect(g, 3, y, 57, y + 2, "o")
    for x in range(4, 56, 5):
        rect(g, x, y + 2, x + 4, y + 2 + R.randrange(12, 20), R.choice("rRpPuy"))
add("Bookcase", flipped(g))
g = grid(80, 44)
rect(g, 0, 36, 80, 44, "o")
rect(g, 4, 0, 10, 36, "w")
rect(g, 70, 0, 76, 36, "w")
add("Desk", flipped(g))
g = plate(36, 20, "S", edge="G")
add("Sink", flipped(g), (0.5, 0.5))
g = grid(4, 18)
rect(g, 1, 0, 3, 18, "V")
add("Water", flipped(g), (0.5, 1))
def toilet(body, seat, cracked=False):
    g = grid(30, 44)
    rect(g, 4, 0, 26, 24, body)
    rect(g, 0, 22, 30, 28, seat)
    rect(g, 18, 28, 28, 44, body)
    if cracked:
        for i in range(3):
            put(g, 10 + i, 12 + i, "k")
    return flipped(g)


add("Toilet", toilet("S", "n"))
add("Toilet_Broken", toilet("T", "t", cracked=True))
g = grid(18, 4, "V")
add("ToiletWater", flipped(g), (0.5, 0.5))
g = grid(90, 6)
rect(g, 0, 0, 90, 4, "v")
rect(g, 10, 2, 70, 4, "V")
add("Puddle", flipped(g))
g = plate(40, 48, "q", edge="S")
add("Mirror", flipped(g), (0.5, 0.5))
g = plate(40, 48, "G", edge="S")
for i in range(30): put(g, 8 + i, 5 + (i * 7) % 40, "k")
add("Mirror_Broken", flipped(g), (0.5, 0.5))
g = grid(40, 48)
rect(g, 16, 4, 24, 40, "e")
rect(g, 14, 30, 26, 44, "e")
put(g, 17, 38, "k"); put(g, 22, 38, "k")
add("MirrorMan", flipped(g), (0.5, 0.5))
# Scrawled on the wall with a finger: uneven strokes, running drops under them.
g = grid(90, 30)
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
add("Writing", flipped(g), (0.5, 0.5))


# ---- furniture and details that give each room its silhouette
def wardrobe():
    g = plate(64, 124, "w", edge="k")
    rect(g, 2, 2, 62, 8, "W")
    rect(g, 3, 10, 31, 118, "W")
    rect(g, 33, 10, 61, 118, "W")
    rect(g, 5, 12, 29, 116, "w")
    rect(g, 35, 12, 59, 116, "w")
    rect(g, 28, 60, 30, 70, "y")
    rect(g, 34, 60, 36, 70, "y")
    rect(g, 2, 118, 8, 124, "k")
    rect(g, 56, 118, 62, 124, "k")
    return flipped(g)


add("Wardrobe", wardrobe())
g = grid(36, 34)
rect(g, 2, 0, 6, 30, "w")
rect(g, 30, 0, 34, 30, "w")
rect(g, 2, 10, 34, 30, "W")
rect(g, 0, 30, 36, 34, "O")
rect(g, 16, 18, 20, 20, "y")
add("Nightstand", flipped(g))
def console(top, legs, body, broken=False):
    g = grid(60, 56)
    rect(g, 0, 24, 60, 30, top)
    rect(g, 4, 0, 8, 24, legs)
    rect(g, 52, 0, 56, 12 if broken else 24, legs)  # a broken leg: the top hangs on three
    rect(g, 8, 14, 52, 24, body)
    return g


g = console("O", "w", "W")
rect(g, 2, 30, 58, 32, "w")
rect(g, 28, 18, 32, 20, "y")
rect(g, 14, 32, 22, 46, "t")
rect(g, 15, 46, 21, 48, "T")
for i, (dx, h) in enumerate([(-3, 8), (0, 10), (3, 7)]):
    rect(g, 18 + dx, 48, 19 + dx, 48 + h, "u")
    rect(g, 17 + dx, 48 + h, 20 + dx, 50 + h, "R" if i != 1 else "y")
rect(g, 36, 32, 50, 34, "e")
rect(g, 38, 34, 48, 46, "n")
rect(g, 40, 36, 46, 44, "p")
add("Console", flipped(g))
g = console("w", "h", "h", broken=True)
rect(g, 14, 30, 22, 40, "g")
for i in range(3):
    put(g, 17 + i, 34 + i, "k")
add("Console_Broken", flipped(g))
g = grid(44, 30)
rect(g, 0, 2, 44, 28, "G")
for x in range(2, 44, 5):
    rect(g, x, 4, x + 3, 26, "s")
rect(g, 0, 0, 4, 2, "g"); rect(g, 40, 0, 44, 2, "g")
add("Radiator", flipped(g))
g = grid(28, 70)
rect(g, 6, 0, 22, 18, "r")
rect(g, 5, 16, 23, 20, "R")
for i in range(14):
    x0 = 14 + R.randrange(-10, 10)
    y0 = 20 + R.randrange(0, 46)
    rect(g, x0, y0, x0 + R.randrange(3, 7), y0 + 2, "u" if i % 3 else "t")
rect(g, 13, 18, 15, 60, "u")
add("Plant", flipped(g))
g = grid(120, 6, "R")
rect(g, 2, 1, 118, 5, "r")
for x in range(6, 116, 10):
    rect(g, x, 2, x + 4, 4, "y")
add("Rug", flipped(g))
g = plate(26, 32, "G", edge="o")
rect(g, 4, 4, 22, 28, "g")
rect(g, 9, 8, 17, 20, "s")
rect(g, 11, 20, 15, 25, "s")
add("Portrait", flipped(g), (0.5, 0.5))
g = plate(26, 32, "g", edge="w")
rect(g, 4, 4, 22, 28, "k")
rect(g, 9, 8, 17, 20, "K")
put(g, 11, 16, "X"); put(g, 15, 16, "X")
add("Portrait_Broken", flipped(g), (0.5, 0.5))
g = grid(84, 60)
rect(g, 0, 0, 84, 4, "o")
for y in (4, 30):
    rect(g, 0, y, 84, y + 3, "O")
    for x in range(4, 80, 9):
        h = R.randrange(10, 22)
        rect(g, x, y + 3, x + 5, y + 3 + h, R.choice("tTqSyR"))
        rect(g, x + 1, y + 3 + h, x + 4, y + 5 + h, "e")
add("Shelf", flipped(g), (0.5, 1))
g = grid(70, 60)
rect(g, 0, 0, 70, 30, "S")
rect(g, 2, 2, 68, 28, "n")
rect(g, 0, 26, 70, 30, "e")
rect(g, 60, 30, 62, 58, "G")
rect(g, 54, 56, 64, 58, "G")
add("Bathtub", flipped(g))
g = grid(16, 40)
rect(g, 0, 36, 16, 40, "G")
rect(g, 2, 4, 14, 36, "V")
rect(g, 4, 6, 12, 34, "v")
add("Towel", flipped(g), (0.5, 1))
# Dark frames in front of the actors: a door post, a beam end, hanging cables.
g = grid(22, 170, "k")
rect(g, 18, 0, 20, 170, "K")
rect(g, 0, 150, 22, 154, "K")
add("Post", flipped(g))
g = grid(40, 60)
for i in range(3):
    x = 6 + i * 12
    for y in range(60 - i * 12):
        put(g, x + int(2 * math.sin(y / 7 + i)), 59 - y, "k")
add("Cables", flipped(g), (0.5, 1))
# Cobwebs and damp for the broken floor.
g = grid(30, 30)
for i in range(0, 30, 3):
    for t in range(30 - i):
        put(g, t, i + t // 3, "S" if t % 5 else "G")
add("Cobweb", flipped(g), (0, 1))
g = grid(18, 60)
for x in range(18):
    h = 10 + int(40 * abs(math.sin(x * 1.7)))
    rect(g, x, 60 - h, x + 1, 60, "h")
add("Drip", flipped(g), (0.5, 1))
g = grid(14, 18)
for (x0, y0, x1, y1) in [(3, 0, 11, 9), (0, 8, 3, 17), (4, 9, 6, 18), (7, 9, 9, 18), (10, 9, 12, 16)]:
    rect(g, x0, y0, x1, y1, "r")
add("Handprint", flipped(g), (0.5, 0.5))
# Outside: the house seen from the shore, rocks, a fence, a lighthouse far out.
def facade():
    g = grid(200, 200)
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
    return flipped(g)


add("Facade", facade())
g = grid(80, 26)
for x in range(80):
    h = 6 + int(10 * abs(math.sin(x / 9.0)) + 6 * abs(math.sin(x / 3.3)))
    rect(g, x, 0, x + 1, min(26, h), "g" if x % 7 else "G")
add("Rocks", flipped(g))
g = grid(64, 34)
for x in range(0, 64, 16):
    rect(g, x + 6, 0, x + 10, 34, "w")
rect(g, 0, 22, 64, 25, "W")
rect(g, 0, 10, 64, 13, "W")
add("Fence", flipped(g))
g = grid(14, 60)
rect(g, 4, 0, 10, 50, "K")
rect(g, 3, 0, 11, 4, "K")
for y in range(8, 50, 10):
    rect(g, 4, y, 10, y + 3, "g")
rect(g, 3, 50, 11, 56, "k")
rect(g, 5, 51, 9, 55, "Y")
rect(g, 4, 56, 10, 60, "k")
add("Lighthouse", flipped(g))


# ---- actors: limbs as thick segments from joint angles, so a pose is a handful of numbers. Angles are
# degrees from straight down, positive towards the facing side (+x); a knee folds the shin backwards.
def disc(g, cx, cy, r, ch):
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                put(g, x, y, ch)


def seg(g, x0, y0, x1, y1, w, ch):
    n = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) * 2))
    for i in range(n + 1):
        t = i / n
        disc(g, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2, ch)


def limb(g, x, y, angle, length, w, ch):
    a = math.radians(angle)
    x1, y1 = x + math.sin(a) * length, y - math.cos(a) * length
    seg(g, x, y, x1, y1, w, ch)
    return x1, y1


def leg(g, hip, thigh, knee, lengths, widths, ch, foot, foot_len):
    kx, ky = limb(g, hip[0], hip[1], thigh, lengths[0], widths[0], ch)
    ax, ay = limb(g, kx, ky, thigh - knee, lengths[1], widths[1], ch)
    # The sole stays level: a foot on the ground lies flat, a lifted one points its toe down a little.
    seg(g, ax - 1, max(ay, 1), ax + foot_len, max(ay - (1 if ay > 2 else 0), 1), 2.4, foot)


def arm(g, shoulder, upper, elbow, lengths, w, ch, hand):
    ex, ey = limb(g, shoulder[0], shoulder[1], upper, lengths[0], w, ch)
    hx, hy = limb(g, ex, ey, upper + elbow, lengths[1], w - 1, ch)
    disc(g, hx, hy, w / 2 + 0.3, hand)
    return hx, hy


RIM = {"p": "P", "P": "q", "b": "B", "B": "G", "f": "F", "h": "w", "M": "g", "m": "K"}


def rim(g, tones=RIM):
    """Light from the top left: a material's edge facing it takes that material's lighter tone."""
    return light_edges(g, tones, up=1)


# ---- the player: about one unit tall, dark coat, pale face. Eight-frame walk, breathing, a turn.
def both_feet(steps):
    """A walk's half cycle, then the same steps with the legs swapped."""
    return steps + [(far, near, bob) for near, far, bob in steps]


WALK = both_feet([  # near leg (thigh, knee), far leg, body bob: contact, down, passing, up, then the other foot
    ((24, 4), (-20, 12), 0), ((14, 18), (-24, 40), -1), ((0, 4), (12, 62), 0), ((-14, 2), (26, 30), 1)])


def player_side(near, far, bob=0, breathe=0, arms=None, head_dx=0):
    g = grid(32, 64)
    hip = (15.5, 27 + bob)
    legs_l, legs_w = (13, 14), (5, 4)
    # Arms swing against the legs: the near arm with the far leg.
    if arms is None:
        arms = (-0.8 * near[0], -0.8 * far[0])
    sh = (16.5, 45 + bob + breathe)
    arm(g, (sh[0] - 1, sh[1]), arms[1], 14, (10, 9), 4, "B", "f")
    leg(g, hip, far[0], far[1], legs_l, legs_w, "b", "k", 5)
    leg(g, hip, near[0], near[1], legs_l, legs_w, "B", "k", 5)
    # The coat: shoulders to below the hip, leaning a touch into the walk, a darker back.
    for y in range(21 + bob, 48 + bob + breathe):
        lean = (y - 21 - bob) // 12
        x0, x1 = 11 + lean, 21 + lean + (1 if y < 30 + bob else 0)
        rect(g, x0, y, x1, y + 1, "p")
        rect(g, x0, y, x0 + 2, y + 1, "B")
    rect(g, 18, 40 + bob + breathe, 21, 47 + bob + breathe, "P")  # the lapel
    rect(g, 15, 47 + bob + breathe, 19, 50 + bob + breathe, "f")  # the neck
    hy = 55 + bob + breathe
    hx = 17 + head_dx
    disc(g, hx, hy, 6, "f")
    rect(g, int(hx) + 2, int(hy) - 3, int(hx) + 6, int(hy) + 2, "F")  # the face turned to the light
    disc(g, hx - 2, hy + 2, 5, "h")  # hair over the back of the head
    rect(g, int(hx) - 6, int(hy) - 3, int(hx) - 2, int(hy) + 3, "h")
    put(g, int(hx) + 3, int(hy), "k")  # the eye
    put(g, int(hx) + 5, int(hy) - 2, "f")
    arm(g, sh, arms[0], 14, (10, 9), 4, "P", "F")
    return flipped(rim(g))


def player_front(breathe=0):
    g = grid(32, 64)
    for x0 in (11, 17):
        rect(g, x0, 1, x0 + 4, 26, "B" if x0 == 17 else "b")
        rect(g, x0 - 1, 0, x0 + 5, 3, "k")
    rect(g, 9, 21, 23, 48 + breathe, "p")
    rect(g, 15, 30, 17, 47 + breathe, "B")  # the coat's opening
    rect(g, 7, 26, 10, 45 + breathe, "B"); rect(g, 22, 26, 25, 45 + breathe, "P")
    disc(g, 8.5, 25, 2, "f"); disc(g, 23.5, 25, 2, "F")
    rect(g, 14, 47 + breathe, 18, 50 + breathe, "f")
    disc(g, 16, 55 + breathe, 6, "F")
    disc(g, 16, 58 + breathe, 5.5, "h")
    rect(g, 10, 52 + breathe, 12, 58 + breathe, "h"); rect(g, 20, 52 + breathe, 22, 58 + breathe, "h")
    put(g, 14, 55 + breathe, "k"); put(g, 18, 55 + breathe, "k")
    return flipped(rim(g))


# Breathing: the chest and head rise a pixel and settle, the arms hang still.
for i, b in enumerate([0, 1, 1, 0]):
    add("P_Idle_%d" % i, player_side((2, 2), (-2, 2), breathe=b, arms=(-3, 4)))
for i, (near, far, bob) in enumerate(WALK):
    add("P_Walk_%d" % i, player_side(near, far, bob))
add("P_Turn_0", player_front())
add("P_Turn_1", player_side((1, 2), (-1, 2), arms=(4, -2), head_dx=-1))
# Held up by the throat: legs kicking, hands clawing at the grip.
add("P_Held_0", player_side((30, 50), (-10, 20), arms=(150, 140)))
add("P_Held_1", player_side((-8, 30), (26, 60), arms=(160, 130), bob=1))


def lying(g):
    """The standing figure laid down, head to the right: 64 x 32."""
    h, w = len(g), len(g[0])
    return [[g[h - 1 - x][w - 1 - y] for x in range(h)] for y in range(w)]


# Sitting on the bed's edge: thighs level, shins down, hands on the knees.
add("P_Sit", player_side((88, 88), (84, 86), bob=-10, arms=(38, 30)))
add("P_Lie", lying(player_side((0, 0), (0, 0), arms=(0, 0))), (0.5, 0))


# ---- the house monster: too tall, too thin, a head hanging forward to one side, arms to the knees,
# two pale eyes. It walks slowly and heavily: each step sinks the body and drags the arms after it.
def monster(near, far, bob=0, arms=(0, 0), lean=0.16, head=(0, 0), reach=None, mouth=False):
    # Wide enough for arms stretched out ahead; the body stands at the middle.
    o = 24
    g = grid(40 + 2 * o, 112)
    hip = (17 + o, 46 + bob)
    leg(g, hip, far[0], far[1], (23, 23), (3.4, 3), "m", "m", 7)
    sh = (20 + o + int(38 * lean), 84 + bob)
    if reach is None:
        arm(g, (sh[0] - 2, sh[1]), arms[1], 8, (21, 23), 3, "m", "m")
    else:
        arm(g, (sh[0] - 2, sh[1]), reach[1], reach[2], (21, 23), 3, "m", "m")
    for y in range(42 + bob, 86 + bob):
        t = (y - 42 - bob) / 44
        dx = int((y - 42 - bob) * lean)
        half = 3.5 + 2 * t * t  # a thin waist, bony shoulders
        rect(g, int(17.5 - half) + o + dx, y, int(17.5 + half) + o + dx + 1, y + 1, "M")
        rect(g, int(17.5 - half) + o + dx, y, int(17.5 - half) + o + dx + 2, y + 1, "m")  # the spine's shadow
    for y in range(58 + bob, 82 + bob, 5):  # ribs under the skin
        dx = int((y - 42 - bob) * lean)
        rect(g, 17 + o + dx, y, 21 + o + dx, y + 1, "g")
    leg(g, hip, near[0], near[1], (23, 23), (3.6, 3.2), "M", "m", 7)
    # The head hangs forward from a long neck, lower than the shoulders' top, tilted to one side.
    nx, ny = sh[0] + 5 + head[0], sh[1] + 5 + head[1]
    seg(g, sh[0], sh[1], nx, ny, 3, "M")
    hx, hy = nx + 3, ny - 2
    for k in range(15):
        disc(g, hx + (7 - k) * 0.22, hy + 7 - k, 4.3 - abs(k - 6) * 0.22, "M")
    disc(g, hx - 2, hy + 4, 3, "m")
    put(g, int(hx + 2), int(hy + 1), "x"); put(g, int(hx + 3), int(hy - 1), "x")
    put(g, int(hx + 1), int(hy + 1), "S")
    if mouth:
        rect(g, int(hx) + 1, int(hy) - 6, int(hx) + 4, int(hy) - 2, "k")
        put(g, int(hx) + 2, int(hy) - 4, "r")
    if reach is None:
        end = arm(g, sh, arms[0], 10, (21, 23), 3.4, "M", "m")
    else:
        end = arm(g, sh, reach[0], reach[2], (21, 23), 3.4, "M", "m")
    for fdx, fdy in ((2, -4), (0, -5), (-2, -4)):  # long fingers
        seg(g, end[0], end[1], end[0] + fdx, end[1] + fdy, 1, "m")
    return flipped(rim(g, {"M": "G", "m": "g"}))


# Slow steps: contact, sinking onto the foot, passing, rising; arms a beat behind the legs.
MWALK = both_feet([((16, 4), (-14, 10), 0), ((10, 16), (-16, 34), -2), ((0, 6), (8, 48), -1), ((-10, 4), (18, 26), 0)])
for i, (near, far, bob) in enumerate(MWALK):
    prev = MWALK[(i - 1) % 8]
    add("M_Walk_%d" % i, monster(near, far, bob, arms=(-0.6 * prev[1][0] + 4, -0.6 * prev[0][0] + 4)))
# Hunting: bent low and reaching, long strides, both hands out in front.
MRUN = both_feet([((26, 6), (-22, 16), 0), ((16, 26), (-26, 50), -3), ((0, 8), (16, 72), -1), ((-18, 4), (30, 36), 1)])
for i, (near, far, bob) in enumerate(MRUN):
    swing = 8 if i < 4 else -8
    add("M_Run_%d" % i, monster(near, far, bob, reach=(70 + swing, 62 - swing, 14), lean=0.3, head=(3, -3)))
# Searching: it stops, lowers its head, turns it back over the shoulder, feels ahead with one hand.
for i, (head, reach, bob) in enumerate([((0, -4), (40, -6, 20), -1), ((1, 0), (70, 0, 25), 0), ((-6, 2), (95, 4, 15), 0),
                                        ((-6, 3), (110, 8, 10), 1), ((2, -2), (80, 2, 30), 0), ((0, -3), (45, -4, 20), -1)]):
    add("M_Search_%d" % i, monster((4, 4), (-4, 6), bob, head=head, reach=reach))
# The execution: a lunge, then the grip at the throat with bent arms, the head brought close, a shudder.
add("M_Exec_0", monster((26, 10), (-22, 14), -3, head=(2, -4), reach=(90, 90, 0), lean=0.24))
add("M_Exec_1", monster((6, 4), (-8, 6), 0, reach=(22, 18, 118)))
add("M_Exec_2", monster((6, 4), (-8, 6), 1, head=(3, -2), reach=(20, 16, 122), mouth=True))
add("M_Exec_3", monster((8, 6), (-6, 4), 0, head=(4, -3), reach=(24, 20, 114), mouth=True, lean=0.2))


def vice(frame_i):
    g = grid(40, 92)
    rect(g, 8, 0, 32, 60 + frame_i, "k")
    rect(g, 4, 20, 8, 70, "k")
    rect(g, 32, 18, 36, 70, "k")
    rect(g, 12, 60, 28, 88 + frame_i, "k")
    put(g, 16, 76, "X"); put(g, 23, 76, "X")
    return flipped(g)


add("V_0", vice(0))
add("V_1", vice(1))

# keypad digits, 18 x 24 bitmaps scaled by the image
DIG = {"0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"], "2": ["111", "001", "111", "100", "111"],
       "3": ["111", "001", "111", "001", "111"], "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
       "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"], "8": ["111", "101", "111", "101", "111"],
       "9": ["111", "101", "111", "001", "111"]}
for d, rows in DIG.items():
    g = grid(15, 25)
    glyph(g, rows, 0, 0, "Y", 5)
    add("Digit_" + d, g, (0.5, 0.5))
g = grid(15, 25)
rect(g, 0, 22, 15, 25, "y")
add("Digit_Empty", g, (0.5, 0.5))

write_sheet("assets/sprites/house.sprite", "# Chapter 0: the house by the sea. Written by tools/art/house_sprites.py.",
            64, COLORS, out, end="\n")
