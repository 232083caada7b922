#!/usr/bin/env python3
"""Draws the tutorial hint art into content/tutorial: a pointing hand (white glove, dark
outline, fingertip at the top centre), a swipe arrow and a tap ring. Uses the icon script's
distance functions and PNG writer:

    python3 scripts/make-hint-art.py [--size 256] [--out content/tutorial]
"""
import argparse
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_icons", os.path.join(HERE, "make-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)


def hand():
    # fingertip at (0, 0.92); the palm below and to the right, thumb on the left
    finger = icons.segment(0.0, 0.74, 0.0, 0.05, 0.15)
    palm = icons.box(0.22, -0.38, 0.36, 0.42, 0.2)
    knuckles = icons.union(icons.circle(0.27, 0.0, 0.15), icons.circle(0.5, -0.06, 0.14),
                           icons.circle(0.66, -0.18, 0.13))
    thumb = icons.segment(-0.1, -0.35, -0.38, -0.05, 0.14)
    cuff = icons.box(0.26, -0.86, 0.34, 0.1, 0.05)
    return icons.union(finger, palm, knuckles, thumb, cuff)


def arrow():
    shaft = icons.box(0.0, -0.2, 0.13, 0.62, 0.1)
    head = icons.polygon([(-0.5, 0.3), (0.5, 0.3), (0.0, 0.9)], 0.05)
    return icons.union(shaft, head)


def ring():
    return icons.ring_arc(0.0, 0.0, 0.7, 0.14, 0, 360)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=256)
    parser.add_argument("--out", default=os.path.join(HERE, "..", "content", "tutorial"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, shape in (("hand", hand), ("arrow", arrow), ("ring", ring)):
        path = os.path.join(args.out, name + ".png")
        icons.write_png(path, icons.render_symbol(shape(), args.size), args.size)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
