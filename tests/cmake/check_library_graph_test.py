"""The library graph check on small trees of its own: the pairs of a cycle
named with their way round, includes the links do not show, and a graph it
cannot read."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

# The check lives in the source tree, which its tests leave as they found it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "cmake"))

import check_library_graph as check  # noqa: E402


class Tree:
    """A source tree with its library graph, written into a folder of its own."""

    def __init__(self, folder):
        self.root = folder
        self.lines = []

    def library(self, name, folder, links=(), files=None):
        self.lines.append(f"library {name} {folder}")
        for link in links:
            self.lines.append(f"link {name} {link}")
        for file, text in (files or {"a.cpp": ""}).items():
            path = os.path.join(self.root, folder, file)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(textwrap.dedent(text))
            if file.endswith(".cpp"):
                self.lines.append(f"source {name} {folder}/{file}")
        return self

    def graph(self):
        path = os.path.join(self.root, "library_graph.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(self.lines) + "\n")
        return path

    def run(self):
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = check.main(["--graph", self.graph(), "--root", self.root])
        return status, printed.getvalue().splitlines()


class CycleTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tree = Tree(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def test_libraries_in_one_direction_pass(self):
        self.tree.library("vastrel_core", "src/core")
        self.tree.library("vastrel_game", "src/game", ["vastrel_core"])
        self.tree.library("vastrel_client_app", "src/client/app", ["vastrel_game", "vastrel_core"])
        status, lines = self.tree.run()
        self.assertEqual(status, 0)
        self.assertEqual(lines, ["3 libraries depend one way only"])

    def test_a_planted_pair_is_named_with_its_way_round(self):
        self.tree.library("vastrel_client_app", "src/client/app", ["vastrel_client_classic_kit"])
        self.tree.library("vastrel_client_classic_kit", "src/client/classic/kit", ["vastrel_client_app"])
        status, lines = self.tree.run()
        self.assertEqual(status, 1)
        self.assertEqual(lines[0], "vastrel_client_app and vastrel_client_classic_kit reach each other: "
                                   "vastrel_client_app -> vastrel_client_classic_kit -> vastrel_client_app")

    def test_every_pair_of_a_longer_cycle_is_named(self):
        self.tree.library("vastrel_a", "src/a", ["vastrel_b"])
        self.tree.library("vastrel_b", "src/b", ["vastrel_c"])
        self.tree.library("vastrel_c", "src/c", ["vastrel_a"])
        self.tree.library("vastrel_d", "src/d", ["vastrel_a"])
        status, lines = self.tree.run()
        self.assertEqual(status, 1)
        self.assertEqual(lines[:3], [
            "vastrel_a and vastrel_b reach each other: vastrel_a -> vastrel_b -> vastrel_c -> vastrel_a",
            "vastrel_a and vastrel_c reach each other: vastrel_a -> vastrel_b -> vastrel_c -> vastrel_a",
            "vastrel_b and vastrel_c reach each other: vastrel_b -> vastrel_c -> vastrel_a -> vastrel_b",
        ])
        self.assertEqual(lines[3], "3 fault(s) in the dependencies of 4 libraries")

    def test_links_to_what_is_not_a_library_of_the_graph_are_left_out(self):
        self.tree.library("vastrel_a", "src/a", ["vastrel_options", "vastrel_a"])
        status, _ = self.tree.run()
        self.assertEqual(status, 0)


class IncludeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tree = Tree(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def test_headers_of_libraries_reached_through_others_may_be_included(self):
        self.tree.library("vastrel_core", "src/core", files={"log.cpp": "", "log.h": ""})
        self.tree.library("vastrel_game", "src/game", ["vastrel_core"], {"turn.cpp": "", "turn.h": ""})
        self.tree.library("vastrel_app", "src/app", ["vastrel_game"],
                          {"app.cpp": '#include "core/log.h"\n#include "game/turn.h"\n#include "app/app.h"\n',
                           "app.h": '#include <vector>\n'})
        status, lines = self.tree.run()
        self.assertEqual((status, lines), (0, ["3 libraries depend one way only"]))

    def test_a_header_only_include_against_the_links_is_named(self):
        # The links go one way; the lower library's header reaches back up.
        self.tree.library("vastrel_vocabulary", "src/game/model",
                          files={"state.cpp": '#include "game/model/state.h"\n',
                                 "state.h": '#pragma once\n  #include "mods/mod_ref.h"\n'})
        self.tree.library("vastrel_mods", "src/mods", ["vastrel_vocabulary"],
                          files={"mods.cpp": "", "mod_ref.h": "#pragma once\n"})
        status, lines = self.tree.run()
        self.assertEqual(status, 1)
        self.assertEqual(lines[0], "src/game/model/state.h:2 (vastrel_vocabulary) includes mods/mod_ref.h of "
                                   "vastrel_mods, which vastrel_vocabulary does not link")

    def test_a_header_in_a_folder_without_sources_belongs_to_the_folder_above(self):
        self.tree.library("vastrel_gfx", "src/gfx", files={"device.cpp": "", "shaders/table.h": "#pragma once\n"})
        self.tree.library("vastrel_core", "src/core", files={"core.cpp": '#include "gfx/shaders/table.h"\n'})
        status, lines = self.tree.run()
        self.assertEqual(status, 1)
        self.assertIn("of vastrel_gfx, which vastrel_core does not link", lines[0])

    def test_the_headers_beside_a_library_of_generated_sources_are_its_own(self):
        # Its one source is written by the build elsewhere; its header, beside
        # its CMakeLists.txt, may not reach up into the library that links it.
        self.tree.library("vastrel_script", "src/script", ["vastrel_script_texts"],
                          {"library.cpp": '#include "script/texts/embedded.h"\n', "library.h": "#pragma once\n"})
        self.tree.library("vastrel_script_texts", "src/script/texts",
                          files={"embedded.h": '#include "script/library.h"\n'})
        status, lines = self.tree.run()
        self.assertEqual(status, 1)
        self.assertEqual(lines[0], "src/script/texts/embedded.h:1 (vastrel_script_texts) includes script/library.h "
                                   "of vastrel_script, which vastrel_script_texts does not link")

    def test_a_program_source_no_library_lists_is_not_judged(self):
        self.tree.library("vastrel_core", "src/core", files={"core.cpp": "", "core.h": "#pragma once\n"})
        self.tree.library("vastrel_app", "src/app", files={"app.cpp": ""})
        with open(os.path.join(self.folder.name, "src/app/main.cpp"), "w", encoding="utf-8") as out:
            out.write('#include "core/core.h"\n')
        status, _ = self.tree.run()
        self.assertEqual(status, 0)

    def test_includes_of_missing_headers_and_of_system_headers_are_not_judged(self):
        self.tree.library("vastrel_core", "src/core",
                          files={"core.cpp": '#include "core/version.h"\n#include <imgui.h>\n'})
        status, _ = self.tree.run()
        self.assertEqual(status, 0)


class GraphFileTest(unittest.TestCase):
    def test_a_graph_it_cannot_read_is_no_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "library_graph.txt")
            for text, said in (("library vastrel_core\n", "not a line of the library graph"),
                               ("", "names no library")):
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
                printed = io.StringIO()
                with contextlib.redirect_stdout(printed):
                    status = check.main(["--graph", path, "--root", folder])
                self.assertEqual(status, 2)
                self.assertIn(said, printed.getvalue())
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                status = check.main(["--graph", os.path.join(folder, "missing.txt"), "--root", folder])
            self.assertEqual(status, 2)


if __name__ == "__main__":
    unittest.main()
