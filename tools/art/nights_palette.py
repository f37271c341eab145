"""The night watch's palette: monitor cyan, the office light's yellow, red for power and danger, over
deep blue-greys. Every chapter 2 sprite draws from it."""

PAL = {
    '.': '#00000000', 'k': '#07080B', 'b': '#10141B', 'B': '#171C25', 'd': '#1F2530', 'D': '#29303C',
    'g': '#384150', 'G': '#4A5566', 'l': '#6A7686', 'L': '#8C97A6',
    'c': '#2FA8B8', 'C': '#7FE6EE', 'y': '#C9A54A', 'Y': '#F2D98A', 'r': '#8E1F22', 'R': '#E0463C',
    'f': '#3B2E27', 'F': '#5A4637', 'h': '#7A5E48', 'w': '#D9D3C4', 'W': '#F6F1E6',
    'm': '#2A1E2E', 'M': '#4B3350', 'p': '#7D4D6E', 'P': '#A87C97', 'v': '#1B2A22', 'V': '#2F4A3B',
    'n': '#466A50', 'N': '#6E9070', 'e': '#E9E4B0', 'o': '#4F1216', 'u': '#0E3940', 'U': '#1D6E78',
    's': '#232935', 'S': '#343C4A',
}
