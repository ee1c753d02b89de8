// The stable sort: pinned comparison counts (each comparison is a step of
// the budget, so the count is part of what scripts pay and must never
// change), stability both ways, the list seen empty and restored whatever
// happens during the sort, and its buffers taken from the heap.
#include "script/py/vm/program.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::script::py::test {
namespace {

ProgramResult run(std::string const& source, std::size_t heapBytes = std::size_t{4} << 20) {
    ProgramOptions options;
    options.heapBytes = heapBytes;
    return runProgram(source, "t.py", options);
}

// Builds the list and picks it, or a list of one item (which sorts
// without a comparison), by the index K, so that the two programs run the
// same instructions and the same dict lookups apart from the sort itself.
std::string const kBuild =
    "def lcg(n):\n"
    "    x = 7\n"
    "    out = []\n"
    "    for i in range(n):\n"
    "        x = (x * 1103515245 + 12345) % 2147483648\n"
    "        out.append(x % 1000 - 500)\n"
    "    return out\n";

std::int64_t comparisons(std::string const& list, std::string const& call) {
    std::string const build = kBuild + "L = [" + list + ", [0]][K]\n";
    ProgramResult const sorting = run("K = 0\n" + build + "L." + call + "\n");
    ProgramResult const baseline = run("K = 1\n" + build + "L." + call + "\n");
    EXPECT_TRUE(sorting.ok) << sorting.traceback;
    EXPECT_TRUE(baseline.ok) << baseline.traceback;
    return sorting.budgetUsed - baseline.budgetUsed;
}

struct CountCase {
    char const* list;
    char const* call;
    std::int64_t expected;
};

TEST(StableSort, ComparisonCountsArePinned) {
    CountCase const cases[] = {
        {"[2, 1]", "sort()", 1},
        {"[3, 1, 2]", "sort()", 3},
        {"list(range(9, 0, -1))", "sort()", 29},
        {"list(range(100))", "sort()", 311},
        {"list(range(100))", "sort(reverse=True)", 510},
        {"list(range(100, 0, -1))", "sort()", 510},
        {"list(range(100, 0, -1))", "sort(reverse=True)", 311},
        {"[i % 5 for i in range(100)]", "sort()", 566},
        {"[i % 5 for i in range(100)]", "sort(reverse=True)", 587},
        {"[i % 5 for i in range(100)]", "sort(key=abs)", 566},
        {"lcg(17)", "sort()", 73},
        {"lcg(100)", "sort()", 625},
        {"lcg(100)", "sort(reverse=True)", 577},
        {"lcg(100)", "sort(key=abs)", 589},
        {"lcg(100)", "sort(key=abs, reverse=True)", 599},
        {"lcg(1000)", "sort()", 9198},
    };
    for (CountCase const& c : cases)
        EXPECT_EQ(comparisons(c.list, c.call), c.expected) << c.list << " " << c.call;
}

TEST(StableSort, SortedPaysWhatListSortPays) {
    std::string const build = kBuild + "L = [lcg(100), [0]][K]\n";
    ProgramResult const viaSorted = run("K = 0\n" + build + "R = sorted(L, key=abs)\n");
    ProgramResult const baseline = run("K = 1\n" + build + "R = sorted(L, key=abs)\n");
    ASSERT_TRUE(viaSorted.ok) << viaSorted.traceback;
    // The comparisons, and one iterator step for each of the 99 items more.
    EXPECT_EQ(viaSorted.budgetUsed - baseline.budgetUsed, 589 + 99);
}

TEST(StableSort, EqualKeysKeepTheirOrderBothWays) {
    ProgramResult const r = run(
        "p = [(1, 'b'), (0, 'x'), (1, 'a'), (0, 'y'), (1, 'c')] * 3\n"
        "print(sorted(p, key=lambda t: t[0]))\n"
        "print(sorted(p, key=lambda t: t[0], reverse=True))\n");
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output,
              "[(0, 'x'), (0, 'y'), (0, 'x'), (0, 'y'), (0, 'x'), (0, 'y'), (1, 'b'), (1, 'a'), (1, 'c'), (1, 'b'), "
              "(1, 'a'), (1, 'c'), (1, 'b'), (1, 'a'), (1, 'c')]\n"
              "[(1, 'b'), (1, 'a'), (1, 'c'), (1, 'b'), (1, 'a'), (1, 'c'), (1, 'b'), (1, 'a'), (1, 'c'), (0, 'x'), "
              "(0, 'y'), (0, 'x'), (0, 'y'), (0, 'x'), (0, 'y')]\n");
}

TEST(StableSort, TheListLooksEmptyWhileSorting) {
    ProgramResult const r = run(
        "l = [3, 1, 2]\n"
        "seen = []\n"
        "l.sort(key=lambda x: seen.append(len(l)) or x)\n"
        "print(seen, l)\n");
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output, "[0, 0, 0] [1, 2, 3]\n");
}

TEST(StableSort, AKeyThatAppendsIsRefusedAndTheListKeepsItsItemsSorted) {
    ProgramResult const r = run(
        "l = [5, 3, 9, 1] * 5\n"
        "def k(x):\n"
        "    l.append(x)\n"
        "    return x\n"
        "try:\n"
        "    l.sort(key=k)\n"
        "except ValueError as e:\n"
        "    print(e)\n"
        "print(l)\n");
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output, "list modified during sort\n[1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9]\n");
}

TEST(StableSort, AnExceptionLeavesEveryItemInTheList) {
    // A failed comparison in a merge pass, a failing key function, and
    // the budget running out in the middle of the sort.
    ProgramResult const r = run(
        "l = list(range(40, 0, -1)) + ['x']\n"
        "try:\n"
        "    l.sort()\n"
        "except TypeError as e:\n"
        "    print(e)\n"
        "print(len(l), sorted(l, key=str) == sorted(list(range(1, 41)) + ['x'], key=str))\n"
        "def bad(x):\n"
        "    if x == 7:\n"
        "        raise KeyError(x)\n"
        "    return x\n"
        "try:\n"
        "    l.sort(key=bad)\n"
        "except KeyError as e:\n"
        "    print('key', e)\n"
        "print(len(l))\n");
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output,
              "'<' not supported between instances of 'str' and 'int'\n41 True\nkey 7\n41\n");

    ProgramOptions options;
    options.heapBytes = std::size_t{4} << 20;
    options.budget = 5000;
    ProgramResult const stopped = runProgram(
        "L = list(range(2000, 0, -1))\n"
        "try:\n"
        "    L.sort()\n"
        "finally:\n"
        "    assert len(L) == 2000 and set(L) == set(range(1, 2001))\n",
        "t.py", options);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.lastLine, "BudgetExceeded: the script used up its budget of bytecodes");
}

TEST(StableSort, BuffersThatDoNotFitRaiseMemoryErrorAndChangeNothing) {
    ProgramResult const r = run(
        "l = [3, 2, 1] * 60000\n"
        "try:\n"
        "    l.sort(key=abs)\n"
        "except MemoryError:\n"
        "    print('no room', len(l), l[:4])\n",
        std::size_t{3} << 20);
    ASSERT_TRUE(r.ok) << r.traceback;
    EXPECT_EQ(r.output, "no room 180000 [3, 2, 1, 3]\n");
}

}  // namespace
}  // namespace vastrel::script::py::test
