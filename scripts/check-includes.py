#!/usr/bin/env python3
"""Fails on an include that the layer table of docs/architecture.md does not allow.

Each top-level folder of engine/ and game/ (engine/base, game/tube, ...) is a node of the
layer table, which docs/architecture.md holds and this script reads, so the rule and its
documentation cannot drift apart. Three things fail:
- an include of a folder the including folder's row does not name (engine/ including game/
  among them): the layers only ever point down;
- a folder on disk that the table does not list: a new folder must take its place first;
- an include cycle between files of one folder, which header guards hide until the day the
  order of includes changes (an include line marked "include-cycle-ok: why" is left out).

    scripts/check-includes.py [--root DIR]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((engine|game)/[^"]+)"')
# A header that must close a loop on purpose (its templates are defined in a header that
# includes it) says so on the include line; that edge is left out of the cycle search.
CYCLE_OK = "include-cycle-ok:"
TOPS = ("engine", "game")
SOURCES = (".h", ".hpp", ".cpp", ".cc")
TABLE_PAGE = os.path.join("docs", "architecture.md")
EVERY_ABOVE = "every folder above"
NOTHING = "nothing of ours"


class TableError(Exception):
    pass


def read_layer_table(page):
    """{"engine/ui": {"engine/base", ...}, ...} from the page's two '| engine/ |' and '| game/ |' tables."""
    try:
        with open(page, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise TableError(f"cannot read the layer table: {e}")
    allowed = {}
    rows_of = {}
    top = None
    for number, line in enumerate(lines, 1):
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.lstrip().startswith("|") else None
        if not cells:
            top = None
            continue
        if len(cells) >= 2 and cells[0].rstrip("/") in TOPS and cells[1] == "may include":
            top = cells[0].rstrip("/")
            rows_of[top] = []
            continue
        if top is None or set(cells[0]) <= set("-: "):
            continue
        if len(cells) != 2:
            raise TableError(f"{page}:{number}: a row of the {top}/ table needs two cells")
        folders = [f"{top}/{name.strip()}" for name in cells[0].split(",") if name.strip()]
        rows_of[top].append((number, folders, cells[1]))
    if "engine" not in rows_of or "game" not in rows_of:
        raise TableError(f"{page}: no '| engine/ | may include |' and '| game/ | may include |' tables")

    for top in TOPS:
        above = []
        for number, folders, rule in rows_of[top]:
            rule = re.sub(r"\([^)]*\)", "", rule)
            names = set()
            for token in (t.strip() for t in rule.split(",")):
                if not token or token == NOTHING:
                    continue
                if token == EVERY_ABOVE:
                    names.update(above)
                elif token == "engine/":
                    names.update(f for _, fs, _ in rows_of["engine"] for f in fs)
                elif f"{top}/{token}" in above:
                    names.add(f"{top}/{token}")
                else:
                    raise TableError(f"{page}:{number}: '{token}' is not a {top}/ folder listed above this row")
            for folder in folders:
                allowed[folder] = names
            above.extend(folders)
    return allowed


def scan(root):
    """Every include of one of our headers: [(file, line, included path, cycle on purpose)]."""
    found = []
    for top in TOPS:
        for dirpath, dirnames, files in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            found.append((rel, number, m.group(1), CYCLE_OK in line))
    return found


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else None


def folders_on_disk(root):
    return sorted(f"{top}/{d}" for top in TOPS if os.path.isdir(os.path.join(root, top))
                  for d in os.listdir(os.path.join(root, top)) if os.path.isdir(os.path.join(root, top, d)))


def file_cycles(includes):
    """Include cycles between files of one folder: lists of files, each closing on its first (Tarjan)."""
    graph = {}
    for rel, _, target, on_purpose in includes:
        if not on_purpose and folder_of(rel) and folder_of(rel) == folder_of(target) and rel != target:
            graph.setdefault(rel, set()).add(target)
            graph.setdefault(target, set())
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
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

    sys.setrecursionlimit(max(1000, 4 * len(graph)))
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def check(root):
    """The problems found, one message each (a message may span lines)."""
    try:
        allowed = read_layer_table(os.path.join(root, TABLE_PAGE))
    except TableError as e:
        return [str(e)]
    problems = []
    for folder in folders_on_disk(root):
        if folder not in allowed:
            problems.append(f"{folder} is not in the layer table of {TABLE_PAGE}: give it a row first")

    forbidden = {}
    includes = scan(root)
    for rel, number, target, _ in includes:
        src, dst = folder_of(rel), folder_of(target)
        if src and dst and src != dst and src in allowed and dst not in allowed[src]:
            forbidden.setdefault((src, dst), []).append(f"{rel}:{number}")
    for (src, dst), where in sorted(forbidden.items()):
        names = ", ".join(sorted(allowed[src])) or "nothing of ours"
        more = f" (and {len(where) - 1} more)" if len(where) > 1 else ""
        problems.append(f"{src} includes {dst}, which the layer table does not allow "
                        f"({src} may include: {names})\n    {where[0]}{more}")

    for component in file_cycles(includes):
        members = set(component)
        edges = [f"    {rel}:{number} -> {target}" for rel, number, target, on_purpose in includes
                 if rel in members and target in members and not on_purpose]
        problems.append(f"include cycle between files of {folder_of(component[0])}: "
                        + ", ".join(component) + "\n" + "\n".join(edges))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include problem(s)")
        return 1
    print(f"Every include follows the layer table ({len(folders_on_disk(root))} folders), no include cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
