#!/usr/bin/env python3
"""Draws the capture prompt's pictures as 24-bit Windows bitmaps into the folder given:

  prompt_skin.bmp         250 x 110: a blue title band over a white body fading to light blue,
                          its three outermost top-corner pixels on each side pure red (the mask
                          colour the prompt's shape leaves out, which gives it rounded top corners)
  prompt_close.bmp        19 x 19: the close box, a white cross on the title band's colours
  prompt_close_hover.bmp  19 x 19: the same cross on a dark red square, shown under the pointer

Pure red appears nowhere else in the skin: any such pixel would be a hole in the window.
"""
import struct
import sys
from pathlib import Path

SKIN_WIDTH, SKIN_HEIGHT = 250, 110
TITLE_BAND = 28
CLOSE_SIZE = 19
CLOSE_TOP = 4  # the close box sits at (224, 4) on the skin, inside the title band

MASK = (255, 0, 0)
BAND_OUTLINE = (48, 92, 129)
BODY_BORDER = (121, 152, 183)
BAND_TOP, BAND_BOTTOM = (92, 142, 196), (56, 106, 162)
BODY_TOP, BODY_BOTTOM = (255, 255, 255), (216, 232, 248)
CROSS = (255, 255, 255)
HOVER = (200, 64, 48)


def blend(start, end, step, steps):
    return tuple(round(a + (b - a) * step / max(steps - 1, 1)) for a, b in zip(start, end))


def band_colour(y):
    return blend(BAND_TOP, BAND_BOTTOM, y, TITLE_BAND)


def skin_pixel(x, y):
    from_side = min(x, SKIN_WIDTH - 1 - x)
    if y + from_side <= 1:
        return MASK
    if y < TITLE_BAND:
        if y in (0, TITLE_BAND - 1) or from_side == 0:
            return BAND_OUTLINE
        return band_colour(y)
    if y == SKIN_HEIGHT - 1 or from_side == 0:
        return BODY_BORDER
    return blend(BODY_TOP, BODY_BOTTOM, y - TITLE_BAND, SKIN_HEIGHT - TITLE_BAND)


def on_cross(x, y):
    # Two strokes two pixels wide from (5, 5) to (13, 13) and from (13, 5) to (5, 13).
    inside = 5 <= x <= 13 and 5 <= y <= 13
    return inside and (x - y in (0, 1) or x + y - 18 in (0, 1))


def close_pixel(x, y, hover):
    if on_cross(x, y):
        return CROSS
    if hover:
        corner = min(x, CLOSE_SIZE - 1 - x) + min(y, CLOSE_SIZE - 1 - y) == 0
        return band_colour(y + CLOSE_TOP) if corner else HOVER
    return band_colour(y + CLOSE_TOP)


def bitmap_file(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):  # bottom-up rows, blue green red
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows += row
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + header + bytes(rows)


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    pictures = {
        "prompt_skin.bmp": (SKIN_WIDTH, SKIN_HEIGHT, skin_pixel),
        "prompt_close.bmp": (CLOSE_SIZE, CLOSE_SIZE, lambda x, y: close_pixel(x, y, False)),
        "prompt_close_hover.bmp": (CLOSE_SIZE, CLOSE_SIZE, lambda x, y: close_pixel(x, y, True)),
    }
    for name, (width, height, pixel) in pictures.items():
        (folder / name).write_bytes(bitmap_file(width, height, pixel))


if __name__ == "__main__":
    main()
