// The list that keeps a few elements inside itself against std::vector: the
// same operations from a seeded run leave the same elements in the same
// order, whether they fit inside or took a block.

#include "game/model/cargo.h"
#include "game/model/inline_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Copies the elements out through the iterators, so one comparison with the reference vector
// checks begin, end and the order between them.
template <class List>
std::vector<typename List::value_type> elementsOf(List const& list) {
    return std::vector<typename List::value_type>(list.begin(), list.end());
}

// One random operation applied to both lists alike; answers what it was,
// for the failure message.
template <std::size_t N>
char const* applyBoth(std::mt19937& random, InlineList<UnitStack, N>& inlineList, std::vector<UnitStack>& vector) {
    // Gives an index from 0 to below - 1. Zero is handled apart because below - 1 would wrap round
    // to the largest size_t.
    auto const pick = [&random](std::size_t below) {
        return below == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    // Drawn once before the switch, so both lists receive the same element.
    UnitStack const made{static_cast<std::int32_t>(pick(50)), static_cast<std::int32_t>(pick(1000))};
    switch (pick(12)) {
        case 0:
            inlineList.push_back(made);
            vector.push_back(made);
            return "push_back";
        case 1:
            inlineList.emplace_back(made.design, made.count);
            vector.emplace_back(made.design, made.count);
            return "emplace_back";
        case 2: {
            // One past the last index is allowed, so inserting at the end is covered too.
            // Positions are drawn from the vector's size and hold for both lists, because the
            // caller stops the run as soon as they differ.
            std::size_t const at = pick(vector.size() + 1);
            inlineList.insert(inlineList.begin() + static_cast<std::ptrdiff_t>(at), made);
            vector.insert(vector.begin() + static_cast<std::ptrdiff_t>(at), made);
            return "insert";
        }
        case 3: {
            if (vector.empty()) return "nothing";
            std::size_t const at = pick(vector.size());
            inlineList.erase(inlineList.begin() + static_cast<std::ptrdiff_t>(at));
            vector.erase(vector.begin() + static_cast<std::ptrdiff_t>(at));
            return "erase";
        }
        case 4: {
            std::size_t const from = pick(vector.size() + 1);
            // Keeps from <= to <= size, with empty ranges included. With 5 elements and from at 3,
            // pick(3) adds 0 to 2, so to is 3, 4 or 5.
            std::size_t const to = from + pick(vector.size() - from + 1);
            inlineList.erase(inlineList.begin() + static_cast<std::ptrdiff_t>(from),
                             inlineList.begin() + static_cast<std::ptrdiff_t>(to));
            vector.erase(vector.begin() + static_cast<std::ptrdiff_t>(from),
                         vector.begin() + static_cast<std::ptrdiff_t>(to));
            return "erase range";
        }
        case 5: {
            // Between 0 and 5 elements, so this both cuts and grows; elements added by growing
            // must equal the vector's value-initialised ones.
            std::size_t const count = pick(6);
            inlineList.resize(count);
            vector.resize(count);
            return "resize";
        }
        case 6: {
            if (vector.empty()) return "nothing";
            inlineList.pop_back();
            vector.pop_back();
            return "pop_back";
        }
        case 7: {
            // Its own elements inserted into itself.
            std::size_t const at = pick(vector.size() + 1);
            inlineList.insert(inlineList.begin() + static_cast<std::ptrdiff_t>(at), inlineList.begin(),
                              inlineList.end());
            // std::vector doesn't allow a range insert from its own elements, so the reference
            // inserts from a copy, while the inline list is given its own iterators on purpose.
            std::vector<UnitStack> const copy = vector;
            vector.insert(vector.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
            return "insert itself";
        }
        case 8: {
            InlineList<UnitStack, N> moved(std::move(inlineList));
            // A moved-from InlineList must be empty, not merely valid. EXPECT is used since ASSERT
            // can't be used in a function that returns a value.
            EXPECT_TRUE(inlineList.empty());
            inlineList = moved;
            return "move out and copy back";
        }
        case 9: {
            // The target starts with an element of its own, which the move assignment has to
            // replace. The second move then assigns into a moved-from list. The vector is left
            // alone because the contents should come back unchanged.
            InlineList<UnitStack, N> other{made};
            other = std::move(inlineList);
            inlineList = std::move(other);
            return "move assign";
        }
        case 10: {
            // The unqualified call finds InlineList's own erase_if through its namespace; the
            // vector needs the std one.
            erase_if(inlineList, [](UnitStack const& s) { return s.count % 3 == 0; });
            std::erase_if(vector, [](UnitStack const& s) { return s.count % 3 == 0; });
            return "erase_if";
        }
        default: {
            // Clearing is kept to a quarter of this case, or the lists would seldom grow long
            // enough to need a block.
            if (pick(4) == 0) {
                inlineList.clear();
                vector.clear();
                return "clear";
            }
            if (!vector.empty()) {
                std::size_t const at = pick(vector.size());
                inlineList[at].count += 7;
                vector[at].count += 7;
            }
            return "change";
        }
    }
}

// Runs the steps on a fresh pair of lists and compares them after each one. The seed fixes the
// sequence of operations, so a failure can be repeated from the seed and step in its message. A
// failed ASSERT ends only this run, and the caller goes on to the next.
template <std::size_t N>
void runAgainstVector(std::uint32_t seed, int steps) {
    std::mt19937 random(seed);
    InlineList<UnitStack, N> inlineList;
    std::vector<UnitStack> vector;
    for (int step = 0; step < steps; ++step) {
        // Kept short, so that the lists cross between inside and a block often.
        if (vector.size() > 12) {
            inlineList.clear();
            vector.clear();
        }
        char const* const what = applyBoth<N>(random, inlineList, vector);
        ASSERT_EQ(elementsOf(inlineList), vector) << "seed " << seed << " step " << step << ": " << what;
        ASSERT_EQ(inlineList.size(), vector.size());
        ASSERT_EQ(inlineList.empty(), vector.empty());
        // A copy at every step tests copying and operator== at whatever size and storage the list
        // has just reached.
        InlineList<UnitStack, N> const copy = inlineList;
        ASSERT_EQ(copy, inlineList);
    }
}

struct SeededRun {
    std::size_t inside;
    std::uint32_t seed;
    int steps;
};

TEST(InlineListTest, SameElementsAsVector) {
    SeededRun const runs[] = {{1, 1, 3000}, {1, 77, 3000}, {2, 2, 3000}, {2, 2026, 3000}, {3, 3, 3000}};
    for (SeededRun const& run : runs) {
        // The inside capacity is a template argument and must be known at compile time, so the
        // run's value is mapped to an instantiation here.
        switch (run.inside) {
            case 1: runAgainstVector<1>(run.seed, run.steps); break;
            case 2: runAgainstVector<2>(run.seed, run.steps); break;
            default: runAgainstVector<3>(run.seed, run.steps); break;
        }
    }
}

TEST(InlineListTest, InsideUntilFullThenOneBlock) {
    struct Case {
        std::size_t elements;
        bool onHeap;
    };
    // UnitStacks keeps two elements inside: two leave heapCapacity at 0, and the third moves the
    // list to a block.
    Case const cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {9, true}};
    for (Case const& c : cases) {
        UnitStacks stacks;
        for (std::size_t i = 0; i < c.elements; ++i) stacks.push_back(UnitStack{static_cast<std::int32_t>(i), 1});
        EXPECT_EQ(stacks.heapCapacity() > 0, c.onHeap) << c.elements;
        // The copy has to make the same choice of storage as its source.
        UnitStacks const copy = stacks;
        EXPECT_EQ(copy.heapCapacity() > 0, c.onHeap) << c.elements;
        EXPECT_EQ(copy, stacks);
    }
}

TEST(InlineListTest, ComparesAsVectorDoes) {
    struct Case {
        PopulationGroups a;
        PopulationGroups b;
        bool same;
    };
    // Covers a differing value, a list that is only the beginning of the other, and equal lists of
    // up to three groups.
    Case const cases[] = {
        {{}, {}, true},
        {{{EmpireId{1}, 5}}, {{EmpireId{1}, 5}}, true},
        {{{EmpireId{1}, 5}}, {{EmpireId{1}, 6}}, false},
        {{{EmpireId{1}, 5}}, {{EmpireId{1}, 5}, {EmpireId{2}, 1}}, false},
        {{{EmpireId{1}, 5}, {EmpireId{2}, 1}, {EmpireId{3}, 2}}, {{EmpireId{1}, 5}, {EmpireId{2}, 1}, {EmpireId{3}, 2}},
         true},
    };
    for (Case const& c : cases) EXPECT_EQ(c.a == c.b, c.same);
}

}  // namespace
}  // namespace vastrel::game::testing

namespace vastrel::game::testing {
namespace {

// Its sizes are 32-bit: room past them is refused, and the list is left
// as it was.
TEST(InlineListTest, RefusesRoomPastItsSizes) {
    InlineList<UnitStack, 2> list{UnitStack{3, 4}};
    // Widened before the addition, which in 32 bits would wrap to 0; with a 64-bit size_t this is
    // 4294967296, the first size that doesn't fit.
    std::size_t const tooMany = std::size_t{UINT32_MAX} + 1;
    EXPECT_THROW(list.reserve(tooMany), std::length_error);
    EXPECT_THROW(list.resize(tooMany), std::length_error);
    // Both calls must throw before touching anything: the one element is still there, and a
    // heapCapacity of 0 shows that no block was taken.
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0], (UnitStack{3, 4}));
    EXPECT_EQ(list.heapCapacity(), 0U);
}

}  // namespace
}  // namespace vastrel::game::testing
