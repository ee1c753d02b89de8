// Iteration: the step charge of an iterator step is the same over every
// iterable, generators count toward the depth on each resumption, and a
// generator's repr names it by identity.
#include "script/py/vm/program.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <utility>
#include <string>

namespace vastrel::script::py::test {
namespace {

ProgramResult run(std::string const& source, ProgramOptions options = {}) {
    options.heapBytes = std::size_t{4} << 20;
    options.budget = std::int64_t{1} << 40;
    return runProgram(source, "t.py", options);
}

// The steps a program takes; fails the test when it raised.
std::int64_t steps(std::string const& source) {
    ProgramResult const result = run(source);
    EXPECT_TRUE(result.ok) << source << "\n" << result.traceback;
    return result.budgetUsed;
}

constexpr char const* kSetup =
    "L = [0, 1, 2, 3, 4, 5, 6]\n"
    "T = (0, 1, 2, 3, 4, 5, 6)\n"
    "R = range(7)\n"
    "S = 'abcdefg'\n"
    "D = {0: 0, 1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6}\n"
    "def g():\n"
    "    for i in R:\n"
    "        yield i\n";

TEST(IterationCharges, AForLoopCostsTheSameOverEveryContainer) {
    std::string const setup = kSetup;
    std::int64_t const overList = steps(setup + "for x in L:\n    pass\n");
    // A str is left out: making each character looks it up in the intern
    // table, whose probes cost what they always cost.
    for (char const* name : {"T", "R", "D", "D.keys()", "D.values()", "D.items()", "iter(L)", "reversed(L)"}) {
        std::string const loop = setup + "for x in " + name + ":\n    pass\n";
        std::string const bare = setup + "x = " + name + "\n";
        std::string const bareList = setup + "x = L\n";
        EXPECT_EQ(steps(loop) - steps(bare), overList - steps(bareList)) << name;
    }
}

TEST(IterationCharges, AGeneratorAddsOnlyItsOwnInstructions) {
    // What a generator adds to a for loop over a list is what it adds to
    // list() over a list: the instructions it runs itself.
    std::string const setup = kSetup;
    std::int64_t const loopExtra = steps(setup + "for x in g():\n    pass\n") - steps(setup + "for x in L:\n    pass\n");
    std::int64_t const listExtra = steps(setup + "x = list(g())\n") - steps(setup + "x = list(L)\n");
    EXPECT_GT(loopExtra, 7);
    EXPECT_EQ(loopExtra, listExtra);
}

// Programs whose text differs only in small integers, so that everything
// but the work they select costs the same.
std::string selecting(int kind, int unpack, char const* target) {
    return "def g3():\n    yield 1\n    yield 2\n    yield 3\n"
           "X = [(1, 2, 3), [1, 2, 3], range(1, 4), 'abc', g3()][" +
           std::to_string(kind) + "]\ndef h():\n    if " + std::to_string(unpack) + ":\n        " + target +
           " = X\nh()\n";
}

TEST(IterationCharges, EachUnpackedItemIsAStep) {
    for (int kind = 0; kind < 3; ++kind) {
        std::int64_t const without = steps(selecting(kind, 0, "a, b, c"));
        // LoadGlobal, UnpackSequence and three stores, and a step per item.
        EXPECT_EQ(steps(selecting(kind, 1, "a, b, c")) - without, 5 + 3) << kind;
        // LoadGlobal, UnpackEx and two stores, and a step per item.
        EXPECT_EQ(steps(selecting(kind, 1, "a, *b")) - steps(selecting(kind, 0, "a, *b")), 4 + 3) << kind;
    }
    // Over a generator, its own instructions come on top.
    std::int64_t const overTuple = steps(selecting(0, 1, "a, b, c")) - steps(selecting(0, 0, "a, b, c"));
    std::int64_t const overGenerator = steps(selecting(4, 1, "a, b, c")) - steps(selecting(4, 0, "a, b, c"));
    EXPECT_GT(overGenerator, overTuple);
}

TEST(IterationCharges, SpreadingInACallStepsOverEveryItem) {
    std::string const setup = std::string(kSetup) + "def f(*a):\n    return a\n";
    std::int64_t const overTuple = steps(setup + "f(*T)\n") - steps(setup + "T\n");
    std::int64_t const overList = steps(setup + "f(*L)\n") - steps(setup + "L\n");
    std::int64_t const overRange = steps(setup + "f(*R)\n") - steps(setup + "R\n");
    EXPECT_EQ(overTuple, overList);
    EXPECT_EQ(overTuple, overRange);
    std::int64_t const none = steps(setup + "f(*())\n") - steps(setup + "()\n");
    EXPECT_EQ(overTuple - none, 7);
}

TEST(IterationCharges, TheBudgetStopsAnUnpackingOfListItems) {
    // The charge is taken on the fast path over tuples too: a budget one
    // short stops the unpacking itself.
    std::string const source = "T = (1, 2, 3)\na, b, c = T\n";
    std::int64_t const needed = steps(source);
    ProgramOptions options;
    options.heapBytes = std::size_t{4} << 20;
    options.budget = needed - 4;  // the three stores and one item's step
    ProgramResult const result = runProgram(source, "t.py", options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.lastLine, "BudgetExceeded: the script used up its budget of bytecodes");
}

// A chain of n generators, each delegating to the next with yield from:
// taking the first item resumes all n, one inside the other.
std::string chain(int n) {
    return "def nest(n):\n"
           "    if n == 1:\n"
           "        yield 'bottom'\n"
           "    else:\n"
           "        yield from nest(n - 1)\n"
           "try:\n"
           "    print(next(nest(" +
           std::to_string(n) +
           ")))\n"
           "except RecursionError as e:\n"
           "    print('RecursionError', e)\n";
}

TEST(IterationDepth, NestedResumptionsCountTowardTheDepth) {
    ProgramOptions options;
    options.maxDepth = 200;
    ProgramResult const fits = run(chain(200), options);
    EXPECT_EQ(fits.output, "bottom\n") << fits.traceback;
    ProgramResult const over = run(chain(201), options);
    EXPECT_EQ(over.output, "RecursionError maximum recursion depth exceeded\n") << over.traceback;
}

TEST(IterationDepth, ThrowAndCloseResumeUnderTheDepthCheckToo) {
    constexpr char const* source =
        "def g():\n"
        "    try:\n"
        "        yield 1\n"
        "    finally:\n"
        "        print('cleanup')\n"
        "it = g()\n"
        "next(it)\n"
        "def at(n, f):\n"
        "    if n == 0:\n"
        "        return f()\n"
        "    return at(n - 1, f)\n"
        "try:\n"
        "    at(2, it.close)\n"
        "except RecursionError as e:\n"
        "    print('close:', e)\n"
        "try:\n"
        "    at(2, lambda: it.throw(ValueError))\n"
        "except RecursionError as e:\n"
        "    print('throw:', e)\n"
        "it.close()\n";
    ProgramOptions options;
    options.maxDepth = 3;
    ProgramResult const result = run(source, options);
    EXPECT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, "close: maximum recursion depth exceeded\nthrow: maximum recursion depth exceeded\ncleanup\n");
}

TEST(IterationRepr, AGeneratorIsNamedWithItsIdentity) {
    constexpr char const* source =
        "def outer():\n"
        "    def inner():\n"
        "        yield 1\n"
        "    return inner()\n"
        "def top():\n"
        "    yield 2\n"
        "a = top()\n"
        "b = top()\n"
        "print(repr(a))\n"
        "print(repr(outer()))\n"
        "print(repr(a) == repr(a), repr(a) == repr(b), str(a) == repr(a))\n"
        "print(a.__name__, outer().__qualname__)\n";
    ProgramResult const result = run(source);
    ASSERT_TRUE(result.ok) << result.traceback;
    std::regex const expected(
        "<generator object 'top' at 0x[0-9a-f]+>\n"
        "<generator object 'outer\\.<locals>\\.inner' at 0x[0-9a-f]+>\n"
        "True False True\n"
        "top outer\\.<locals>\\.inner\n");
    EXPECT_TRUE(std::regex_match(result.output, expected)) << result.output;
}

}  // namespace
}  // namespace vastrel::script::py::test
