#!/usr/bin/env python3
"""Fails on any include cycle between the top-level folders of engine/ and game/.

Each folder (engine/base, engine/scene, game/tube, ...) is a node; a source file in one
folder that includes a header of another is an edge. A cycle means two folders can no longer
be understood, built or tested one without the other. engine/ including game/ is refused too.
The allowed order is written down in docs/architecture.md.

    scripts/check-includes.py [--root DIR]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^/"]+)/[^"]*"')
TOPS = ("engine", "game")


def folder_of(path):
    parts = path.split(os.sep)
    return "/".join(parts[:2]) if len(parts) > 2 else None


def scan(root):
    """{(from, to): [(file, line number), ...]} for every include between folders."""
    edges = {}
    for top in TOPS:
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root)
                src = folder_of(rel)
                if not src:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) != src:
                            edges.setdefault((src, m.group(1)), []).append((rel, number))
    return edges


def cycles(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    edges = scan(root)
    problems = 0

    for (a, b), where in sorted(edges.items()):
        if a.startswith("engine/") and b.startswith("game/"):
            problems += 1
            print(f"{a} includes {b}: the engine never includes the game")
            for f, n in where[:3]:
                print(f"    {f}:{n}")

    for component in cycles(edges):
        problems += 1
        print("include cycle between " + ", ".join(component) + ":")
        members = set(component)
        for (a, b), where in sorted(edges.items()):
            if a in members and b in members:
                f, n = where[0]
                more = f" (and {len(where) - 1} more)" if len(where) > 1 else ""
                print(f"    {a} -> {b}: {f}:{n}{more}")

    folders = sorted({a for a, _ in edges} | {b for _, b in edges})
    if problems:
        print(f"{problems} include problem(s) between {len(folders)} folders")
        return 1
    print(f"No include cycles between {len(folders)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
