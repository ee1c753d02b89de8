// The library modules where the corpus cannot look: the ordered-map charge
// of OrderedDict (golden figures at 8, 16 and 64 entries), deep json
// input under a small C stack, and the 'u' array items a str cannot hold.
#include "script/py/vm/program.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace vastrel::script::py::test {
namespace {

constexpr std::int64_t kBudget = std::int64_t{1} << 40;

std::int64_t budgetUsed(std::string const& source) {
    ProgramOptions options;
    options.budget = kBudget;
    ProgramResult const result = runProgram(source, "charges.py", options);
    EXPECT_TRUE(result.ok) << result.traceback;
    return result.budgetUsed;
}

// Both runs build the same OrderedDict `d` and dict `e` and then look
// every key up ten times, in one or the other. Small int keys never
// collide in a dict, so the dict's lookups take no probe charge and the
// difference is the ordered-map charge alone: entries / 8 per lookup.
TEST(OrderedDictCharge, GoldenLookupFiguresAt8And16And64Entries) {
    struct Case {
        int entries;
        std::int64_t extra;
    };
    Case const cases[] = {{8, 10 * 8 * 1}, {16, 10 * 16 * 2}, {64, 10 * 64 * 8}};
    for (Case const& c : cases) {
        auto program = [&](char const* which) {
            return fmt::format(
                "from ucollections import OrderedDict\n"
                "d = OrderedDict()\n"
                "e = dict()\n"
                "for i in range({0}):\n"
                "    d[i] = i\n"
                "    e[i] = i\n"
                "t = 0\n"
                "for r in range(10):\n"
                "    for i in range({0}):\n"
                "        t += {1}[i]\n",
                c.entries, which);
        };
        std::int64_t const plain = budgetUsed(program("e"));
        std::int64_t const ordered = budgetUsed(program("d"));
        EXPECT_EQ(ordered - plain, c.extra) << c.entries << " entries";
    }
}

// Nesting far past the depth limit, with the limit raised so that only
// the C stack check stands between the decoder and a crash.
TEST(JsonDepth, DeepNestingRaisesRecursionErrorWithoutCrashing) {
    for (std::uint64_t maxDepth : {std::uint64_t{1000}, std::uint64_t{1} << 30}) {
        ProgramOptions options;
        options.maxDepth = maxDepth;
        options.cStackBytes = std::size_t{128} << 10;
        options.heapBytes = std::size_t{8} << 20;
        ProgramResult const result = runProgram(
            "import json\n"
            "for text in ('[' * 100000 + ']' * 100000, '{\"a\":' * 100000 + '1' + '}' * 100000):\n"
            "    try:\n"
            "        json.loads(text)\n"
            "        print('decoded')\n"
            "    except RecursionError:\n"
            "        print('RecursionError')\n"
            "deep = []\n"
            "for _ in range(5000):\n"
            "    deep = [deep]\n"
            "try:\n"
            "    json.dumps(deep)\n"
            "except RecursionError:\n"
            "    print('RecursionError')\n",
            "deep.py", options);
        ASSERT_TRUE(result.ok) << result.traceback;
        EXPECT_EQ(result.output, "RecursionError\nRecursionError\nRecursionError\n") << maxDepth;
    }
}

// CPython keeps such items and fails only when the text is made; here a
// str never holds a surrogate, so the bytes are refused as they come in.
TEST(ArrayUnicode, RefusesItemsNoStrCanHold) {
    ProgramResult const result = runProgram(
        "import array\n"
        "for data in (b'\\x00\\xd8\\x00\\x00', b'\\x00\\x00\\x11\\x00', b'\\xff\\xff\\x10\\x00'):\n"
        "    try:\n"
        "        print(array.array('u', data))\n"
        "    except ValueError as e:\n"
        "        print(e)\n",
        "u.py", ProgramOptions{});
    ASSERT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output,
              "character U+d800 is a surrogate, which a str cannot hold\n"
              "character U+110000 is not in range [U+0000; U+10ffff]\n"
              "array('u', '\\U0010ffff')\n");
}

}  // namespace
}  // namespace vastrel::script::py::test
