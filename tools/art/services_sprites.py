#!/usr/bin/env python3
"""Writes assets/sprites/services.sprite: the icons, reel spinner, panel grain and the sponsor card art of
the sign-in gate and the rewarded video. Run from the repository root; the output is committed as text."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import frame, grid, rect  # noqa: E402

# The hub's palette, so the gate and the advert sit with the cassette deck.
PAL = {
    '.': '#00000000', 'k': '#0B0C10', 'd': '#1C1F27', 'b': '#2A2E38', 'c': '#3A3F4C', 'e': '#4F5566',
    'h': '#6E7588', 's': '#9AA0AE', 'w': '#D9D4C7', 'a': '#C98A3C', 'y': '#E8C26A', 'r': '#8C2F2F',
    'q': '#4E7F7A', 'n': '#1A2A3A', 'm': '#24364A', 'l': '#F4E7B0', 'g': '#FFFFFF0A', 'f': '#00000018',
}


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
    for y in range(24):
        for x in range(24):
            r2 = (x - 11.5) ** 2 + (y - 11.5) ** 2
            if r2 <= 132:
                g[y][x] = 'c' if r2 > 100 else 'd'
            if r2 <= 12:
                g[y][x] = 'k'
            if 12 < r2 <= 20:
                g[y][x] = 'h'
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
    out = ['# Sign-in gate and rewarded video: icons, reel, grain, sponsor. Written by tools/art/services_sprites.py.',
           'ppu 32', 'pivot 0.5 0.5']
    out += ['color %s %s' % (k, v) for k, v in PAL.items()]
    out.append('')
    for name, g in (('Icon_Close', icon_close()), ('Icon_Person', icon_person()), ('Icon_Door', icon_door()),
                    ('Reel', reel()), ('Grain', grain()), ('Sponsor', sponsor())):
        out.append(frame(name, g))
    with open('assets/sprites/services.sprite', 'w') as f:
        f.write('\n'.join(out))


if __name__ == '__main__':
    main()
