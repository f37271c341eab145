#!/usr/bin/env python3
"""Writes assets/sprites/nights.sprite: the security room's furniture and walls, the corridor doors and
buttons, the bell, the monitor, and the night's creatures; and the frame animations of the two walking
creatures. Run from the repository root; the output is committed as text.

Everything is lit from the top left. Rounded forms (limbs, eyes, hides) go through `blob` and `limb`,
flat ones through `box`; `tone` dithers between the tones of a material."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import box, crack, frame, gradient, grid, outline, plate, put, rect, slab, speckle, tone, write_sheet  # noqa: E402
from nights_palette import PAL  # noqa: E402

# Top-left light, tipped towards the viewer.
_L = (-0.45, -0.6, 0.66)


def lit(nx, ny):
    """Brightness 0..1 of a rounded surface whose normal leans (nx, ny) on screen; the dark side keeps a
    little bounce light so forms never go flat black."""
    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
    return 0.18 + 0.82 * max(0.0, nx * _L[0] + ny * _L[1] + nz * _L[2])


def blob(g, cx, cy, rx, ry, tones, rim=None, bias=0.0):
    """A filled ellipse shaded as a rounded form; `rim` draws its outline."""
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = nx * nx + ny * ny
            if d <= 1:
                edge = rim and d > (1 - 1.6 / min(rx, ry)) ** 2
                put(g, x, y, rim if edge else tone(x, y, lit(nx, ny) + bias, tones))


def limb(g, x0, y0, x1, y1, r0, r1, tones, rim=None, bias=0.0):
    """A tapering rounded segment from (x0, y0), radius r0, to (x1, y1), radius r1."""
    dx, dy = x1 - x0, y1 - y0
    n2 = dx * dx + dy * dy or 1e-6
    rmax = max(r0, r1)
    for y in range(int(min(y0, y1) - rmax) - 1, int(max(y0, y1) + rmax) + 2):
        for x in range(int(min(x0, x1) - rmax) - 1, int(max(x0, x1) + rmax) + 2):
            px, py = x + 0.5 - x0, y + 0.5 - y0
            t = max(0.0, min(1.0, (px * dx + py * dy) / n2))
            r = r0 + (r1 - r0) * t
            ox, oy = px - dx * t, py - dy * t
            d = math.hypot(ox, oy)
            if d <= r:
                if rim and d > r - 1:
                    put(g, x, y, rim)
                else:
                    put(g, x, y, tone(x, y, lit(ox / max(r, 0.5) * 0.95, oy / max(r, 0.5) * 0.95) + bias, tones))


def stripes(g, x0, y0, x1, y1, a, b, width=4):
    """Diagonal warning stripes."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(g, x, y, a if ((x + y) // width) % 2 else b)


def louvres(g, x0, x1, y0, y1, step, depth=2, lip='l'):
    """Slats across a grille or a locker door: a dark slot `depth` rows deep, its lit lip under it."""
    for y in range(y0, y1, step):
        rect(g, x0, y, x1, y + depth, 'k'); rect(g, x0, y + depth, x1, y + depth + 1, lip)


def rivets(g, x0, x1, y, step, ch='L', shadow='k'):
    for x in range(x0, x1, step):
        put(g, x, y, ch); put(g, x + 1, y + 1, shadow)


# ---------------------------------------------------------------- the building

def wall_panel(seed):
    """A 64x128 strip of institutional wall: stained plaster over a rail and small glazed tiles, each
    strip with its own stains, cracks, chips and fittings."""
    rnd = random.Random(seed)
    g = grid(64, 128, 'b')
    gradient(g, 0, 0, 64, 66, 'bBs', 0.1, 0.8)
    speckle(g, 0, 0, 64, 66, 'b', 70, rnd)
    speckle(g, 0, 20, 64, 66, 'S', 25, rnd, onto='s')
    for _ in range(rnd.randrange(1, 3)):  # damp running down from the ceiling, a tide line at its foot
        x, w, depth = rnd.randrange(0, 56), rnd.randrange(5, 12), rnd.randrange(14, 42)
        for y in range(depth):
            for xx in range(x + (y * 3 // depth), x + w - (y * 2 // depth)):
                if (xx + y) % 2 == 0 or y < depth // 2:
                    put(g, xx, y, 'b')
        rect(g, x + 2, depth, x + w - 2, depth + 1, 'd')
    if rnd.random() < 0.7:
        crack(g, rnd.randrange(6, 58), rnd.randrange(8, 36), rnd.randrange(10, 26), rnd, 'k', 'S')
    rect(g, 0, 64, 64, 65, 'l'); rect(g, 0, 65, 64, 68, 'G'); rect(g, 0, 68, 64, 69, 'g'); rect(g, 0, 69, 64, 71, 'k')
    for ty in range(71, 121, 8):
        for tx in range(0, 64, 8):
            r = rnd.random()
            if r < 0.03:
                box(g, tx, ty, tx + 7, ty + 7, 'k', lo='s')  # a tile gone
                continue
            c, hi = ('D', 'g') if r < 0.78 else (('d', 'D') if r < 0.93 else ('g', 'G'))
            rect(g, tx, ty, tx + 7, ty + 7, c)
            rect(g, tx, ty, tx + 7, ty + 1, hi); rect(g, tx, ty, tx + 1, ty + 7, hi)
            if rnd.random() < 0.15:
                put(g, tx + rnd.choice((0, 6)), ty + rnd.choice((0, 6)), 'b')  # a chipped corner
            if ty > 100 and rnd.random() < 0.5:
                speckle(g, tx, ty, tx + 7, ty + 7, 'd', 6, rnd, onto='Dg')  # grime towards the floor
    rect(g, 0, 120, 64, 121, 'g'); rect(g, 0, 121, 64, 128, 'k'); rect(g, 0, 121, 64, 122, 'G')
    speckle(g, 0, 122, 64, 128, 'b', 20, rnd)
    kind = seed % 4
    if kind == 0:  # a socket on the tiles
        box(g, 40, 104, 50, 112, 'w', 'k', lo='l'); put(g, 43, 107, 'k'); put(g, 46, 107, 'k')
    elif kind == 1:  # a conduit down from the ceiling to a junction box
        slab(g, 52, 0, 55, 44, 'g', left='L'); rect(g, 54, 0, 55, 44, 'd')
        for y in (8, 24, 40):
            rect(g, 51, y, 56, y + 2, 'k')
        box(g, 48, 44, 60, 56, 'G', 'k', hi='L', lo='d')
    elif kind == 2:  # a fire-exit arrow sticker
        box(g, 10, 88, 24, 96, 'V', 'k', hi='N', lo='v')
        rect(g, 13, 91, 19, 93, 'w'); put(g, 19, 90, 'w'); put(g, 19, 93, 'w'); put(g, 20, 91, 'w'); put(g, 20, 92, 'w')
    else:  # a torn sheet taped to the plaster
        box(g, 18, 26, 32, 44, 'l', hi='L', lo='g')
        for y in range(29, 42, 3):
            rect(g, 20, y, 30 - (y % 4), y + 1, 'g')
        rect(g, 22, 24, 28, 27, 'y')
        for x in range(18, 32, 3):
            put(g, x, 43 + (x % 2), 'b')
    return g


def floor_tile():
    """64x28: grey linoleum in rows that open towards the viewer, worn pale where people walk."""
    rnd = random.Random(3)
    g = grid(64, 28, 'b')
    rect(g, 0, 0, 64, 2, 'k')
    y = 2
    for h in (5, 6, 7, 8):
        for x in range(0, 64, 16):
            gradient(g, x, y, x + 15, y + h - 1, 'sdD', 0.75, 0.35)
            rect(g, x, y, x + 15, y + 1, 'D')
        y += h
    speckle(g, 0, 2, 64, 28, 'g', 30, rnd, onto='dD')
    speckle(g, 0, 2, 64, 28, 'b', 30, rnd, onto='sdD')
    for x in range(8, 56):
        if (x * 7) % 5 < 2:
            put(g, x, 14 + (x // 9) % 2, 'S')  # a scuff
    return g


def ceiling_lamp(on):
    """A fluorescent fitting: a steel housing, a ribbed diffuser, the tube glowing through it."""
    g = grid(40, 10, '.')
    box(g, 0, 0, 40, 4, 'g', 'k', hi='l', lo='d')
    rect(g, 2, 4, 38, 9, 'k')
    for x in range(3, 37):
        c = ('W' if x % 4 else 'Y') if on else ('g' if x % 4 else 'd')
        rect(g, x, 5, x + 1, 8, c)
    if on:
        rect(g, 3, 8, 37, 9, 'y')
    rect(g, 6, 0, 8, 1, 'L'); rect(g, 32, 0, 34, 1, 'L')
    return g


def ceiling():
    """The ceiling's edge in the foreground: ceiling tiles seen from below, a cable tray."""
    g = grid(64, 20, 'k')
    rect(g, 0, 12, 64, 20, 'b')
    for x in range(0, 64, 16):
        rect(g, x, 12, x + 15, 16, 'd'); rect(g, x, 16, x + 15, 19, 'B'); rect(g, x + 15, 12, x + 16, 20, 'k')
        put(g, x + 4, 14, 'b'); put(g, x + 10, 15, 'b')
    rect(g, 0, 19, 64, 20, 'g')
    rect(g, 0, 6, 64, 8, 'd'); rect(g, 0, 6, 64, 7, 'g')
    for x in range(2, 64, 12):
        rect(g, x, 8, x + 1, 12, 'd')
    return g


def pillar():
    """A concrete pillar in the foreground, its lit edge towards the room."""
    g = grid(24, 160, 'k')
    rect(g, 19, 0, 22, 160, 'b'); rect(g, 22, 0, 23, 160, 'd')
    for y in range(0, 160, 40):
        rect(g, 18, y, 24, y + 1, 'k')
    return g


def cables():
    """Cables sagging from the ceiling in the foreground, tied in two places."""
    g = grid(64, 40, '.')
    for x0, span, sag, ch in ((2, 26, 22, 'k'), (18, 30, 34, 'b'), (36, 26, 14, 'k'), (44, 20, 26, 'k')):
        for x in range(span):
            y = int(sag * (1 - ((x - span / 2) / (span / 2)) ** 2))
            rect(g, x0 + x, y, x0 + x + 1, y + 2, ch)
    rect(g, 14, 0, 17, 4, 'd'); rect(g, 44, 0, 47, 4, 'd')
    return g


def window_night():
    """The office window: a sleeping city under low cloud, half-open blinds, rain on the glass."""
    rnd = random.Random(7)
    g = grid(96, 64, 'k')
    gradient(g, 3, 3, 93, 61, 'kbBd', 0.05, 0.45)
    for _ in range(16):  # towers
        x, h, w = rnd.randrange(2, 90), rnd.randrange(10, 34), rnd.randrange(6, 14)
        slab(g, x, 61 - h, x + w, 61, 'b', left='B')
        for wy in range(61 - h + 3, 59, 4):
            for wx in range(x + 2, x + w - 1, 3):
                if rnd.random() < 0.16:
                    put(g, wx, wy, rnd.choice('yyYe'))
    for y in range(8, 28, 6):  # blinds, pulled half down
        rect(g, 3, y, 93, y + 2, 'g'); rect(g, 3, y + 2, 93, y + 3, 'd')
    for _ in range(40):  # rain
        x, y = rnd.randrange(4, 92), rnd.randrange(28, 60)
        put(g, x, y, 'l'); put(g, x, y + 1, 'g')
    rect(g, 0, 0, 96, 3, 'G'); rect(g, 0, 61, 96, 64, 'G'); rect(g, 0, 0, 3, 64, 'g'); rect(g, 93, 0, 96, 64, 'g')
    rect(g, 0, 0, 96, 1, 'L'); rect(g, 0, 63, 96, 64, 'd')
    rect(g, 47, 3, 49, 61, 'g'); rect(g, 3, 31, 93, 33, 'g')
    return g


def elevator(open_):
    """Brushed steel doors in a heavy frame, the floor lamp over them; open, the lit car."""
    g = plate(72, 100, 'g', 'k', hi='L', lo='d')
    rect(g, 5, 14, 67, 100, 'k')
    if open_:
        gradient(g, 6, 15, 66, 100, 'yYW', 0.9, 0.4)
        rect(g, 6, 60, 66, 62, 'h'); rect(g, 6, 62, 66, 63, 'f')  # the handrail
        rect(g, 6, 96, 66, 100, 'f')
        rect(g, 6, 15, 9, 100, 'h'); rect(g, 63, 15, 66, 100, 'h')
    else:
        for x0, x1 in ((6, 35), (37, 66)):
            gradient(g, x0, 15, x1, 100, 'dgGl', 0.7, 0.25)
            for x in range(x0 + 2, x1 - 1, 5):
                rect(g, x, 16, x + 1, 99, 'G')
            rect(g, x0, 15, x1, 16, 'L')
        rect(g, 35, 14, 37, 100, 'k')
        for y in (30, 55, 80):  # fingerprints and scratches
            put(g, 30, y, 'L'); put(g, 31, y + 1, 'L'); put(g, 44, y + 7, 'l')
    box(g, 24, 3, 48, 11, 'k', 'd')
    rect(g, 27, 5, 33, 9, 'R'); rect(g, 36, 5, 45, 9, 'r')
    put(g, 29, 6, 'W'); put(g, 39, 6, 'R'); put(g, 42, 6, 'R')
    return g


def doorway():
    """The dark passage behind a corridor door: a far wall, a sliver of light on the floor."""
    g = grid(40, 80, 'k')
    gradient(g, 4, 4, 36, 80, 'kbB', 0.0, 0.55)
    rect(g, 4, 60, 36, 61, 'd')
    rect(g, 12, 76, 28, 78, 'g')
    return g


def door_frame():
    """A heavy steel frame: hazard-striped jambs, the door lamp over the lintel."""
    g = grid(52, 92, '.')
    rect(g, 0, 0, 52, 8, 'k'); rect(g, 0, 0, 7, 92, 'k'); rect(g, 45, 0, 52, 92, 'k')
    box(g, 1, 1, 51, 8, 'g', hi='L', lo='d')
    stripes(g, 1, 8, 6, 92, 'y', 'k', 3)
    stripes(g, 46, 8, 51, 92, 'y', 'k', 3)
    rect(g, 6, 8, 7, 92, 'G'); rect(g, 45, 8, 46, 92, 'd')
    rect(g, 7, 8, 45, 92, 'b')
    box(g, 19, 0, 33, 5, 'R', 'k', hi='W', lo='r')  # the door lamp
    rivets(g, 3, 50, 4, 6)
    return g


def door_panel():
    """The blast door that drops over the doorway: riveted plates, a hazard band along its foot."""
    g = plate(40, 80, 'g', 'k', hi='l', lo='d')
    for y0 in (2, 28, 54):
        box(g, 3, y0 + 1, 37, y0 + 24, 'D', hi='G', lo='s')
        rivets(g, 5, 36, y0 + 3, 6)
        rivets(g, 5, 36, y0 + 21, 6)
    rect(g, 8, 12, 32, 14, 'g'); rect(g, 8, 14, 32, 15, 's')  # the grip bar
    stripes(g, 1, 70, 39, 79, 'y', 'k', 3)
    rect(g, 1, 69, 39, 70, 'k')
    for x, y in ((9, 40), (27, 47), (14, 59)):  # dents and scrapes
        put(g, x, y, 'L'); put(g, x + 1, y, 'g'); put(g, x + 2, y + 1, 'L')
    return g


def button(on):
    """A door switch: a steel plate, a mushroom button lit red when the door is shut."""
    g = plate(16, 24, 'g', 'k', hi='L', lo='d')
    blob(g, 8, 10, 5, 5, 'roRW' if on else 'kors', rim='k')
    stripes(g, 2, 18, 14, 22, 'y', 'k', 2)
    return g


def door_lamp(shut, lit=True):
    """The lamp over a door switch, above a man's head so the one pressing it cannot hide it: red with a
    shut door drawn on it while the corridor door is shut, dim cyan with an open doorway while it is open;
    unlit in a power cut, a dead grey glass with the doorway only faintly showing."""
    g = plate(32, 22, 'd', 'k', hi='g', lo='b')
    box(g, 3, 3, 29, 19, ('o' if shut else 'u') if lit else 'B', 'k')
    if not lit:
        for y in range(4, 18):
            for x in range(4, 28):
                g[y][x] = tone(x, y, 0.5 - abs(x - 16) / 40 - abs(y - 11) / 30, 'kbB')
        rect(g, 11, 6, 21, 7, 'D'); rect(g, 11, 6, 12, 18, 'D'); rect(g, 20, 6, 21, 18, 'D')
    elif shut:
        for y in range(4, 18):
            for x in range(4, 28):
                g[y][x] = tone(x, y, 0.9 - abs(x - 16) / 26 - abs(y - 11) / 20, 'orRW')
        box(g, 11, 6, 21, 18, 'k')  # a door filling its frame
        rect(g, 12, 7, 20, 17, 'r'); rect(g, 18, 12, 19, 13, 'W')
    else:
        for y in range(4, 18):
            for x in range(4, 28):
                g[y][x] = tone(x, y, 0.55 - abs(x - 16) / 30 - abs(y - 11) / 24, 'uUc')
        rect(g, 11, 6, 21, 7, 'C'); rect(g, 11, 6, 12, 18, 'C'); rect(g, 20, 6, 21, 18, 'C')  # an empty frame
        rect(g, 12, 7, 20, 18, 'k')
    rect(g, 12, 20, 20, 21, 'l')
    return g


def hud_bolt():
    """A lightning bolt, the power's sign next to its drain."""
    g = grid(16, 24, '.')
    pts = [(10, 0), (2, 13), (7, 13), (4, 23), (14, 9), (9, 9), (12, 0)]
    # fill the bolt by scanning each row between the polygon's edges
    for y in range(24):
        xs = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(int(round(a)), int(round(b)) + 1):
                put(g, x, y, 'Y' if x < (a + b) / 2 else 'y')
    outline(g, 'k')
    return g


def bell(on):
    """The intercom at the door: a brass plate, a speaker grille, the call lamp."""
    g = plate(20, 22, 'h', 'k', hi='Y', lo='f')
    for y in range(3, 11, 2):
        rect(g, 4, y, 16, y + 1, 'f')
    blob(g, 10, 15.5, 3.5, 3.5, 'RRWW' if on else 'orRR', rim='k')
    if on:
        rect(g, 2, 20, 18, 21, 'R')
    return g


def phone():
    """The desk phone that rings for the night's call."""
    g = grid(24, 20, '.')
    box(g, 1, 8, 23, 20, 'M', 'k', hi='p', lo='m')
    limb(g, 3, 4, 21, 4, 3, 3, 'mMpP', rim='k')  # the receiver on its cradle
    for x in range(5, 20, 5):
        for y in (11, 15):
            box(g, x, y, x + 3, y + 2, 'w', lo='l')
    rect(g, 20, 9, 22, 11, 'R')
    return g


# ---------------------------------------------------------------- the security room

def desk_monitor(on):
    """The guard's desk: the camera monitor, its keyboard, a mug, papers and the drawers; cables under it."""
    g = grid(72, 64, '.')
    # cables hanging under the desk top, behind the legs
    for x0, sag in ((10, 12), (22, 18)):
        for x in range(20):
            put(g, x0 + x, 40 + int(sag * math.sin(math.pi * x / 20)), 'k')
    box(g, 0, 34, 72, 38, 'F', 'k', hi='h', lo='f')
    rect(g, 1, 38, 71, 40, 'f')
    box(g, 4, 40, 8, 64, 'f', hi='F', lo='k'); box(g, 64, 40, 68, 64, 'f', hi='F', lo='k')
    box(g, 42, 40, 66, 62, 'F', 'k', hi='h', lo='f')
    for y in (41, 48, 55):
        box(g, 44, y, 64, y + 6, 'F', hi='h', lo='f'); rect(g, 51, y + 2, 57, y + 3, 'g')
    # the monitor: a deep grey casing, the screen glowing cyan with a camera's scanlines
    box(g, 12, 0, 54, 31, 'g', 'k', hi='L', lo='d')
    box(g, 15, 3, 51, 27, 'k')
    if on:
        for y in range(4, 26):
            for x in range(16, 50):
                band = 0.55 + 0.35 * math.sin(y * 1.9) - abs(x - 33) / 60
                g[y][x] = tone(x, y, band, 'uUcC')
        rect(g, 22, 14, 26, 25, 'u'); rect(g, 21, 12, 27, 14, 'u')  # a figure on the feed
        rect(g, 17, 5, 20, 7, 'R'); rect(g, 40, 22, 49, 23, 'C')
    else:
        gradient(g, 16, 4, 50, 26, 'kbB', 0.5, 0.05)
        put(g, 20, 7, 'g'); put(g, 21, 7, 'd')
    rect(g, 46, 28, 49, 29, 'c' if on else 'r')
    box(g, 28, 31, 38, 34, 'd', hi='g')
    # keyboard, a stack of papers, the mug
    box(g, 14, 31, 34, 34, 'D', hi='L', lo='k'); rivets(g, 16, 32, 32, 3, 'l', 'g')
    box(g, 56, 26, 70, 34, 'w', hi='W', lo='l'); rect(g, 57, 28, 66, 29, 'g'); rect(g, 57, 30, 68, 31, 'g')
    box(g, 3, 27, 10, 34, 'R', 'k', hi='W', lo='r'); rect(g, 10, 29, 12, 32, 'k')
    return g


def bed():
    """A steel cot with a thin mattress, a pillow, a rumpled grey-green blanket."""
    g = grid(96, 40, '.')
    limb(g, 3, 4, 3, 40, 2.5, 2.5, 'dgGl'); limb(g, 93, 12, 93, 40, 2.5, 2.5, 'dgGl')
    rect(g, 1, 4, 6, 6, 'L')
    box(g, 4, 18, 92, 30, 'l', 'k', hi='L', lo='g')
    blob(g, 17, 15, 11, 5, 'lLwW', rim='k')
    for x in range(24, 90):
        top = 13 + int(2 * math.sin(x * 0.31)) + (1 if x % 17 < 3 else 0)
        for y in range(top, 24):
            g[y][x] = tone(x, y, 0.75 - (y - top) / 14 + 0.25 * math.sin(x * 0.31 + 1.2), 'vVnN')
        put(g, x, top, 'k')
    box(g, 6, 30, 92, 34, 'G', 'k', hi='l', lo='d')
    for x in range(10, 90, 8):
        rect(g, x, 34, x + 1, 36, 'd')  # springs
    rect(g, 8, 34, 12, 40, 'k'); rect(g, 84, 34, 88, 40, 'k')
    return g


def bed_blanket():
    """The cot's blanket pulled up over a sleeper: drawn in front of whoever hides in the bed, the same size
    as the cot so it lies on it, a body-long hump under it and the pillow left bare for the head."""
    g = grid(96, 40, '.')
    for x in range(30, 92):
        hump = 7 * math.sin(math.pi * (x - 30) / 62) ** 0.6
        top = int(19 - hump + 1.5 * math.sin(x * 0.43))
        for y in range(top, 31):
            g[y][x] = tone(x, y, 0.8 - (y - top) / 12 + 0.2 * math.sin(x * 0.37 + 0.6), 'vVnN')
        put(g, x, top, 'k')
    for x in range(34, 90, 11):
        for y in range(22, 30):
            put(g, x + (y % 3 == 0), y, 'v')  # folds
    rect(g, 30, 13, 31, 31, 'k'); rect(g, 91, 15, 92, 31, 'k')
    rect(g, 30, 30, 92, 31, 'v')
    return g


def locker():
    """A tall steel locker, taller than a man: louvres, a dented door, a bent handle, a sticker."""
    g = plate(40, 88, 'g', 'k', hi='L', lo='d')
    for x0 in (2, 21):
        box(g, x0, 2, x0 + 17, 86, 'G', 'k', hi='l', lo='g')
        louvres(g, x0 + 3, x0 + 14, 8, 26, 4)
        box(g, x0 + 13, 42, x0 + 16, 54, 'L', 'k', hi='W', lo='g')
    blob(g, 10, 60, 4, 5, 'dgG')  # a dent
    box(g, 24, 30, 34, 38, 'y', 'k', hi='Y', lo='h'); rect(g, 27, 32, 31, 35, 'k')
    rect(g, 0, 86, 40, 88, 'k')
    return g


def chair():
    """A plastic waiting-room chair on a steel frame."""
    g = grid(24, 40, '.')
    limb(g, 5, 2, 4, 22, 2.5, 2, 'sSgG', rim='k')
    box(g, 2, 18, 23, 24, 'S', 'k', hi='g', lo='d')
    limb(g, 5, 24, 3, 40, 1, 1, 'dgGL'); limb(g, 19, 24, 21, 40, 1, 1, 'dgGL')
    rect(g, 4, 32, 20, 33, 'g')
    return g


def cooler():
    """A water cooler: the blue bottle, the taps, a paper-cup holder."""
    g = grid(24, 64, '.')
    blob(g, 12, 10, 8, 10, 'ucCW', rim='k')
    rect(g, 9, 19, 15, 21, 'U')
    box(g, 2, 20, 22, 64, 'L', 'k', hi='W', lo='l')
    box(g, 5, 25, 19, 36, 'l', 'k', hi='L', lo='g')
    rect(g, 7, 30, 10, 34, 'R'); rect(g, 14, 30, 17, 34, 'c')
    slab(g, 19, 40, 23, 52, 'w', top='k')
    rect(g, 4, 60, 20, 61, 'g')
    return g


def extinguisher():
    """The fire extinguisher in its glass-fronted box."""
    g = plate(20, 36, 'b', 'r')
    limb(g, 10, 10, 10, 31, 4.5, 4.5, 'orRW')
    rect(g, 8, 4, 12, 8, 'k'); rect(g, 12, 5, 16, 7, 'k'); limb(g, 15, 7, 15, 18, 1, 1, 'kk')
    box(g, 7, 18, 13, 24, 'w', lo='l')
    for y in range(2, 34, 7):
        put(g, 3, y, 'L'); put(g, 4, y + 1, 'l')  # glass glint
    return g


def exit_sign():
    """A lit exit sign: a running man and an arrow."""
    g = grid(36, 14, 'k')
    box(g, 1, 1, 35, 13, 'n', hi='N', lo='V')
    rect(g, 6, 3, 8, 5, 'W'); rect(g, 5, 5, 9, 8, 'W'); rect(g, 4, 8, 6, 11, 'W'); rect(g, 8, 8, 10, 11, 'W')
    rect(g, 14, 6, 28, 8, 'W'); rect(g, 26, 4, 28, 10, 'W'); put(g, 29, 6, 'W'); put(g, 29, 7, 'W')
    return g


def notice_board():
    """A cork board: memos, the rota, a photo, red pins."""
    rnd = random.Random(5)
    g = plate(56, 40, 'h', 'k', hi='F', lo='f')
    speckle(g, 2, 2, 54, 38, 'F', 120, rnd)
    for _ in range(7):
        x, y = rnd.randrange(4, 42), rnd.randrange(4, 26)
        w, h = rnd.randrange(8, 13), rnd.randrange(8, 12)
        c = rnd.choice('wWL')
        box(g, x, y, x + w, y + h, c, lo='l')
        for ly in range(y + 3, y + h - 1, 2):
            rect(g, x + 1, ly, x + w - 2 - (ly % 3), ly + 1, 'g')
        put(g, x + w // 2, y + 1, 'R'); put(g, x + w // 2 + 1, y + 2, 'r')
    box(g, 40, 22, 52, 36, 'W', lo='l'); rect(g, 41, 23, 51, 32, 'd'); blob(g, 46, 28, 2.5, 3, 'gl')
    return g


def wall_clock():
    """A round office clock, stopped a little before midnight."""
    g = grid(24, 24, '.')
    blob(g, 12, 12, 12, 12, 'gLwW', rim='k')
    for a in range(12):
        put(g, 12 + round(9 * math.sin(a * math.pi / 6)), 12 - round(9 * math.cos(a * math.pi / 6)), 'g')
    for t in range(7):
        put(g, 12, 11 - t, 'k')  # minute hand near twelve
        if t < 5:
            put(g, 12 - round(t * 0.5), 12 - round(t * 0.87), 'k')
    put(g, 12, 12, 'R')
    return g


def vent():
    """A ventilation grille, one louvre bent, dust below it."""
    g = plate(40, 20, 'g', 'k', hi='L', lo='d')
    louvres(g, 3, 37, 3, 17, 3, depth=1, lip='G')
    rect(g, 24, 9, 33, 10, 'L')
    return g


def cctv():
    """A security camera on its bracket, its lamp on."""
    g = grid(28, 16, '.')
    box(g, 0, 0, 6, 8, 'g', 'k', hi='L', lo='d')
    limb(g, 5, 5, 10, 8, 1, 1, 'gG')
    box(g, 8, 4, 26, 12, 'l', 'k', hi='L', lo='g')
    box(g, 22, 5, 28, 11, 'k'); blob(g, 25, 8, 2, 2, 'uUC')
    blob(g, 11, 7, 1.5, 1.5, 'RW')
    return g


def plant():
    """A lobby rubber plant in a terracotta pot, its leaves drooping."""
    g = grid(32, 56, '.')
    box(g, 7, 40, 25, 56, 'F', 'k', hi='h', lo='f'); box(g, 5, 38, 27, 42, 'h', 'k', hi='y', lo='F')
    limb(g, 16, 40, 15, 12, 1, 1, 'fF')
    for (x, y, a) in ((15, 6, 0), (7, 14, -1), (23, 12, 1), (9, 24, -1), (24, 24, 1), (13, 30, -1), (20, 32, 1)):
        limb(g, 16, y + 6, x, y, 1, 0.5, 'vV')
        blob(g, x + a * 2, y + 3, 5, 3, 'vVnN', rim='k')
    return g


def reception():
    """The lobby's reception counter, a lamp and a sign-in book on it."""
    g = grid(128, 56, '.')
    box(g, 0, 8, 128, 56, 'f', 'k', hi='F', lo='k')
    box(g, 0, 4, 128, 10, 'h', 'k', hi='y', lo='F')
    for x in range(10, 120, 28):
        box(g, x, 16, x + 20, 50, 'F', 'k', hi='h', lo='f')
    box(g, 88, 0, 104, 4, 'c', hi='C', lo='U'); box(g, 20, 1, 38, 4, 'w', lo='l')
    rect(g, 0, 52, 128, 56, 'k')
    return g


def stairs():
    """The stairwell: concrete flights up to the landing, a steel handrail."""
    g = grid(128, 128, '.')
    for i in range(8):
        top = 128 - (i + 1) * 16
        box(g, i * 16, top, 128, top + 16, 'D' if i % 2 else 'g', hi='L', lo='s')
        rect(g, i * 16, top + 2, i * 16 + 2, top + 16, 'k')
    for i in range(8):
        x = i * 16 + 6
        rect(g, x, 128 - (i + 1) * 16 - 30, x + 2, 128 - (i + 1) * 16, 'd')
        put(g, x, 128 - (i + 1) * 16 - 30, 'L')
    for i in range(7):
        x0, y0 = i * 16 + 6, 128 - (i + 1) * 16 - 30
        for d in range(16):
            rect(g, x0 + d, y0 - d, x0 + d + 1, y0 - d + 2, 'G'); put(g, x0 + d, y0 - d + 2, 'k')
    return g


def lockers_row():
    """A row of staff lockers, one of them ajar and dark inside."""
    g = grid(120, 88, 'k')
    for i, x in enumerate(range(0, 120, 30)):
        box(g, x + 1, 1, x + 29, 87, 'G', 'k', hi='l', lo='g')
        louvres(g, x + 6, x + 24, 8, 24, 4)
        box(g, x + 21, 42, x + 25, 54, 'L', 'k', hi='W', lo='g')
        if i == 2:
            rect(g, x + 3, 3, x + 27, 85, 'k'); box(g, x + 23, 3, x + 29, 85, 'g', 'k', hi='L', lo='d')
    return g


# Props that make each place its own: posters, pipes, a fuse box, a mop and bucket, a shelf of binders.

def poster(kind):
    """Notices on the walls: the night-shift rules, a faded safety poster, a missing-person sheet."""
    g = grid(30, 40, '.')
    if kind == 0:
        box(g, 0, 0, 30, 40, 'w', 'k', hi='W', lo='l')
        rect(g, 2, 2, 28, 8, 'r'); rect(g, 5, 4, 25, 6, 'W')
        for i, y in enumerate(range(11, 37, 4)):
            put(g, 4, y, 'r'); rect(g, 7, y, 26 - (i * 5) % 9, y + 1, 'g')
    elif kind == 1:
        box(g, 0, 0, 30, 40, 'y', 'k', hi='Y', lo='h')
        for i in range(5):  # a warning triangle
            rect(g, 15 - i * 2, 6 + i * 3, 15 + i * 2, 9 + i * 3, 'k')
        rect(g, 14, 11, 16, 17, 'y'); put(g, 14, 19, 'y'); put(g, 15, 19, 'y')
        rect(g, 4, 26, 26, 28, 'k'); rect(g, 7, 30, 23, 31, 'f'); rect(g, 7, 33, 20, 34, 'f')
        for x, y in ((3, 36), (26, 4), (22, 37)):
            put(g, x, y, 'F')  # water-stained
    else:
        box(g, 0, 0, 30, 40, 'L', 'k', hi='w', lo='l')
        box(g, 7, 4, 23, 22, 'd', 'g')
        blob(g, 15, 11, 4, 5, 'gl'); blob(g, 15, 21, 6, 4, 'gl')
        rect(g, 4, 25, 26, 28, 'k'); rect(g, 6, 31, 24, 32, 'g'); rect(g, 6, 34, 18, 35, 'g')
        rect(g, 26, 0, 30, 6, '.'); put(g, 26, 6, 'k'); put(g, 27, 5, 'k'); put(g, 28, 4, 'k')  # a torn corner
    return g


def fuse_box():
    """The floor's fuse box, its door ajar, a warning flash on it."""
    g = plate(28, 36, 'G', 'k', hi='l', lo='g')
    box(g, 3, 3, 25, 33, 'k')
    for y in range(6, 30, 6):
        for x in range(6, 23, 4):
            box(g, x, y, x + 3, y + 4, 'w', lo='l'); put(g, x + 1, y + 1, 'k')
    rect(g, 10, 12, 13, 13, 'R')
    stripes(g, 3, 33, 25, 35, 'y', 'k', 2)
    return g


def pipes():
    """Two pipes down the wall on brackets."""
    g = grid(16, 128, '.')
    limb(g, 4, 0, 4, 128, 2.5, 2.5, 'dgGl'); limb(g, 11, 0, 11, 128, 3.5, 3.5, 'fFhy')
    for y in (16, 60, 104):
        slab(g, 0, y, 16, y + 2, 'k', top='g')
    return g


def mop_bucket():
    """A janitor's bucket with the mop left in it, and the yellow wet-floor sign."""
    g = grid(40, 40, '.')
    limb(g, 14, 0, 10, 26, 1, 1, 'fFh')
    box(g, 2, 22, 20, 38, 'y', 'k', hi='Y', lo='h'); rect(g, 2, 26, 20, 27, 'h')
    blob(g, 6, 38, 2, 2, 'kd'); blob(g, 16, 38, 2, 2, 'kd')
    for i in range(16):  # the A-frame sign
        rect(g, 24 + i // 4, 40 - i * 2 - 2, 38 - i // 4, 40 - i * 2, 'y')
    limb(g, 24, 40, 31, 8, 0.8, 0.8, 'kk'); limb(g, 38, 40, 31, 8, 0.8, 0.8, 'kk')
    rect(g, 29, 22, 33, 24, 'k'); rect(g, 30, 26, 32, 31, 'k'); rect(g, 30, 32, 32, 34, 'k')
    return g


def shelf():
    """A steel shelf of ring binders and a dead radio."""
    g = grid(48, 40, '.')
    for y in (0, 18, 36):
        box(g, 0, y, 48, y + 3, 'G', 'k', hi='L', lo='d')
    rect(g, 1, 0, 3, 40, 'g'); rect(g, 45, 0, 47, 40, 'g')
    rnd = random.Random(9)
    x = 4
    while x < 40:
        w = rnd.randrange(3, 6)
        c = rnd.choice(['rR', 'uU', 'fh', 'gG', 'yY'])
        box(g, x, 4 + rnd.randrange(0, 3), x + w, 18, c[0], 'k', hi=c[1])
        x += w
    box(g, 6, 25, 26, 36, 'd', 'k', hi='g', lo='k'); blob(g, 12, 31, 3, 3, 'kgG'); rect(g, 18, 28, 24, 30, 'y')
    limb(g, 22, 25, 30, 21, 0.5, 0.5, 'LL')
    box(g, 30, 28, 44, 36, 'w', 'k', hi='W', lo='l')
    return g


def calendar():
    """A wall calendar on the wrong month, the days crossed out."""
    g = plate(20, 26, 'w', 'k', hi='W', lo='l')
    rect(g, 1, 1, 19, 8, 'r'); rect(g, 4, 3, 16, 5, 'W')
    for i in range(20):
        x, y = 2 + (i % 5) * 3 + (i % 5) // 2, 10 + (i // 5) * 4
        rect(g, x, y, x + 2, y + 2, 'l')
        if i < 13:
            put(g, x, y, 'R'); put(g, x + 1, y + 1, 'R')
    return g


def hose_box():
    """A red fire-hose reel cabinet."""
    g = plate(30, 32, 'r', 'k', hi='R', lo='o')
    box(g, 3, 3, 27, 29, 'k', 'o')
    blob(g, 15, 16, 10, 10, 'orRW', rim='k'); blob(g, 15, 16, 4, 4, 'kd')
    rect(g, 3, 27, 27, 29, 'W')
    return g


def radiator():
    """A cast-iron radiator under the window, long cold: a row of ribbed sections on two feet, the feed
    pipe and its valve."""
    g = grid(56, 28, '.')
    for x in range(3, 51, 6):
        box(g, x, 3, x + 5, 24, 'g', 'k', hi='L', lo='d')
        rect(g, x + 2, 6, x + 3, 21, 'G')
    rect(g, 3, 3, 51, 4, 'l')
    limb(g, 51, 20, 56, 20, 1.5, 1.5, 'dgG'); box(g, 50, 16, 54, 20, 'r', 'k', hi='R', lo='o')
    rect(g, 5, 24, 8, 28, 'k'); rect(g, 46, 24, 49, 28, 'k')
    return g


def bench():
    """A slatted waiting bench."""
    g = grid(72, 26, '.')
    for y in (4, 8, 14):
        box(g, 0, y, 72, y + 3, 'F', 'k', hi='h', lo='f')
    for x in (6, 62):
        rect(g, x, 4, x + 3, 26, 'k'); rect(g, x, 17, x + 3, 26, 'g')
    return g


# ---------------------------------------------------------------- the creatures

EYE_SKIN = 'kmMpP'
HIDE = 'kvVnN'


def eye_walker(step, frames=6, idle=False):
    """OldGod_0: a figure far too tall and thin, hunched, arms hanging past its knees, and one great
    eye in a fleshy socket where a head should be. Six frames of a slow, heavy stride; the idle
    frames only breathe. The iris is drawn over the eye by the creature itself."""
    g = grid(40, 92, '.')
    ph = 2 * math.pi * step / frames
    swing = 0 if idle else math.sin(ph)
    lift = 0 if idle else max(0.0, math.sin(ph + math.pi / 2))
    bob = (step % 2) if idle else round(1.5 * (1 - abs(math.cos(ph))))  # highest as the legs pass
    hip = 60 + bob
    # the far leg and arm, in shadow
    fx, fk = 20 - 6 * swing, 20 - 3 * swing + 3
    limb(g, 21, hip, fk + 1, 76, 2.6, 2.0, 'kmM', bias=-0.2)
    limb(g, fk + 1, 76, fx, 90 - 3 * max(0.0, -math.sin(ph + math.pi / 2)) * (not idle), 2.0, 1.6, 'kmM', bias=-0.2)
    limb(g, 26, 38 + bob, 27 + 3 * swing, 58 + bob, 1.8, 1.5, 'kmM', bias=-0.2)
    limb(g, 27 + 3 * swing, 58 + bob, 28 + 5 * swing, 76 + bob, 1.5, 1.2, 'kmM', bias=-0.2)
    for f in (-1, 0, 1):
        limb(g, 28 + 5 * swing, 76 + bob, 28 + 5 * swing + f * 1.5, 82 + bob, 0.7, 0.5, 'km')
    # torso: a narrow, hunched chest with its ribs showing, a waist too thin
    limb(g, 20, 36 + bob, 19, hip, 5.5, 3.2, EYE_SKIN)
    blob(g, 20, 43 + bob, 7.5, 7, EYE_SKIN)
    for y in (40, 43, 46):
        for x in range(14, 26):
            if g[y + bob][x] != '.' and (x + y) % 3:
                g[y + bob][x] = 'm'
    limb(g, 20, 27 + bob, 20, 37 + bob, 2, 2.5, EYE_SKIN)
    # the near leg and arm
    nx, nk = 20 + 6 * swing, 20 + 3 * swing + 3
    limb(g, 19, hip, nk, 76, 2.8, 2.2, EYE_SKIN)
    limb(g, nk, 76, nx, 90 - 3 * lift, 2.2, 1.7, EYE_SKIN)
    rect(g, int(nx) - 2, 89 - int(3 * lift), int(nx) + 4, 91 - int(3 * lift), 'm')
    limb(g, 14, 38 + bob, 13 - 3 * swing, 58 + bob, 2.0, 1.6, EYE_SKIN)
    limb(g, 13 - 3 * swing, 58 + bob, 12 - 5 * swing, 76 + bob, 1.6, 1.3, EYE_SKIN)
    for f in (-1, 0, 1):
        limb(g, 12 - 5 * swing, 76 + bob, 12 - 5 * swing + f * 1.8, 84 + bob, 0.8, 0.5, 'mM')
    # the head: a socket of folded flesh, the wet eyeball in it, veins to the iris
    blob(g, 20, 18, 13, 12, EYE_SKIN, rim='k')
    blob(g, 20, 18, 10.5, 8.5, 'gLwW', rim='k')
    for a in (0.3, 1.2, 2.4, 3.5, 4.4, 5.6):
        for t in range(5, 10):
            put(g, 20 + round(math.cos(a) * t), 18 + round(math.sin(a) * t * 0.8), 'r')
    for x in range(9, 32):  # the heavy upper lid
        put(g, x, 18 - round(8.5 * math.sqrt(max(0.0, 1 - ((x - 20) / 10.5) ** 2))), 'm')
    outline(g, 'k')
    return g


def eye_iris(hunting):
    """The Eye's iris: cyan while it wanders, red when it has seen you; a wet highlight."""
    g = grid(14, 14, '.')
    blob(g, 7, 7, 6.5, 6.5, 'orRW' if hunting else 'uUcC', rim='k')
    blob(g, 7, 7, 2.6 if hunting else 3.2, 3.2, 'kk')
    put(g, 4, 4, 'W'); put(g, 5, 4, 'W'); put(g, 4, 5, 'W')
    return g


def mouth_walker(step, frames=6):
    """OldGod_1: a hunched, eyeless bulk on bowed legs that pulls itself along on its knuckles; a mouth
    splits it from crown to belly, lined with teeth. Each step drops its weight onto the arms."""
    g = grid(56, 72, '.')
    ph = 2 * math.pi * step / frames
    swing = math.sin(ph)
    drop = round(2 * abs(math.sin(ph)))  # heaviest as the arms plant
    cy = 32 + drop
    # far arm and leg
    limb(g, 44, cy - 10, 48 + 4 * swing, cy + 14, 4.2, 3.2, HIDE, bias=-0.25)
    limb(g, 48 + 4 * swing, cy + 14, 50 + 6 * swing, 70, 3.2, 3.6, HIDE, bias=-0.25)
    limb(g, 34, cy + 14, 38 - 3 * swing, 70, 4.5, 3.5, HIDE, bias=-0.25)
    # the bulk: a hump over the shoulders, a sagging belly
    blob(g, 28, cy - 4, 20, 19, HIDE)
    blob(g, 30, cy - 14, 13, 9, HIDE, bias=0.1)
    blob(g, 28, cy + 10, 14, 9, HIDE, bias=-0.1)
    for x, y in ((18, cy - 16), (36, cy - 20), (42, cy - 6), (14, cy + 2), (40, cy + 10)):
        blob(g, x, y, 2.5, 2, 'vVn')  # warts and folds
    # near leg and arm
    limb(g, 22, cy + 14, 18 + 3 * swing, 70, 4.8, 3.8, HIDE)
    rect(g, int(15 + 3 * swing), 69, int(24 + 3 * swing), 72, 'v')
    limb(g, 12, cy - 10, 8 - 4 * swing, cy + 14, 4.6, 3.4, HIDE)
    limb(g, 8 - 4 * swing, cy + 14, 6 - 6 * swing, 70, 3.4, 3.8, HIDE)
    blob(g, 6 - 6 * swing, 69, 4.5, 3, HIDE)
    # the mouth, crown to belly: dark throat, red gums, teeth from both lips
    top, bot = cy - 20, cy + 16
    for y in range(top, bot):
        t = (y - top) / (bot - top)
        half = 1 + 4.5 * math.sin(math.pi * t)
        for x in range(int(28 - half - 2), int(28 + half + 3)):
            d = abs(x + 0.5 - 28) - half
            put(g, x, y, 'k' if d < -1 else ('o' if d < 0.5 else ('r' if d < 2 else g[y][x])))
        if y % 3 == 0 and 0.08 < t < 0.92:
            for side in (-1, 1):
                x0 = 28 + side * half
                for k in range(3 + (y * 7) % 3):
                    put(g, round(x0 - side * k), y + (k // 2), 'W' if k < 2 else 'e')
    outline(g, 'k')
    return g


def big_eye():
    """OldGod_2's eye at the window: a huge wet eyeball between lids of grey flesh, veined."""
    rnd = random.Random(13)
    g = grid(80, 56, '.')
    for y in range(56):
        for x in range(80):
            nx, ny = (x + 0.5 - 40) / 40, (y + 0.5 - 28) / 28
            d = nx * nx + ny * ny
            if d <= 1:
                g[y][x] = tone(x, y, 0.25 + 0.5 * lit(nx * 0.8, ny * 0.8) + 0.2 * math.sin(d * 14), 'mMpP')
    for y in range(56):
        for x in range(80):
            nx, ny = (x + 0.5 - 40) / 34, (y + 0.5 - 28) / 20
            lid = 1 - nx * nx
            if lid > 0 and abs(ny) < math.sqrt(lid):
                g[y][x] = tone(x, y, lit(nx * 0.7, ny * 0.9) + 0.15, 'lLwW')
    for _ in range(18):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = 40 + math.cos(a) * 33, 28 + math.sin(a) * 18
        for _ in range(14):
            if 0 <= int(y) < 56 and 0 <= int(x) < 80 and g[int(y)][int(x)] in 'lLwW':
                g[int(y)][int(x)] = 'r'
            x += (40 - x) * 0.08 + rnd.uniform(-1, 1)
            y += (28 - y) * 0.08 + rnd.uniform(-0.6, 0.6)
    for x in range(6, 75):  # lid edges
        top = 28 - 20 * math.sqrt(max(0.0, 1 - ((x - 40) / 34) ** 2))
        put(g, x, int(top), 'k'); put(g, x, int(top) - 1, 'm')
        put(g, x, int(56 - top), 'k')
    for x in range(8, 73, 5):  # lashes
        top = int(28 - 20 * math.sqrt(max(0.0, 1 - ((x - 40) / 34) ** 2)))
        limb(g, x, top, x + (x - 40) * 0.12, top - 6, 0.6, 0.4, 'kk')
    return g


def big_pupil():
    """The big eye's iris, ringed, with the pupil and the highlight of the office light."""
    g = grid(22, 22, '.')
    for y in range(22):
        for x in range(22):
            d = math.hypot(x + 0.5 - 11, y + 0.5 - 11)
            if d <= 10.5:
                ring = 0.5 + 0.3 * math.sin(d * 2.2) + 0.3 * (1 - d / 10.5)
                g[y][x] = 'k' if d > 9.6 else tone(x, y, ring, 'mpPy')
    blob(g, 11, 11, 4.5, 4.5, 'kk')
    rect(g, 6, 6, 9, 8, 'W'); put(g, 8, 9, 'w')
    return g


def tentacle_body():
    """Where the tentacle comes from: a swollen mass pushing through the ceiling tiles."""
    g = grid(60, 30, '.')
    rect(g, 0, 0, 60, 10, 'k')
    blob(g, 30, 12, 26, 14, EYE_SKIN)
    for x, y, r in ((12, 16, 6), (46, 15, 7), (30, 22, 8), (22, 9, 5), (40, 8, 5)):
        blob(g, x, y, r, r * 0.8, EYE_SKIN, bias=0.05)
    for x in range(0, 60, 7):
        rect(g, x, 0, x + 5, 4 + (x * 3) % 5, 'd')  # broken ceiling tiles
    outline(g, 'k')
    return g


def tentacle_eyes():
    """Four small red eyes opening in the mass."""
    g = grid(40, 8, '.')
    for x in (4, 13, 23, 32):
        blob(g, x + 2, 4, 2.6, 2.2, 'oRRW', rim='k')
    return g


def tentacle_joint(w, h):
    """A wet segment of the tentacle, long enough to overlap its neighbours so the hanging limb reads as
    one; two pale suckers down its side."""
    g = grid(w, h, '.')
    blob(g, w / 2.0, h / 2.0, w / 2.0, h / 2.0, EYE_SKIN)  # no outline, so the segments run together
    for t in (0.35, 0.65):
        blob(g, w * 0.78, h * t, 1.4, 1.1, 'mpP')
    return g


def tentacle_tip():
    """The tentacle's end: a tapering hook with a red eye in it."""
    g = grid(18, 28, '.')
    limb(g, 9, 6, 8, 20, 7, 3, EYE_SKIN)
    limb(g, 8, 20, 12, 27, 3, 1, EYE_SKIN)
    blob(g, 8, 9, 2.4, 2.4, 'oRW', rim='k')
    return g


def silhouette():
    """The shape glimpsed through a door as something passes: long-armed, stooped."""
    g = grid(20, 64, '.')
    blob(g, 11, 7, 5, 6, 'kk')
    limb(g, 10, 12, 9, 40, 5, 3, 'kk')
    limb(g, 5, 15, 3, 44, 1.5, 1, 'kk'); limb(g, 15, 15, 17, 46, 1.5, 1, 'kk')
    limb(g, 8, 40, 6, 64, 2, 1.5, 'kk'); limb(g, 11, 40, 13, 64, 2, 1.5, 'kk')
    return g


def totem(rise=1.0, eyes='R', cracks=0, sink=0):
    """A carved idol of dark wood and flesh that grows out of the floor; its eyes glow while it feeds.
    rise: how much of it stands above the floor (0..1); cracks: 0..3 splits; sink: rows sunk back into the floor."""
    w, h = 32, 64
    full = grid(w, h, '.')
    rect(full, 2, 60, 30, 64, 'f'); rect(full, 0, 62, 32, 64, 'm'); rect(full, 5, 58, 9, 60, 'f'); rect(full, 23, 58, 27, 60, 'f')
    rect(full, 7, 8, 25, 60, 'F'); rect(full, 7, 8, 10, 60, 'h'); rect(full, 20, 8, 25, 60, 'f'); rect(full, 24, 8, 25, 60, 'k')
    rect(full, 7, 2, 10, 8, 'F'); rect(full, 14, 0, 18, 8, 'h'); rect(full, 22, 3, 25, 8, 'f')
    for y in (26, 40, 52):
        rect(full, 7, y, 25, y + 1, 'k')
    rect(full, 15, 27, 17, 40, 'p'); rect(full, 14, 30, 18, 36, 'M')
    rect(full, 9, 11, 23, 13, 'k')
    rect(full, 10, 14, 14, 18, 'k'); rect(full, 18, 14, 22, 18, 'k')
    rect(full, 11, 15, 13, 17, eyes); rect(full, 19, 15, 21, 17, eyes)
    rect(full, 11, 20, 21, 25, 'k')
    for x in (12, 15, 18):
        rect(full, x, 20, x + 1, 22, 'w')
    for x in (13, 17):
        rect(full, x, 23, x + 1, 25, 'w')
    for x in (9, 13, 18, 22):
        rect(full, x, 44, x + 1, 49, 'y' if eyes == 'R' else 'h')
    for i in range(cracks):
        x = 11 + i * 5
        for y in range(6 + i * 9, 58, 2):
            rect(full, x + (y // 6) % 2, y, x + 1 + (y // 6) % 2, y + 2, 'k')
    g = grid(w, h, '.')
    top = int(round((h - 4) * (1 - rise))) + sink
    for y in range(h):
        if y >= 58:
            g[y] = list(full[y])  # the roots stay on the floor
        elif 0 <= y - top < 58:
            g[y] = list(full[y - top])
    return g


def execute_face(kind):
    """The catch, filling the screen: the Eye's face pressed against the lens, or the Mouth's maw open
    over it. Lit from above by the monitor's cyan, dithered into the dark at the edges."""
    w, h = 160, 90
    rnd = random.Random(41 + kind)
    g = grid(w, h, 'k')
    cx, cy = w / 2, h / 2 + 2

    if kind == 0:
        for y in range(h):
            for x in range(w):
                dx, dy = (x - cx) / 74.0, (y - cy) / 40.0
                r = math.hypot(dx, dy)
                # grey, wrinkled skin around the socket
                if r < 1.25:
                    fold = 0.5 + 0.5 * math.sin(r * 26 + dx * 3)
                    g[y][x] = tone(x, y, (1.2 - r) * 0.7 + fold * 0.25 - dy * 0.2, 'kbdDgG')
                # the eyeball between the lids
                lid = 0.62 * math.sqrt(max(0.0, 1 - min(1.0, abs(dx) / 0.95) ** 2))
                if abs(dy * 40 / 44) < lid and abs(dx) < 0.95:
                    shade = 1 - (abs(dy) / max(lid, 0.01)) ** 2 * 0.5 - abs(dx) * 0.35
                    g[y][x] = tone(x, y, shade, 'gLwwW')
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
                    a = math.atan2(y - cy, x - cx)
                    g[y][x] = tone(x, y, 0.2 + 0.6 * (1 - d / 22) + 0.18 * math.sin(a * 9 + d * 0.4), 'orRY')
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
                g[y][x] = tone(x, y, (1.25 - r) * 0.75 + 0.12 * math.sin(x * 0.11 + y * 0.37) * math.sin(y * 0.09), 'kbvVn')
                # the maw: a wide dark throat with red gums
                m = abs(dy) / (0.78 * math.sqrt(max(0.0, 1 - min(1.0, abs(dx) / 0.92) ** 2)) + 1e-3)
                if m < 1 and abs(dx) < 0.92:
                    g[y][x] = 'r' if m > 0.82 else tone(x, y, (m - 0.2) * 0.9, 'kkmMr')
        # two rows of long crooked fangs, lit on their left, yellowing to the tips
        for row, sign in ((0, -1), (1, 1)):
            for i, x in enumerate(range(18, w - 18, 8)):
                dx = (x - cx) / 80.0
                edge = int(cy + sign * 0.78 * 45 * 0.82 * math.sqrt(max(0.0, 1 - min(1.0, abs(dx) / 0.92) ** 2)))
                length = rnd.randrange(9, 18) if abs(dx) < 0.7 else rnd.randrange(4, 8)
                lean = rnd.uniform(-0.25, 0.25)
                for k in range(length):
                    half = 3.2 * (1 - k / length) + 0.4
                    y = edge - sign * k
                    mid = x + lean * k
                    for px in range(int(mid - half), int(mid + half) + 1):
                        c = ('W' if px < mid else 'w') if k < length * 0.7 else 'e'
                        put(g, px, y, c)
                    put(g, int(mid + half) + 1, y, 'k')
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




# ---------------------------------------------------------------- the interface

def hud_battery():
    """The power meter's case, drawn over its fill: a battery with ten cells and its terminal; the cells
    are open so the charge shows through."""
    g = grid(105, 14, '.')
    box(g, 0, 0, 101, 14, '.', 'L')
    rect(g, 1, 1, 100, 2, 'g'); rect(g, 1, 12, 100, 13, 'k')
    for x in range(11, 100, 10):
        rect(g, x, 2, x + 1, 4, 'k'); rect(g, x, 10, x + 1, 12, 'k')
    box(g, 101, 4, 105, 10, 'g', 'k', hi='L', lo='d')
    return g


def hud_clock_plate():
    """The bezel of the digital clock: a steel frame with four screws round a dark glass."""
    g = plate(69, 23, 'G', 'k', hi='L', lo='d')
    box(g, 3, 3, 66, 20, 'k', 'b', lo='g')
    for y in range(5, 19, 2):
        rect(g, 4, y, 65, y + 1, 'b')
    for x, y in ((1, 1), (66, 1), (1, 20), (66, 20)):
        put(g, x, y, 'l'); put(g, x + 1, y + 1, 'k')
    rect(g, 58, 17, 63, 18, 'o')
    return g


def ui_panel():
    """The interface's panel: a dark plate with a faint texture and a thin light border, like the hub's."""
    rnd = random.Random(17)
    g = grid(60, 32, 'l')
    rect(g, 1, 1, 59, 31, 'b')
    speckle(g, 1, 1, 59, 31, 'B', 160, rnd)
    rect(g, 1, 1, 59, 2, 'D'); rect(g, 1, 30, 59, 31, 'k')
    for x, y in ((0, 0), (59, 0), (0, 31), (59, 31)):
        put(g, x, y, '.')
    return g


def reel():
    """A cassette reel: a pale hub with six teeth and three spokes, so its turning shows."""
    g = grid(30, 30, '.')
    blob(g, 15, 15, 15, 15, 'fFhh', rim='k')
    blob(g, 15, 15, 8, 8, 'lLwW', rim='k')
    blob(g, 15, 15, 3, 3, 'kk')
    for i in range(3):
        a = i * 2 * math.pi / 3
        for t in range(4, 8):
            put(g, round(15 + math.cos(a) * t), round(15 + math.sin(a) * t), 'g')
    for i in range(6):
        a = i * math.pi / 3 + 0.5
        put(g, round(14.5 + math.cos(a) * 3.5), round(14.5 + math.sin(a) * 3.5), 'w')
    return g


def write_anim(name, length, frames, steps=()):
    """A looping sprite animation over `frames`, evenly spaced; `steps`: the frames where a foot lands."""
    keys = [[round(length * i / len(frames), 4), f] for i, f in enumerate(frames)]
    data = {"name": name, "length": length, "loop": True, "tracks": [{"path": "", "property": "sprite", "keys": keys}]}
    if steps:
        data["events"] = [[round(length * i / len(frames), 4), "OnStep"] for i in steps]
    with open('assets/anim/%s.anim.json' % name, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


def main():
    title = '# Written by tools/art/nights_sprites.py; edit the script, not this file.'
    parts = [('Wall_%d' % i, wall_panel(11 + i)) for i in range(4)]
    parts += [('Floor', floor_tile()), ('CeilingLamp_On', ceiling_lamp(True)), ('CeilingLamp_Off', ceiling_lamp(False)),
              ('Desk_Off', desk_monitor(False)), ('Desk_On', desk_monitor(True)), ('Bed', bed()), ('Bed_Blanket', bed_blanket()), ('Locker', locker()),
              ('DoorPanel', door_panel()), ('DoorFrame', door_frame()), ('Doorway', doorway()),
              ('Button_Off', button(False)), ('Button_On', button(True)), ('DoorLamp_Open', door_lamp(False)), ('DoorLamp_Shut', door_lamp(True)), ('DoorLamp_Off', door_lamp(False, lit=False)), ('Bell_Off', bell(False)), ('Bell_On', bell(True)),
              ('Phone', phone()), ('Window', window_night()), ('Elevator_Closed', elevator(False)),
              ('Elevator_Open', elevator(True)), ('BigEye', big_eye()), ('BigPupil', big_pupil()),
              ('TentacleBody', tentacle_body()), ('TentacleEyes', tentacle_eyes()), ('TentacleJoint', tentacle_joint(22, 34)),
              ('TentacleTip', tentacle_tip()), ('Silhouette', silhouette()), ('Ceiling', ceiling()),
              ('Pillar', pillar()), ('Cables', cables()), ('Chair', chair()), ('Cooler', cooler()),
              ('Extinguisher', extinguisher()), ('ExitSign', exit_sign()), ('NoticeBoard', notice_board()),
              ('WallClock', wall_clock()), ('Vent', vent()), ('Cctv', cctv()), ('Plant', plant()),
              ('Reception', reception()), ('Stairs', stairs()), ('LockersRow', lockers_row()),
              ('FuseBox', fuse_box()), ('Pipes', pipes()), ('MopBucket', mop_bucket()), ('Shelf', shelf()),
              ('Calendar', calendar()), ('HoseBox', hose_box()), ('Radiator', radiator()), ('Bench', bench())]
    parts += [('Poster_%d' % i, poster(i)) for i in range(3)]
    parts += [('Hud_Battery', hud_battery()), ('Hud_Bolt', hud_bolt()), ('Hud_ClockPlate', hud_clock_plate()), ('Ui_Panel', ui_panel()), ('Reel', reel())]
    parts += [('Eye_Walk_%d' % i, eye_walker(i)) for i in range(6)]
    parts += [('Eye_Idle_%d' % i, eye_walker(i, frames=2, idle=True)) for i in range(2)]
    parts += [('Eye_Iris', eye_iris(False)), ('Eye_Iris_Hunt', eye_iris(True))]
    parts += [('Mouth_Walk_%d' % i, mouth_walker(i)) for i in range(6)]
    parts += [('Totem_Spawn_%d' % i, totem(rise=r, eyes='y')) for i, r in enumerate((0.2, 0.45, 0.7, 1.0))]
    parts += [('Totem_Alive_0', totem(eyes='R')), ('Totem_Alive_1', totem(eyes='Y'))]
    parts += [('Totem_Death_%d' % i, totem(eyes='r' if i < 2 else 'k', cracks=min(3, i + 1), sink=i * 12)) for i in range(4)]
    write_sheet('assets/sprites/nights.sprite', title, 64, PAL, [frame(name, g) for name, g in parts], pivot='0.5 0')
    faces = [frame('Execute_Eye', execute_face(0)), frame('Execute_Mouth', execute_face(1))]
    write_sheet('assets/sprites/nights_execute.sprite', title, 64, PAL, faces, pivot='0.5 0.5')
    # Slow and heavy: the Eye takes its stride in two seconds, the Mouth lurches in one.
    # The Eye's near foot lands on frame 2, the far one on 5; the Mouth plants its weight on 1 and 4.
    write_anim('nights_eye_walk', 2.0, ['Eye_Walk_%d' % i for i in range(6)], steps=(2, 5))
    write_anim('nights_eye_idle', 2.4, ['Eye_Idle_0', 'Eye_Idle_1'])
    write_anim('nights_mouth_walk', 1.2, ['Mouth_Walk_%d' % i for i in range(6)], steps=(1, 4))
    write_anim('nights_mouth_idle', 1.8, ['Mouth_Walk_0', 'Mouth_Walk_1'])


main()
