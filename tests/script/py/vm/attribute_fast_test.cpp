// The machine's short ways to attributes and names (the class lookup cache,
// str keys probed in place) must never outlive what they depend on, and
// must charge exactly what the general way charges, whatever the cache
// happens to hold.
#include "script/py/objects/dict.h"
#include "script/py/vm/program.h"
#include "../table_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::py::test {
namespace {

// The budget is set explicitly and far above what the scripts need, so that two runs can be
// compared by what they used. With stress on, collections empty the lookup cache throughout the
// run; with it off, remembered lookups stay in use.
ProgramResult run(std::string_view source, bool stress) {
    ProgramOptions options;
    options.heapBytes = std::size_t{8} << 20;
    options.budget = std::int64_t{1} << 40;
    options.gcStress = stress;
    return runProgram(source, "t.py", options);
}

// Each line reads attributes and names in a loop (so that they are
// remembered), then changes what they depend on: the instance's dict, the
// class, a base, hooks and descriptors added and removed, globals and
// builtins shadowed through globals().
constexpr std::string_view kChanges =
    "class Base:\n"
    "    kind = \"base\"\n"
    "    def name(self):\n"
    "        return \"Base.name\"\n"
    "\n"
    "class Ship(Base):\n"
    "    def __init__(self):\n"
    "        self.speed = 1\n"
    "\n"
    "def read(s, n):\n"
    "    out = []\n"
    "    for _ in range(n):\n"
    "        out.append((s.speed, s.kind, s.name()))\n"
    "    return out[-1]\n"
    "\n"
    "s = Ship()\n"
    "print(read(s, 5))\n"
    "s.speed = 2\n"
    "print(read(s, 5))\n"
    "s.kind = \"own\"\n"
    "print(read(s, 5))\n"
    "del s.kind\n"
    "print(read(s, 5))\n"
    "Base.kind = \"changed\"\n"
    "print(read(s, 5))\n"
    "Ship.kind = \"ship\"\n"
    "print(read(s, 5))\n"
    "del Ship.kind\n"
    "print(read(s, 5))\n"
    "Base.name = lambda self: \"replaced\"\n"
    "print(read(s, 5))\n"
    "s.name = lambda: \"on instance\"\n"
    "print(read(s, 5))\n"
    "s.__dict__.clear()\n"
    "s.speed = 7\n"
    "print(read(s, 5))\n"
    "s.__dict__[\"speed\"] = 8\n"
    "print(read(s, 5))\n"
    "for i in range(20):\n"
    "    setattr(s, \"extra%d\" % i, i)\n"
    "print(read(s, 5), s.extra19)\n"
    "for i in range(20):\n"
    "    delattr(s, \"extra%d\" % i)\n"
    "print(read(s, 5), hasattr(s, \"extra3\"))\n"
    "Ship.speed = property(lambda self: \"property\")\n"
    "print(read(s, 5))\n"
    "del Ship.speed\n"
    "print(read(s, 5))\n"
    "log = []\n"
    "def hook(self, name, value):\n"
    "    log.append(name)\n"
    "    object.__setattr__(self, name, value)\n"
    "for i in range(5):\n"
    "    s.speed = i\n"
    "Ship.__setattr__ = hook\n"
    "s.speed = 10\n"
    "print(read(s, 5), log)\n"
    "del Ship.__setattr__\n"
    "s.speed = 11\n"
    "print(read(s, 5), log)\n"
    "class Other:\n"
    "    kind = \"other\"\n"
    "    def name(self):\n"
    "        return \"Other.name\"\n"
    "s.__class__ = Other if False else Ship\n"
    "print(read(s, 5))\n"
    "\n"
    "def total(n):\n"
    "    t = 0\n"
    "    for i in range(n):\n"
    "        t += len([i])\n"
    "    return t\n"
    "print(total(10))\n"
    "len = lambda x: 100\n"
    "print(total(10))\n"
    "del len\n"
    "print(total(10))\n"
    "g = globals()\n"
    "counter = 1\n"
    "def bump():\n"
    "    return counter\n"
    "print(bump())\n"
    "g[\"counter\"] = 2\n"
    "print(bump())\n"
    "del g[\"counter\"]\n"
    "try:\n"
    "    bump()\n"
    "except NameError as e:\n"
    "    print(\"NameError\", e)\n"
    "d = {\"a\": 1}\n"
    "for i in range(3):\n"
    "    d[\"a\"]\n"
    "d.pop(\"a\")\n"
    "print(d.get(\"a\"))\n"
    "d[\"a\"] = 5\n"
    "print(d[\"a\"])\n"
    "d.popitem()\n"
    "print(len(d))\n";

// Each line proves that one change was noticed. Deleting s.kind brings 'base' back, and clearing
// the instance dict uncovers the replaced method again. A property on the class wins over the
// instance's 8, which returns once the property is deleted. The log holds 'speed' once, because
// the hook was in place for a single assignment. The total of 1000 is ten calls of a len that
// returns 100, and 10 before and after it is the builtin.
constexpr std::string_view kExpected =
    "(1, 'base', 'Base.name')\n"
    "(2, 'base', 'Base.name')\n"
    "(2, 'own', 'Base.name')\n"
    "(2, 'base', 'Base.name')\n"
    "(2, 'changed', 'Base.name')\n"
    "(2, 'ship', 'Base.name')\n"
    "(2, 'changed', 'Base.name')\n"
    "(2, 'changed', 'replaced')\n"
    "(2, 'changed', 'on instance')\n"
    "(7, 'changed', 'replaced')\n"
    "(8, 'changed', 'replaced')\n"
    "(8, 'changed', 'replaced') 19\n"
    "(8, 'changed', 'replaced') False\n"
    "('property', 'changed', 'replaced')\n"
    "(8, 'changed', 'replaced')\n"
    "(10, 'changed', 'replaced') ['speed']\n"
    "(11, 'changed', 'replaced') ['speed']\n"
    "(11, 'changed', 'replaced')\n"
    "10\n"
    "1000\n"
    "10\n"
    "1\n"
    "2\n"
    "NameError name 'counter' is not defined\n"
    "None\n"
    "5\n"
    "0\n";

// Runs without stress so that the cache is really in use: a stale entry would print an old value
// and shift the output from kExpected.
TEST(FastAttributes, ChangesAreSeenAtOnce) {
    ProgramResult const result = run(kChanges, false);
    ASSERT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, kExpected);
}

// A collection at every allocation drops every cached lookup all the time:
// the output and the charges must not change.
TEST(FastAttributes, ChargesDoNotDependOnWhatIsCached) {
    // Method calls and attribute updates repeat 300 times, while a new attribute appears at every
    // fiftieth step (0, 50, up to 250), so the instance dict grows by six keys in the middle of
    // warm lookups. The numbers 0 to 299 add up to 44850, which is p.x at the end.
    constexpr std::string_view kLoops =
        "class P:\n"
        "    def __init__(self):\n"
        "        self.x = 0\n"
        "        self.items = []\n"
        "    def step(self, i):\n"
        "        self.x += i\n"
        "        self.items.append(i)\n"
        "        return len(self.items)\n"
        "p = P()\n"
        "for i in range(300):\n"
        "    p.step(i)\n"
        "    if i % 50 == 0:\n"
        "        setattr(p, 'a%d' % i, i)\n"
        "print(p.x, len(p.items), sorted(vars(p))[:3])\n";
    for (std::string_view source : {kLoops, kChanges}) {
        ProgramResult const plain = run(source, false);
        ProgramResult const stressed = run(source, true);
        ASSERT_TRUE(plain.ok) << plain.traceback;
        ASSERT_TRUE(stressed.ok) << stressed.traceback;
        EXPECT_EQ(plain.output, stressed.output);
        // This is the point of the test: if a cached lookup were cheaper than a general one, the
        // plain run would use less budget than the stressed one, and where a script runs out would
        // depend on when collections happen.
        EXPECT_EQ(plain.budgetUsed, stressed.budgetUsed);
    }
}

class StrProbes : public TableTest {};

// After every change of a table, each key is looked up by the str probe
// and the general way; both answer and charge alike.
TEST_F(StrProbes, AgreeWithTheGeneralLookupThroughChanges) {
    Rooted<Table> t(heap(), newTable(heap(), &dictType));
    std::vector<Word> names;
    // The vector holds bare words that the collector does not see, and t loses keys as the test
    // goes on. This set keeps all forty names alive to the end.
    Rooted<Table> keep(heap(), newTable(heap(), &setType));
    for (int i = 0; i < 40; ++i) {
        Word const name = text("name" + std::to_string(i));
        set(keep, name);
        names.push_back(name);
    }
    // The fixed seed makes every run take the same steps, so a failure at a given step can be
    // repeated.
    std::mt19937 random(7);
    // Looks up all forty names, whether present or not, so misses are compared as well as hits. A
    // failed ASSERT leaves just this lambda; the outer loop goes on with the next step.
    auto checkAll = [&](int step) {
        for (Word name : names) {
            {
                // Two fresh and equal budgets for each lookup make the charges directly comparable
                // and keep them out of the fixture's own budget.
                Budget a{1000};
                Budget b{1000};
                Word fast;
                Word general;
                TableOutcome const o1 = tableGetStr(a, t.get(), name, fast);
                TableOutcome const o2 = tableGet(heap(), b, t.word(), name, general);
                ASSERT_EQ(o1, o2) << step;
                EXPECT_EQ(a.remaining, b.remaining) << step;
                // The words are compared on a hit alone, since a miss has no value to compare.
                if (o1 == TableOutcome::Ok) {
                    EXPECT_EQ(fast, general) << step;
                }
            }
        }
    };
    for (int step = 0; step < 400; ++step) {
        Word const name = names[random() % names.size()];
        // Out of 100 steps about 40 insert or overwrite, 20 remove, 20 pop from one end, 19
        // replace and 1 clears. That lets the table fill up, shrink, keep gaps and now and then
        // start again from empty.
        switch (random() % 5) {
        case 0:
        case 1: set(t, name, Word::smallInt(step)); break;
        // The name may well be absent, which is a valid step, so the outcome is ignored here and
        // in the pop and replace below.
        case 2: (void)remove(t, name); break;
        case 3: {
            Word key;
            Word value;
            (void)tablePopEnd(budget_, t.get(), random() % 2 == 0, key, value);
            break;
        }
        // Clearing is kept rare, about four times in 400 steps, or the table would hardly grow.
        // The replacement writes -step where the insert writes step, so a lookup that returned an
        // older value would differ.
        case 4:
            if (random() % 20 == 0)
                tableClear(t.get());
            else
                (void)tableReplaceStr(budget_, t.get(), name, Word::smallInt(-step));
            break;
        }
        checkAll(step);
    }
}

}  // namespace
}  // namespace vastrel::script::py::test
