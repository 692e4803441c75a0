#!/usr/bin/env python3
"""Draws the program's window icon: a 32x32 picture in the 16 VGA colours of a
small shipping table with a crate on one cell and a truck below, written as
mainicon.xpm next to this script. Run it again after changing the drawing."""
from pathlib import Path

SIZE = 32
# The 16 colours of the classic VGA palette, one XPM character each.
PALETTE = {
    "k": "#000000", "r": "#800000", "g": "#008000", "o": "#808000",
    "n": "#000080", "p": "#800080", "t": "#008080", "s": "#C0C0C0",
    "d": "#808080", "R": "#FF0000", "G": "#00FF00", "Y": "#FFFF00",
    "B": "#0000FF", "F": "#FF00FF", "A": "#00FFFF", "W": "#FFFFFF",
}

pixels = [["W"] * SIZE for _ in range(SIZE)]


def fill(x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = colour


def frame(x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        pixels[y0][x] = pixels[y1][x] = colour
    for y in range(y0, y1 + 1):
        pixels[y][x0] = pixels[y][x1] = colour


# A light grey tile with a dark edge, so the icon reads on any background.
fill(0, 0, 31, 31, "s")
frame(0, 0, 31, 31, "d")
# The table: 3 x 3 white cells (7 x 4 px) in black grid lines, top left.
COLUMN_LINES = (2, 10, 18, 26)
ROW_LINES = (2, 7, 12, 17)
fill(2, 2, 26, 17, "W")
for x in COLUMN_LINES:
    for y in range(2, 18):
        pixels[y][x] = "k"
for y in ROW_LINES:
    for x in range(2, 27):
        pixels[y][x] = "k"


def cell(col, row, colour):
    fill(COLUMN_LINES[col] + 1, ROW_LINES[row] + 1,
         COLUMN_LINES[col + 1] - 1, ROW_LINES[row + 1] - 1, colour)


# Occupied cells of the plan in green, the entering cell in yellow.
cell(0, 0, "G")
cell(1, 1, "G")
cell(2, 2, "G")
cell(2, 0, "Y")
# A blue truck carrying a brown crate, driving right along the bottom.
fill(3, 21, 17, 27, "B")
fill(18, 23, 24, 27, "n")
fill(20, 24, 23, 25, "A")
fill(6, 19, 12, 21, "o")
frame(6, 19, 12, 21, "r")
fill(5, 28, 8, 30, "k")
fill(19, 28, 22, 30, "k")
pixels[29][6] = pixels[29][7] = "d"
pixels[29][20] = pixels[29][21] = "d"
# A red arrow to the right of the table: goods go from supplier to consumer.
for y in range(4, 15):
    pixels[y][29] = "R"
for d in range(1, 2):
    pixels[14 - d][29 - d] = pixels[14 - d][29 + d] = "R"

used = sorted({c for row in pixels for c in row})
lines = [f'"{SIZE} {SIZE} {len(used)} 1",']
lines += [f'"{c} c {PALETTE[c]}",' for c in used]
lines += [f'"{"".join(row)}",' for row in pixels]
lines[-1] = lines[-1].rstrip(",")
text = "/* XPM */\nstatic const char* const mainicon_xpm[] = {\n" + "\n".join(lines) + "\n};\n"
Path(__file__).with_name("mainicon.xpm").write_text(text)
