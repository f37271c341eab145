#!/usr/bin/env python3
"""Writes assets/sprites/services.sprite: the icons, reel spinner, panel grain and the sponsor card art of
the sign-in gate and the rewarded video. Run from the repository root; the output is committed as text."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hub_palette import PAL as HUB  # noqa: E402
from pixelart import BAYER, discs, frame, grid, rect, write_sheet  # noqa: E402

# The hub's colours, so the gate and the advert sit with the cassette deck, and a few of their own: the
# sponsor card's night sea, the glow's see-through steps, the panel grain.
PAL = {c: HUB[c] for c in '.kdbcehswayrq'}
PAL.update({'n': '#1A2A3A', '1': '#C98A3C10', '2': '#C98A3C1C', '3': '#E8C26A28', 'm': '#24364A', 'l': '#F4E7B0',
            'g': '#FFFFFF0A', 'f': '#00000018'})


def icon_close():
    g = grid(16, 16)
    for i in range(2, 14):
        for t in (0, 1):
            g[i][min(15, i + t)] = 'w'
            g[i][max(0, 15 - i - t)] = 'w'
    return g


def icon_person():
    g = grid(16, 16)
    for y in range(16):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 4.5) ** 2 <= 9:
                g[y][x] = 'w'
            elif y >= 9 and (x - 7.5) ** 2 / 42 + (y - 16) ** 2 / 44 <= 1:
                g[y][x] = 'w'
    return g


def icon_door():
    g = grid(16, 16)
    rect(g, 2, 1, 10, 15, 's')
    rect(g, 3, 2, 9, 15, 'b')
    rect(g, 7, 8, 8, 9, 'y')
    # arrow out of the door
    rect(g, 9, 7, 14, 9, 'w')
    for d in range(3):
        rect(g, 12 - d, 5 + d, 13 - d, 11 - d, 'w')
    return g


def reel():
    g = grid(24, 24)
    discs(g, 11.5, 11.5, ((132, 'c'), (100, 'd'), (20, 'h'), (12, 'k')))
    # three spokes: the turning is visible
    for a in (0, 120, 240):
        for t in range(4, 11):
            x = int(round(11.5 + t * math.cos(math.radians(a))))
            y = int(round(11.5 + t * math.sin(math.radians(a))))
            g[y][x] = 'y' if t > 8 else 'e'
    return g


def grain():
    rnd = random.Random(17)
    g = grid(192, 108)
    for y in range(108):
        for x in range(192):
            v = rnd.random()
            g[y][x] = 'g' if v < 0.12 else ('f' if v < 0.30 else '.')
    return g


def glow():
    """A warm pool of lamp light, dithered in four steps so it stays pixel art when scaled up."""
    w, h = 240, 136
    g = grid(w, h)
    for y in range(h):
        for x in range(w):
            d = math.sqrt(((x - w / 2 + 0.5) / (w / 2)) ** 2 + ((y - h / 2 + 0.5) / (h / 2)) ** 2)
            v = max(0.0, 1 - d) * 3.2
            level = int(v + BAYER[y % 4][x % 4] / 16)
            g[y][x] = '.123'[min(level, 3)] if level else '.'
    return g


def sponsor():
    """A lighthouse on a night sea: the card of the in-game sponsor, a lamp-oil maker."""
    w, h = 96, 64
    g = grid(w, h, 'n')
    rnd = random.Random(5)
    for y in range(h):
        for x in range(w):
            if y < 40 and rnd.random() < 0.012:
                g[y][x] = 's'
    rect(g, 0, 44, w, h, 'm')
    for y in range(46, h, 3):
        for x in range(rnd.randrange(3), w, 7):
            rect(g, x, y, x + 3, y + 1, 'c')
    # rock and tower
    for y in range(38, 48):
        rect(g, 58 - (y - 38), y, 82 + (y - 38) // 2, y + 1, 'k')
    for y in range(14, 40):
        half = 3 + (y - 14) // 9
        rect(g, 70 - half, y, 70 + half, y + 1, 'w' if (y // 5) % 2 else 'r')
    rect(g, 66, 10, 74, 14, 'k')
    rect(g, 67, 11, 73, 14, 'l')
    rect(g, 68, 8, 72, 10, 'k')
    # the beam
    for x in range(0, 67):
        spread = (67 - x) // 6
        for y in range(12 - spread, 13 + spread):
            if 0 <= y < h and g[y][x] in 'ns':
                g[y][x] = 'y' if abs(y - 12) <= spread // 3 else 'a'
    return g


def main():
    out = [frame(name, g) for name, g in (('Icon_Close', icon_close()), ('Icon_Person', icon_person()), ('Icon_Door', icon_door()),
                                          ('Reel', reel()), ('Grain', grain()), ('Glow', glow()), ('Sponsor', sponsor()))]
    write_sheet('assets/sprites/services.sprite',
                '# Sign-in gate and rewarded video: icons, reel, grain, sponsor. Written by tools/art/services_sprites.py.',
                32, PAL, out, pivot='0.5 0.5')


if __name__ == '__main__':
    main()
