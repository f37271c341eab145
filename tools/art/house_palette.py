"""Chapter 0's palette: moonlight blue-grey by night, warm lamp amber, a pale washed day. The global light
shines at GLOBAL_INTENSITY; its night colour is dark enough that the night stays dim."""
GLOBAL_INTENSITY = 0.8
NIGHT = {"global": "#273045", "window": "#8FA6D8", "sky": "#2A3558"}
DAY = {"global": "#D8D4C8", "window": "#FFF4DA", "sky": "#C9D6DE"}
# Sprite colours by letter: walls, wood, cloth, skin, creature.
COLORS = {
    ".": "#00000000",
    "k": "#0B0C10", "K": "#1A1C24", "g": "#2C303A", "G": "#454A56", "s": "#6B7180", "S": "#9AA0AC",
    "w": "#3A2A20", "W": "#5A4030", "o": "#7A5A3E", "O": "#A07A52",
    "p": "#3B4A5C", "P": "#55687E", "q": "#7A8EA4",
    "r": "#5E2A26", "R": "#8A3A30", "y": "#C8A060", "Y": "#F0D090", "e": "#E8E0C8",
    "f": "#C9A888", "F": "#E0C4A4", "h": "#2A1E1A", "b": "#20262E", "B": "#36404E",
    "m": "#14161A", "M": "#23262C", "x": "#D8E8FF", "X": "#FF5040",
    "t": "#5C6A64", "T": "#7E8E88", "u": "#3E4A46", "v": "#1E3A4C", "V": "#3A6A86", "n": "#C8C2B0",
}
