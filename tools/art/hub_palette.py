"""The hub's palette: the cassette deck's dark plastics and steel, the tapes' label colours, lamp light.
The sign-in gate and the advert draw from it too, so they sit with the deck."""

PAL = {
    '.': '#00000000', 'k': '#0B0C10', 'd': '#1C1F27', 'b': '#2A2E38', 'c': '#3A3F4C', 'e': '#4F5566',
    'h': '#6E7588', 's': '#9AA0AE', 'w': '#D9D4C7', 'g': '#5B6B5E', 'r': '#8C2F2F', 't': '#6B4A3A',
    'a': '#C98A3C', 'm': '#B85C3A', 'q': '#4E7F7A', 'n': '#7FA36A', 'p': '#C9B9A0', 'o': '#3B2A22',
    'u': '#5A4030', 'x': '#FFFFFF', 'y': '#E8C26A', 'z': '#141015',
}
