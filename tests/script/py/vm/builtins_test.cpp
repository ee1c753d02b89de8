// What the differential corpus cannot show: the builtins that CPython has
// and scripts must not (nothing reaches the file system, the console or the
// process), sys.exit ending a program, output through the runtime's sink,
// and compiling that costs the script nothing.
#include "script/py/vm/program.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::script::py::test {
namespace {

ProgramResult run(std::string const& source, ProgramOptions options = {}) {
    options.heapBytes = std::size_t{4} << 20;
    return runProgram(source, "t.py", options);
}

TEST(Builtins, NothingReachesOutsideTheInterpreter) {
    for (char const* name : {"open", "input", "breakpoint", "help"}) {
        ProgramResult const r = run(std::string(name) + "\n");
        EXPECT_EQ(r.lastLine, fmt::format("NameError: name '{}' is not defined", name));
    }
    for (char const* module : {"os", "time", "socket", "subprocess"}) {
        ProgramResult const r = run(std::string("import ") + module + "\n");
        EXPECT_EQ(r.lastLine, fmt::format("ModuleNotFoundError: No module named '{}'", module));
    }
    ProgramResult const viaImport = run("__import__('os')\n");
    EXPECT_EQ(viaImport.lastLine, "ModuleNotFoundError: No module named 'os'");
}

TEST(Builtins, ExitOnlyRaisesSystemExit) {
    ProgramResult const bySys = run("import sys\nprint('before')\nsys.exit(3)\nprint('after')\n");
    EXPECT_FALSE(bySys.ok);
    EXPECT_EQ(bySys.output, "before\n");
    EXPECT_EQ(bySys.lastLine, "SystemExit: 3");
    ProgramResult const byBuiltin = run("try:\n    exit()\nexcept SystemExit as e:\n    print(e.code)\n");
    ASSERT_TRUE(byBuiltin.ok) << byBuiltin.traceback;
    EXPECT_EQ(byBuiltin.output, "None\n");
}

TEST(Builtins, StandardStreamsAndPrintWriteToTheOutput) {
    ProgramResult const r = run(
        "import sys, io\n"
        "sys.stdout.write('a\\n')\n"
        "sys.stderr.write('b\\n')\n"
        "print('c', file=sys.stderr)\n"
        "buf = io.StringIO()\n"
        "print('kept', end='', file=buf)\n"
        "print(buf.getvalue())\n"
        "try:\n"
        "    1 / 0\n"
        "except ZeroDivisionError as e:\n"
        "    sys.print_exception(e)\n");
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output,
              "a\nb\nc\nkept\nTraceback (most recent call last):\n  File \"t.py\", line 9, in <module>\n"
              "ZeroDivisionError: division by zero\n");
}

TEST(Builtins, PrintExceptionLeavesTheChainOutWhenAsked) {
    // chain=False writes the exception alone, as a failed call's report does.
    ProgramResult const r = run(
        "import sys\n"
        "try:\n"
        "    try:\n"
        "        {}['k']\n"
        "    except KeyError as e:\n"
        "        raise ValueError('v') from e\n"
        "except ValueError as e:\n"
        "    sys.print_exception(e, chain=False)\n"
        "    print(sys.exc_info()[0].__name__, sys.exc_info()[1] is e)\n"
        "print(sys.exc_info())\n");
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output,
              "Traceback (most recent call last):\n  File \"t.py\", line 6, in <module>\nValueError: v\n"
              "ValueError True\n(None, None, None)\n");
}

TEST(Builtins, TracebacksEndWithTheNotes) {
    // The corpus compares only the exception's own last line.
    ProgramResult const r = run(
        "def f():\n"
        "    e = KeyError('k')\n"
        "    e.add_note('first')\n"
        "    e.add_note('two\\nlines')\n"
        "    raise e\n"
        "f()\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.lastLine, "KeyError: 'k'");
    EXPECT_EQ(r.traceback,
              "Traceback (most recent call last):\n  File \"t.py\", line 6, in <module>\n"
              "  File \"t.py\", line 5, in f\nKeyError: 'k'\nfirst\ntwo\nlines\n");
}

// Interned text lives as long as the interpreter, so chr() keeps only the
// Latin-1 characters: 30,000 others fit a heap far smaller than they would
// fill if each were kept.
TEST(Builtins, ChrKeepsOnlyLatin1Interned) {
    ProgramOptions options;
    options.heapBytes = std::size_t{512} << 10;
    ProgramResult const r = runProgram(
        "n = 0\n"
        "for cp in range(0x4e00, 0x4e00 + 30000):\n"
        "    n += len(chr(cp))\n"
        "print(n, chr(65) is chr(65), chr(300) is chr(300))\n",
        "t.py", options);
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output, "30000 True False\n");
}

// The same for the characters indexing and iteration give.
TEST(Builtins, IndexingAndIteratingKeepOnlyLatin1Interned) {
    ProgramOptions options;
    options.heapBytes = std::size_t{512} << 10;
    ProgramResult const r = runProgram(
        "b = bytearray()\n"
        "for cp in range(0x4e00, 0x4e00 + 12000):\n"
        "    b += chr(cp).encode()\n"
        "s = b.decode()\n"
        "b = None\n"
        "n = 0\n"
        "for ch in s:\n"
        "    n += len(ch)\n"
        "for i in range(len(s)):\n"
        "    n += len(s[i])\n"
        "t = 'a\\xe9\\u4e00'\n"
        "print(n, [c is d for c, d in zip(t, t * 1)], t[1] is t[-2], t[2] is t[-1])\n",
        "t.py", options);
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output, "24000 [True, True, False] True False\n");
}

TEST(Builtins, CompilingCostsNothing) {
    // The two programs differ only in the size of the source compiled.
    ProgramResult const big = run("s = 'x = 1\\n' * 3000\nc = compile(s, 's', 'exec')\n");
    ProgramResult const small = run("s = 'x = 1\\n' * 1\nc = compile(s, 's', 'exec')\n");
    ASSERT_TRUE(big.ok) << big.traceback;
    ASSERT_TRUE(small.ok) << small.traceback;
    EXPECT_EQ(big.budgetUsed, small.budgetUsed);
}

TEST(Builtins, SysReportsTheInterpreter) {
    ProgramOptions options;
    options.maxDepth = 321;
    ProgramResult const r = run(
        "import sys\n"
        "sys.setrecursionlimit(10)\n"
        "print(sys.implementation.name, sys.getrecursionlimit(), sys.argv, sys.path, sys.version_info[:2])\n",
        options);
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output, "vastrel 321 [] [] (3, 11)\n");
}

}  // namespace
}  // namespace vastrel::script::py::test
