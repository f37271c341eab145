#!/usr/bin/env python3
"""Writes assets/sprites/hospital.sprite: walls, floors, doors, the elevator and its digits, the props
whose anomalies the player must spot, the car, and every figure of the hospital chapter. Run from the
repository root; the output is committed as text."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hospital_palette import PAL  # noqa: E402
from pixelart import frame, grid, rect  # noqa: E402

R = random.Random(7)


def box(g, x0, y0, x1, y1, fill, edge=None):
    rect(g, x0, y0, x1, y1, edge or fill)
    if edge:
        rect(g, x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)


def px(g, x, y, ch):
    if 0 <= y < len(g) and 0 <= x < len(g[0]):
        g[y][x] = ch


def wall_tile(variant):
    # Two units tall of tiled wall: wainscot tiles below, stained plaster above, skirting at the floor.
    g = grid(64, 160, 'G')
    rect(g, 0, 0, 64, 96, 'g')
    for y in range(0, 96, 3):
        for x in range(0, 64):
            if R.random() < 0.08:
                px(g, x, y + R.randrange(3), 'G')
    for (x, y) in [(R.randrange(60), R.randrange(80)) for _ in range(3 + variant)]:
        rect(g, x, y, x + 3, y + 5 + R.randrange(10), 'D')  # stains run down
    rect(g, 0, 96, 64, 98, 'D')
    for ty in range(98, 150, 13):
        for tx in range(0, 64, 16):
            box(g, tx, ty, tx + 16, ty + 13, 't', 'g')
            rect(g, tx + 1, ty + 1, tx + 15, ty + 2, 'T')
            if R.random() < 0.12:
                rect(g, tx + 3, ty + 4, tx + 7, ty + 6, 'G')  # a chipped tile
    rect(g, 0, 150, 64, 160, 'd')
    rect(g, 0, 150, 64, 151, 'D')
    if variant == 2:
        box(g, 22, 30, 42, 56, 'D', 'k')  # a vent
        for y in range(33, 54, 3):
            rect(g, 24, y, 40, y + 1, 'k')
    return g


def floor_tile():
    g = grid(64, 16, 'F')
    rect(g, 0, 0, 64, 2, 'T')
    for x in range(0, 64, 16):
        rect(g, x, 2, x + 1, 16, 'f')
    for _ in range(20):
        px(g, R.randrange(64), 2 + R.randrange(14), 'f')
    return g


def ceiling():
    g = grid(64, 12, 'k')
    rect(g, 0, 10, 64, 12, 'D')
    return g


def lamp():
    g = grid(40, 8, '.')
    rect(g, 0, 0, 40, 3, 'n')
    rect(g, 2, 3, 38, 7, 'W')
    rect(g, 2, 7, 38, 8, 'w')
    return g


def stairs_door(up):
    # A stairwell door: frame, dark glass, a push bar and a sign with an arrow.
    g = grid(52, 96, '.')
    box(g, 0, 0, 52, 96, 'K', 'k')
    box(g, 4, 14, 48, 96, 'D', 'k')
    box(g, 10, 22, 42, 46, 'b', 'k')
    rect(g, 12, 24, 40, 26, 'B')
    rect(g, 8, 58, 44, 61, 'n')
    box(g, 12, 2, 40, 12, 'M' if up else 'r', 'k')
    for i in range(6):
        if up:
            rect(g, 26 - i, 4 + i, 26 + i + 1, 5 + i, 'W')
        else:
            rect(g, 26 - (5 - i), 4 + i, 26 + (5 - i) + 1, 5 + i, 'W')
    return g


def stairs_frame():
    # The door without its sign band's arrow: the sign and the shutter box sit on top, in front of the shutter.
    g = stairs_door(True)
    rect(g, 12, 2, 40, 12, 'K')
    return g


def stairs_sign(up):
    # The box the shutter rolls up into, with the door's sign band under it.
    door = stairs_door(up)
    g = grid(52, 54, '.')
    box(g, 1, 0, 51, 41, 'K', 'k')
    for y in range(6, 38, 6):
        rect(g, 4, y, 48, y + 1, 'x')
    rect(g, 3, 38, 49, 40, 'n')
    for y in range(14):
        for x in range(52):
            g[40 + y][x] = door[y][x]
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
    g = grid(14, 20, '.')
    box(g, 0, 0, 14, 20, 'n', 'k')
    box(g, 3, 5, 11, 13, 'o' if lit else 'R', 'k')
    return g


def exit_sign():
    g = grid(36, 14, '.')
    box(g, 0, 0, 36, 14, 'M', 'k')
    rect(g, 3, 3, 33, 11, 'm')
    for x in (5, 9, 13, 19, 23, 27):
        rect(g, x, 4, x + 3, 10, 'W')
    return g


def elevator(open_amount):
    g = grid(72, 104, '.')
    box(g, 0, 0, 72, 104, 'N', 'k')
    rect(g, 6, 18, 66, 104, 'k')
    gap = int(28 * open_amount)
    rect(g, 6, 18, 36 - gap, 104, 'n')
    rect(g, 36 + gap, 18, 66, 104, 'n')
    rect(g, 35 - gap, 18, 36 - gap, 104, 'x')
    rect(g, 36 + gap, 18, 37 + gap, 104, 'x')
    if gap > 0:
        rect(g, 36 - gap, 18, 36 + gap, 104, 'W')
    box(g, 20, 3, 52, 15, 'k', 'K')
    return g


DIGITS = {
    '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '011', '001', '111'],
    '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '111', '001', '111'],
    '6': ['111', '100', '111', '101', '111'], '7': ['111', '001', '010', '010', '010'],
    '8': ['111', '101', '111', '101', '111'], '9': ['111', '101', '111', '001', '111'],
    '-': ['000', '000', '111', '000', '000'],
}


def digit(ch):
    g = grid(4, 6, '.')
    for y, row in enumerate(DIGITS[ch]):
        for x, c in enumerate(row):
            if c == '1':
                px(g, x, y, 'o')
    return g


def painting(kind):
    g = grid(34, 42, '.')
    box(g, 0, 0, 34, 42, 'F', 'k')
    rect(g, 3, 3, 31, 39, 'b' if kind != 'face' else 'd')
    if kind == 'sea':
        rect(g, 3, 24, 31, 39, 'B')
        rect(g, 3, 24, 31, 25, 'c')
        rect(g, 20, 8, 25, 13, 'Y')
    elif kind == 'face':
        rect(g, 10, 8, 24, 30, 's')
        rect(g, 12, 14, 15, 17, 'k'); rect(g, 19, 14, 22, 17, 'k')
        rect(g, 13, 23, 21, 26, 'r')
        rect(g, 12, 17, 14, 23, 'R'); rect(g, 20, 17, 22, 23, 'R')
    else:  # empty frame with a hook
        rect(g, 3, 3, 31, 39, 'g')
    return g


def clock(hand):
    g = grid(30, 30, '.')
    for y in range(30):
        for x in range(30):
            d = ((x - 14.5) ** 2 + (y - 14.5) ** 2) ** 0.5
            if d <= 14.5:
                px(g, x, y, 'k' if d > 13 else ('W' if hand == 'normal' else 'r'))
    for (x, y) in ((14, 3), (14, 26), (3, 14), (26, 14)):
        rect(g, x, y, x + 2, y + 2, 'k')
    if hand == 'normal':
        rect(g, 14, 6, 16, 16, 'k')   # ten past twelve, the hands in black
        rect(g, 14, 14, 22, 16, 'k')
    else:                              # a face of blood red, the hands spun backwards
        rect(g, 14, 14, 16, 25, 'W')
        rect(g, 6, 14, 16, 16, 'W')
    return g


def wheelchair():
    g = grid(44, 44, '.')
    rect(g, 10, 6, 13, 30, 'n')
    box(g, 10, 20, 34, 25, 'B', 'k')
    rect(g, 30, 25, 33, 36, 'n')
    for (cx, cy, rr) in ((16, 32, 10), (34, 38, 4)):
        for y in range(-rr, rr + 1):
            for x in range(-rr, rr + 1):
                if rr - 1.5 <= (x * x + y * y) ** 0.5 <= rr:
                    px(g, cx + x, cy + y, 'N')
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
        rect(g, x, y, x + w, y + h, 'M')
        rect(g, x, y, x + w, y + 1, 'G')
    return g


def ward_sign(n):
    g = grid(30, 12, '.')
    box(g, 0, 0, 30, 12, 'W', 'k')
    txt = {'3': ['111', '001', '011', '001', '111'], '13': None}
    for i in range(5):
        rect(g, 4, 3 + i, 4 + 2, 4 + i, 'B')
    x0 = 14
    for ch in n:
        for y, row in enumerate(DIGITS[ch]):
            for x, c in enumerate(row):
                if c == '1':
                    px(g, x0 + x, 3 + y, 'B')
        x0 += 5
    return g


def silhouette():
    g = grid(26, 86, '.')
    rect(g, 9, 0, 17, 12, 'k')
    rect(g, 6, 12, 20, 58, 'k')
    rect(g, 3, 14, 6, 56, 'k'); rect(g, 20, 14, 23, 56, 'k')
    rect(g, 8, 58, 12, 86, 'k'); rect(g, 14, 58, 18, 86, 'k')
    px(g, 11, 5, 'e'); px(g, 15, 5, 'e')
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
    px(g, 3, 38, 'k'); px(g, 37, 38, 'k')
    return g


def desk():
    g = grid(90, 44, '.')
    box(g, 0, 14, 90, 44, 'F', 'k')
    rect(g, 2, 16, 88, 18, 'f')
    box(g, 30, 0, 58, 14, 'k', 'K')
    rect(g, 33, 2, 55, 11, 'c')
    return g


def car(lit):
    g = grid(180, 72, '.')
    box(g, 6, 30, 174, 60, 'B', 'k')
    box(g, 40, 6, 136, 32, 'b', 'k')
    rect(g, 46, 10, 86, 30, 'c' if lit else 'B'); rect(g, 92, 10, 130, 30, 'c' if lit else 'B')
    rect(g, 8, 32, 172, 34, 'c')
    rect(g, 166, 38, 174, 44, 'Y' if lit else 'y')
    rect(g, 6, 38, 12, 44, 'R')
    for cx in (40, 140):
        for y in range(-12, 13):
            for x in range(-12, 13):
                d = (x * x + y * y) ** 0.5
                if d <= 12:
                    px(g, cx + x, 60 + y, 'k' if d > 5 else 'n')
    return g


def person(coat, skin, hair, pose, eyes=None, tall=1.0, thin=1.0, frame_i=0):
    """A standing figure, about one unit (64 px) tall times `tall`, drawn from the top."""
    h = int(64 * tall)
    w = 28
    g = grid(w, h, '.')
    cx = w // 2
    head = int(h * 0.15)
    bw = max(4, int(8 * thin))
    rect(g, cx - 4, 0, cx + 4, head, skin)
    rect(g, cx - 4, 0, cx + 4, 3, hair)
    if eyes:
        px(g, cx + 2, head // 2, eyes)
        px(g, cx - 1, head // 2, eyes)
    body_top = head + 1
    legs = int(h * 0.58)
    rect(g, cx - bw, body_top, cx + bw, legs, coat)
    rect(g, cx - bw, body_top, cx - bw + 1, legs, 'k')
    swing = [0, 2, 3, 2, 0, -2, -3, -2][frame_i % 8] if pose == 'walk' else 0
    rect(g, cx - bw - 2, body_top + 2, cx - bw, body_top + 2 + int(h * 0.32) + swing // 2, coat)
    rect(g, cx + bw, body_top + 2, cx + bw + 2, body_top + 2 + int(h * 0.32) - swing // 2, coat)
    rect(g, cx - 4 + swing, legs, cx - 1 + swing, h, 'D')
    rect(g, cx + 1 - swing, legs, cx + 4 - swing, h, 'D')
    rect(g, cx - 4 + swing, legs, cx - 3 + swing, h, 'G')  # light from the top left
    rect(g, cx - 5 + swing, h - 2, cx - 1 + swing, h, 'k')
    rect(g, cx + 1 - swing, h - 2, cx + 5 - swing, h, 'k')
    return g


def lying(coat, skin):
    g = grid(64, 16, '.')
    rect(g, 2, 6, 12, 14, skin)
    rect(g, 12, 5, 44, 15, coat)
    rect(g, 44, 8, 62, 14, 'K')
    rect(g, 12, 15, 62, 16, 'r')
    return g


def stone_man(armed, i):
    # Too tall, too broad, blindfolded; a heavy coat of grey stone.
    g = grid(40, 92, '.')
    rect(g, 14, 0, 26, 16, 'x')
    rect(g, 14, 6, 26, 9, 'k')  # the blindfold
    rect(g, 8, 16, 32, 62, 'x')
    rect(g, 8, 16, 10, 62, 'k')
    rect(g, 10, 20, 30, 22, 'X')
    for (x, y) in ((12, 30), (24, 40), (16, 52)):
        rect(g, x, y, x + 4, y + 1, 'K')
    s = [0, 3, 0, -3][i % 4]
    rect(g, 3, 18, 8, 58 + s, 'x'); rect(g, 32, 18, 37, 58 - s, 'x')
    rect(g, 11 + s, 62, 18 + s, 92, 'X'); rect(g, 22 - s, 62, 29 - s, 92, 'X')
    if armed:
        rect(g, 36, 30, 39, 86, 'n'); rect(g, 34, 30, 40, 34, 'N')
    return g


def nurse(i):
    g = person('W', 'S', 'k', 'walk', eyes='r', tall=1.1, thin=0.8, frame_i=i)
    rect(g, 10, 0, 18, 2, 'R')
    for y in range(12, 40, 7):
        px(g, 13, y, 'r')
    return g


def shy_man():
    g = grid(30, 80, '.')
    rect(g, 10, 0, 20, 16, 'S')
    rect(g, 8, 16, 22, 52, 'd')
    rect(g, 4, 18, 8, 66, 'd'); rect(g, 22, 18, 26, 66, 'd')  # arms far too long
    rect(g, 10, 52, 13, 80, 'k'); rect(g, 17, 52, 20, 80, 'k')
    return g


def shy_head():
    g = grid(14, 16, '.')
    rect(g, 1, 1, 13, 15, 'S')
    rect(g, 3, 5, 6, 8, 'k'); rect(g, 8, 5, 11, 8, 'k')
    rect(g, 4, 11, 10, 13, 'r')
    return g


def old_man(i):
    g = person('N', 's', 'W', 'walk', eyes='k', tall=0.9, frame_i=i)
    rect(g, 6, 14, 22, 16, 'W')  # towel
    return g


def small_dog(i):
    g = grid(30, 20, '.')
    rect(g, 4, 6, 24, 14, 'x')
    rect(g, 20, 2, 29, 11, 's')  # a human face on a dog
    px(g, 23, 5, 'k'); px(g, 26, 5, 'k'); rect(g, 23, 8, 27, 9, 'r')
    s = i % 2
    rect(g, 5 + s, 14, 7 + s, 20, 'X'); rect(g, 20 - s, 14, 22 - s, 20, 'X')
    return g


def player(i, pose='walk'):
    g = person('B', 'S', 'K', pose, frame_i=i)
    rect(g, 11, 12, 17, 14, 'c')  # security badge collar
    return g


def player_down():
    return lying('B', 'S')


def bell():
    g = grid(16, 16, '.')
    rect(g, 4, 2, 12, 12, 'Y'); rect(g, 2, 10, 14, 13, 'y'); rect(g, 7, 13, 9, 16, 'k')
    rect(g, 5, 3, 7, 9, 'W')
    return g


def wave():
    g = grid(32, 32, '.')
    for y in range(32):
        for x in range(32):
            d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
            if 13 <= d <= 15.5:
                px(g, x, y, 'c')
    return g


def small_item(kind):
    g = grid(16, 16, '.')
    if kind == 'key':
        rect(g, 2, 5, 8, 11, 'Y'); rect(g, 4, 7, 6, 9, '.'); rect(g, 8, 7, 15, 9, 'Y'); rect(g, 12, 9, 14, 12, 'Y')
    elif kind == 'note':
        box(g, 3, 2, 13, 15, 'W', 'k'); rect(g, 5, 5, 11, 6, 'g'); rect(g, 5, 8, 11, 9, 'g'); rect(g, 5, 11, 9, 12, 'g')
    elif kind == 'buzzer':
        box(g, 3, 3, 13, 15, 'k', 'n'); rect(g, 6, 6, 10, 10, 'R'); rect(g, 7, 0, 9, 3, 'n')
    elif kind == 'head':
        rect(g, 3, 2, 13, 14, 's'); rect(g, 3, 2, 13, 5, 'k'); px(g, 6, 8, 'k'); px(g, 10, 8, 'k'); rect(g, 3, 13, 13, 15, 'r')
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
    rect(g, 0, 1, 64, 4, 'x'); rect(g, 0, 1, 64, 2, 'X')
    rect(g, 0, 5, 64, 7, 'n')
    for x in (20, 52):
        rect(g, x, 0, x + 3, 8, 'K')
    return g


def notice(kind):
    g = grid(22, 28, '.')
    box(g, 0, 0, 22, 28, 'W' if kind != 2 else 'Y', 'k')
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


def cabinet():
    g = grid(40, 70, '.')
    box(g, 0, 0, 40, 70, 'n', 'k')
    rect(g, 19, 2, 21, 68, 'k')
    rect(g, 15, 30, 17, 38, 'N'); rect(g, 23, 30, 25, 38, 'N')
    return g


def shower_door():
    g = grid(44, 90, '.')
    box(g, 0, 0, 44, 90, 'D', 'k')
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
    for _ in range(14):
        px(g, R.randrange(64), R.randrange(110), 'N')
    rect(g, 0, 120, 64, 200, 'K')
    for x in range(0, 64, 21):
        rect(g, x + 4, 92, x + 14, 120, 'k')
        rect(g, x + 7, 100, x + 10, 104, 'y' if R.random() < 0.4 else 'K')
    return g


def door_auto(i):
    g = grid(96, 100, '.')
    box(g, 0, 0, 96, 100, 'N', 'k')
    gap = i * 10
    rect(g, 4, 4, 48 - gap, 100, 'c'); rect(g, 48 + gap, 4, 92, 100, 'c')
    rect(g, 4, 4, 48 - gap, 6, 'W'); rect(g, 48 + gap, 4, 92, 6, 'W')
    if gap:
        rect(g, 48 - gap, 4, 48 + gap, 100, 'k')
    return g


def main():
    out = ['# The hospital: rooms, props, anomalies and figures. Written by tools/art/hospital_sprites.py.',
           'ppu 64', 'pivot 0.5 0']
    for k, v in PAL.items():
        out.append('color %s %s' % (k, v))
    out.append('')
    frames = []
    for v in range(3):
        frames.append(('Wall_%d' % v, wall_tile(v)))
    frames += [('White_Wall', white_wall()), ('Facade', facade()), ('Outside_Back', outside_back()), ('Floor', floor_tile()),
               ('Ceiling', ceiling()), ('Pillar', pillar()), ('Rail', rail()), ('Pipe', pipe()),
               ('Notice_0', notice(0)), ('Notice_1', notice(1)), ('Notice_2', notice(2)), ('Lamp', lamp()), ('UpStairs', stairs_sign(True)),
               ('DownStairs', stairs_sign(False)), ('StairsFrame', stairs_frame()), ('Shutter', shutter()), ('ExitButton', exit_button(False)),
               ('ExitButton_Lit', exit_button(True)), ('ExitSign', exit_sign()), ('Elevator', elevator(0)),
               ('Elevator_Half', elevator(0.5)), ('Elevator_Open', elevator(1))]
    for ch, name in zip('0123456789-', ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Minus']):
        frames.append(('Digit_' + name, digit(ch)))
    frames += [('Painting_Sea', painting('sea')), ('Painting_Face', painting('face')), ('Painting_Empty', painting('empty')),
               ('Clock', clock('normal')), ('Clock_Wrong', clock('wrong')), ('Wheelchair', wheelchair()),
               ('Extinguisher', extinguisher()), ('Bench', bench()), ('Plant', plant()), ('Ward_3', ward_sign('3')),
               ('Ward_13', ward_sign('13')), ('Silhouette', silhouette()), ('Bed', bed()), ('Trolley', trolley()),
               ('Desk', desk()), ('Car', car(False)), ('Car_Lit', car(True)), ('WorkMate', lying('c', 's')),
               ('SecurityMan_Lying', lying('b', 's')), ('Bell', bell()), ('Wave', wave()), ('CarKey', small_item('key')),
               ('NoteBook', small_item('note')), ('Buzzer', small_item('buzzer')), ('Head', small_item('head')),
               ('Tears', small_item('tears')), ('Angry', small_item('angry')), ('Switch', small_item('switch')),
               ('Video', small_item('video')), ('Cabinet', cabinet()), ('ShowerDoor', shower_door()), ('Chair', chair()),
               ('ShyMan', shy_man()), ('ShyHead', shy_head()), ('Player_Down', player_down())]
    for i in range(2):
        frames.append(('AutoDoor_%d' % i, door_auto(i * 3)))
    for i in range(8):
        frames.append(('Player_Walk_%d' % i, player(i)))
    frames.append(('Player_Idle_0', player(0, 'idle')))
    for i in range(4):
        frames.append(('StoneMan_%d' % i, stone_man(False, i)))
        frames.append(('StoneManArmed_%d' % i, stone_man(True, i)))
        frames.append(('Nurse_%d' % i, nurse(i * 2)))
        frames.append(('OldMan_%d' % i, old_man(i * 2)))
        frames.append(('SecurityMan_%d' % i, person('b', 'x', 'k', 'walk', eyes='e', tall=1.15, frame_i=i * 2)))
    for i in range(2):
        frames.append(('SmallDog_%d' % i, small_dog(i)))
    for name, g in frames:
        out.append(frame(name, g))
    with open('assets/sprites/hospital.sprite', 'w') as f:
        f.write('\n'.join(out) + '\n')


main()
