#!/usr/bin/env python3
"""Draws the interface icons and the colour-blind symbols as PNGs into content/ui/icons.

Each shape is a signed distance field (negative inside) drawn with one pixel of analytic
anti-aliasing, so the icons stay crisp when the GPU scales them down with mipmaps. Icons are
white glyphs with a soft drop shadow (the button's own rounded panel gives the colour);
"_off" variants are grey. Only the Python standard library is used:

    python3 scripts/make-icons.py [--size 256] [--out content/ui/icons]
"""
import argparse
import math
import os
import struct
import zlib

# ---- distance functions, on points (x, y) in [-1, 1], y up --------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points, radius=0.0):
    """Exact distance to a closed polygon, rounded by `radius` (points shrink inwards)."""
    def d(x, y):
        n = len(points)
        best = float("inf")
        sign = 1.0
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = points[i], points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, (wx - ex * h) ** 2 + (wy - ey * h) ** 2)
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best) - radius
    return d


def ring_arc(cx, cy, r, width, start_deg, end_deg):
    """A band of `width` along a circle of radius r, from start to end angle (ccw), round caps."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)

    def d(x, y):
        px, py = x - cx, y - cy
        ang = math.atan2(py, px)
        # inside the sweep?
        t = (ang - a0) % (2 * math.pi)
        if t <= (a1 - a0) % (2 * math.pi) or (a1 - a0) >= 2 * math.pi:
            return abs(math.hypot(px, py) - r) - width / 2
        e0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        e1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        return min(math.hypot(x - e0[0], y - e0[1]), math.hypot(x - e1[0], y - e1[1])) - width / 2
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, *bs):
    return lambda x, y: max(a(x, y), -min(b(x, y) for b in bs))


def regular(n, r, rotation_deg=90.0, cx=0.0, cy=0.0):
    return [(cx + r * math.cos(math.radians(rotation_deg + 360.0 * k / n)),
             cy + r * math.sin(math.radians(rotation_deg + 360.0 * k / n))) for k in range(n)]


def star(points, outer, inner, cx=0.0, cy=0.0):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(90.0 + 180.0 * k / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- the glyphs ---------------------------------------------------------------------------

STROKE = 0.11  # line width of outlined glyphs


def gear():
    teeth = []
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        c, s = math.cos(a), math.sin(a)
        # a tooth: a short rounded box pointing outwards
        hw, hh, dist = 0.13, 0.12, 0.66
        corners = [(-hw, -hh), (hw, -hh), (hw * 0.75, hh), (-hw * 0.75, hh)]
        teeth.append(polygon([(dist * c + px * s + py * c, dist * s - px * c + py * s) for px, py in corners], 0.02))
    body = union(circle(0, 0, 0.58), *teeth)
    return subtract(body, circle(0, 0, 0.24))


def speaker(cx=-0.28):
    return union(box(cx - 0.12, 0, 0.14, 0.18, 0.04),
                 polygon([(cx - 0.02, 0.18), (cx + 0.28, 0.46), (cx + 0.28, -0.46), (cx - 0.02, -0.18)], 0.03))


def sound_on():
    return union(speaker(), ring_arc(0.02, 0, 0.32, STROKE, -45, 45), ring_arc(0.02, 0, 0.56, STROKE, -48, 48))


def cross(cx, cy, half, width):
    return union(segment(cx - half, cy - half, cx + half, cy + half, width / 2),
                 segment(cx - half, cy + half, cx + half, cy - half, width / 2))


def sound_off():
    return union(speaker(-0.34), cross(0.42, 0, 0.17, STROKE))


def phone():
    return subtract(box(0, 0, 0.27, 0.5, 0.09), box(0, 0.02, 0.27 - STROKE, 0.5 - STROKE - 0.03, 0.03))


def vibration_on():
    waves = []
    for side in (-1, 1):
        for i, r in enumerate((0.44, 0.62)):
            waves.append(ring_arc(0, 0, r, 0.08, (0 if side > 0 else 180) - 22 + 0 * i, (0 if side > 0 else 180) + 22))
    return union(phone(), *waves)


def vibration_off():
    slash = segment(-0.55, -0.55, 0.55, 0.55, STROKE / 2 + 0.01)
    gap = segment(-0.55, -0.55, 0.55, 0.55, STROKE / 2 + 0.07)
    return union(subtract(phone(), gap), slash)


def restart():
    arc = ring_arc(0, 0, 0.44, 0.13, 120, 420 - 20)
    # arrowhead at the arc's start (120 degrees), pointing along the turn (counter-clockwise)
    a = math.radians(120)
    ex, ey = 0.44 * math.cos(a), 0.44 * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # tangent, ccw
    nx, ny = math.cos(a), math.sin(a)
    tip = (ex + tx * 0.2, ey + ty * 0.2)
    head = polygon([tip, (ex + nx * 0.2 - tx * 0.04, ey + ny * 0.2 - ty * 0.04),
                    (ex - nx * 0.2 - tx * 0.04, ey - ny * 0.2 - ty * 0.04)], 0.02)
    return union(arc, head)


def skip():
    # a film frame with perforations and a play mark: "watch a video"
    frame = box(0, 0, 0.66, 0.46, 0.1)
    holes = [box(x, y, 0.05, 0.045, 0.015) for x in (-0.42, -0.14, 0.14, 0.42) for y in (0.355, -0.355)]
    play = polygon([(-0.13, 0.2), (-0.13, -0.2), (0.22, 0.0)], 0.04)
    return subtract(frame, *holes, play)


def shop():
    bag = polygon([(-0.46, 0.18), (0.46, 0.18), (0.38, -0.56), (-0.38, -0.56)], 0.07)
    handle = ring_arc(0, 0.2, 0.22, 0.1, 0, 180)
    notch = union(circle(-0.2, 0.02, 0.06), circle(0.2, 0.02, 0.06))
    return union(subtract(bag, notch), handle)


def close():
    return cross(0, 0, 0.36, 0.16)


def colorblind(on):
    shapes = union(circle(-0.36, 0.3, 0.2),
                   polygon(regular(3, 0.25, 90, 0.36, 0.26), 0.02),
                   polygon(regular(4, 0.23, 45, -0.36, -0.34), 0.02),
                   polygon(star(5, 0.27, 0.12, 0.36, -0.34), 0.01))
    if on:
        return shapes
    gap = segment(-0.62, -0.62, 0.62, 0.62, 0.12)
    return union(subtract(shapes, gap), segment(-0.62, -0.62, 0.62, 0.62, 0.055))


# The colour-blind symbols on tube heads and exit rings: big, filled, outlined.
SYMBOLS = {
    "circle": lambda: circle(0, 0, 0.62),
    "triangle": lambda: polygon(regular(3, 0.8, 90, 0, -0.12), 0.06),
    "square": lambda: box(0, 0, 0.56, 0.56, 0.08),
    "star": lambda: polygon(star(5, 0.76, 0.33, 0, -0.04), 0.03),
    "diamond": lambda: polygon(regular(4, 0.72, 90), 0.05),
}

ICONS = {
    "gear": gear, "sound_on": sound_on, "sound_off": sound_off, "vibration_on": vibration_on,
    "vibration_off": vibration_off, "restart": restart, "skip": skip, "shop": shop, "close": close,
    "colorblind_on": lambda: colorblind(True), "colorblind_off": lambda: colorblind(False),
}
# Greyed faces of buttons that can be unavailable.
OFF_VARIANTS = ("restart", "skip", "shop")

# ---- rendering ----------------------------------------------------------------------------


def cover(d, px):
    """Coverage of a pixel whose centre is d away from the edge (px: pixel size)."""
    return max(0.0, min(1.0, 0.5 - d / px))


def render_glyph(shape, size, colour=(1.0, 1.0, 1.0), shadow=(0.0, 0.0, 0.0, 0.35)):
    px = 2.0 / size
    blur, drop = 0.07, 0.045
    rows = []
    for j in range(size):
        y = 1.0 - (j + 0.5) * px
        row = bytearray()
        for i in range(size):
            x = -1.0 + (i + 0.5) * px
            d = shape(x, y)
            a = cover(d, px)
            s = 0.0
            if d < blur + drop + px:
                ds = shape(x, y + drop)
                s = shadow[3] * max(0.0, min(1.0, 0.5 - ds / blur))
            # glyph over shadow
            out_a = a + s * (1 - a)
            if out_a <= 0:
                row += b"\0\0\0\0"
                continue
            r = (colour[0] * a + shadow[0] * s * (1 - a)) / out_a
            g = (colour[1] * a + shadow[1] * s * (1 - a)) / out_a
            b = (colour[2] * a + shadow[2] * s * (1 - a)) / out_a
            row += bytes((round(r * 255), round(g * 255), round(b * 255), round(out_a * 255)))
        rows.append(bytes(row))
    return rows


def render_symbol(shape, size):
    """White fill inside a dark outline: reads on every tube colour and on the pale board."""
    px = 2.0 / size
    outline = 0.11
    rows = []
    for j in range(size):
        y = 1.0 - (j + 0.5) * px
        row = bytearray()
        for i in range(size):
            x = -1.0 + (i + 0.5) * px
            d = shape(x, y)
            fill = cover(d, px)
            edge = cover(d - outline, px)
            a = edge
            if a <= 0:
                row += b"\0\0\0\0"
                continue
            v = fill / a if a > 0 else 0
            dark = (0.16, 0.13, 0.22)
            r, g, b = (dark[k] + (1 - dark[k]) * v for k in range(3))
            row += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
        rows.append(bytes(row))
    return rows


def render_coin(size):
    px = 2.0 / size
    outer, inner = circle(0, 0, 0.8), circle(0, 0, 0.6)
    mark = polygon(star(5, 0.38, 0.17, 0, -0.02), 0.02)
    rows = []
    for j in range(size):
        y = 1.0 - (j + 0.5) * px
        row = bytearray()
        for i in range(size):
            x = -1.0 + (i + 0.5) * px
            a = cover(outer(x, y), px)
            if a <= 0:
                row += b"\0\0\0\0"
                continue
            # gold with light from the top left, a darker rim, an embossed star
            light = 0.5 + 0.5 * (-x * 0.45 + y * 0.75)
            rim = 1 - cover(inner(x, y), px)
            star_cover = cover(mark(x, y), px)
            base = (0.98, 0.74, 0.16)
            shade = 0.78 + 0.3 * light - 0.18 * rim
            col = [min(1.0, c * shade) for c in base]
            col = [c + (1.0 - c) * 0.55 * star_cover for c in col]
            row += bytes((round(col[0] * 255), round(col[1] * 255), round(col[2] * 255), round(a * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, rows, size):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=256)
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "ui", "icons"))
    parser.add_argument("--only", nargs="*", help="names to draw (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    grey = (0.62, 0.62, 0.66)

    jobs = []
    for name, make in ICONS.items():
        jobs.append((name, lambda make=make: render_glyph(make(), args.size)))
        if name in OFF_VARIANTS:
            jobs.append((name + "_off", lambda make=make: render_glyph(make(), args.size, grey, (0, 0, 0, 0.2))))
    for name, make in SYMBOLS.items():
        jobs.append(("symbol_" + name, lambda make=make: render_symbol(make(), args.size)))
    jobs.append(("coin", lambda: render_coin(args.size)))

    for name, job in jobs:
        if args.only and name not in args.only:
            continue
        path = os.path.join(args.out, name + ".png")
        write_png(path, job(), args.size)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
