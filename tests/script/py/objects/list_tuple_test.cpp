// Lists and tuples on the heap.
#include "../table_fixture.h"

#include "script/py/objects/list.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py::test {
namespace {

using ListTest = TableTest;

// Only for lists of small ints, so it has to be called before the str is appended below.
std::vector<std::int64_t> values(List const* list) {
    std::vector<std::int64_t> out;
    for (std::uint64_t i = 0; i < list->length; ++i) out.push_back(list->items()[i].smallIntValue());
    return out;
}

TEST_F(ListTest, GrowInsertRemoveCopy) {
    heap().setStress(true);
    Rooted<List> list(heap(), newList(heap(), 0));
    ASSERT_NE(list.get(), nullptr);
    for (std::int64_t n = 0; n < 100; ++n) ASSERT_TRUE(listAppend(heap(), list.word(), Word::smallInt(n)));
    EXPECT_EQ(list->length, 100u);
    EXPECT_GE(list->room(), 100u);
    ASSERT_TRUE(listInsert(heap(), list.word(), 0, Word::smallInt(-1)));
    ASSERT_TRUE(listInsert(heap(), list.word(), 1000, Word::smallInt(100)));  // past the end: appends
    // The -1 at the front moved each number n to index n + 1, so index 50 holds 49.
    EXPECT_EQ(listRemoveAt(list.get(), 50), Word::smallInt(49));
    std::vector<std::int64_t> expected{-1};
    for (std::int64_t n = 0; n <= 100; ++n)
        if (n != 49) expected.push_back(n);
    // 101 items: -1, then 0 to 100 without 49.
    EXPECT_EQ(values(list.get()), expected);

    // Items that live only in the list survive collections.
    ASSERT_TRUE(listAppend(heap(), list.word(), text("kept")));
    Rooted<List> copy(heap(), listCopy(heap(), list.word()));
    ASSERT_NE(copy.get(), nullptr);
    heap().collect();
    // Compares by content: list and copy are separate objects with equal items.
    EXPECT_TRUE(equalWords(budget_, copy.word(), list.word()));
    EXPECT_EQ(asStr(copy->items()[copy->length - 1])->text(), "kept");
    listClear(list.get());
    EXPECT_EQ(list->length, 0u);
    // Clearing the original must not empty the copy, so the two now differ.
    EXPECT_FALSE(equalWords(budget_, copy.word(), list.word()));
}

TEST_F(ListTest, TuplesHoldTheirItems) {
    heap().setStress(true);
    Rooted<Tuple> tuple(heap(), newTuple(heap(), 3));
    ASSERT_NE(tuple.get(), nullptr);
    // Slots start as None, so a collection before they are filled finds valid words.
    EXPECT_EQ(tuple->items()[2], Word::none());
    Word const s = text("inside");
    // The str has no root of its own, so it is stored before anything else allocates; under stress
    // a later allocation could free it. From here the tuple alone keeps it alive.
    tuple->items()[1] = s;
    heap().collect();
    EXPECT_TRUE(heap().isAllocated(s.asObject()));
    Rooted<Tuple> empty(heap(), newTuple(heap(), 0));
    // Checks equality with the shared empty tuple, not that both are the same object.
    EXPECT_TRUE(equalWords(budget_, empty.word(), emptyTuple()));
}

}  // namespace
}  // namespace vastrel::script::py::test
