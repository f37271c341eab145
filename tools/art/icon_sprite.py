#!/usr/bin/env python3
"""Writes assets/sprites/icon.sprite: the game's 32x32 icon, a cassette tape on a dark tile whose
left reel glows red, in the hub's palette. Run from the repository root."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import frame, write_sheet  # noqa: E402

W = H = 32
PAL = {
    '.': '#00000000', 'k': '#0B0D12FF', 'b': '#161A24FF', 'B': '#1F2533FF',  # tile, dark to lighter
    'c': '#2E3138FF', 'e': '#464A55FF', 'l': '#B8B0A0FF', 'L': '#8E8778FF',   # shell, label
    'r': '#1A1B20FF', 't': '#6B4A3AFF', 'm': '#8C2F2FFF', 'g': '#D8473CFF',   # window, tape, red
    'G': '#FF8A66FF',
}

def tile(x, y):
    # Rounded dark tile with a faint top-left light.
    r = 5
    cx = min(max(x, r), W - 1 - r); cy = min(max(y, r), H - 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r: return '.'
    if x == 0 or y == 0 or x == W - 1 or y == H - 1: return 'k'
    return 'B' if x + y < 20 else 'b'

grid = [[tile(x, y) for x in range(W)] for y in range(H)]

def put(x, y, ch):
    if 0 <= x < W and 0 <= y < H: grid[y][x] = ch

# Shell 26x18 at (3, 7).
sx, sy, sw, sh = 3, 7, 26, 18
for y in range(sy, sy + sh):
    for x in range(sx, sx + sw):
        edge = x in (sx, sx + sw - 1) or y in (sy, sy + sh - 1)
        corner = (x in (sx, sx + sw - 1)) and (y in (sy, sy + sh - 1))
        if not corner: put(x, y, 'c' if edge else 'e')
# Label with a red stripe.
for y in range(sy + 2, sy + 11):
    for x in range(sx + 2, sx + sw - 2):
        put(x, y, 'l' if y != sy + 3 else 'm')
for x in range(sx + 2, sx + sw - 2): put(x, sy + 10, 'L')
# Window with the two reels and the tape between them.
for y in range(sy + 5, sy + 10):
    for x in range(sx + 6, sx + sw - 6):
        put(x, y, 'r')
for x in range(sx + 9, sx + sw - 9): put(x, sy + 8, 't')
for cx, glow in ((sx + 8, True), (sx + sw - 9, False)):
    cy = sy + 7
    for y in range(cy - 2, cy + 3):
        for x in range(cx - 2, cx + 3):
            d = math.hypot(x - cx, y - cy)
            if d <= 2.3: put(x, y, ('G' if d < 0.8 else 'g') if glow else ('t' if d > 1.2 else 'r'))
# The bottom ridge.
for y in range(sy + 13, sy + sh - 1):
    inset = (y - (sy + 13)) + 5
    for x in range(sx + inset, sx + sw - inset): put(x, y, 'c')

write_sheet('assets/sprites/icon.sprite', '# The game\'s icon: a cassette tape on a dark tile, its left reel glowing. 32 x 32 pixels.\n'
            '# Made by tools/art/icon_sprite.py; edit that and run it again.', 64, PAL, [frame('Icon', grid)], pivot='0.5 0.5')
