/*
 * Gives each test a fresh heap, a budget and short helpers that fill and read tables. The helpers
 * that change a table charge the shared budget_, and spent() is the difference between kStart and
 * what remains.
 */
#pragma once
// A heap, a budget and helpers for the tests of tables, strings and hashes.

#include "script/py/vm/budget.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/str_object.h"
#include "test_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::script::py::test {

class TableTest : public ::testing::Test {
protected:
    explicit TableTest(std::size_t bytes = 8u << 20) : heap_(bytes) {}

    Heap& heap() { return *heap_; }

    // Spent silent and other charges since the start.
    [[nodiscard]] std::int64_t spent() const { return kStart - budget_.remaining; }

    Word table(Rooted<Table> const& t) const { return t.word(); }

    // The result is a bare word, not a root. A test that allocates further must keep it reachable,
    // for example by storing it in a rooted table.
    Word text(std::string_view bytes) {
        StrOutcome outcome{};
        Str* str = newStr(heap(), bytes, outcome);
        EXPECT_EQ(outcome, StrOutcome::Ok);
        return Word::object(&str->header);
    }

    // The default value suits sets, where just the key matters.
    void set(Rooted<Table> const& t, Word key, Word value = Word::none()) {
        ASSERT_EQ(tableSet(heap(), budget_, t.word(), key, value), TableOutcome::Ok);
    }
    void setInt(Rooted<Table> const& t, std::int64_t key, std::int64_t value = 0) {
        set(t, Word::smallInt(key), Word::smallInt(value));
    }
    // Drops the removed value; callers see the outcome alone.
    TableOutcome remove(Rooted<Table> const& t, Word key) {
        Word value;
        return tableRemove(heap(), budget_, t.word(), key, value);
    }

    // The live keys in order, as small integers.
    std::vector<std::int64_t> intKeys(Table const* t) {
        std::vector<std::int64_t> keys;
        std::uint64_t position = 0;
        Word key, value;
        while (tableNext(t, position, key, value)) keys.push_back(key.smallIntValue());
        return keys;
    }

    // Large enough that ordinary tests do not run out.
    static constexpr std::int64_t kStart = std::int64_t{1} << 40;
    TestHeap heap_;
    Budget budget_{kStart};
};

}  // namespace vastrel::script::py::test
