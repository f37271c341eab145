#!/usr/bin/env python3
"""Writes assets/sprites/chapter3.sprite: the rabbit, the stone door, its frame and lever, the number idol,
the room's back wall and the wall above it. Run from the repository root; the output is committed as text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import frame, grid, rect, write_sheet  # noqa: E402


PAL = {'.': '#00000000', 'k': '#0A0B0E', 'd': '#23262E', 'g': '#3C4049', 'G': '#555A64', 'l': '#767C88',
       'w': '#D8D2C4', 'W': '#F4EFE4', 'p': '#C98B9A', 'r': '#9B2B2B', 'm': '#2B3A33', 'M': '#3E5247',
       'e': '#E8C26A', 'b': '#14171D', 'B': '#1B1F27'}


def rabbit(step):
    g = grid(22, 20)
    # ears
    rect(g, 12, 0, 14, 7, 'w'); rect(g, 15, 1, 17, 7, 'w')
    rect(g, 12, 2, 13, 6, 'p'); rect(g, 15, 3, 16, 6, 'p')
    # head and body
    rect(g, 11, 6, 19, 11, 'w'); rect(g, 17, 8, 18, 9, 'r')
    rect(g, 3, 9, 15, 17, 'w'); rect(g, 2, 11, 4, 15, 'W')
    rect(g, 4, 16, 14, 17, 'l')
    # feet
    if step:
        rect(g, 3, 17, 7, 19, 'w'); rect(g, 11, 17, 16, 19, 'w')
    else:
        rect(g, 5, 17, 9, 19, 'w'); rect(g, 10, 17, 14, 19, 'w')
    return g

def slab():
    g = grid(22, 72, 'k')
    rect(g, 1, 1, 21, 71, 'g')
    for y in range(4, 70, 12):
        rect(g, 1, y, 21, y + 1, 'd')
    for (x, y) in ((5, 9), (14, 22), (8, 37), (16, 50), (6, 61)):
        rect(g, x, y, x + 3, y + 1, 'G')
    rect(g, 1, 1, 21, 3, 'l')
    rect(g, 9, 30, 13, 40, 'M')
    rect(g, 10, 32, 12, 38, 'e')
    return g

def frame_arch():
    g = grid(40, 84, 'k')
    rect(g, 1, 1, 39, 84, 'B')
    rect(g, 7, 8, 33, 84, 'b')
    rect(g, 1, 1, 39, 4, 'G')
    for y in range(8, 84, 9):
        rect(g, 1, y, 7, y + 1, 'd'); rect(g, 33, y, 39, y + 1, 'd')
    return g

def lever(pulled):
    # A wall plate with a brass-tipped handle: up while the door is shut, down once pulled.
    g = grid(24, 40)
    rect(g, 4, 6, 20, 38, 'k'); rect(g, 5, 7, 19, 37, 'g'); rect(g, 5, 7, 19, 8, 'l')
    for (x, y) in ((6, 9), (17, 9), (6, 34), (17, 34)):
        rect(g, x, y, x + 1, y + 1, 'G')
    rect(g, 10, 20, 14, 24, 'd')  # the pivot
    if pulled:
        rect(g, 11, 22, 13, 36, 'l'); rect(g, 12, 22, 13, 36, 'G')
        rect(g, 9, 35, 15, 40, 'e'); rect(g, 9, 39, 15, 40, 'r')
    else:
        rect(g, 11, 4, 13, 22, 'l'); rect(g, 12, 4, 13, 22, 'G')
        rect(g, 9, 0, 15, 5, 'e'); rect(g, 9, 0, 15, 1, 'W')
    return g

def upper_wall(w):
    # The wall above the room's back wall up to the ceiling beam: the slab rises into it, out of sight.
    g = grid(w, 72, 'b')
    rect(g, 0, 0, w, 10, 'k'); rect(g, 0, 10, w, 12, 'd')  # ceiling beam
    for y in range(24, 72, 16):
        rect(g, 0, y, w, y + 1, 'k')
        off = 0 if (y // 16) % 2 == 0 else 12
        for x in range(off, w, 24):
            rect(g, x, y - 15, x + 1, y, 'k')
    rect(g, 0, 70, w, 72, 'd')  # the lip over the back wall
    return g

def idol():
    g = grid(20, 34)
    rect(g, 2, 28, 18, 34, 'd'); rect(g, 3, 28, 17, 29, 'G')
    rect(g, 5, 8, 15, 28, 'g'); rect(g, 6, 2, 14, 10, 'g')
    rect(g, 7, 5, 9, 6, 'e'); rect(g, 11, 5, 13, 6, 'e')
    rect(g, 8, 8, 12, 9, 'k')
    rect(g, 6, 14, 14, 15, 'M'); rect(g, 6, 20, 14, 21, 'M')
    return g

def backwall():
    g = grid(64, 96, 'B')
    for y in range(0, 96, 16):
        rect(g, 0, y, 64, y + 1, 'b')
        off = 0 if (y // 16) % 2 == 0 else 16
        for x in range(off, 64, 32):
            rect(g, x, y, x + 1, y + 16, 'b')
    for (x, y) in ((9, 5), (40, 27), (22, 50), (52, 70), (13, 83)):
        rect(g, x, y, x + 4, y + 1, 'd')
    rect(g, 0, 80, 64, 96, 'm')
    rect(g, 0, 80, 64, 81, 'M')
    return g

def main():
    out = [frame('Rabbit_0', rabbit(False))]
    out.append(frame('Rabbit_1', rabbit(True)))
    out.append(frame('Slab', slab()))
    out.append(frame('DoorFrame', frame_arch()))
    out.append(frame('Idol', idol()))
    out.append(frame('Lever_Up', lever(False)))
    out.append(frame('Lever_Down', lever(True)))
    out.append(frame('Lintel', upper_wall(40)))
    out.append('pivot 0 0')
    out.append(frame('BackWall', backwall()))
    out.append(frame('UpperWall', upper_wall(64)))
    write_sheet('assets/sprites/chapter3.sprite',
                '# Chapter 3: rabbit, stone door, number idol, wall. Written by tools/art/chapter3_sprites.py.',
                64, PAL, out, pivot='0.5 0')

main()
