#!/usr/bin/env python3
"""Draws Tubula's install icons (a red tube with eyes curling towards its ring, on the
game's lavender) as PNG files, with nothing but the standard library.

    scripts/make-web-icons.py OUTPUT_DIR

Writes icon-192.png, icon-512.png, icon-maskable-512.png (the picture inside the central
safe circle, for launchers that crop) and apple-touch-icon.png (180 px). The output is the
same on every run, so the files can be checked in and compared.
"""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (237, 227, 247)   # the page's lavender
BOARD = (196, 232, 222)        # the pastel board
TUBE = (232, 62, 74)           # Red
TUBE_DARK = (186, 36, 52)
WHITE = (255, 255, 255)
PUPIL = (40, 30, 60)


def write_png(path, size, pixels):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        raw.extend(pixels[y * size * 4:(y + 1) * size * 4])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(px, py, cx, cy, half, radius):
    qx, qy = abs(px - cx) - (half - radius), abs(py - cy) - (half - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def _curve():
    # Up from the bottom of the board, then a smooth bend to the right (a quadratic curve).
    pts = [(0.33, 0.86), (0.33, 0.62)]
    a, c, b = (0.33, 0.62), (0.33, 0.40), (0.55, 0.40)
    for i in range(1, 13):
        t = i / 12
        pts.append(((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0],
                    (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1]))
    return pts


# The tube's path in unit coordinates (0..1, y down).
PATH = _curve()
HEAD = PATH[-1]
RING = (0.73, 0.25)


def shade(u, v, full_bleed):
    """Colour (r, g, b, a) of the point (u, v) of the icon, 0..1, y down."""
    color = None
    if full_bleed:
        color = BACKGROUND
    elif rounded_box(u, v, 0.5, 0.5, 0.5, 0.2) <= 0:
        color = BACKGROUND
    if color is None:
        return (0, 0, 0, 0)
    # A maskable icon keeps its picture inside the central 80 % circle.
    s = 0.8 if full_bleed else 1.0
    u, v = 0.5 + (u - 0.5) / s, 0.5 + (v - 0.5) / s
    if rounded_box(u, v, 0.5, 0.53, 0.38, 0.08) <= 0:
        color = BOARD
    # Exit ring: a red torus seen from above.
    d = math.hypot(u - RING[0], v - RING[1])
    if abs(d - 0.075) < 0.028:
        color = TUBE_DARK if v < RING[1] - 0.01 else TUBE
    # The tube body, darker along one side for roundness.
    best = min(segment_distance(u, v, *PATH[i], *PATH[i + 1]) for i in range(len(PATH) - 1))
    if best < 0.075:
        color = TUBE if best < 0.05 else TUBE_DARK
    if math.hypot(u - HEAD[0], v - HEAD[1]) < 0.1:
        color = TUBE
    # Eyes looking at the ring.
    look = (RING[0] - HEAD[0], RING[1] - HEAD[1])
    n = math.hypot(*look)
    look = (look[0] / n * 0.014, look[1] / n * 0.014)
    for ex in (HEAD[0] - 0.045, HEAD[0] + 0.045):
        ey = HEAD[1] - 0.03
        if math.hypot(u - ex, v - ey) < 0.038:
            color = WHITE
            if math.hypot(u - (ex + look[0]), v - (ey + look[1])) < 0.019:
                color = PUPIL
    return color + (255,)


def render(size, full_bleed, samples=3):
    pixels = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = shade((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size, full_bleed)
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            i = (y * size + x) * 4
            if acc[3]:
                pixels[i:i + 3] = bytes(round(acc[k] / acc[3]) for k in range(3))
            pixels[i + 3] = round(acc[3] / (samples * samples))
    return pixels


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, full in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                             ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True)):
        write_png(os.path.join(out, name), size, render(size, full))
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
