"""Shared helpers of the sprite writers: character grids, filled rectangles, frames of the sprite format."""


def grid(w, h, ch='.'):
    return [[ch] * w for _ in range(h)]


def rect(g, x0, y0, x1, y1, ch):
    for y in range(max(0, y0), min(len(g), y1)):
        for x in range(max(0, x0), min(len(g[0]), x1)):
            g[y][x] = ch


def frame(name, g):
    return 'frame %s\n%s\n' % (name, '\n'.join(''.join(r) for r in g))
