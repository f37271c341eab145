"""Shared drawing code of the sprite writers.

A picture is a grid of palette characters, rows top first, '.' transparent; every shape clips at the grid's
edge. A writer draws its frames with these helpers and hands them to `write_sheet`, which writes the text
format the game loads (`ppu`, `pivot`, `color` lines, then one `frame` block a picture)."""

# Ordered dithering: a pixel's threshold in a 4 x 4 tile, 0..15.
BAYER = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))


def grid(w, h, ch='.'):
    return [[ch] * w for _ in range(h)]


def rect(g, x0, y0, x1, y1, ch):
    for y in range(max(0, y0), min(len(g), y1)):
        for x in range(max(0, x0), min(len(g[0]), x1)):
            g[y][x] = ch


def put(g, x, y, ch):
    if 0 <= y < len(g) and 0 <= x < len(g[0]):
        g[y][x] = ch


def box(g, x0, y0, x1, y1, fill, edge=None, hi=None, lo=None):
    """A flat box: `edge` round it, `hi` along its top and left, `lo` along its bottom and right."""
    if edge:
        rect(g, x0, y0, x1, y1, edge)
        x0, y0, x1, y1 = x0 + 1, y0 + 1, x1 - 1, y1 - 1
    rect(g, x0, y0, x1, y1, fill)
    if lo:
        rect(g, x0, y1 - 1, x1, y1, lo); rect(g, x1 - 1, y0, x1, y1, lo)
    if hi:
        rect(g, x0, y0, x1, y0 + 1, hi); rect(g, x0, y0, x0 + 1, y1, hi)


def slab(g, x0, y0, x1, y1, ch, top=None, left=None):
    """A flat block whose top row or left column (or both) takes another tone: a lit edge, a trim."""
    rect(g, x0, y0, x1, y1, ch)
    if top:
        rect(g, x0, y0, x1, y0 + 1, top)
    if left:
        rect(g, x0, y0, x0 + 1, y1, left)


def plate(w, h, fill, edge=None, hi=None, lo=None):
    """A new w x h picture that is one box from edge to edge: a panel, a sign, a door's leaf."""
    g = grid(w, h)
    box(g, 0, 0, w, h, fill, edge, hi, lo)
    return g


def discs(g, cx, cy, bands):
    """Concentric discs round (cx, cy): `bands` lists (squared radius, ch) from the outside in, and a pixel
    takes the innermost band it lies in (on the rim included). A reel, a hub, a lamp, a round button."""
    reach = max(r2 for r2, _ in bands) ** 0.5
    for y in range(int(cy - reach) - 1, int(cy + reach) + 2):
        for x in range(int(cx - reach) - 1, int(cx + reach) + 2):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            ch = None
            for r2, c in bands:
                if d2 <= r2:
                    ch = c
            if ch:
                put(g, x, y, ch)


def flipped(g):
    """A picture drawn with y = 0 at the bottom, turned to rows top first."""
    return g[::-1]


def glyph(g, rows, x0, y0, ch, scale=1):
    """A bitmap of '1's (rows top first), each bit a scale x scale square of `ch`."""
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == '1':
                rect(g, x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale, y0 + (y + 1) * scale, ch)


def dither(g, x0, y0, x1, y1, ch, level):
    """Ordered dither: about `level` (0..1) of the pixels take `ch`; level may be a function of (x, y)."""
    for y in range(max(0, y0), min(len(g), y1)):
        for x in range(max(0, x0), min(len(g[0]), x1)):
            lv = level(x, y) if callable(level) else level
            if BAYER[y % 4][x % 4] < lv * 16:
                g[y][x] = ch


def fade(level, y0, span):
    """A dither level falling from `level` at row y0 to nothing `span` rows below, for `dither`."""
    return lambda x, y: level * (1 - (y - y0) / span)


def tone(x, y, v, tones):
    """v 0..1 picks one of tones (dark to light), ordered-dithered between neighbours."""
    v = max(0.0, min(1.0, v)) * (len(tones) - 1)
    i = int(v)
    if i >= len(tones) - 1:
        return tones[-1]
    return tones[i + 1] if v - i > (BAYER[y % 4][x % 4] + 0.5) / 16 else tones[i]


def gradient(g, x0, y0, x1, y1, tones, top, bottom, keep=None):
    """A dithered vertical fade from `top` to `bottom` (0..1 into tones); `keep` leaves those pixels be."""
    for y in range(max(0, y0), min(len(g), y1)):
        v = top + (bottom - top) * (y - y0) / max(1, y1 - y0 - 1)
        for x in range(max(0, x0), min(len(g[0]), x1)):
            if keep is None or g[y][x] not in keep:
                g[y][x] = tone(x, y, v, tones)


def speckle(g, x0, y0, x1, y1, ch, count, rnd, onto=None):
    """Scatters `count` single pixels of `ch` (of one of its characters, picked at random, if it has
    several), only over the tones in `onto` if given."""
    for _ in range(count):
        x, y = rnd.randrange(x0, x1), rnd.randrange(y0, y1)
        c = rnd.choice(ch) if len(ch) > 1 else ch
        if onto is None or g[y][x] in onto:
            g[y][x] = c


def crack(g, x, y, length, rnd, ch='k', side=None, side_odds=None, wander=(-1, 0, 0, 1), dy=1):
    """A hairline crack of `length` pixels, stepping `dy` a row and wandering a pixel sideways by `wander`;
    `side` lights its right edge (on a `side_odds` share of its rows, if given)."""
    for _ in range(length):
        put(g, x, y, ch)
        if side and (side_odds is None or rnd.random() < side_odds):
            put(g, x + 1, y, side)
        x += rnd.choice(wander)
        y += dy
    return x, y


def outline(g, edge, into='.', over_edge=False):
    """Rims every shape with `edge` where it meets `into`. Pixels already of `edge` start no rim of their
    own unless `over_edge`."""
    h, w = len(g), len(g[0])
    stop = (into,) if over_edge else (into, edge)
    marks = []
    for y in range(h):
        for x in range(w):
            if g[y][x] == into:
                for ax, ay in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= ax < w and 0 <= ay < h and g[ay][ax] not in stop:
                        marks.append((x, y))
                        break
    for x, y in marks:
        g[y][x] = edge
    return g


def light_edges(g, lighter, darker=None, up=-1):
    """Light from the top left: a pixel with air above it or to its left takes its lighter tone, one with
    air below or to its right its darker tone (where given). Off the picture counts as air; `up` is the
    row step towards the top (+1 for pictures drawn with y = 0 at the bottom)."""
    h, w = len(g), len(g[0])
    src = [row[:] for row in g]

    def air(x, y):
        return not (0 <= x < w and 0 <= y < h) or src[y][x] == '.'
    for y in range(h):
        for x in range(w):
            c = src[y][x]
            if c == '.':
                continue
            if air(x - 1, y) or air(x, y + up):
                g[y][x] = lighter.get(c, c)
            elif darker and (air(x + 1, y) or air(x, y - up)):
                g[y][x] = darker.get(c, c)
    return g


def frame(name, g):
    return 'frame %s\n%s\n' % (name, '\n'.join(''.join(r) for r in g))


def write_sheet(path, title, ppu, palette, body, pivot=None, end=''):
    """Writes a sprite file: `title` (comment lines), the scale and default pivot, the palette, then
    `body`: frame blocks, and 'pivot x y' lines that apply to the frames after them."""
    lines = [title, 'ppu %d' % ppu] + (['pivot ' + pivot] if pivot else [])
    lines += ['color %s %s' % (k, v) for k, v in palette.items()] + ['']
    with open(path, 'w') as f:
        f.write('\n'.join(lines + body) + end)
