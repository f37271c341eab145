#!/usr/bin/env python3
"""Writes assets/sprites/hub.sprite: the cassette deck, its keys and lamp, the four tapes, the desk and the
on-screen button glyphs of the hub. Run from the repository root; the output is committed as text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hub_palette import PAL  # noqa: E402
from pixelart import discs, frame, grid, rect, write_sheet  # noqa: E402

import math


def deck():
    w, h = 176, 72
    g = grid(w, h)
    rect(g, 2, 0, w - 2, h, 'k')
    rect(g, 3, 1, w - 3, h - 1, 'b')
    rect(g, 3, 1, w - 3, 3, 'e')          # top bevel catches the lamp light
    rect(g, 3, h - 3, w - 3, h - 1, 'd')
    # speaker grilles
    for cx in (22, w - 23):
        for y in range(12, 52):
            for x in range(cx - 15, cx + 16):
                if (x + y) % 3 == 0 and (x - cx) ** 2 / 225 + (y - 32) ** 2 / 400 <= 1:
                    g[y][x] = 'k'
                elif (x - cx) ** 2 / 225 + (y - 32) ** 2 / 400 <= 1:
                    g[y][x] = 'd'
    # window with two reels behind smoked glass
    rect(g, 50, 10, w - 50, 40, 'k')
    rect(g, 52, 12, w - 52, 38, 'z')
    for cx in (72, w - 73):
        discs(g, cx, 25, ((100, 'd'), (16, 'c'), (4, 'k')))
    rect(g, 84, 24, w - 84, 27, 'o')
    # brand strip and the slot
    rect(g, 50, 44, w - 50, 46, 'c')
    rect(g, 40, 52, w - 40, 60, 'k')
    rect(g, 42, 54, w - 42, 58, 'z')
    rect(g, 40, 60, w - 40, 61, 'e')
    return g

def flap():
    w, h = 100, 9
    g = grid(w, h, 'k')
    rect(g, 1, 1, w - 1, h - 1, 'c')
    rect(g, 1, 1, w - 1, 2, 'h')
    rect(g, 44, 4, 56, 6, 'e')
    return g

def key(down, glyph):
    w, h = 22, 12
    g = grid(w, h)
    top = 4 if down else 0
    rect(g, 0, top, w, h, 'k')
    rect(g, 1, top + 1, w - 1, h - 1, 'h' if not down else 'e')
    rect(g, 1, h - 3, w - 1, h - 1, 'c')
    cy = top + (h - top) // 2 - 1
    if glyph == 'play':
        for dy in range(-2, 3):
            for x in range(9, 9 + 5 - abs(dy) * 2):
                g[cy + dy][x] = 'w'
    else:
        for dy in range(0, 3):
            for x in range(11 - dy, 12 + dy):
                g[cy - 2 + dy][x] = 'w'
        rect(g, 9, cy + 2, 14, cy + 3, 'w')
    return g

def lamp():
    g = grid(6, 6)
    discs(g, 2.5, 2.5, ((7, 'x'),))
    return g

TAPE_LABELS = ['q', 'n', 'a', 'r']

def tape(i):
    w, h = 96, 60
    g = grid(w, h)
    rect(g, 1, 0, w - 1, h, 'k')
    rect(g, 0, 1, w, h - 1, 'k')
    rect(g, 2, 2, w - 2, h - 2, 'c')
    rect(g, 2, 2, w - 2, 4, 'e')
    # label with a coloured band and a handwritten line
    rect(g, 6, 6, w - 6, 38, 'p')
    rect(g, 6, 9, w - 6, 15, TAPE_LABELS[i])
    for x in range(12, w - 12):
        if (x * 7 + i * 5) % 11 < 8:
            g[19 + int(1.5 * math.sin(x * 0.6 + i))][x] = 'u'
    # window with the two hubs
    rect(g, 26, 24, w - 26, 36, 'k')
    rect(g, 27, 25, w - 27, 35, 'o')
    for cx in (36, w - 37):
        discs(g, cx, 30, ((20, 'w'), (9, 'k'), (2, 'w')))
    # the bottom ridge with its screw holes
    rect(g, 18, 44, w - 18, h - 2, 'b')
    rect(g, 20, 46, w - 20, h - 4, 'd')
    for cx in (10, w - 11, w // 2):
        g[50][cx] = 'k'
        g[51][cx] = 'k'
    # chapter number dots on the corner
    for k in range(i + 1):
        rect(g, 8 + k * 4, 40, 10 + k * 4, 42, 'w')
    return g

def desk():
    w, h = 420, 40
    g = grid(w, h, 'o')
    rect(g, 0, 0, w, 3, 'u')
    rect(g, 0, 3, w, 4, 't')
    for y in range(6, h):
        for x in range(w):
            if (x * 13 + y * 31) % 97 == 0 or ((x + 3 * y) % 53 == 0):
                g[y][x] = 'z'
    return g

def arrow(direction):
    n = 24
    g = grid(n, n)
    fill = 'r' if direction == 'play' else 'b'
    discs(g, 11.5, 11.5, ((132, 'h'), (110, fill)))
    if direction == 'play':
        for dy in range(-6, 7):
            for x in range(9, 9 + 2 * (6 - abs(dy)) // 1 + 1):
                if x < 19:
                    g[12 + dy][x] = 'w'
    elif direction in ('left', 'right'):
        # a chevron, two pixels thick
        for dy in range(-6, 7):
            for t in range(3):
                x = 9 + abs(dy) + t if direction == 'left' else 14 - abs(dy) - t
                g[12 + dy][x] = 'w'
    return g

def gear():
    # The settings button: the round button with a cog of eight teeth.
    import math
    g = arrow('settings')
    for y in range(24):
        for x in range(24):
            dx, dy = x - 11.5, y - 11.5
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            tooth = math.cos(8 * a) > 0.35
            if (r <= 5.2) or (r <= 7.2 and tooth):
                g[y][x] = 'w'
            if r <= 2.2:
                g[y][x] = 'b'
    return g

def main():
    out = [frame('Deck', deck())]
    out.append(frame('Flap', flap()))
    out.append(frame('Key_Play_Up', key(False, 'play')))
    out.append(frame('Key_Play_Down', key(True, 'play')))
    out.append(frame('Key_Eject_Up', key(False, 'eject')))
    out.append(frame('Key_Eject_Down', key(True, 'eject')))
    out.append(frame('Lamp', lamp()))
    for i in range(4):
        out.append(frame('Tape_%d' % i, tape(i)))
    out.append('pivot 0.5 1')
    out.append(frame('Desk', desk()))
    out.append('pivot 0.5 0.5')
    out.append(frame('Button_Left', arrow('left')))
    out.append(frame('Button_Right', arrow('right')))
    out.append(frame('Button_Play', arrow('play')))
    out.append(frame('Button_Settings', gear()))
    write_sheet('assets/sprites/hub.sprite',
                '# The hub: cassette deck, keys, lamp, tapes, desk and button glyphs. Written by tools/art/hub_sprites.py.',
                32, PAL, out, pivot='0.5 0.5')

main()
