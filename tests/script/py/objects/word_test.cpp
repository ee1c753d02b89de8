/*
 * Checks how a Word packs small integers, immediates and object pointers into its bits, and which
 * number identity() gives for them. A small integer has its lowest bit set, an immediate ends in
 * binary 010 and an object pointer in 000, so the kinds can be told apart without following a
 * pointer. The last test maps values to ids from 2^62 up, apart from the heap's own counter, which
 * starts at 1.
 */
#include "script/py/objects/identity.h"
#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include "../test_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::script::py {
namespace {

TEST(Word, SmallIntegersRoundTripAcrossTheWholeRange) {
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{12345},
                           Word::kSmallMin, Word::kSmallMax, Word::kSmallMin + 1, Word::kSmallMax - 1}) {
        SCOPED_TRACE(n);
        Word const word = Word::smallInt(n);
        EXPECT_TRUE(word.isSmallInt());
        EXPECT_FALSE(word.isImmediate());
        EXPECT_FALSE(word.isObject());
        EXPECT_EQ(word.smallIntValue(), n);
        EXPECT_EQ(word.bits() & 1u, 1u);
    }
    // The range is -2^62 to 2^62 - 1, as the ids expected in the last test imply; one step past
    // either end must be refused.
    EXPECT_TRUE(Word::fitsSmallInt(Word::kSmallMax));
    EXPECT_FALSE(Word::fitsSmallInt(Word::kSmallMax + 1));
    EXPECT_TRUE(Word::fitsSmallInt(Word::kSmallMin));
    EXPECT_FALSE(Word::fitsSmallInt(Word::kSmallMin - 1));
}

TEST(Word, ImmediatesAreDistinctAndTaggedZeroOneZero) {
    std::vector<Word> const immediates = {Word::none(), Word::falseWord(), Word::trueWord(), Word::unbound()};
    for (std::size_t i = 0; i < immediates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(immediates[i].bits() & 7u, 2u);
        EXPECT_TRUE(immediates[i].isImmediate());
        EXPECT_FALSE(immediates[i].isSmallInt());
        EXPECT_FALSE(immediates[i].isObject());
        // The order of the list matters here: none, false, true and unbound must have the indexes
        // 0 to 3.
        EXPECT_EQ(immediates[i].immediateIndex(), i);
        for (std::size_t j = i + 1; j < immediates.size(); ++j) EXPECT_NE(immediates[i], immediates[j]);
    }
    EXPECT_TRUE(Word::none().isNone());
    EXPECT_TRUE(Word::boolean(true).isBool());
    EXPECT_EQ(Word::boolean(false), Word::falseWord());
    EXPECT_TRUE(Word::unbound().isUnbound());
    EXPECT_FALSE(Word::none().isBool());
}

TEST(Word, ObjectWordsAreBarePointers) {
    Word const word = Word::object(&typeType.header);
    EXPECT_TRUE(word.isObject());
    EXPECT_EQ(word.bits() & 7u, 0u);
    EXPECT_EQ(word.asObject(), &typeType.header);
    EXPECT_TRUE(Word().isEmpty());
    EXPECT_FALSE(Word().isObject());
    EXPECT_EQ(typeType.header.type, &typeType);
}

TEST(Word, IdentitiesOfValuesStayOutOfTheCountersRange) {
    test::TestHeap heap(65536);
    struct Case {
        Word word;
        std::uint64_t id;
    };
    // A small integer n gets 2^63 + n, so the smallest, -2^62, lands on 2^62 and the largest on 3
    // * 2^62 - 1. Immediates follow directly from 3 * 2^62, each adding its index, so the two
    // groups cannot collide.
    std::vector<Case> const cases = {
        {Word::smallInt(0), std::uint64_t{1} << 63},
        {Word::smallInt(5), (std::uint64_t{1} << 63) + 5},
        {Word::smallInt(-1), (std::uint64_t{1} << 63) - 1},
        {Word::smallInt(Word::kSmallMin), std::uint64_t{1} << 62},
        {Word::smallInt(Word::kSmallMax), (std::uint64_t{3} << 62) - 1},
        {Word::none(), std::uint64_t{3} << 62},
        {Word::falseWord(), (std::uint64_t{3} << 62) + 1},
        {Word::trueWord(), (std::uint64_t{3} << 62) + 2},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.word.bits());
        EXPECT_EQ(identity(*heap, c.word), c.id);
        EXPECT_GE(identity(*heap, c.word), std::uint64_t{1} << 62);
    }
    // Asking about values enters nothing in the table and uses no number.
    EXPECT_EQ(heap->identities().count, 0u);
    EXPECT_EQ(heap->identities().next, 1u);
    // Unbound and the empty word stand for no value, so both share the id 0.
    EXPECT_EQ(identity(*heap, Word::unbound()), 0u);
    EXPECT_EQ(identity(*heap, Word()), 0u);
}

}  // namespace
}  // namespace vastrel::script::py
