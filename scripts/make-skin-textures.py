#!/usr/bin/env python3
"""Draws the tube skins' pattern textures and the shop's item icons as PNGs.

Patterns are light greys on white, so the tube's own colour tints them at run time and each
skin still reads as its pattern on a phone screen: content/skins/textures/<Name>.png (tiled
along the tube). Icons are 192x192: a skin's icon is a short tube swatch of its pattern in a
sample colour; a hat's icon is a simple silhouette. Only the Python standard library is used:

    python3 scripts/make-skin-textures.py [--root content]
"""
import argparse
import math
import os
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0-255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def smooth(d, aa):
    """1 inside (d < 0), 0 outside, with aa of anti-aliasing."""
    return max(0.0, min(1.0, 0.5 - d / aa))


# ---- patterns on u, v in [0, 1) (tileable); each returns ink coverage 0..1 --------------

def dots(u, v):
    cx, cy = (u * 4) % 1 - 0.5, (v * 4) % 1 - 0.5
    return smooth(math.hypot(cx, cy) - 0.28, 0.04)


def stripes(u, v):
    return smooth(abs(((u + v) * 4) % 1 - 0.5) - 0.22, 0.03)


def checker(u, v):
    a = int(u * 4) % 2 == int(v * 4) % 2
    return 1.0 if a else 0.0


def zigzag(u, v):
    x = (u * 4) % 1
    tri = abs(x - 0.5) * 2  # 0..1
    y = (v * 3 + tri * 0.5) % 1
    return smooth(abs(y - 0.5) - 0.16, 0.04)


def rings(u, v):
    cx, cy = (u * 2) % 1 - 0.5, (v * 2) % 1 - 0.5
    r = math.hypot(cx, cy)
    return smooth(abs((r * 6) % 1 - 0.5) - 0.22, 0.06)


def waves(u, v):
    y = (v * 4 + 0.18 * math.sin(u * 2 * math.pi * 2)) % 1
    return smooth(abs(y - 0.5) - 0.2, 0.04)


def stars(u, v):
    cx, cy = (u * 3) % 1 - 0.5, (v * 3) % 1 - 0.5
    a = math.atan2(cy, cx)
    r = math.hypot(cx, cy)
    edge = 0.16 + 0.12 * (0.5 + 0.5 * math.cos(5 * a))
    return smooth(r - edge, 0.03)


def scales(u, v):
    x, y = u * 4, v * 4
    row = int(y)
    x += 0.5 * (row % 2)
    cx, cy = x % 1 - 0.5, y % 1
    r = math.hypot(cx, cy)
    return smooth(abs(r - 0.5) - 0.07, 0.05)


def plaid(u, v):
    a = smooth(abs((u * 3) % 1 - 0.5) - 0.12, 0.03)
    b = smooth(abs((v * 3) % 1 - 0.5) - 0.12, 0.03)
    return min(1.0, 0.6 * a + 0.6 * b)


PATTERNS = {
    "Dots": dots,
    "Stripes": stripes,
    "Checker": checker,
    "Zigzag": zigzag,
    "Rings": rings,
    "Waves": waves,
    "Stars": stars,
    "Scales": scales,
    "Plaid": plaid,
}
INK = 0.42  # the pattern's grey: dark enough to read, light enough for the tint to show


def texture(pattern, size=128):
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            ink = pattern((i + 0.5) / size, (j + 0.5) / size)
            g = int(round(255 * (1 - (1 - INK) * ink)))
            row.append((g, g, g, 255))
        rows.append(row)
    return rows


def skin_icon(pattern, colour, size=192):
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, 1 - (j + 0.5) / size * 2
            # A short tube lying diagonally: a capsule.
            ax, ay, bx, by = -0.55, -0.55, 0.55, 0.55
            px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
            h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            d = math.hypot(px - vx * h, py - vy * h) - 0.34
            cover = smooth(d, 2.0 / size * 2)
            if cover <= 0:
                row.append((0, 0, 0, 0))
                continue
            ink = pattern((x + 1) * 0.75 % 1, (y + 1) * 0.75 % 1)
            shade = 1 - (1 - INK) * ink
            light = 0.8 + 0.2 * max(0.0, 1 - abs(d + 0.2) * 3)
            r, g, b = (min(255, int(c * shade * light)) for c in colour)
            row.append((r, g, b, int(255 * cover)))
        rows.append(row)
    return rows


# ---- hat silhouettes in [-1, 1], y up ----------------------------------------------------

def box(cx, cy, hw, hh):
    return lambda x, y: max(abs(x - cx) - hw, abs(y - cy) - hh)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def triangle(ax, ay, bx, by, cx, cy):
    def seg(x, y, px, py, qx, qy):
        vx, vy, wx, wy = qx - px, qy - py, x - px, y - py
        h = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
        return math.hypot(wx - vx * h, wy - vy * h)

    def d(x, y):
        def side(px, py, qx, qy):
            return (qx - px) * (y - py) - (qy - py) * (x - px)
        s1, s2, s3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
        inside = (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
        dist = min(seg(x, y, ax, ay, bx, by), seg(x, y, bx, by, cx, cy), seg(x, y, cx, cy, ax, ay))
        return -dist if inside else dist
    return d


HATS = {
    "TopHat": (union(box(0, 0.15, 0.38, 0.5), box(0, -0.38, 0.7, 0.07)), (60, 60, 70)),
    "Cap": (union(circle(0, -0.1, 0.5), box(0.45, -0.45, 0.45, 0.06)), (230, 70, 70)),
    "Crown": (union(box(0, -0.3, 0.6, 0.22), triangle(-0.6, -0.1, -0.3, -0.1, -0.45, 0.5),
                    triangle(-0.15, -0.1, 0.15, -0.1, 0, 0.6), triangle(0.3, -0.1, 0.6, -0.1, 0.45, 0.5)),
              (245, 200, 60)),
    "PartyCone": (triangle(-0.5, -0.6, 0.5, -0.6, 0, 0.75), (170, 90, 230)),
    "Beanie": (union(circle(0, -0.2, 0.6), circle(0, 0.5, 0.16), box(0, -0.6, 0.62, 0.12)), (70, 160, 230)),
    "ChefHat": (union(circle(-0.3, 0.25, 0.3), circle(0.3, 0.25, 0.3), circle(0, 0.4, 0.32),
                      box(0, -0.25, 0.42, 0.35)), (245, 245, 245)),
    "CowboyHat": (union(box(0, 0.05, 0.35, 0.3), box(0, -0.3, 0.85, 0.07), circle(-0.78, -0.22, 0.1),
                        circle(0.78, -0.22, 0.1)), (170, 110, 60)),
    "VikingHelmet": (union(circle(0, -0.2, 0.55), triangle(-0.5, 0, -0.9, 0.7, -0.3, 0.15),
                           triangle(0.5, 0, 0.9, 0.7, 0.3, 0.15)), (150, 150, 165)),
    "PropellerCap": (union(circle(0, -0.2, 0.5), box(0, 0.42, 0.06, 0.14), box(0, 0.58, 0.55, 0.05)),
                     (240, 140, 40)),
    "Flower": (union(*[circle(0.35 * math.cos(a), 0.35 * math.sin(a), 0.25) for a in
                       [k * 2 * math.pi / 5 for k in range(5)]]), (250, 120, 170)),
}


def hat_icon(shape, colour, size=192):
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, 1 - (j + 0.5) / size * 2
            cover = smooth(shape(x, y), 4.0 / size)
            shadow = smooth(shape(x - 0.04, y + 0.05), 12.0 / size) * 0.3
            if cover > 0:
                row.append((*colour, int(255 * max(cover, shadow))))
            else:
                row.append((0, 0, 0, int(255 * shadow)))
        rows.append(row)
    return rows


SAMPLE = (80, 170, 250)


def lock_icon(size=96):
    body = box(0, -0.3, 0.55, 0.42)
    shackle = lambda x, y: abs(math.hypot(x, y - 0.15) - 0.36) - 0.1 if y > 0.1 else 1.0
    hole = circle(0, -0.25, 0.12)
    shape = lambda x, y: min(max(body(x, y), -hole(x, y)), shackle(x, y))
    return hat_icon(shape, (90, 70, 140), size)


def cell_background(top, bottom, size=64):
    rows = []
    for j in range(size):
        t = j / (size - 1)
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        rows.append([(*c, 255)] * size)
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    args = parser.parse_args()
    for name, pattern in PATTERNS.items():
        write_png(os.path.join(args.root, "skins", "textures", name + ".png"), 128, 128, texture(pattern))
        write_png(os.path.join(args.root, "shop", "icons", "skin_" + name + ".png"), 192, 192, skin_icon(pattern, SAMPLE))
    # The older skins are bands of greys, one per segment; their icons show those bands.
    def bands(levels):
        def pattern(u, v):
            level = levels[int((u + v) * 3) % len(levels)]
            return (1 - level) / (1 - INK)
        return pattern

    older = (("Default", bands([1.0])), ("Zebra", bands([1.0, 0.55])), ("Candy", bands([1.0, 0.8, 0.6])),
             ("Rainbow", bands([1.0, 0.85, 0.7, 0.85])))
    for name, pattern in older:
        write_png(os.path.join(args.root, "shop", "icons", "skin_" + name + ".png"), 192, 192, skin_icon(pattern, SAMPLE))
    write_png(os.path.join(args.root, "shop", "icons", "lock.png"), 96, 96, lock_icon())
    # Cell backgrounds: a warm gradient for owned goods, a cool one for goods still to win.
    write_png(os.path.join(args.root, "shop", "icons", "cell_owned.png"), 64, 64,
              cell_background((255, 246, 214), (250, 222, 160)))
    write_png(os.path.join(args.root, "shop", "icons", "cell_available.png"), 64, 64,
              cell_background((236, 230, 255), (206, 194, 246)))
    for name, (shape, colour) in HATS.items():
        write_png(os.path.join(args.root, "shop", "icons", "hat_" + name + ".png"), 192, 192, hat_icon(shape, colour))


if __name__ == "__main__":
    main()
