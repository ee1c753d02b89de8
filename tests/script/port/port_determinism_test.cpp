// The port's identities and stable sort, called from the engine's side as
// the interpreter calls them.
#include "port_fixture.h"

#include "script/port/bridge.h"

namespace vastrel::script::port::test {
namespace {

using DeterminismPortTest = PortTest;

TEST_F(DeterminismPortTest, IdentitiesAreHandedOutInOrderAndKept) {
    ASSERT_EQ(run("class A:\n    pass\nfirst = A()\nplain = [object(), object()]\n"), 0) << message(exception);
    Word const instance = eval("first");
    std::uint64_t own = 0;
    ASSERT_EQ(protectedly([&] { own = objectId(instance); }), 0);
    EXPECT_EQ(own, 1u);

    // The plain objects get numbers when first asked, after the next one
    // handed out, and keep them.
    std::uint64_t next = 0;
    std::uint64_t second = 0;
    std::uint64_t firstPlain = 0;
    std::uint64_t again = 0;
    ASSERT_EQ(protectedly([&] {
                  next = nextObjectId();
                  Word const plain = execute("plain[1]", 8, true);
                  setResultRoot(plain);
                  second = objectId(plain);
                  firstPlain = objectId(execute("plain[0]", 8, true));
                  again = objectId(resultRoot());
              }),
              0);
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(second, 3u);
    EXPECT_EQ(firstPlain, 4u);
    EXPECT_EQ(again, second);
    // id() in the script sees the same numbers.
    Word const ids = eval("[id(first), id(plain[1]), id(plain[0])]");
    Items const items = itemsOf(ids);
    ASSERT_EQ(items.length, 3u);
    std::int64_t value = 0;
    ASSERT_EQ(toInt64(items.items[1], value), 0);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(toInt64(items.items[2], value), 0);
    EXPECT_EQ(value, 4);
    // Values without an object have fixed identities.
    std::uint64_t small = 0;
    ASSERT_EQ(protectedly([&] { small = objectId(newInt(5)); }), 0);
    EXPECT_EQ(small, (std::uint64_t{1} << 63) + 5);
}

TEST_F(DeterminismPortTest, StableSortChargesAStepPerComparison) {
    ASSERT_EQ(run("items = [(1, 'b'), (0, 'x'), (1, 'a'), (0, 'y')]\n"
                  "def first(p):\n    return p[0]\n"
                  "growing = [3, 1, 2]\n"
                  "def grow(x):\n    growing.append(0)\n    return x\n"),
              0);
    std::int64_t before = 0;
    std::int64_t after = 0;
    ASSERT_EQ(protectedly([&] {
                  Word const list = execute("items", 5, true);
                  Word const key = execute("first", 5, true);
                  setBudget(1000);
                  before = budget();
                  if (!stableSort(list, key, true)) return;
                  after = budget();
                  setBudget(unmetered);
              }),
              0)
        << message(exception);
    // Keys 1, 0, 1, 0 in reverse: the second item compares once, the third
    // twice (it passes the second), the fourth once: 4 steps, after the key
    // function's four calls of four instructions each.
    EXPECT_EQ(before - after, 4 + 4 * 4);
    Word const order = eval("[p[1] for p in items]");
    Items const sorted = itemsOf(order);
    ASSERT_EQ(sorted.length, 4u);
    EXPECT_EQ(textOf(sorted.items[0]), "b");
    EXPECT_EQ(textOf(sorted.items[1]), "a");
    EXPECT_EQ(textOf(sorted.items[2]), "x");
    EXPECT_EQ(textOf(sorted.items[3]), "y");

    ASSERT_EQ(protectedly([&] {
                  Word const list = execute("growing", 7, true);
                  Word const key = execute("grow", 4, true);
                  (void)stableSort(list, key, false);
              }),
              1);
    EXPECT_EQ(message(exception), "list modified during sort");
    Word const kept = eval("growing");
    EXPECT_EQ(itemsOf(kept).length, 3u);
}

}  // namespace
}  // namespace vastrel::script::port::test
