// The slot table behind texture handles: the last freed slot is taken
// first, and handles that are not live find nothing and free nothing.
#include "client/gfx/texture_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::gfx {
namespace {

TEST(TextureTable, ReusesFreedSlotsLastInFirstOut) {
    TextureTable<std::string> table;
    for (char name : std::string("abcdef")) table.add(std::string(1, name));
    ASSERT_EQ(*table.find(6), "f");
    EXPECT_EQ(table.remove(5), "e");
    EXPECT_EQ(table.remove(3), "c");
    EXPECT_EQ(table.add("g"), 3u);
    EXPECT_EQ(table.add("h"), 5u);
    EXPECT_EQ(table.add("i"), 7u);
    EXPECT_EQ(*table.find(5), "h");
}

TEST(TextureTable, HandlesThatAreNotLiveFindAndFreeNothing) {
    TextureTable<int> table;
    table.add(10);
    table.add(20);
    ASSERT_TRUE(table.remove(2));
    for (TextureHandle handle : {0u, 2u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(table.find(handle), nullptr);
        EXPECT_FALSE(table.remove(handle));
    }
    // The one freed slot is taken once.
    EXPECT_EQ(table.add(30), 2u);
    EXPECT_EQ(table.add(40), 3u);
}

TEST(TextureTable, ClearVisitsTheLiveSlotsOnly) {
    TextureTable<int> table;
    for (int value : {1, 2, 3}) table.add(value);
    table.remove(2);
    std::vector<int> visited;
    table.clear([&visited](int value) { visited.push_back(value); });
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
    EXPECT_EQ(table.find(1), nullptr);
    EXPECT_EQ(table.add(4), 1u);
}

}  // namespace
}  // namespace vastrel::gfx
