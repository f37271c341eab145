#!/usr/bin/env python3
"""Writes assets/sprites/hospital.sprite: walls, floors, doors, the elevator and its digits, the props
whose anomalies the player must spot, the car, and every figure of the hospital chapter. Run from the
repository root; the output is committed as text."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hospital_palette import PAL  # noqa: E402
from pixelart import BAYER, box, crack, dither, fade, frame, glyph, grid, light_edges, outline, plate, put, rect, slab, speckle, write_sheet  # noqa: E402

R = random.Random(7)


def ellipse(g, cx, cy, rx, ry, ch, only=None):
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            if ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2 <= 1:
                if only is None or (0 <= y < len(g) and 0 <= x < len(g[0]) and g[y][x] in only):
                    put(g, x, y, ch)


def line(g, x0, y0, x1, y1, ch, w=1):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        rect(g, int(round(x - w / 2)), int(round(y - w / 2)), int(round(x - w / 2)) + w, int(round(y - w / 2)) + w, ch)


def ring(g, cx, cy, inner, outer, ch):
    """The pixels whose distance from (cx, cy) is from `inner` to `outer`, both included."""
    for y in range(int(cy - outer) - 1, int(cy + outer) + 2):
        for x in range(int(cx - outer) - 1, int(cx + outer) + 2):
            if inner <= ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= outer:
                put(g, x, y, ch)


LIGHTER = {'k': 'K', 'K': 'D', 'd': 'D', 'D': 'G', 'g': 'G', 'G': 't', 't': 'T', 'T': 'W', 'w': 'W', 'x': 'X', 'X': 'N',
           'n': 'N', 'N': 'W', 'b': 'B', 'B': 'c', 's': 'S', 'r': 'R', 'R': 'o', 'q': 'Q', 'Q': 'W', 'f': 'F', 'F': 'S',
           'j': 'J', 'J': 'G', 'p': 'P', 'm': 'M', 'h': 'H', 'H': 'r', 'a': 'A'}
DARKER = {'K': 'k', 'D': 'd', 'd': 'K', 'G': 'g', 'g': 'D', 't': 'G', 'T': 't', 'W': 'w', 'w': 'T', 'X': 'x', 'x': 'K',
          'N': 'n', 'n': 'x', 'B': 'b', 'b': 'k', 'c': 'B', 'S': 's', 's': 'f', 'R': 'r', 'o': 'R', 'r': 'h', 'Q': 'q',
          'q': 'B', 'F': 'f', 'f': 'd', 'J': 'j', 'j': 'K', 'P': 'p', 'p': 'k', 'M': 'm', 'm': 'k', 'H': 'h', 'A': 'a'}


def shade(g, edge=None):
    """Light from the top left: a lit rim where the figure meets the air up or left, a dark one right or down;
    an optional outline closes the silhouette so it reads against the walls."""
    light_edges(g, LIGHTER, DARKER)
    return outline(g, edge, over_edge=True) if edge else g


def wall_tile(variant):
    # Two and a half units of wall: stained plaster darkening to the ceiling, a green-painted band, wainscot
    # tiles with grout (some chipped, stained or missing), a scuffed skirting at the floor.
    r = random.Random(100 + variant)
    g = grid(64, 160, 'g')
    for y in range(0, 94):
        for x in range(64):
            v = r.random()
            if v < 0.025:
                g[y][x] = 'G'
            elif v < 0.035:
                g[y][x] = 'D'
    dither(g, 0, 0, 64, 40, 'D', fade(0.8, 0, 40))
    dither(g, 0, 0, 64, 12, 'd', fade(0.7, 0, 12))
    for _ in range(2 + variant % 2):  # damp stains with a dark tide line and drips
        cx, cy, rx, ry = r.randrange(8, 56), r.randrange(10, 50), r.randrange(4, 10), r.randrange(3, 7)
        dither(g, cx - rx, cy - ry, cx + rx + 1, cy + ry + 1, 'D',
               lambda x, y, cx=cx, cy=cy, rx=rx, ry=ry: 0.55 if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 else 0)
        for _ in range(r.randrange(1, 4)):
            x = cx + r.randrange(-rx + 1, rx)
            rect(g, x, cy, x + 1, cy + ry + r.randrange(6, 34), 'D')
    if variant in (1, 3):  # a crack wandering down from the ceiling
        crack(g, r.randrange(10, 54), 0, 70, r, side='d', side_odds=0.3)
    rect(g, 0, 92, 64, 94, 'T')   # the painted band's lit edge, the band, its shadow
    rect(g, 0, 94, 64, 97, 'J')
    rect(g, 0, 97, 64, 98, 'j')
    for ty in range(98, 150, 13):
        for tx in range(0, 64, 16):
            fill = 't' if r.random() > 0.15 else 'G'
            box(g, tx, ty, tx + 16, ty + 13, fill, 'g')
            rect(g, tx + 1, ty + 1, tx + 15, ty + 2, 'T' if fill == 't' else 't')
            rect(g, tx + 1, ty + 1, tx + 2, ty + 12, 'T' if fill == 't' else 't')
            if r.random() < 0.15:  # a chipped corner
                rect(g, tx + 12, ty + 9, tx + 15, ty + 12, 'D')
            if ty >= 137:
                dither(g, tx + 1, ty + 6, tx + 15, ty + 12, 'G', 0.4)  # grime near the floor
    if variant == 3:  # one tile gone, the mortar behind it
        rect(g, 32, 111, 48, 124, 'd')
        dither(g, 32, 111, 48, 124, 'D', 0.3)
        rect(g, 32, 111, 48, 112, 'k')
    slab(g, 0, 150, 64, 160, 'd', top='D')
    rect(g, 0, 159, 64, 160, 'k')
    for _ in range(3):
        x = r.randrange(60)
        rect(g, x, 153, x + r.randrange(2, 6), 154, 'G')  # scuffs of trolley wheels
    if variant == 2:
        box(g, 22, 30, 42, 52, 'D', 'k')  # a vent, dust streaking from it
        for y in range(33, 50, 3):
            rect(g, 24, y, 40, y + 1, 'k')
        dither(g, 22, 52, 42, 64, 'D', fade(0.5, 52, 12))
    if variant == 3:
        box(g, 50, 80, 58, 90, 'T', 'x')  # a socket
        put(g, 53, 84, 'k'); put(g, 55, 84, 'k')
    return g


def floor_tile():
    # Waxed vinyl in two tones, seen a little from above: a shadow line at the wall, rows that grow
    # towards the viewer and are offset by half a tile, scuffs.
    r = random.Random(31)
    g = grid(64, 30, 'g')
    rect(g, 0, 0, 64, 2, 'k')
    for i, (y0, y1) in enumerate([(2, 9), (9, 18), (18, 30)]):
        off = (i % 2) * 8
        for y in range(y0, y1):
            for x in range(64):
                g[y][x] = 'G' if (((x + off) // 16) + i) % 2 == 0 else 'g'
        for x in range(-off, 64, 16):
            rect(g, x, y0, x + 1, y1, 'D')
        rect(g, 0, y1 - 1, 64, y1, 'D')
    speckle(g, 0, 2, 64, 30, 'dDt', 24, r)
    return g


def floor_shine():
    # The lamp above mirrored in the wax: brightest at the wall line, fading towards the viewer.
    g = grid(60, 22, '.')
    for y in range(22):
        for x in range(60):
            d = ((x - 29.5) / 30) ** 2 + (y / 22) ** 2
            lv = max(0.0, 0.9 - d) * (1 - y / 26)
            if BAYER[y % 4][x % 4] < lv * 16:
                g[y][x] = 'l' if lv > 0.35 else 't'
    return g


def ceiling():
    # Suspended ceiling panels with their grid, a dark trim over the wall.
    g = grid(64, 22, 'z')
    for x in range(0, 64, 32):
        rect(g, x, 0, x + 1, 18, 'K')
    rect(g, 0, 8, 64, 9, 'K')
    dither(g, 0, 0, 64, 18, 'k', fade(0.6, 0, 18))
    rect(g, 0, 16, 64, 18, 'Z')
    rect(g, 0, 18, 64, 22, 'k')
    return g


def lamp(on=True):
    g = grid(40, 8, '.')
    slab(g, 0, 0, 40, 3, 'n', top='x')
    rect(g, 2, 3, 38, 7, 'W' if on else 'N')
    rect(g, 2, 7, 38, 8, 'w' if on else 'n')
    if not on:
        rect(g, 4, 4, 10, 6, 'x')  # the tube's burnt end
    for x in (2, 37):
        rect(g, x, 3, x + 1, 8, 'n')
    return g


def stair_sign(g, x0, y0, up):
    # A lit sign: steps and an arrow pointing the way, green for up, red for down.
    box(g, x0, y0, x0 + 36, y0 + 12, 'M' if up else 'R', 'k')
    rect(g, x0 + 1, y0 + 1, x0 + 35, y0 + 2, 'G' if up else 'o')
    for i in range(4):  # the steps rise to the right
        rect(g, x0 + 4 + i * 4, y0 + 9 - i * 2, x0 + 8 + i * 4, y0 + 10 - i * 2, 'W')
        rect(g, x0 + 7 + i * 4, y0 + 9 - i * 2, x0 + 8 + i * 4, y0 + 11 - i * 2, 'W')
    ax = x0 + 28
    for i in range(4):
        if up:
            rect(g, ax - i, y0 + 3 + i, ax + i + 1, y0 + 4 + i, 'W')
        else:
            rect(g, ax - i, y0 + 9 - i, ax + i + 1, y0 + 10 - i, 'W')
    rect(g, ax - 1, y0 + 5 if up else y0 + 3, ax + 2, y0 + 9 if up else y0 + 7, 'W')


def stairs_door(up):
    # A stairwell fire door in its frame: wired glass onto the black stairwell with its banister, a push bar,
    # a kick plate, the sign above.
    g = plate(52, 96, 'K', 'k')
    rect(g, 1, 1, 2, 96, 'D')
    box(g, 4, 14, 48, 96, 'j', 'k')
    rect(g, 5, 15, 6, 95, 'J')
    box(g, 12, 22, 40, 48, 'k', 'x')
    line(g, 14, 44, 38, 28, 'd', 2)   # the banister going up in the dark
    line(g, 14, 40, 38, 24, 'K')
    for y in range(24, 47, 4):        # the wire in the glass
        rect(g, 13, y, 39, y + 1, 'K')
    rect(g, 13, 23, 39, 24, 'B')
    slab(g, 8, 58, 44, 61, 'n', top='N')
    slab(g, 6, 84, 46, 94, 'x', top='X')
    stair_sign(g, 8, 1, up)
    return g


def stairs_frame():
    # The door without its sign: the sign and the shutter box sit on top, in front of the shutter.
    g = stairs_door(True)
    rect(g, 8, 1, 44, 13, 'K')
    return g


def stairs_sign(up, depth=41, motor=(16, 22)):
    # The box the shutter rolls up into, ribbed steel with the motor's light, the door's sign band under it.
    # The white space has no ceiling to hide a tall box in: there it is a shallow one just over the door.
    door = stairs_door(up)
    g = grid(52, depth + 13, '.')
    box(g, 1, 0, 51, depth, 'K', 'k')
    for y in range(6, depth - 3, 6):
        rect(g, 4, y, 48, y + 1, 'x')
    rect(g, 3, depth - 3, 49, depth - 1, 'n')
    rect(g, 20, motor[0], 32, motor[1], 'R' if not up else 'M')  # the shutter motor's light
    for y in range(14):
        for x in range(52):
            g[depth - 1 + y][x] = door[y][x]
    return g


def shutter():
    g = grid(44, 82, 'n')
    for y in range(0, 82, 5):
        rect(g, 0, y, 44, y + 1, 'x')
        rect(g, 0, y + 1, 44, y + 2, 'N')
    rect(g, 0, 78, 44, 82, 'K')
    rect(g, 18, 74, 26, 77, 'k')
    return g


def exit_button(lit):
    g = plate(14, 20, 'n', 'k')
    box(g, 3, 5, 11, 13, 'o' if lit else 'R', 'k')
    return g


def exit_sign():
    g = plate(36, 14, 'M', 'k')
    rect(g, 3, 3, 33, 11, 'm')
    for x in (5, 9, 13, 19, 23, 27):
        rect(g, x, 4, x + 3, 10, 'W')
    return g


def elevator(open_amount):
    # Brushed steel doors in a heavy frame, the floor display above; open, the lit car shows between them.
    g = plate(72, 104, 'x', 'k')
    rect(g, 1, 1, 2, 104, 'X')
    rect(g, 4, 16, 68, 104, 'K')
    rect(g, 6, 18, 66, 104, 'k')
    gap = int(28 * open_amount)
    if gap > 0:   # the car: a lit back wall, a handrail
        rect(g, 36 - gap, 18, 36 + gap, 104, 'w')
        rect(g, 36 - gap, 18, 36 + gap, 22, 'W')
        rect(g, 36 - gap, 66, 36 + gap, 68, 'N')
        dither(g, 36 - gap, 90, 36 + gap, 104, 'T', 0.5)
    r = random.Random(5)
    for x0, x1 in ((6, 36 - gap), (36 + gap, 66)):
        if x1 - x0 < 1:
            continue
        rect(g, x0, 18, x1, 104, 'n')
        dither(g, x0, 18, x1, 92, 'N', lambda x, y, x0=x0: 0.25 if (x - x0) % 7 == 2 else 0)  # brushing
        dither(g, x0, 92, x1, 104, 'x', 0.5)   # scuffed by trolleys
        rect(g, x0, 18, x0 + 1, 104, 'N')
        rect(g, x1 - 1, 18, x1, 104, 'x')
    box(g, 20, 3, 52, 15, 'k', 'K')
    rect(g, 22, 4, 50, 5, 'd')
    return g


DIGITS = {
    '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '011', '001', '111'],
    '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '111', '001', '111'],
    '6': ['111', '100', '111', '101', '111'], '7': ['111', '001', '010', '010', '010'],
    '8': ['111', '101', '111', '101', '111'], '9': ['111', '101', '111', '001', '111'],
    '-': ['000', '000', '111', '000', '000'],
}


def number(g, text, x0, y0, ch, advance):
    """Digits of the 3 x 5 font side by side, `advance` pixels apart."""
    for i, c in enumerate(text):
        glyph(g, DIGITS[c], x0 + i * advance, y0, ch)


def digit(ch):
    g = grid(4, 6, '.')
    number(g, ch, 0, 0, 'o', 4)
    return g


def painting(kind):
    # A seascape under the moon. Its wrong twin is the same picture at a second look: the moon has a face
    # and someone stands at the water's edge.
    g = plate(34, 42, 'F', 'k')
    rect(g, 1, 1, 33, 2, 'S')
    rect(g, 3, 3, 31, 39, 'b')
    if kind == 'empty':  # the frame left on its hook, a clean patch where it hung
        rect(g, 3, 3, 31, 39, 'g')
        return g
    dither(g, 3, 3, 31, 24, 'B', lambda x, y: 0.5 * (y - 3) / 21)
    slab(g, 3, 24, 31, 39, 'B', top='c')
    for y in range(27, 39, 3):
        rect(g, 5 + (y * 7) % 9, y, 12 + (y * 7) % 9, y + 1, 'c')
    ellipse(g, 22, 11, 3, 3, 'Y')
    rect(g, 3, 34, 31, 39, 'f')      # the shore
    dither(g, 3, 34, 31, 36, 'B', 0.5)
    if kind == 'face':
        put(g, 21, 10, 'k'); put(g, 23, 10, 'k')
        rect(g, 21, 12, 24, 13, 'r')
        rect(g, 9, 29, 11, 35, 'k')  # a figure at the water's edge
        put(g, 10, 28, 'k')
    return g


def clock(hand):
    g = grid(30, 30, '.')
    ring(g, 14.5, 14.5, 0, 14.5, 'k')
    ring(g, 14.5, 14.5, 0, 13, 'W')
    for (x, y) in ((14, 3), (14, 26), (3, 14), (26, 14)):
        rect(g, x, y, x + 2, y + 2, 'k')
    if hand == 'normal':
        rect(g, 14, 6, 16, 16, 'k')   # ten past twelve
        rect(g, 14, 14, 22, 16, 'k')
    else:                              # the same clock at twenty to seven, its hands gone dark red
        line(g, 15, 15, 8, 21, 'r', 2)
        line(g, 15, 15, 9, 25, 'r', 2)
        line(g, 15, 15, 20, 6, 'H', 1)
    return g


def wheelchair():
    g = grid(44, 44, '.')
    rect(g, 10, 6, 13, 30, 'n')
    box(g, 10, 20, 34, 25, 'B', 'k')
    rect(g, 30, 25, 33, 36, 'n')
    for (cx, cy, rr) in ((16, 32, 10), (34, 38, 4)):
        ring(g, cx, cy, rr - 1.5, rr, 'N')
    return g


def extinguisher():
    g = grid(14, 30, '.')
    box(g, 2, 6, 12, 30, 'R', 'k')
    rect(g, 4, 8, 6, 28, 'o')
    rect(g, 5, 0, 9, 6, 'k')
    rect(g, 9, 2, 13, 4, 'k')
    return g


def bench():
    g = grid(80, 26, '.')
    box(g, 0, 8, 80, 14, 'F', 'k')
    rect(g, 4, 14, 8, 26, 'n'); rect(g, 72, 14, 76, 26, 'n')
    box(g, 0, 0, 80, 5, 'F', 'k')
    return g


def plant():
    g = grid(24, 44, '.')
    box(g, 6, 30, 18, 44, 'f', 'k')
    for (x, y, w, h) in ((10, 4, 4, 28), (4, 10, 8, 4), (13, 8, 8, 4), (2, 18, 9, 4), (14, 20, 8, 4)):
        slab(g, x, y, x + w, y + h, 'M', top='G')
    return g


def ward_sign(n):
    g = plate(30, 12, 'W', 'k')
    # A red-cross badge, not a bar: a bar left of the number reads as a "1" and turns every "3" into "13".
    rect(g, 3, 2, 10, 9, 'R')
    rect(g, 6, 3, 7, 8, 'W')
    rect(g, 4, 5, 9, 6, 'W')
    number(g, n, 14, 3, 'B', 5)
    return g


def silhouette():
    g = grid(26, 86, '.')
    rect(g, 9, 0, 17, 12, 'k')
    rect(g, 6, 12, 20, 58, 'k')
    rect(g, 3, 14, 6, 56, 'k'); rect(g, 20, 14, 23, 56, 'k')
    rect(g, 8, 58, 12, 86, 'k'); rect(g, 14, 58, 18, 86, 'k')
    put(g, 11, 5, 'e'); put(g, 15, 5, 'e')
    return g


def bed():
    g = grid(110, 40, '.')
    box(g, 0, 14, 110, 26, 'W', 'k')
    rect(g, 4, 10, 28, 16, 'w')
    rect(g, 0, 0, 4, 40, 'n'); rect(g, 106, 6, 110, 40, 'n')
    rect(g, 30, 12, 104, 16, 'T')
    return g


def trolley():
    g = grid(40, 40, '.')
    box(g, 0, 4, 40, 8, 'N', 'k')
    box(g, 0, 22, 40, 26, 'N', 'k')
    rect(g, 2, 8, 4, 36, 'n'); rect(g, 36, 8, 38, 36, 'n')
    rect(g, 6, 0, 14, 4, 'W'); rect(g, 20, 1, 24, 4, 'R')
    put(g, 3, 38, 'k'); put(g, 37, 38, 'k')
    return g


def desk():
    # A desk with a monitor: laminate top, a front panel with a kick line, papers, a mug.
    g = grid(90, 44, '.')
    box(g, 0, 14, 90, 44, 'f', 'k')
    rect(g, 0, 14, 90, 17, 'F')
    rect(g, 0, 17, 90, 18, 'k')
    for x in range(8, 88, 20):
        rect(g, x, 20, x + 1, 42, 'd')
    rect(g, 2, 40, 88, 42, 'd')
    box(g, 30, 0, 58, 14, 'k', 'K')
    rect(g, 33, 2, 55, 11, 'c')
    dither(g, 33, 2, 55, 11, 'B', 0.3)
    rect(g, 42, 12, 46, 14, 'K')
    rect(g, 8, 11, 22, 14, 'W'); rect(g, 10, 10, 24, 12, 'T')
    box(g, 66, 8, 72, 14, 'T', 'k')
    return g


def car(lit):
    # An old saloon: a sloping roof, dark glass catching the street lamp, chrome bumpers, wheel arches.
    g = grid(180, 72, '.')
    for y in range(8, 34):   # the cabin, narrowing to the roof
        inset = max(0, (34 - y) * 22 // 26)
        rect(g, 44 + inset // 2 - 6, y, 142 - inset, y + 1, 'b')
    rect(g, 4, 32, 176, 58, 'B')
    rect(g, 4, 32, 176, 34, 'c')
    rect(g, 4, 44, 176, 45, 'b')             # the waist line
    rect(g, 88, 34, 89, 58, 'b')             # the door seam
    rect(g, 96, 40, 104, 42, 'N')            # the handle
    for x0, x1 in ((50, 86), (92, 130)):     # side windows with a reflection
        for y in range(12, 31):
            inset = max(0, (31 - y) * 18 // 19) if x1 > 120 else 0
            rect(g, x0 + (31 - y) // 3 if x0 == 50 else x0, y, x1 - (inset // 2), y + 1, 'c' if lit else 'k')
        line(g, x0 + 14, 29, x0 + 24, 13, 'B' if not lit else 'U', 2)
    rect(g, 0, 50, 12, 56, 'N'); rect(g, 168, 50, 180, 56, 'N')  # bumpers
    rect(g, 166, 36, 176, 42, 'Y' if lit else 'y')                 # head lamp
    rect(g, 4, 36, 10, 42, 'o' if lit else 'R')                    # tail lamp
    for cx in (38, 142):
        ellipse(g, cx, 58, 15, 13, 'k', only='Bbc')
        for y in range(-12, 13):
            for x in range(-12, 13):
                d = (x * x + y * y) ** 0.5
                if d <= 12:
                    put(g, cx + x, 60 + y, 'k' if d > 6 else ('N' if d < 2 else 'n'))
    dither(g, 4, 52, 176, 58, 'b', 0.5)      # road dirt
    return g


def car_driver(lit):
    # Whoever sits at the wheel, seen through the driver's window: the guard's capped head with its peak to
    # the road ahead, the shoulders against the seat. Drawn on the car's canvas and only over its glass,
    # so nothing spills past the window frame; the glass's streak stays across the figure, dimmed over it.
    car_g = car(lit)
    glass, streak = ('c', 'U') if lit else ('k', 'B')
    body = 'b' if lit else 'D'
    g = grid(180, 72, '.')
    cx = 117                                  # forward of the glass's streak, so it falls behind the head
    ellipse(g, cx, 19, 4.5, 5, body)          # head
    rect(g, cx - 5, 13, cx + 5, 16, body)     # cap
    rect(g, cx + 5, 15, cx + 9, 17, body)     # its peak
    rect(g, cx - 2, 23, cx + 3, 26, body)     # neck
    for y, spread in zip(range(26, 31), (6, 9, 11, 12, 13)):   # round shoulders against the seat back
        rect(g, cx - spread, y, cx + 1 + spread, y + 1, body)
    if not lit:
        shade(g)   # in the dark cabin only the street lamp's rim tells the figure from the glass
    for y in range(72):
        for x in range(180):
            if g[y][x] == '.':
                continue
            if car_g[y][x] == streak:
                g[y][x] = 'B' if lit else '.'
            elif car_g[y][x] != glass:
                g[y][x] = '.'
    # Only the driver's window is kept (the sheet packs every frame into one strip of bounded width); the
    # scene puts this box's bottom middle at car pixel (111, 31), i.e. (0.328125, 0.640625) from the car's pivot.
    return [row[92:130] for row in g[12:31]]


def lying(coat, skin):
    g = grid(64, 16, '.')
    rect(g, 2, 6, 12, 14, skin)
    rect(g, 12, 5, 44, 15, coat)
    rect(g, 44, 8, 62, 14, 'K')
    rect(g, 12, 15, 62, 16, 'r')
    return g


def player(i, pose='walk'):
    # The guard on his night round: cap, a navy jacket with a reflective band, a torch at his belt.
    g = grid(28, 64, '.')
    k = i if pose == 'walk' else 0
    legs(g, 14, 40, 64, k, 'K', 3)
    sw = stride(k)[0]
    rect(g, 8, 14, 20, 41, 'B')            # jacket
    rect(g, 8, 30, 20, 32, 'N')            # reflective band
    rect(g, 9, 38, 19, 40, 'k')            # belt
    rect(g, 12, 14, 16, 16, 'c')           # collar
    ellipse(g, 14, 8, 4.5, 5.5, 'S')       # head
    rect(g, 9, 1, 20, 5, 'b'); rect(g, 15, 4, 21, 6, 'k')  # cap and peak
    put(g, 17, 8, 'k')
    line(g, 10, 16, 10 - sw // 2, 36, 'B', 3)   # arms swinging against the legs
    line(g, 18, 16, 18 + sw // 2, 36, 'b', 3)
    rect(g, 9 - sw // 2, 36, 12 - sw // 2, 39, 'S')
    if pose != 'walk':
        rect(g, 12, 22, 13, 23, 'B')       # breath
    return shade(g, 'k')


def player_down():
    return lying('B', 'S')


def bell():
    g = grid(16, 16, '.')
    rect(g, 4, 2, 12, 12, 'Y'); rect(g, 2, 10, 14, 13, 'y'); rect(g, 7, 13, 9, 16, 'k')
    rect(g, 5, 3, 7, 9, 'W')
    return g


def wave():
    g = grid(32, 32, '.')
    ring(g, 15.5, 15.5, 13, 15.5, 'c')
    return g


def small_item(kind):
    g = grid(16, 16, '.')
    if kind == 'key':
        rect(g, 2, 5, 8, 11, 'Y'); rect(g, 4, 7, 6, 9, '.'); rect(g, 8, 7, 15, 9, 'Y'); rect(g, 12, 9, 14, 12, 'Y')
    elif kind == 'note':
        box(g, 3, 2, 13, 15, 'W', 'k'); rect(g, 5, 5, 11, 6, 'g'); rect(g, 5, 8, 11, 9, 'g'); rect(g, 5, 11, 9, 12, 'g')
    elif kind == 'buzzer':
        box(g, 3, 3, 13, 15, 'k', 'n'); rect(g, 6, 6, 10, 10, 'R'); rect(g, 7, 0, 9, 3, 'n')
    elif kind == 'head':  # the guard's head: his cap still on, eyes open, the neck torn
        ellipse(g, 8, 8, 5, 6, 's')
        rect(g, 3, 1, 13, 5, 'b'); rect(g, 9, 4, 15, 6, 'k'); put(g, 6, 2, 'y')
        put(g, 6, 8, 'W'); put(g, 10, 8, 'W'); put(g, 6, 9, 'k'); put(g, 10, 9, 'k')
        rect(g, 6, 11, 10, 12, 'f')
        rect(g, 4, 13, 12, 15, 'H'); put(g, 5, 15, 'r'); put(g, 9, 15, 'r'); put(g, 11, 14, 'r')
        g = shade(g, 'k')
    elif kind == 'tears':
        for y in (2, 6, 10):
            rect(g, 7, y, 9, y + 3, 'c')
    elif kind == 'angry':
        for (x, y) in ((3, 3), (10, 3), (3, 10), (10, 10)):
            rect(g, x, y, x + 3, y + 3, 'R')
    elif kind == 'switch':
        box(g, 4, 1, 12, 15, 'W', 'k'); rect(g, 7, 4, 9, 8, 'k')
    elif kind == 'video':
        box(g, 1, 3, 15, 13, 'k', 'n'); rect(g, 6, 5, 7, 11, 'W'); rect(g, 7, 6, 9, 10, 'W'); rect(g, 9, 7, 10, 9, 'W')
    return g


def pillar():
    # A square column in front of the corridor, almost black, with a cold edge of light on its left.
    g = grid(22, 176, 'k')
    rect(g, 2, 0, 4, 176, 'D')
    rect(g, 0, 0, 22, 6, 'K')
    rect(g, 0, 168, 22, 176, 'K')
    return g


def rail():
    g = grid(64, 5, '.')
    rect(g, 0, 0, 64, 2, 'N'); rect(g, 0, 2, 64, 4, 'n'); rect(g, 0, 4, 64, 5, 'k')
    for x in (8, 40):
        rect(g, x, 4, x + 2, 5, 'x')
    return g


def pipe():
    g = grid(64, 8, '.')
    slab(g, 0, 1, 64, 4, 'x', top='X')
    rect(g, 0, 5, 64, 7, 'n')
    for x in (20, 52):
        rect(g, x, 0, x + 3, 8, 'K')
    return g


def notice(kind):
    g = plate(22, 28, 'W' if kind != 2 else 'Y', 'k')
    for y in range(5, 25, 4):
        rect(g, 3, y, 3 + R.randrange(10, 17), y + 1, 'g')
    if kind == 1:
        rect(g, 7, 3, 15, 11, 'R')  # a red cross
        rect(g, 10, 1, 12, 13, 'R')
    rect(g, 10, 0, 12, 2, 'o')  # the pin
    return g


def white_wall():
    g = grid(64, 160, 'W')
    for x in range(0, 64, 32):
        rect(g, x, 0, x + 1, 160, 'w')
    rect(g, 0, 150, 64, 160, 'w')
    return g


def white_floor():
    # A floor of light with no seams but the faintest lines, fading into glare towards the viewer.
    g = grid(64, 30, 'W')
    rect(g, 0, 0, 64, 1, 'w')
    for y in (6, 15, 26):
        rect(g, 0, y, 64, y + 1, 'w')
    dither(g, 0, 1, 64, 6, 'w', 0.3)
    return g


def cabinet():
    g = plate(40, 70, 'n', 'k')
    rect(g, 19, 2, 21, 68, 'k')
    rect(g, 15, 30, 17, 38, 'N'); rect(g, 23, 30, 25, 38, 'N')
    return g


def shower_door():
    g = plate(44, 90, 'D', 'k')
    for x in range(6, 40, 6):
        rect(g, x, 8, x + 3, 84, 'G')
    return g


def chair():
    g = grid(28, 40, '.')
    box(g, 2, 20, 26, 25, 'F', 'k'); rect(g, 2, 0, 6, 40, 'f'); rect(g, 22, 25, 26, 40, 'f')
    return g


def facade():
    # The hospital's front wall beside the door: concrete, a lit red cross, a window with a ward behind.
    g = grid(64, 170, 'x')
    for y in range(0, 170, 12):
        rect(g, 0, y, 64, y + 1, 'K')
    box(g, 10, 20, 54, 60, 'b', 'k')
    rect(g, 12, 22, 52, 30, 'c')
    rect(g, 27, 96, 37, 126, 'R'); rect(g, 17, 106, 47, 116, 'R')
    rect(g, 29, 98, 35, 124, 'o'); rect(g, 19, 108, 45, 114, 'o')
    return g


def outside_back():
    g = grid(64, 200, 'b')
    speckle(g, 0, 0, 64, 110, 'N', 14, R)
    rect(g, 0, 120, 64, 200, 'K')
    for x in range(0, 64, 21):
        rect(g, x + 4, 92, x + 14, 120, 'k')
        rect(g, x + 7, 100, x + 10, 104, 'y' if R.random() < 0.4 else 'K')
    return g


def door_auto(i):
    # The sliding glass doors of the entrance: steel frame, panes with the street's reflection, the dark
    # lobby behind; `i` opens them a step at a time.
    g = plate(96, 100, 'x', 'k')
    rect(g, 2, 2, 94, 10, 'K')
    rect(g, 30, 4, 66, 8, 'M'); rect(g, 32, 5, 64, 7, 'm')  # the sensor strip
    rect(g, 4, 10, 92, 100, 'k')
    gap = i * 10
    for x0, x1 in ((4, 48 - gap), (48 + gap, 92)):
        if x1 - x0 < 2:
            continue
        rect(g, x0, 10, x1, 100, 'b')
        dither(g, x0, 10, x1, 100, 'B', 0.3)
        for k in range(3):                   # reflections slanting across the glass
            sx = x0 + 6 + k * 13
            for y in range(14, 97):
                x = sx + (96 - y) * 14 // 82
                if x0 + 2 <= x < x1 - 2:
                    put(g, x, y, 'c')
        rect(g, x0, 10, x1, 12, 'N'); rect(g, x0, 96, x1, 100, 'N')
        rect(g, x0, 10, x0 + 2, 100, 'n'); rect(g, x1 - 2, 10, x1, 100, 'n')
        box(g, x0 + 6, 50, x1 - 6 if x1 - x0 > 14 else x0 + 8, 56, 'R', 'k') if x1 - x0 > 20 else None
    return g


def ward_door(label):
    # A ward's door: green paint, a kick plate, a handle, a wired window onto a dim ward, the number above.
    g = grid(48, 104, '.')
    box(g, 0, 8, 48, 104, 'K', 'k')
    box(g, 4, 12, 44, 104, 'j', 'k')
    rect(g, 5, 13, 6, 103, 'J')
    box(g, 14, 22, 34, 50, 'd', 'x')
    dither(g, 15, 23, 33, 49, 'u', fade(0.7, 23, 30))
    for y in range(26, 49, 5):
        rect(g, 15, y, 33, y + 1, 'D')
    rect(g, 36, 60, 41, 62, 'N'); rect(g, 38, 60, 40, 66, 'n')
    slab(g, 6, 90, 42, 102, 'x', top='X')
    if label:
        box(g, 16, 0, 32, 8, 'W', 'k')
        number(g, label, 18, 2, 'B', 4)
    return g


def notice_board():
    # Cork in a wooden frame: rota sheets, a torn page, a photo of a smiling staff, red pins.
    r = random.Random(41)
    g = plate(64, 40, 'A', 'k')
    rect(g, 2, 2, 62, 38, 'a')
    dither(g, 2, 2, 62, 38, 'f', 0.25)
    for (x, y, w, h, c) in ((5, 5, 14, 18, 'W'), (22, 4, 12, 15, 'T'), (37, 6, 10, 12, 'W'), (50, 4, 10, 20, 'Y'),
                            (8, 25, 16, 10, 'T'), (30, 22, 14, 13, 'W'), (48, 27, 10, 8, 'c')):
        rect(g, x, y, x + w, y + h, c)
        rect(g, x + w, y + 1, x + w + 1, y + h + 1, 'k')
        for yy in range(y + 3, y + h - 1, 3):
            rect(g, x + 2, yy, x + 2 + r.randrange(3, max(4, w - 2)), yy + 1, 'g')
        put(g, x + w // 2, y, 'o')
    rect(g, 37, 6, 47, 12, 'd')   # the photo: a face gone dark
    ellipse(g, 42, 9, 2, 2, 's')
    rect(g, 41, 8, 42, 9, 'k'); rect(g, 43, 8, 44, 9, 'k')
    for x in range(22, 34, 2):    # torn bottom edge
        put(g, x, 19 - (x // 2) % 2, '.')
        put(g, x, 18, 'a')
    return g


def radiator():
    # A cast-iron radiator in chipped cream paint on two brackets.
    g = grid(46, 30, '.')
    for i in range(9):
        x = 2 + i * 5
        rect(g, x, 3, x + 4, 27, 't')
        rect(g, x + 1, 2, x + 3, 28, 't')
        rect(g, x, 4, x + 1, 26, 'T')
        rect(g, x + 3, 4, x + 4, 26, 'G')
    rect(g, 0, 6, 46, 8, 'G'); rect(g, 0, 22, 46, 24, 'G')
    rect(g, 42, 26, 46, 30, 'K')
    dither(g, 2, 22, 46, 28, 'f', 0.25)  # rust at the feet
    return g


def bin_():
    g = grid(20, 26, '.')
    box(g, 2, 6, 18, 26, 'n', 'k')
    for x in range(5, 16, 3):
        rect(g, x, 8, x + 1, 24, 'x')
    rect(g, 3, 7, 4, 25, 'N')
    ellipse(g, 10, 5, 7, 3, 'K')   # the bag spilling over
    ellipse(g, 13, 3, 4, 2, 'D')
    put(g, 6, 2, 'W'); put(g, 7, 2, 'W')
    return g


def chairs():
    # A row of three waiting-room chairs bolted to a rail.
    g = grid(90, 40, '.')
    for i in range(3):
        x = 2 + i * 29
        box(g, x, 2, x + 26, 20, 'B', 'k')
        rect(g, x + 1, 3, x + 25, 5, 'c')
        box(g, x, 20, x + 26, 26, 'B', 'k')
    rect(g, 0, 26, 90, 29, 'n')
    for x in (6, 44, 82):
        rect(g, x, 29, x + 3, 40, 'x')
    return g


def water_cooler():
    g = grid(24, 62, '.')
    ellipse(g, 12, 10, 8, 9, 'c')
    ellipse(g, 10, 8, 3, 4, 'U')
    dither(g, 4, 12, 20, 19, 'B', 0.5)
    box(g, 3, 20, 21, 62, 'N', 'k')
    box(g, 7, 28, 17, 38, 'K', 'k')
    rect(g, 9, 30, 11, 32, 'c'); rect(g, 13, 30, 15, 32, 'R')
    rect(g, 4, 21, 5, 61, 'W')
    return g


def blacken(g, ch='k'):
    """The prop as a foreground shape: everything drawn turns to one dark tone."""
    for row in g:
        for x, c in enumerate(row):
            if c != '.':
                row[x] = ch


def iv_stand(fg=False):
    g = grid(22, 120, '.')
    rect(g, 10, 8, 12, 112, 'n')
    rect(g, 3, 8, 19, 10, 'n')
    box(g, 2, 10, 8, 26, 'U', 'n')   # a drip bag, half empty
    rect(g, 3, 11, 7, 17, 'W')
    line(g, 5, 26, 9, 60, 'N')
    for (a, b) in ((0, 112), (20, 112)):
        line(g, 11, 110, a, b + 6, 'n', 2)
    if fg:
        blacken(g)
        rect(g, 10, 8, 11, 112, 'D')
    return g


def gurney(fg=False):
    # A trolley bed with a sheet, its wheels; as a foreground shape almost black with one cold edge.
    g = grid(112, 52, '.')
    rect(g, 4, 20, 108, 26, 'n')
    box(g, 2, 10, 110, 22, 'w', 'T')
    ellipse(g, 20, 9, 12, 4, 'W')        # the pillow
    for x in range(36, 108, 9):          # folds of the sheet
        rect(g, x, 12, x + 1, 21, 'T')
    rect(g, 0, 0, 4, 26, 'n'); rect(g, 108, 4, 112, 26, 'n')
    for x in (12, 96):
        line(g, x, 26, x - 4, 44, 'x', 2); line(g, x, 26, x + 4, 44, 'x', 2)
        ellipse(g, x - 4, 47, 3, 3, 'k'); ellipse(g, x + 4, 47, 3, 3, 'k')
    rect(g, 2, 36, 110, 38, 'x')
    if fg:
        blacken(g)
        rect(g, 4, 10, 108, 11, 'D')
        rect(g, 2, 0, 3, 26, 'D')
    return g


def fg_rail():
    # A balustrade in front of the view: posts and two bars, black against the lit corridor.
    g = grid(64, 60, '.')
    slab(g, 0, 0, 64, 4, 'k', top='D')
    rect(g, 0, 28, 64, 31, 'k')
    for x in (6, 38):
        slab(g, x, 0, x + 5, 60, 'k', left='D')
    return g


def fg_cables():
    # Cables hanging from an opened ceiling panel, swaying in no wind.
    g = grid(40, 70, '.')
    rect(g, 0, 0, 40, 6, 'k')
    for (x0, x1, n, c) in ((8, 6, 52, 'k'), (14, 20, 66, 'k'), (22, 18, 40, 'K'), (30, 33, 58, 'k')):
        for y in range(6, n):
            t = (y - 6) / (n - 6)
            put(g, int(x0 + (x1 - x0) * t * t), y, c)
            put(g, int(x0 + (x1 - x0) * t * t) + 1, y, c)
    rect(g, 19, 64, 23, 68, 'K'); put(g, 20, 68, 'o')  # a bare lead end
    return g


def blood_pool():
    g = grid(70, 8, '.')
    ellipse(g, 35, 4, 33, 3.5, 'h')
    ellipse(g, 30, 4, 20, 2, 'H')
    put(g, 24, 3, 'r'); put(g, 25, 3, 'r')
    return g


def drip_stain():
    # A dark streak from a leak in the ceiling, and its puddle kept by the skirting.
    g = grid(20, 140, '.')
    for y in range(140):
        w = 2 + int(3 * (1 - y / 140))
        dither(g, 10 - w, y, 10 + w, y + 1, 'D', 0.55)
    rect(g, 9, 0, 11, 100, 'D')
    return g


def steam(i):
    # Warm vapour rising in the shower, drawn see-through so the tiles show behind it.
    r = random.Random(60 + i)
    g = grid(80, 90, '.')
    for _ in range(9):
        cx, cy = r.randrange(12, 68), r.randrange(14, 80)
        ellipse(g, cx, cy, r.randrange(8, 16), r.randrange(6, 12), 'V')
    for _ in range(6):
        cx, cy = r.randrange(16, 64), r.randrange(20, 70)
        ellipse(g, cx, cy, r.randrange(5, 10), r.randrange(4, 8), 'v')
    return g


def shower_wall(variant):
    # White tiles with grey grout, limescale and a black mould creeping up from the floor.
    r = random.Random(80 + variant)
    g = grid(64, 160, 'w')
    for ty in range(0, 150, 10):
        for tx in range(0, 64, 10):
            box(g, tx, ty, tx + 10, ty + 10, 'w' if r.random() > 0.1 else 'T', 'N')
            put(g, tx + 1, ty + 1, 'W')
    dither(g, 0, 0, 64, 30, 'N', fade(0.6, 0, 30))
    dither(g, 0, 126, 64, 150, 'x', lambda x, y: 0.35 * ((y - 126) / 24) ** 2)
    for _ in range(3):
        x = r.randrange(60)
        rect(g, x, 20, x + 1, 20 + r.randrange(20, 90), 'N')
    slab(g, 0, 150, 64, 160, 'n', top='N')
    if variant == 1:  # a shower head and its tap
        rect(g, 30, 20, 33, 60, 'n'); box(g, 24, 14, 40, 22, 'N', 'n')
        for x in range(26, 39, 3):
            put(g, x, 22, 'k')
        box(g, 26, 84, 38, 92, 'N', 'n'); rect(g, 31, 80, 33, 84, 'n')
    return g


def shower_stall():
    # A cubicle's partition and its curtain, half drawn.
    g = grid(60, 110, '.')
    rect(g, 0, 0, 60, 3, 'n')
    for x in range(4, 34, 6):
        slab(g, x, 3, x + 4, 100, 'q', left='Q'); rect(g, x + 3, 3, x + 4, 100, 'B')
    dither(g, 4, 80, 34, 100, 'x', 0.3)
    slab(g, 54, 0, 58, 110, 'T', left='W')
    return g


def drain():
    g = grid(24, 6, '.')
    ellipse(g, 12, 3, 11, 2.5, 'x')
    for x in range(4, 21, 3):
        rect(g, x, 2, x + 1, 5, 'k')
    return g


def monitor_bank():
    # The security desk's wall of screens: grey pictures of empty corridors, one showing the hall.
    g = plate(96, 60, 'K', 'k')
    for i in range(6):
        x, y = 4 + (i % 3) * 31, 4 + (i // 3) * 28
        box(g, x, y, x + 27, y + 24, 'k', 'x')
        rect(g, x + 2, y + 2, x + 25, y + 22, 'b')
        for yy in range(y + 2, y + 22, 2):
            rect(g, x + 2, yy, x + 25, yy + 1, 'B')
        rect(g, x + 2, y + 15, x + 25, y + 22, 'k' if i != 4 else 'B')
        line(g, x + 4, y + 15, x + 12, y + 8, 'c')   # corridor lines in perspective
        line(g, x + 23, y + 15, x + 15, y + 8, 'c')
        if i == 4:
            rect(g, x + 12, y + 9, x + 14, y + 15, 'k')  # someone standing in the hall
        put(g, x + 24, y + 21, 'o' if i % 2 == 0 else 'M')
    return g


def lockers():
    g = grid(64, 104, '.')
    for i in range(3):
        x = i * 21
        box(g, x, 0, x + 21, 104, 'x', 'k')
        rect(g, x + 1, 1, x + 2, 103, 'X')
        for y in range(8, 22, 3):
            rect(g, x + 5, y, x + 16, y + 1, 'k')
        rect(g, x + 16, 50, x + 18, 58, 'N')
    rect(g, 22, 1, 41, 103, 'K')   # one hangs open, dark inside
    rect(g, 24, 20, 39, 22, 'n')
    return g


def street_lamp():
    g = grid(50, 150, '.')
    slab(g, 8, 14, 12, 150, 'k', left='D')
    line(g, 10, 16, 34, 6, 'k', 3)
    box(g, 28, 2, 48, 8, 'K', 'k')
    rect(g, 30, 8, 46, 10, 'Y')
    rect(g, 4, 142, 16, 150, 'k')
    return g


def tree_line():
    # Bare trees and a fence against the night sky, behind the car park.
    r = random.Random(90)
    g = grid(128, 120, '.')
    for x in range(0, 128, 8):
        rect(g, x, 86, x + 2, 120, 'k')
    rect(g, 0, 90, 128, 92, 'k'); rect(g, 0, 104, 128, 106, 'k')
    for cx in (20, 70, 110):
        x, y = cx, 120
        while y > 20:
            put(g, x, y, 'k'); put(g, x + 1, y, 'k')
            if r.random() < 0.12:
                bx, by = x, y
                d = r.choice((-1, 1))
                for _ in range(r.randrange(8, 20)):
                    bx += d; by -= r.choice((0, 1, 1))
                    put(g, bx, by, 'k')
            x += r.choice((-1, 0, 0, 1))
            y -= 1
    return g


def reception_sign():
    g = plate(70, 14, 'K', 'k')
    rect(g, 2, 2, 68, 12, 'b')
    for i, x in enumerate(range(6, 64, 7)):   # backlit letters, one dead
        rect(g, x, 4, x + 5, 10, 'U' if i != 5 else 'B')
    return g


def stride(i, n=8, reach=5):
    """Where a walk of `n` frames is at frame `i`: the front foot's reach (px) and whether it is lifted."""
    t = 2 * math.pi * (i % n) / n
    return int(round(reach * math.sin(t))), 1 if math.cos(t) > 0.3 else 0


def legs(g, hx, hy, foot_y, i, ch, w=3, shoe='k', stiff=False, n=8, reach=5):
    """Two legs from the hip; `i` walks through an `n`-frame stride."""
    sw, lift = stride(i, n, reach)
    if stiff:
        sw = sw // 2
    for side in (1, -1):
        fx = hx + side * sw
        knee = (hx + side * sw // 2 + (1 if side > 0 else 0), (hy + foot_y) // 2)
        line(g, hx + (1 if side > 0 else -1), hy, knee[0], knee[1], ch, w)
        line(g, knee[0], knee[1], fx, foot_y - (lift if side > 0 else 0) - 2, ch, w)
        rect(g, fx - 1, foot_y - (lift if side > 0 else 0) - 2, fx + 4, foot_y - (lift if side > 0 else 0), shoe)


WALK = 6  # frames in a creature's walk


def nurse(i):
    # Too tall and too thin; the head hangs to one side, black hair over the face; the apron is stained.
    g = grid(36, 74, '.')
    legs(g, 18, 46, 74, i, 'w', 2, n=WALK)
    sw = stride(i, WALK)[0]
    for x0, y0, x1, y1 in ((12, 16, 7 + sw // 2, 46), (24, 16, 29 - sw // 2, 46)):  # arms down to the knees
        line(g, x0, y0, x1, y1, 's', 2)
        rect(g, x1 - 1, y1, x1 + 2, y1 + 4, 's')
    for y in range(14, 48):   # the dress, widening to the hem
        half = 5 + (y - 14) // 6
        rect(g, 18 - half, y, 18 + half, y + 1, 'W')
    rect(g, 14, 24, 22, 44, 'w')            # the apron
    for (x, y) in ((15, 27), (19, 31), (16, 36), (20, 40), (17, 42)):
        ellipse(g, x, y, 1.5, 1, 'H')
    rect(g, 18, 30, 19, 44, 'r')
    ellipse(g, 21, 8, 5, 6, 's')            # the head, leaning
    ellipse(g, 21, 9, 6, 7, 'k', only='s')
    ellipse(g, 21, 9, 7, 8, 'k')            # hair hanging over the face and shoulders, in strands
    for k, x in enumerate(range(14, 29, 2)):
        rect(g, x, 10, x + 1, 20 + (k * 5) % 7, 'k')
    put(g, 23, 10, 'o')                      # one eye shows through the hair
    box(g, 15, 0, 27, 4, 'W', 'w')          # the cap with its cross
    rect(g, 20, 1, 22, 4, 'R'); rect(g, 19, 2, 23, 3, 'R')
    return shade(g)


def security_body(i):
    # The guard's body without its head, walking stiffly: the collar black with blood, the badge still on.
    g = grid(34, 74, '.')
    legs(g, 17, 44, 74, i, 'K', 4, stiff=True, n=WALK)
    sw = stride(i, WALK)[0] // 2
    rect(g, 7, 12, 27, 46, 'b')             # broad shoulders, the uniform
    rect(g, 9, 10, 25, 12, 'b')
    rect(g, 13, 6, 21, 10, 'B')             # the collar turned up round nothing
    ellipse(g, 17, 8, 3, 2, 'H')
    put(g, 16, 7, 'r'); put(g, 18, 8, 'r')
    for x in (14, 19):
        rect(g, x, 10, x + 2, 30 + x % 3 * 4, 'h')   # blood run down the shirt
    rect(g, 8, 40, 26, 43, 'k'); rect(g, 16, 40, 18, 43, 'N')
    rect(g, 22, 18, 25, 22, 'y')            # the badge
    rect(g, 10, 14, 11, 40, 'B')
    line(g, 7, 14, 2 + sw, 36, 'b', 3)      # arms reaching a little ahead
    line(g, 27, 14, 32 - sw, 34, 'b', 3)
    rect(g, 1 + sw, 36, 5 + sw, 40, 'x'); rect(g, 30 - sw, 34, 34 - sw, 38, 'x')
    return shade(g, 'k')


def security_lying():
    # The guard where he fell, facing the floor, before he gets up.
    g = grid(74, 18, '.')
    rect(g, 8, 6, 44, 15, 'b')
    ellipse(g, 6, 11, 5, 4, 'H')
    rect(g, 44, 8, 66, 15, 'K')
    rect(g, 66, 12, 72, 16, 'k')
    rect(g, 26, 6, 29, 9, 'y')
    rect(g, 14, 14, 40, 17, 'b')
    g2 = shade(g, 'k')
    for x in range(0, 30):
        if g2[17][x] == '.':
            g2[17][x] = 'h'
    return g2


def workmate():
    # The colleague on his back in a dark pool, one arm out towards the notebook.
    g = grid(80, 18, '.')
    ellipse(g, 38, 15, 36, 3, 'h')
    ellipse(g, 30, 15, 18, 2, 'H')
    rect(g, 10, 6, 46, 14, 'c')
    ellipse(g, 6, 10, 5, 4, 's')
    rect(g, 2, 6, 8, 8, 'k')
    rect(g, 46, 8, 70, 14, 'K')
    rect(g, 70, 10, 76, 15, 'k')
    line(g, 24, 6, 30, 1, 'c', 2); rect(g, 30, 0, 33, 2, 's')
    rect(g, 16, 8, 24, 12, 'H')
    return shade(g)


def old_man(i):
    # Bent with age in a hospital gown, a towel round his neck, his face lit by the phone he never puts down.
    g = grid(32, 58, '.')
    legs(g, 16, 38, 58, i, 's', 2, shoe='N', n=WALK)
    for y in range(14, 40):   # the gown
        half = 6 + (y - 14) // 8
        rect(g, 15 - half, y, 15 + half, y + 1, 'q')
    rect(g, 8, 14, 22, 17, 'W')            # the towel
    rect(g, 9, 17, 11, 28, 'W')
    ellipse(g, 21, 9, 5, 5, 's')           # the head bent forward
    rect(g, 16, 7, 19, 12, 'W')            # white hair at the back
    put(g, 24, 8, 'k')
    line(g, 19, 18, 26, 24, 's', 2)        # the arm up to the phone
    box(g, 25, 19 + (i % 2), 29, 26 + (i % 2), 'c', 'k')
    rect(g, 26, 20 + (i % 2), 28, 24 + (i % 2), 'U')
    if i % 2 == 1:
        rect(g, 23, 11, 26, 12, 'r')       # talking to it
    return shade(g)


def stone_man(armed, i):
    # Too tall, too broad, blindfolded; a body of cracked grey stone that grinds as it walks.
    r = random.Random(70)
    g = grid(46, 94, '.')
    legs(g, 22, 58, 94, i, 'X', 5, shoe='x', n=WALK, reach=9)
    rect(g, 9, 18, 35, 60, 'x')
    rect(g, 12, 14, 32, 18, 'x')
    ellipse(g, 22, 8, 7, 8, 'X')
    rect(g, 14, 6, 31, 10, 'k')            # the blindfold
    rect(g, 29, 10, 32, 16, 'k')
    put(g, 18, 9, 'h'); put(g, 25, 9, 'h')
    rect(g, 18, 13, 26, 14, 'K')           # a mouth cut in stone
    for _ in range(7):                     # cracks
        crack(g, r.randrange(10, 34), r.randrange(20, 58), r.randrange(4, 10), r, 'K', wander=(-1, 0, 1))
    dither(g, 9, 46, 35, 60, 'm', 0.15)    # moss at the hem
    sw = stride(i, WALK)[0] // 2
    line(g, 10, 20, 4 + sw, 62, 'x', 5)
    line(g, 34, 20, 40 - sw, 60, 'x', 5)
    ellipse(g, 4 + sw, 64, 3, 3, 'X'); ellipse(g, 40 - sw, 62, 3, 3, 'X')
    if armed:                              # an iron bar dragged along
        line(g, 41 - sw, 58, 44, 92, 'n', 3)
        line(g, 38 - sw, 56, 43, 60, 'N', 2)
    return shade(g, 'k')


def shy_man():
    # Thin as a pole, arms hanging past the knees, the neck stretched up to a head that looks away.
    g = grid(32, 80, '.')
    legs(g, 16, 50, 80, 0, 'k', 3)
    rect(g, 14, 0, 18, 14, 's')            # the neck
    rect(g, 10, 14, 22, 50, 'd')
    rect(g, 12, 16, 13, 48, 'D')
    line(g, 10, 16, 5, 66, 'd', 3); line(g, 22, 16, 27, 66, 'd', 3)
    for x in (4, 26):
        line(g, x + 1, 66, x - 1, 74, 's'); line(g, x + 1, 66, x + 1, 75, 's'); line(g, x + 1, 66, x + 3, 74, 's')
    return shade(g, 'k')


def shy_head():
    g = grid(14, 16, '.')
    ellipse(g, 7, 8, 6, 7, 'S')
    ellipse(g, 4, 6, 2, 2.5, 'k'); ellipse(g, 10, 6, 2, 2.5, 'k')
    put(g, 4, 6, 'e')
    rect(g, 3, 11, 11, 13, 'k'); rect(g, 4, 11, 10, 12, 'r')
    return shade(g)


def small_dog(i, pose='walk'):
    # A small dog's body with a man's face where its head should be. It trots on a diagonal gait: the back
    # leg of one side lands with the front leg of the other, twice in the 6-frame walk (frames 0 and 3).
    # 'stand' waits on all fours; 'rise' leaps with the legs stretched fore and aft; 'fall' reaches down
    # with the forelegs to land.
    g = grid(32, 22, '.')
    t = 2 * math.pi * (i % WALK) / WALK
    bob = 1 if pose == 'walk' and i % 3 == 1 else 0           # the body dips between the two landings
    tilt = {'rise': -2, 'fall': 1}.get(pose, 0)              # nose up on the leap, down on the way in
    body_y = 10 + bob
    feet = []
    for x, phase in ((6, 0), (10, math.pi), (18, math.pi), (22, 0)):   # back pair, then front pair
        front = x > 14
        if pose == 'walk':
            reach = int(round(2.5 * math.sin(t + phase)))
            lift = 2 if math.cos(t + phase) > 0.5 else 0
            foot = (x + reach, 21 - lift)
        elif pose == 'rise':
            foot = (x + 5, 17) if front else (x - 5, 19)
        elif pose == 'fall':
            foot = (x + 3, 21) if front else (x + 2, 17)
        else:
            foot = (x, 21)
        hip_y = body_y + 3 + (tilt if front else -tilt) // 2
        feet.append((x, hip_y, foot))
    # The far legs first, a shade darker, so the near ones stand in front of them.
    for k, (x, hip_y, (fx, fy)) in enumerate(feet):
        ch = 'f' if k in (1, 2) else 'F'
        line(g, x, hip_y, fx, fy - 1, ch, 2)
        rect(g, fx - 1, fy - 1, fx + 2, fy, 'K')            # the paw
    for xx in range(4, 25):                                  # the back, sloped by the tilt
        dy = int(round(tilt * (xx - 14) / 10))
        ellipse(g, xx, body_y + dy, 0.6, 4.2 if 7 < xx < 21 else 3.2, 'F')
    dither(g, 6, body_y, 24, body_y + 5, 'f', 0.4)
    wag = int(round(2 * math.sin(2 * t))) if pose == 'walk' else (3 if pose == 'rise' else 0)
    line(g, 4, body_y - 2, 0, 3 + wag + bob, 'F', 2)         # the tail
    hy = 7 + bob + max(tilt, -1)                             # the face, up and forward (the hair kept in the frame)
    ellipse(g, 26, hy, 5, 6, 's')
    put(g, 25, hy - 2, 'k'); put(g, 28, hy - 2, 'k')
    if pose == 'walk' and i % 2:                             # panting: the mouth hangs open
        rect(g, 24, hy + 2, 29, hy + 4, 'k'); rect(g, 25, hy + 3, 28, hy + 5, 'r')
    else:
        rect(g, 24, hy + 2, 29, hy + 3, 'r')
    rect(g, 22, hy - 6, 30, hy - 4, 'k')                     # thin combed hair
    return shade(g, 'k')


def office_wall(variant):
    # The director's office: dark green damask over walnut panelling, a picture rail.
    r = random.Random(120 + variant)
    g = grid(64, 160, 'j')
    for y in range(0, 92, 12):
        for x in range(0, 64, 16):
            ox = 8 if (y // 12) % 2 else 0
            ellipse(g, x + ox + 4, y + 6, 2, 3, 'J')
            put(g, x + ox + 4, y + 6, 'j')
    dither(g, 0, 0, 64, 40, 'K', fade(0.7, 0, 40))
    rect(g, 0, 14, 64, 16, 'F')   # picture rail
    slab(g, 0, 90, 64, 94, 'F', top='S')
    rect(g, 0, 94, 64, 150, 'f')
    for x in range(0, 64, 32):
        box(g, x + 3, 100, x + 29, 144, 'f', 'd')
        rect(g, x + 4, 101, x + 28, 102, 'F')
    for _ in range(12):
        y = r.randrange(96, 150)
        rect(g, r.randrange(60), y, r.randrange(60) + 4, y + 1, 'd')
    slab(g, 0, 150, 64, 160, 'd', top='F')
    return g


def bookshelf():
    r = random.Random(130)
    g = plate(60, 110, 'f', 'k')
    for y0 in (6, 30, 54, 78):
        rect(g, 3, y0, 57, y0 + 22, 'k')
        x = 4
        while x < 54:
            w = r.randrange(3, 6)
            h = r.randrange(14, 21)
            if r.random() < 0.12:
                x += w
                continue
            rect(g, x, y0 + 22 - h, x + w, y0 + 22, r.choice('rBFmpxH'))
            rect(g, x, y0 + 22 - h, x + 1, y0 + 22, 'k')
            x += w
        rect(g, 2, y0 + 22, 58, y0 + 24, 'F')
    rect(g, 4, 104, 56, 110, 'd')
    return g


def night_window():
    # A window onto the night: the moon behind half-open blinds, a bare branch.
    g = plate(56, 64, 'F', 'k')
    rect(g, 4, 4, 52, 60, 'b')
    ellipse(g, 38, 16, 6, 6, 'N')
    ellipse(g, 36, 15, 5, 5, 'W')
    line(g, 4, 40, 30, 28, 'k', 2); line(g, 18, 34, 24, 20, 'k')
    for y in range(4, 36, 4):
        rect(g, 4, y, 52, y + 2, 'N')
        rect(g, 4, y + 1, 52, y + 2, 'n')
    rect(g, 27, 4, 29, 60, 'F')
    slab(g, 0, 58, 56, 64, 'F', top='S')
    return g


def desk_lamp():
    g = grid(20, 24, '.')
    rect(g, 4, 20, 16, 24, 'y')
    line(g, 10, 20, 6, 10, 'y', 2)
    line(g, 6, 10, 12, 4, 'y', 2)
    for y in range(0, 8):
        rect(g, 10 - y // 2, y, 18, y + 1, 'M')
    rect(g, 8, 7, 18, 8, 'Y')
    return g


def wood_door():
    # A panelled wooden door with a brass handle and a name plate.
    g = plate(44, 90, 'f', 'k')
    rect(g, 1, 1, 2, 90, 'F')
    for (y0, y1) in ((8, 40), (46, 84)):
        box(g, 7, y0, 37, y1, 'f', 'd')
        rect(g, 8, y0 + 1, 36, y0 + 2, 'F')
    rect(g, 34, 44, 38, 46, 'Y')
    box(g, 14, 12, 30, 18, 'Y', 'y')
    return g


def key_board():
    # A board of hooks for the keys of the building; one hook holds the car's.
    g = plate(40, 30, 'F', 'k')
    for x in range(6, 36, 8):
        rect(g, x, 8, x + 1, 11, 'N')
        rect(g, x, 18, x + 1, 21, 'N')
    rect(g, 6, 11, 8, 16, 'n'); rect(g, 14, 21, 16, 26, 'y')
    return g


def office_chair():
    g = grid(30, 46, '.')
    box(g, 14, 0, 28, 26, 'k', 'K')      # the back
    rect(g, 15, 1, 16, 25, 'D')
    box(g, 4, 22, 28, 28, 'k', 'K')      # the seat
    rect(g, 14, 28, 17, 38, 'x')
    for (a, b) in ((4, 44), (15, 44), (27, 44)):
        line(g, 15, 38, a, b, 'x', 2)
    return g


def hospital_block(variant):
    # Two units of the hospital's front seen across the car park: concrete bands, three storeys of framed
    # windows (most dark, a few lit green by night lights, one warm, one with someone at it), a parapet.
    r = random.Random(140 + variant)
    g = grid(128, 128, 'x')
    speckle(g, 0, 0, 128, 128, 'K', 120, r)
    for x in range(0, 128, 32):
        rect(g, x + 29, 7, x + 30, 128, 'K')                        # joints between the panels
    dither(g, 0, 0, 128, 50, 'K', fade(0.4, 0, 50))
    rect(g, 0, 0, 128, 6, 'K'); rect(g, 0, 6, 128, 7, 'X')        # the parapet and its coping
    for y0 in (14, 50, 86):
        rect(g, 0, y0 + 26, 128, y0 + 29, 'X')                     # floor bands
        rect(g, 0, y0 + 29, 128, y0 + 30, 'K')
        for x0 in range(6, 128, 32):
            lit = r.random()
            glass = 'u' if lit < 0.22 else ('y' if lit < 0.3 else ('c' if lit < 0.34 else 'b'))
            box(g, x0, y0, x0 + 20, y0 + 24, glass, 'k')
            rect(g, x0 + 10, y0, x0 + 11, y0 + 24, 'k')             # the mullion
            rect(g, x0, y0 + 24, x0 + 20, y0 + 26, 'X')             # the sill
            if glass == 'b':
                rect(g, x0 + 1, y0 + 1, x0 + 9, y0 + 2, 'B')        # sky caught in dark glass
            else:
                dither(g, x0 + 1, y0 + 12, x0 + 20, y0 + 24, 'k', 0.35)  # blinds half down
            if glass != 'b' and r.random() < 0.15:
                rect(g, x0 + 13, y0 + 8, x0 + 17, y0 + 24, 'k')     # someone at the window
                ellipse(g, x0 + 15, y0 + 6, 2, 2, 'k')
    for _ in range(6):                                              # rain streaks down the concrete
        x = r.randrange(128)
        rect(g, x, 7, x + 1, 7 + r.randrange(20, 110), 'K')
    return g


def hospital_sign():
    # The lit name board on the front: a red cross beside a row of pale letters, two of them dead.
    g = plate(120, 26, 'K', 'k')
    rect(g, 2, 2, 118, 24, 'd')
    rect(g, 9, 5, 15, 21, 'o'); rect(g, 4, 10, 20, 16, 'o')
    rect(g, 10, 6, 14, 20, 'W'); rect(g, 5, 11, 19, 15, 'W')
    for i, x in enumerate(range(28, 114, 11)):
        c = 'B' if i in (2, 5) else 'W'
        rect(g, x, 6, x + 8, 20, c)
        if c == 'W':
            rect(g, x + 2, 9, x + 6, 17, 'w')
    return g


def canopy():
    # The entrance's concrete canopy on two steel posts, a strip light under its lip.
    g = grid(150, 110, '.')
    rect(g, 0, 0, 150, 12, 'x'); rect(g, 0, 0, 150, 2, 'X'); rect(g, 0, 12, 150, 14, 'k')
    rect(g, 6, 14, 144, 16, 'W')
    for x in (6, 140):
        slab(g, x, 16, x + 4, 110, 'n', left='N')
    return g


def asphalt():
    # The car park: worn tarmac with grit, a kerb against the building, a painted bay line.
    r = random.Random(150)
    g = grid(64, 30, 'D')
    speckle(g, 0, 3, 64, 30, 'dKgx', 160, r)
    slab(g, 0, 0, 64, 3, 'x', top='X'); rect(g, 0, 3, 64, 4, 'k')
    for y in range(6, 30):
        x = 40 + (y - 6) // 3
        rect(g, x, y, x + 3, y + 1, 'N' if r.random() > 0.2 else 'x')
    return g


def main():
    frames = []
    for v in range(4):
        frames.append(('Wall_%d' % v, wall_tile(v)))
    frames += [('White_Wall', white_wall()), ('White_Floor', white_floor()), ('Facade', facade()), ('Outside_Back', outside_back()), ('Floor', floor_tile()),
               ('Ceiling', ceiling()), ('Pillar', pillar()), ('Rail', rail()), ('Pipe', pipe()),
               ('Notice_0', notice(0)), ('Notice_1', notice(1)), ('Notice_2', notice(2)), ('Lamp', lamp()), ('Lamp_Off', lamp(False)), ('FloorShine', floor_shine()), ('UpStairs', stairs_sign(True)),
               ('DownStairs', stairs_sign(False)), ('DownStairs_Short', stairs_sign(False, depth=19, motor=(8, 11))), ('StairsFrame', stairs_frame()), ('Shutter', shutter()), ('ExitButton', exit_button(False)),
               ('ExitButton_Lit', exit_button(True)), ('ExitSign', exit_sign()), ('Elevator', elevator(0)),
               ('Elevator_Half', elevator(0.5)), ('Elevator_Open', elevator(1))]
    for ch, name in zip('0123456789-', ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Minus']):
        frames.append(('Digit_' + name, digit(ch)))
    frames += [('Painting_Sea', painting('sea')), ('Painting_Face', painting('face')), ('Painting_Empty', painting('empty')),
               ('Clock', clock('normal')), ('Clock_Wrong', clock('wrong')), ('Wheelchair', wheelchair()),
               ('Extinguisher', extinguisher()), ('Bench', bench()), ('Plant', plant()), ('Ward_3', ward_sign('3')),
               ('Ward_13', ward_sign('13')), ('Silhouette', silhouette()), ('Bed', bed()), ('Trolley', trolley()),
               ('Desk', desk()), ('Car', car(False)), ('Car_Lit', car(True)), ('Car_Driver', car_driver(False)),
               ('Car_Driver_Lit', car_driver(True)), ('WorkMate', workmate()),
               ('SecurityMan_Lying', security_lying()), ('Bell', bell()), ('Wave', wave()), ('CarKey', small_item('key')),
               ('NoteBook', small_item('note')), ('Buzzer', small_item('buzzer')), ('Head', small_item('head')),
               ('Tears', small_item('tears')), ('Angry', small_item('angry')), ('Switch', small_item('switch')),
               ('Video', small_item('video')), ('Cabinet', cabinet()), ('ShowerDoor', shower_door()), ('Chair', chair()),
               ('ShyMan', shy_man()), ('ShyHead', shy_head()), ('Player_Down', player_down())]
    for i in range(2):
        frames.append(('AutoDoor_%d' % i, door_auto(i * 3)))
    for i in range(8):
        frames.append(('Player_Walk_%d' % i, player(i)))
    frames.append(('Player_Idle_0', player(0, 'idle')))
    for i in range(WALK):
        frames.append(('StoneMan_%d' % i, stone_man(False, i)))
        frames.append(('StoneManArmed_%d' % i, stone_man(True, i)))
        frames.append(('Nurse_%d' % i, nurse(i)))
        frames.append(('OldMan_%d' % i, old_man(i)))
        frames.append(('SecurityMan_%d' % i, security_body(i)))
    for i in range(WALK):
        frames.append(('SmallDog_%d' % i, small_dog(i)))
    frames += [('SmallDog_Stand', small_dog(0, 'stand')), ('SmallDog_Rise', small_dog(0, 'rise')),
               ('SmallDog_Fall', small_dog(0, 'fall'))]
    for i in range(2):
        frames.append(('Steam_%d' % i, steam(i)))
        frames.append(('ShowerWall_%d' % i, shower_wall(i)))
    frames += [('WardDoor_12', ward_door('12')), ('WardDoor_14', ward_door('14')), ('WardDoor', ward_door(None)), ('NoticeBoard', notice_board()),
               ('Radiator', radiator()), ('Bin', bin_()), ('Chairs', chairs()), ('WaterCooler', water_cooler()),
               ('IVStand', iv_stand()), ('FG_IVStand', iv_stand(True)), ('Gurney', gurney()), ('FG_Gurney', gurney(True)),
               ('FG_Rail', fg_rail()), ('FG_Cables', fg_cables()), ('BloodPool', blood_pool()), ('DripStain', drip_stain()),
               ('ShowerStall', shower_stall()), ('Drain', drain()), ('MonitorBank', monitor_bank()), ('Lockers', lockers()),
               ('StreetLamp', street_lamp()), ('TreeLine', tree_line()), ('ReceptionSign', reception_sign()),
               ('OfficeWall_0', office_wall(0)), ('OfficeWall_1', office_wall(1)), ('Bookshelf', bookshelf()),
               ('NightWindow', night_window()), ('DeskLamp', desk_lamp()), ('WoodDoor', wood_door()), ('KeyBoard', key_board()),
               ('OfficeChair', office_chair()), ('HospitalBlock_0', hospital_block(0)),
               ('HospitalBlock_1', hospital_block(1)), ('HospitalBlock_2', hospital_block(2)), ('HospitalSign', hospital_sign()),
               ('Canopy', canopy()), ('Asphalt', asphalt())]
    write_sheet('assets/sprites/hospital.sprite',
                '# The hospital: rooms, props, anomalies and figures. Written by tools/art/hospital_sprites.py.',
                64, PAL, [frame(name, g) for name, g in frames], pivot='0.5 0', end='\n')


main()
