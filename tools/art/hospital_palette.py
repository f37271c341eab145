"""The hospital's palette: sickly fluorescent green-white, emergency red, black stairwells, cold night
outside. Every hospital sprite draws from these characters."""

PAL = {
    '.': '#00000000',
    'k': '#07090A', 'K': '#0E1214',          # near black: stairwells, outlines
    'd': '#1A2224', 'D': '#243033',          # dark wall shadow
    'g': '#3A4A48', 'G': '#52655F',          # tile grout and mid green-grey
    't': '#7F948A', 'T': '#A9BDB1',          # tiles lit
    'w': '#C9D8CC', 'W': '#E9F2E6',          # fluorescent white
    'f': '#5B4F43', 'F': '#7A6A58',          # worn wood, floor dirt
    'r': '#6E1212', 'R': '#B8241E', 'o': '#E2473A',  # emergency red
    'y': '#D9B45A', 'Y': '#F4DE8C',          # warm bulb, brass
    'b': '#1B2838', 'B': '#2E4560', 'c': '#5E7FA3',  # night blue, glass
    's': '#B79C86', 'S': '#D7BFA7',          # skin
    'n': '#8C8F96', 'N': '#B8BCC4',          # steel
    'm': '#2F3B2B', 'M': '#4C6142',          # plant green
    'p': '#3B2F45', 'P': '#5A4767',          # dusk purple (stone man robe)
    'e': '#E8F06A',                          # glowing eyes
    'x': '#5C5A57', 'X': '#8A8782',          # stone
    'j': '#223A34', 'J': '#2E5248',          # dark green paint: wainscot band, ward doors
    'l': '#8FA79C',                          # lamp shine on the floor's wax
    'u': '#5F9C88', 'U': '#9FD2BE',          # a ward lit behind wired glass
    'a': '#3A2A1C', 'A': '#7A5A38',          # cork board and its frame
    'h': '#3A0909', 'H': '#571010',          # dried blood
    'z': '#2C3538', 'Z': '#3E4A4D',          # ceiling panels
    'q': '#8FA6B8', 'Q': '#C4D4DE',          # gown blue
    'v': '#D8E6E244', 'V': '#EEF4F222',      # steam, see-through
    'i': '#000000AA',                        # a shadow laid over what is behind
}
