"""scripts/check-includes.py on small made-up trees, each breaking one rule of its layer table."""
import importlib.util
import os
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("check_includes", os.path.join(HERE, "..", "..", "scripts", "check-includes.py"))
checker = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(checker)

TABLE = textwrap.dedent("""\
    | engine/ | may include |
    |---|---|
    | base | nothing of ours (the standard library) |
    | physics | base |
    | anim | base |
    | ui | every folder above (anim may change what ui shows) |

    | game/ | may include |
    |---|---|
    | tube | engine/ |
    | core | engine/, tube |
    """)


class Tree:
    """A temporary repository root with docs/architecture.md and the given files."""

    def __init__(self, files, table=TABLE):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name
        files = dict(files)
        if table is not None:
            files["docs/architecture.md"] = "# Layers\n\n" + table
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)

    def problems(self):
        return checker.check(self.root)

    def close(self):
        self._dir.cleanup()


def header(*includes, marker=""):
    return "#pragma once\n" + "".join(f'#include "{i}"{marker}\n' for i in includes)


# Folders every tree has, so that only the file under test can break a rule.
LAYOUT = {f"{folder}/Keep.h": header() for folder in
          ("engine/base", "engine/physics", "engine/anim", "engine/ui", "game/tube", "game/core")}


class CheckIncludesTest(unittest.TestCase):
    def run_tree(self, files, table=TABLE):
        tree = Tree({**LAYOUT, **files}, table)
        self.addCleanup(tree.close)
        return tree.problems()

    def test_includes_the_table_allows_pass(self):
        self.assertEqual(self.run_tree({
            "engine/physics/Body.h": header("engine/base/Keep.h"),
            "engine/ui/Canvas.h": header("engine/anim/Keep.h", "engine/physics/Keep.h", "engine/ui/Keep.h"),
            "game/core/Level.cpp": header("game/tube/Keep.h", "engine/ui/Keep.h"),
        }), [])

    def test_refuses_includes_against_the_layers_and_names_the_file(self):
        cases = [
            # (file, its include, what the message must say)
            ("engine/physics/Body.cpp", "engine/anim/Keep.h", "engine/physics includes engine/anim"),
            ("engine/base/Math.h", "engine/ui/Keep.h", "engine/base includes engine/ui"),
            ("engine/anim/Clip.h", "engine/physics/Keep.h", "engine/anim includes engine/physics"),
            ("engine/ui/Text.h", "game/tube/Keep.h", "engine/ui includes game/tube"),
            ("game/tube/Tube.h", "game/core/Keep.h", "game/tube includes game/core"),
        ]
        for path, include, says in cases:
            with self.subTest(path=path, include=include):
                problems = self.run_tree({path: header(include)})
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(says, problems[0])
                self.assertIn(f"{path}:2", problems[0])

    def test_refuses_a_folder_the_table_does_not_list(self):
        problems = self.run_tree({"engine/net/Socket.h": header("engine/base/Keep.h")})
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("engine/net is not in the layer table", problems[0])

    def test_refuses_a_cycle_between_files_of_one_folder_unless_marked(self):
        files = {"engine/base/A.h": header("engine/base/B.h"),
                 "engine/base/B.h": header("engine/base/C.h"),
                 "engine/base/C.h": header("engine/base/A.h")}
        problems = self.run_tree(files)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("include cycle between files of engine/base: "
                      "engine/base/A.h, engine/base/B.h, engine/base/C.h", problems[0])
        files["engine/base/C.h"] = header("engine/base/A.h", marker="  // include-cycle-ok: completes A's templates")
        self.assertEqual(self.run_tree(files), [])

    def test_a_table_that_names_an_unknown_folder_or_is_missing_is_an_error(self):
        bad = TABLE.replace("| anim | base |", "| anim | base, render |")
        problems = self.run_tree({}, table=bad)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("'render' is not a engine/ folder listed above this row", problems[0])
        problems = self.run_tree({}, table=None)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("cannot read the layer table", problems[0])


if __name__ == "__main__":
    unittest.main()
