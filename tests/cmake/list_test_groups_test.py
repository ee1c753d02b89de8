"""The test listing run after each link, under an emulator of the test's own:
a program the emulator never started is listed again, and one that printed
anything and failed fails at once."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                      "cmake", "VastrelListTestGroups.cmake")
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")

LISTING = "Alpha.\\n  first\\n  second\\nBeta.\\n  only\\n"


class Listing(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.root = self.folder.name
        self.count = os.path.join(self.root, "count")

    def emulator(self, silent_failures, then):
        """Fails silently the first silent_failures times, then runs `then`
        (shell lines), counting its starts."""
        path = os.path.join(self.root, "emulator.sh")
        with open(path, "w", encoding="utf-8") as out:
            out.write(textwrap.dedent(f"""\
                #!/bin/sh
                n=$(cat '{self.count}' 2>/dev/null || echo 0)
                n=$((n + 1))
                echo $n > '{self.count}'
                [ $n -le {silent_failures} ] && exit 1
                {then}
                """))
        os.chmod(path, 0o755)
        return path

    def starts(self):
        with open(self.count, encoding="utf-8") as text:
            return int(text.read())

    def run_listing(self, emulator):
        tests_file = os.path.join(self.root, "tests.cmake")
        command = [CMAKE,
                   f"-DTEST_EXECUTABLE={os.path.join(self.root, 'program.exe')}",
                   f"-DTEST_WORKING_DIR={self.root}", "-DTEST_GROUP=8",
                   "-DTEST_TIMEOUT=900", "-DTEST_CASE_COST=1",
                   "-DTEST_LONG_SUITES=,", "-DTEST_LABELS=", "-DTEST_LAUNCHER=",
                   f"-DTEST_EMULATOR={emulator}", f"-DTESTS_FILE={tests_file}",
                   "-P", SCRIPT]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
        entries = ""
        if os.path.exists(tests_file):
            with open(tests_file, encoding="utf-8") as text:
                entries = text.read()
        return done, entries

    def test_a_program_wine_never_started_is_listed_again(self):
        done, entries = self.run_listing(
            self.emulator(2, f"printf '{LISTING}'"))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.starts(), 3)
        self.assertIn("did not start", done.stdout + done.stderr)
        self.assertIn("--gtest_filter=Alpha.*", entries)
        self.assertIn("--gtest_filter=Beta.*", entries)

    def test_three_silent_failures_fail_the_build(self):
        done, _ = self.run_listing(self.emulator(3, f"printf '{LISTING}'"))
        self.assertNotEqual(done.returncode, 0)
        self.assertEqual(self.starts(), 3)
        self.assertIn("--gtest_list_tests failed (1)", done.stderr)

    def test_a_program_that_printed_and_failed_is_not_tried_again(self):
        done, _ = self.run_listing(
            self.emulator(0, "echo 'a static object threw' >&2; exit 3"))
        self.assertNotEqual(done.returncode, 0)
        self.assertEqual(self.starts(), 1)
        self.assertIn("a static object threw", done.stderr)


if __name__ == "__main__":
    sys.exit(unittest.main())
