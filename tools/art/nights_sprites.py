#!/usr/bin/env python3
"""Writes assets/sprites/nights.sprite: the security room's furniture and walls, the corridor doors and
buttons, the bell, the monitor, and the night's creatures. Run from the repository root; the output is
committed as text."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import frame, grid, rect  # noqa: E402
from nights_palette import PAL  # noqa: E402


def wall_panel(seed):
    """A 64x128 strip of institutional wall: dark tiles below a rail, stained plaster above."""
    rnd = random.Random(seed)
    g = grid(64, 128, 'd')
    rect(g, 0, 0, 64, 70, 'B')
    for _ in range(40):
        x, y = rnd.randrange(64), rnd.randrange(70)
        rect(g, x, y, x + rnd.randrange(1, 4), y + 1, 'b')
    for _ in range(3):
        x, y = rnd.randrange(60), rnd.randrange(10, 60)
        rect(g, x, y, x + 4, y + rnd.randrange(6, 16), 'b')
    rect(g, 0, 68, 64, 72, 'G')
    rect(g, 0, 72, 64, 74, 'k')
    for ty in range(74, 122, 12):
        for tx in range(0, 64, 16):
            rect(g, tx, ty, tx + 15, ty + 11, 'D' if rnd.random() < 0.85 else 'g')
    rect(g, 0, 122, 64, 128, 'k')
    if rnd.random() < 0.5:
        x = rnd.randrange(4, 40)
        rect(g, x, 20, x + 18, 40, 'k'); rect(g, x + 1, 21, x + 17, 39, 'D')
        rect(g, x + 3, 24, x + 15, 26, 'g'); rect(g, x + 3, 29, x + 12, 30, 'g')
    return g


def floor_tile():
    g = grid(64, 12, 'b')
    for x in range(0, 64, 16):
        rect(g, x, 0, x + 15, 11, 'D')
        rect(g, x, 0, x + 15, 1, 'g')
    return g


def ceiling_lamp(on):
    g = grid(40, 10, '.')
    rect(g, 0, 0, 40, 4, 'k'); rect(g, 2, 4, 38, 8, 'Y' if on else 'g'); rect(g, 2, 8, 38, 10, 'k')
    return g


def desk_monitor(on):
    g = grid(72, 64, '.')
    rect(g, 0, 34, 72, 38, 'F'); rect(g, 0, 38, 72, 40, 'f')
    rect(g, 4, 40, 8, 64, 'f'); rect(g, 64, 40, 68, 64, 'f'); rect(g, 44, 40, 66, 60, 'f')
    rect(g, 46, 44, 64, 46, 'h'); rect(g, 46, 52, 64, 54, 'h')
    rect(g, 14, 2, 52, 30, 'k'); rect(g, 16, 4, 50, 28, 'c' if on else 'b')
    if on:
        for y in range(5, 27, 3):
            rect(g, 16, y, 50, y + 1, 'C')
        rect(g, 22, 12, 30, 18, 'k'); rect(g, 36, 10, 44, 20, 'k')
    rect(g, 30, 30, 36, 34, 'g'); rect(g, 24, 32, 42, 34, 'G')
    rect(g, 54, 26, 66, 34, 'g'); rect(g, 56, 28, 64, 30, 'l')
    return g


def bed():
    g = grid(96, 40, '.')
    rect(g, 0, 6, 6, 40, 'g'); rect(g, 90, 14, 96, 40, 'g')
    rect(g, 4, 20, 92, 30, 'l'); rect(g, 4, 18, 92, 20, 'L')
    rect(g, 8, 12, 26, 20, 'w'); rect(g, 24, 16, 90, 22, 'V'); rect(g, 26, 15, 88, 17, 'v')
    rect(g, 6, 30, 92, 34, 'G'); rect(g, 8, 34, 12, 40, 'k'); rect(g, 84, 34, 88, 40, 'k')
    return g


def locker():
    g = grid(40, 88, '.')
    rect(g, 0, 0, 40, 88, 'k'); rect(g, 1, 1, 39, 87, 'g'); rect(g, 2, 2, 19, 86, 'G'); rect(g, 21, 2, 38, 86, 'G')
    for y in range(8, 24, 4):
        rect(g, 5, y, 16, y + 2, 'd'); rect(g, 24, y, 35, y + 2, 'd')
    rect(g, 15, 44, 18, 52, 'L'); rect(g, 22, 44, 25, 52, 'L')
    return g


def door_panel():
    g = grid(40, 80, 'D')
    rect(g, 0, 0, 40, 80, 'g')
    rect(g, 2, 2, 38, 78, 'D')
    for y in range(6, 76, 10):
        rect(g, 2, y, 38, y + 2, 'G')
    for x in range(4, 36, 8):
        rect(g, x, 0, x + 4, 4, 'y')
    return g


def door_frame():
    g = grid(52, 92, '.')
    rect(g, 0, 0, 52, 6, 'k'); rect(g, 0, 0, 6, 92, 'k'); rect(g, 46, 0, 52, 92, 'k')
    rect(g, 6, 6, 46, 92, 'b')
    rect(g, 20, 1, 32, 4, 'R')
    return g


def doorway():
    g = grid(40, 80, 'k')
    rect(g, 4, 4, 36, 80, 'b')
    return g


def button(on):
    g = grid(16, 24, '.')
    rect(g, 0, 0, 16, 24, 'k'); rect(g, 1, 1, 15, 23, 'g')
    rect(g, 4, 6, 12, 16, 'R' if on else 'r')
    return g


def bell(on):
    g = grid(20, 22, '.')
    rect(g, 0, 0, 20, 22, 'k'); rect(g, 1, 1, 19, 21, 'h')
    rect(g, 5, 5, 15, 15, 'Y' if on else 'y'); rect(g, 8, 8, 12, 12, 'k')
    if on:
        rect(g, 2, 17, 18, 19, 'R')
    return g


def phone():
    g = grid(24, 20, '.')
    rect(g, 0, 6, 24, 20, 'k'); rect(g, 1, 7, 23, 19, 'M'); rect(g, 2, 0, 22, 6, 'k'); rect(g, 3, 1, 21, 5, 'p')
    for x in range(5, 20, 5):
        rect(g, x, 10, x + 3, 12, 'w'); rect(g, x, 14, x + 3, 16, 'w')
    return g


def window_night():
    g = grid(96, 64, 'k')
    rect(g, 3, 3, 93, 61, 'b')
    rnd = random.Random(7)
    for _ in range(14):
        x = rnd.randrange(4, 90); h = rnd.randrange(10, 30)
        rect(g, x, 61 - h, x + rnd.randrange(6, 14), 61, 'B')
    for _ in range(9):
        x, y = rnd.randrange(6, 90), rnd.randrange(36, 58)
        rect(g, x, y, x + 2, y + 2, 'y')
    rect(g, 47, 3, 49, 61, 'k'); rect(g, 3, 31, 93, 33, 'k')
    return g


def elevator(open_):
    g = grid(72, 100, 'k')
    rect(g, 2, 2, 70, 100, 'g')
    rect(g, 6, 14, 66, 100, 'Y' if open_ else 'G')
    if not open_:
        rect(g, 35, 14, 37, 100, 'k')
    rect(g, 26, 3, 46, 11, 'k'); rect(g, 29, 5, 43, 9, 'R')
    return g


def eye_walker(step, hunting):
    """OldGod_0: a thin, too-tall figure with one great eye where a head should be."""
    g = grid(36, 84, '.')
    body = 'm'
    rect(g, 14, 26, 22, 60, body); rect(g, 12, 30, 24, 44, 'M')
    leg = 4 if step % 2 else -4
    rect(g, 14 + leg // 2, 60, 17 + leg // 2, 84, body); rect(g, 19 - leg // 2, 60, 22 - leg // 2, 84, body)
    rect(g, 8, 30, 11, 70, body); rect(g, 25, 30, 28, 72, body)
    rect(g, 7, 2, 29, 26, 'k'); rect(g, 9, 4, 27, 24, 'w')
    return g


def eye_iris(hunting):
    g = grid(14, 14, '.')
    rect(g, 1, 1, 13, 13, 'R' if hunting else 'c'); rect(g, 4, 4, 10, 10, 'k'); rect(g, 5, 5, 7, 7, 'W')
    return g


def mouth_walker(step):
    """OldGod_1: hunched, wide, a vertical mouth of teeth down its front; no eyes."""
    g = grid(52, 70, '.')
    rect(g, 8, 10, 44, 52, 'v'); rect(g, 4, 18, 48, 44, 'V')
    rect(g, 22, 12, 30, 48, 'k')
    for y in range(14, 46, 4):
        rect(g, 20, y, 23, y + 2, 'w'); rect(g, 29, y + 2, 32, y + 4, 'w')
    leg = 3 if step % 2 else -3
    rect(g, 10 + leg, 52, 16 + leg, 70, 'v'); rect(g, 36 - leg, 52, 42 - leg, 70, 'v')
    rect(g, 0, 24, 5, 62, 'v'); rect(g, 47, 24, 52, 64, 'v')
    return g


def big_eye():
    g = grid(80, 56, '.')
    for y in range(56):
        half = int(40 * (1 - ((y - 28) / 28.0) ** 2) ** 0.5)
        rect(g, 40 - half, y, 40 + half, y + 1, 'w' if 3 < y < 53 else 'k')
    for x in range(6, 74, 9):
        rect(g, x, 6, x + 1, 16, 'r')
    return g


def big_pupil():
    g = grid(22, 22, '.')
    rect(g, 2, 2, 20, 20, 'p'); rect(g, 6, 6, 16, 16, 'k'); rect(g, 7, 7, 10, 10, 'W')
    return g


def tentacle_body():
    g = grid(60, 30, '.')
    rect(g, 0, 0, 60, 14, 'k'); rect(g, 6, 14, 54, 24, 'm'); rect(g, 16, 24, 44, 30, 'M')
    return g


def tentacle_eyes():
    g = grid(40, 8, '.')
    for x in (4, 14, 24, 32):
        rect(g, x, 2, x + 4, 6, 'R')
    return g


def tentacle_joint(size):
    """A round, wet segment of the tentacle: lit from the top left, a pale sucker underneath."""
    g = grid(size, size, '.')
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d <= c + 0.3:
                lit = ((x - c) * -0.6 + (y - c) * -0.8) / max(c, 1)
                g[y][x] = 'k' if d > c - 0.8 else ('p' if lit > 0.35 else 'M' if lit > -0.3 else 'm')
    rect(g, int(c) - 1, size - 4, int(c) + 2, size - 2, 'L')
    if size > 12:
        rect(g, int(c) - 3, int(c) - 3, int(c) - 1, int(c) - 1, 'R')
    return g


def totem(rise=1.0, eyes='R', cracks=0, sink=0):
    """A carved idol of dark wood and flesh that grows out of the floor; its eyes glow while it feeds.
    rise: how much of it stands above the floor (0..1); cracks: 0..3 splits; sink: rows sunk back into the floor."""
    w, h = 32, 64
    full = grid(w, h, '.')
    # roots spreading over the floor
    rect(full, 2, 60, 30, 64, 'f'); rect(full, 0, 62, 32, 64, 'm'); rect(full, 5, 58, 9, 60, 'f'); rect(full, 23, 58, 27, 60, 'f')
    # the column, lit from the top left: light edge, mid, dark side
    rect(full, 7, 8, 25, 60, 'F'); rect(full, 7, 8, 10, 60, 'h'); rect(full, 20, 8, 25, 60, 'f'); rect(full, 24, 8, 25, 60, 'k')
    # crown of three horns
    rect(full, 7, 2, 10, 8, 'F'); rect(full, 14, 0, 18, 8, 'h'); rect(full, 22, 3, 25, 8, 'f')
    # carved bands and a flesh seam
    for y in (26, 40, 52):
        rect(full, 7, y, 25, y + 1, 'k')
    rect(full, 15, 27, 17, 40, 'p'); rect(full, 14, 30, 18, 36, 'M')
    # the face: brow, two eyes, an open mouth with teeth
    rect(full, 9, 11, 23, 13, 'k')
    rect(full, 10, 14, 14, 18, 'k'); rect(full, 18, 14, 22, 18, 'k')
    rect(full, 11, 15, 13, 17, eyes); rect(full, 19, 15, 21, 17, eyes)
    rect(full, 11, 20, 21, 25, 'k'); rect(full, 12, 20, 13, 22, 'w'); rect(full, 15, 20, 16, 22, 'w'); rect(full, 18, 20, 19, 22, 'w')
    rect(full, 13, 23, 14, 25, 'w'); rect(full, 17, 23, 18, 25, 'w')
    # glyphs carved into the lower bands
    for x in (9, 13, 18, 22):
        rect(full, x, 44, x + 1, 49, 'y' if eyes == 'R' else 'h')
    if cracks:
        for i in range(cracks):
            x = 11 + i * 5
            for y in range(6 + i * 9, 58, 2):
                rect(full, x + (y // 6) % 2, y, x + 1 + (y // 6) % 2, y + 2, 'k')
    g = grid(w, h, '.')
    top = int(round((h - 4) * (1 - rise))) + sink
    for y in range(h):
        src = y - top + (sink if sink else 0)
        if y >= 58:
            g[y] = list(full[y])  # the roots stay on the floor
        elif 0 <= y - top < 58 and y - top + 0 < h:
            g[y] = list(full[y - top])
    return g


def execute_face(kind):
    """The catch, filling the screen: the Eye's face pressed against the lens, or the Mouth's maw open
    over it. Lit from above by the monitor's cyan, dithered into the dark at the edges."""
    import math
    w, h = 160, 90
    rnd = random.Random(41 + kind)
    g = grid(w, h, 'k')
    cx, cy = w / 2, h / 2 + 2

    def dither(x, y, v, tones):
        # v 0..1 picks a tone; a 2x2 ordered dither between neighbours
        v = max(0.0, min(0.999, v + ((x % 2) * 2 + (y % 2) - 1.5) * 0.06))
        return tones[int(v * len(tones))]

    if kind == 0:
        for y in range(h):
            for x in range(w):
                dx, dy = (x - cx) / 74.0, (y - cy) / 40.0
                r = math.hypot(dx, dy)
                # grey, wrinkled skin around the socket
                if r < 1.25:
                    fold = 0.5 + 0.5 * math.sin(r * 26 + dx * 3)
                    g[y][x] = dither(x, y, (1.2 - r) * 0.7 + fold * 0.25 - dy * 0.2, 'kbdDgG')
                # the eyeball between the lids
                lid = 0.62 * math.sqrt(max(0.0, 1 - min(1.0, abs(dx) / 0.95) ** 2))
                if abs(dy * 40 / 44) < lid and abs(dx) < 0.95:
                    shade = 1 - (abs(dy) / max(lid, 0.01)) ** 2 * 0.5 - abs(dx) * 0.35
                    g[y][x] = dither(x, y, shade, 'gLwwW')
        # bloodshot veins crawling to the iris
        for _ in range(26):
            a = rnd.uniform(0, 2 * math.pi)
            x, y = cx + math.cos(a) * 64, cy + math.sin(a) * 22
            for step in range(40):
                if 0 <= int(x) < w and 0 <= int(y) < h and g[int(y)][int(x)] in 'gLwW':
                    g[int(y)][int(x)] = 'r' if step % 3 else 'R'
                x += (cx - x) * 0.06 + rnd.uniform(-1, 1)
                y += (cy - y) * 0.06 + rnd.uniform(-0.6, 0.6)
        # iris rings and a slit pupil, a wet highlight from the monitor
        for y in range(h):
            for x in range(w):
                d = math.hypot((x - cx) / 1.0, (y - cy) / 0.9)
                if d < 22:
                    g[y][x] = dither(x, y, 1 - d / 22, 'rRpMc')
                if abs(x - cx) < 3 + (1 - abs(y - cy) / 20) * 3 and abs(y - cy) < 19:
                    g[y][x] = 'k'
        rect(g, int(cx) - 12, int(cy) - 12, int(cx) - 7, int(cy) - 9, 'W'); rect(g, int(cx) - 11, int(cy) - 9, int(cx) - 9, int(cy) - 7, 'C')
        # lashes like wet hair over the upper lid
        for x in range(14, w - 14, 5):
            top = int(cy - 0.62 * 40 * math.sqrt(max(0.0, 1 - ((x - cx) / 70.0) ** 2)))
            rect(g, x, top - 9, x + 1, top + 1, 'k')
    else:
        for y in range(h):
            for x in range(w):
                dx, dy = (x - cx) / 80.0, (y - cy) / 45.0
                r = math.hypot(dx, dy)
                # damp green-grey hide, darker towards the edges
                g[y][x] = dither(x, y, (1.15 - r) * 0.8 + 0.15 * math.sin(x * 0.7 + y * 0.3), 'kbvV')
                # the maw: a wide dark throat with red gums
                m = abs(dy) / (0.78 * math.sqrt(max(0.0, 1 - min(1.0, abs(dx) / 0.92) ** 2)) + 1e-3)
                if m < 1 and abs(dx) < 0.92:
                    g[y][x] = 'r' if m > 0.82 else dither(x, y, (m - 0.2) * 0.9, 'kkmMr')
        # two rows of long crooked teeth
        for row, sign in ((0, -1), (1, 1)):
            for i, x in enumerate(range(18, w - 18, 7)):
                dx = (x - cx) / 80.0
                edge = int(cy + sign * 0.78 * 45 * 0.82 * math.sqrt(max(0.0, 1 - min(1.0, abs(dx) / 0.92) ** 2)))
                length = rnd.randrange(8, 17) if abs(dx) < 0.7 else rnd.randrange(4, 8)
                for k in range(length):
                    wdt = max(1, 3 - k * 3 // length)
                    y = edge - sign * k
                    rect(g, x - wdt // 2 + (k // 5) * rnd.choice((-1, 0, 1)), y, x + (wdt + 1) // 2, y + 1, 'W' if k < length - 2 else 'e')
        # strings of spit across the gap
        for _ in range(6):
            x = rnd.randrange(40, 120)
            for y in range(int(cy) - 20, int(cy) + 22):
                if g[y][x] in 'kmM':
                    g[y][x] = 'L' if (y // 3) % 2 else 'g'
    # the lens: black corners
    for y in range(h):
        for x in range(w):
            if ((x - cx) / 86.0) ** 2 + ((y - cy) / 52.0) ** 2 > 1:
                g[y][x] = 'k' if (x + y) % 3 else 'b'
    return g


def silhouette():
    g = grid(20, 64, '.')
    rect(g, 6, 0, 14, 12, 'k'); rect(g, 4, 12, 16, 44, 'k'); rect(g, 5, 44, 9, 64, 'k'); rect(g, 11, 44, 15, 64, 'k')
    return g


def ceiling():
    g = grid(64, 20, 'k')
    rect(g, 0, 14, 64, 20, 'b'); rect(g, 0, 16, 64, 17, 'D')
    for x in range(4, 64, 16):
        rect(g, x, 17, x + 2, 20, 'g')
    return g


def pillar():
    g = grid(24, 160, 'k')
    rect(g, 20, 0, 24, 160, 'b')
    return g


def cables():
    g = grid(64, 40, '.')
    for x0, sag in ((6, 22), (30, 34), (44, 14)):
        for x in range(0, 20):
            y = int(sag * (1 - ((x - 10) / 10.0) ** 2))
            rect(g, x0 + x, y, x0 + x + 1, y + 2, 'k')
    return g


def chair():
    g = grid(24, 40, '.')
    rect(g, 2, 0, 6, 22, 'g'); rect(g, 2, 18, 22, 24, 'G'); rect(g, 4, 24, 6, 40, 'd'); rect(g, 18, 24, 20, 40, 'd')
    return g


def cooler():
    g = grid(24, 64, '.')
    rect(g, 4, 0, 20, 20, 'c'); rect(g, 6, 2, 18, 18, 'C'); rect(g, 2, 20, 22, 64, 'L'); rect(g, 4, 24, 20, 26, 'l')
    rect(g, 8, 30, 12, 34, 'R'); rect(g, 13, 30, 17, 34, 'c')
    return g


def extinguisher():
    g = grid(20, 36, '.')
    rect(g, 0, 0, 20, 36, 'k'); rect(g, 1, 1, 19, 35, 'r'); rect(g, 3, 3, 17, 33, 'b'); rect(g, 7, 6, 13, 30, 'R')
    return g


def exit_sign():
    g = grid(36, 14, 'k')
    rect(g, 1, 1, 35, 13, 'V'); rect(g, 4, 4, 10, 10, 'W'); rect(g, 14, 5, 32, 9, 'e')
    return g


def notice_board():
    rnd = random.Random(5)
    g = grid(56, 40, 'f')
    rect(g, 2, 2, 54, 38, 'h')
    for _ in range(7):
        x, y = rnd.randrange(4, 42), rnd.randrange(4, 26)
        rect(g, x, y, x + rnd.randrange(8, 13), y + rnd.randrange(8, 12), rnd.choice('wWL'))
        rect(g, x + 3, y + 1, x + 5, y + 2, 'R')
    return g


def wall_clock():
    g = grid(24, 24, '.')
    for y in range(24):
        half = int(12 * (1 - ((y - 11.5) / 12) ** 2) ** 0.5)
        rect(g, 12 - half, y, 12 + half, y + 1, 'k' if y in (0, 23) else 'w')
    rect(g, 11, 5, 13, 12, 'k'); rect(g, 12, 11, 18, 13, 'k')
    return g


def vent():
    g = grid(40, 20, 'k')
    for y in range(2, 18, 4):
        rect(g, 2, y, 38, y + 2, 'g')
    return g


def cctv():
    g = grid(28, 16, '.')
    rect(g, 0, 0, 6, 6, 'g'); rect(g, 4, 4, 28, 12, 'G'); rect(g, 22, 5, 27, 11, 'k'); rect(g, 6, 6, 9, 9, 'R')
    return g


def plant():
    g = grid(32, 56, '.')
    rect(g, 8, 40, 24, 56, 'f'); rect(g, 6, 38, 26, 42, 'h')
    for (x, y, w) in ((14, 4, 4), (6, 12, 8), (18, 10, 8), (10, 20, 12), (4, 26, 10), (20, 24, 8), (12, 30, 8)):
        rect(g, x, y, x + w, y + 10, 'V'); rect(g, x + 1, y + 1, x + w - 1, y + 3, 'v')
    return g


def reception():
    g = grid(128, 56, '.')
    rect(g, 0, 8, 128, 56, 'f'); rect(g, 0, 4, 128, 10, 'h'); rect(g, 4, 14, 124, 16, 'F')
    for x in range(12, 120, 28):
        rect(g, x, 20, x + 18, 50, 'F')
    rect(g, 90, 0, 104, 4, 'c')
    return g


def stairs():
    g = grid(128, 128, '.')
    for i in range(8):
        top = 128 - (i + 1) * 16
        rect(g, i * 16, top, 128, top + 16, 'D' if i % 2 else 'g')
        rect(g, i * 16, top, 128, top + 2, 'L')
    for i in range(8):
        x = i * 16 + 6
        rect(g, x, 128 - (i + 1) * 16 - 30, x + 2, 128 - (i + 1) * 16, 'k')
    for i in range(7):
        x0, y0 = i * 16 + 6, 128 - (i + 1) * 16 - 30
        for d in range(16):
            rect(g, x0 + d, y0 - d, x0 + d + 1, y0 - d + 2, 'k')
    return g


def big_window():
    g = window_night()
    return g


def lockers_row():
    g = grid(120, 88, 'k')
    for x in range(0, 120, 30):
        rect(g, x + 1, 1, x + 29, 87, 'G'); rect(g, x + 3, 3, x + 27, 85, 'g')
        for y in range(8, 24, 4):
            rect(g, x + 6, y, x + 24, y + 2, 'd')
        rect(g, x + 22, 44, x + 25, 52, 'L')
    return g


def main():
    out = ['# Written by tools/art/nights_sprites.py; edit the script, not this file.', 'ppu 64', 'pivot 0.5 0']
    for k, v in PAL.items():
        out.append('color %s %s' % (k, v))
    out.append('')
    parts = []
    for i in range(4):
        parts.append(('Wall_%d' % i, wall_panel(11 + i)))
    parts += [('Floor', floor_tile()), ('CeilingLamp_On', ceiling_lamp(True)), ('CeilingLamp_Off', ceiling_lamp(False)),
              ('Desk_Off', desk_monitor(False)), ('Desk_On', desk_monitor(True)), ('Bed', bed()), ('Locker', locker()),
              ('DoorPanel', door_panel()), ('DoorFrame', door_frame()), ('Doorway', doorway()),
              ('Button_Off', button(False)), ('Button_On', button(True)), ('Bell_Off', bell(False)), ('Bell_On', bell(True)),
              ('Phone', phone()), ('Window', window_night()), ('Elevator_Closed', elevator(False)),
              ('Elevator_Open', elevator(True)), ('BigEye', big_eye()), ('BigPupil', big_pupil()),
              ('TentacleBody', tentacle_body()), ('TentacleEyes', tentacle_eyes()), ('TentacleJoint', tentacle_joint(12)),
              ('TentacleTip', tentacle_joint(16)), ('Silhouette', silhouette()), ('Ceiling', ceiling()),
              ('Pillar', pillar()), ('Cables', cables()), ('Chair', chair()), ('Cooler', cooler()),
              ('Extinguisher', extinguisher()), ('ExitSign', exit_sign()), ('NoticeBoard', notice_board()),
              ('WallClock', wall_clock()), ('Vent', vent()), ('Cctv', cctv()), ('Plant', plant()),
              ('Reception', reception()), ('Stairs', stairs()), ('LockersRow', lockers_row())]
    for i in range(4):
        parts.append(('Eye_Walk_%d' % i, eye_walker(i, False)))
    parts += [('Eye_Iris', eye_iris(False)), ('Eye_Iris_Hunt', eye_iris(True))]
    for i in range(4):
        parts.append(('Mouth_Walk_%d' % i, mouth_walker(i)))
    for i, r in enumerate((0.2, 0.45, 0.7, 1.0)):
        parts.append(('Totem_Spawn_%d' % i, totem(rise=r, eyes='y')))
    parts += [('Totem_Alive_0', totem(eyes='R')), ('Totem_Alive_1', totem(eyes='Y'))]
    for i in range(4):
        parts.append(('Totem_Death_%d' % i, totem(eyes='r' if i < 2 else 'k', cracks=min(3, i + 1), sink=i * 12)))
    out.append('pivot 0.5 0')
    for name, g in parts:
        out.append(frame(name, g))
    with open('assets/sprites/nights.sprite', 'w') as f:
        f.write('\n'.join(out))
    faces = ['# Written by tools/art/nights_sprites.py; edit the script, not this file.', 'ppu 64', 'pivot 0.5 0.5']
    faces += ['color %s %s' % (k, v) for k, v in PAL.items()] + ['']
    faces.append(frame('Execute_Eye', execute_face(0)))
    faces.append(frame('Execute_Mouth', execute_face(1)))
    with open('assets/sprites/nights_execute.sprite', 'w') as f:
        f.write('\n'.join(faces))


main()
