// The candidate sort against the plain quicksort it must match entry for
// entry: lists full of ties, sub-ranges, and keys so far apart that no
// shortcut through packed keys can hold them.

#include "game/battle/target_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::TargetCandidate;

// The battle's quicksort written out plainly, as the oracle.
void plainQuicksort(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst) {
    auto at = [&](std::int64_t index) -> TargetCandidate& { return list[static_cast<std::size_t>(index)]; };
    while (first < last) {
        TargetCandidate const pivot = at(first + (last - first) / 2);
        std::int64_t i = first;
        std::int64_t j = last;
        for (;;) {
            while (i < last && combat::candidateBefore(at(i), pivot, typeFirst)) ++i;
            while (j > first && combat::candidateBefore(pivot, at(j), typeFirst)) --j;
            if (i > j) break;
            std::swap(at(i), at(j));
            ++i;
            --j;
            if (j < i) break;
        }
        if (first < j) plainQuicksort(list, first, j, typeFirst);
        first = i;
    }
}

TEST(TargetSort, MatchesThePlainQuicksortEntryForEntry) {
    std::int64_t const huge = std::numeric_limits<std::int64_t>::max();
    struct Spread {
        char const* name;
        std::int64_t low;
        std::int64_t high;
    };
    std::vector<Spread> const spreads = {
        {"many ties", 0, 2}, {"distances", -40, 40}, {"sizes", 0, 20'000}, {"wide", 0, std::int64_t{1} << 40},
        {"the whole range", -huge, huge}};
    std::mt19937_64 dice(12345);
    for (Spread const& spread : spreads) {
        SCOPED_TRACE(spread.name);
        std::uniform_int_distribution<std::int64_t> key(spread.low, spread.high);
        std::uniform_int_distribution<std::int32_t> priority(0, 3);
        for (int trial = 0; trial < 200; ++trial) {
            std::size_t const size = 1 + static_cast<std::size_t>(trial % 60);
            std::vector<TargetCandidate> list(size);
            for (std::size_t i = 0; i < size; ++i) {
                list[i].piece = static_cast<std::int32_t>(i);
                list[i].typePriority = priority(dice);
                // Unused criteria leave their key at 0.
                list[i].keys = {key(dice), trial % 3 == 0 ? 0 : key(dice), 0, trial % 5 == 0 ? key(dice) : 0};
            }
            bool const typeFirst = trial % 2 == 0;
            std::int64_t const first = trial % 7 == 0 ? 1 : 0;
            std::int64_t const last = static_cast<std::int64_t>(size) - (trial % 11 == 0 ? 2 : 1);
            std::vector<TargetCandidate> expected = list;
            if (first < last) plainQuicksort(expected, first, last, typeFirst);
            combat::sortTargetCandidates(list, first, last, typeFirst);
            ASSERT_EQ(list, expected) << "trial " << trial;
        }
    }
}

// The order read piece by piece, in any order of reading, is the plain
// quicksort's: each read orders only the ranges it needs.
TEST(TargetSort, OrderReadInPartsIsTheWholeSort) {
    std::int64_t const huge = std::numeric_limits<std::int64_t>::max();
    std::vector<std::pair<std::int64_t, std::int64_t>> const spreads = {
        {0, 2}, {-40, 40}, {0, 20'000}, {0, std::int64_t{1} << 40}, {-huge, huge}};
    std::mt19937_64 dice(777);
    int readsBeforeTheEnd = 0;
    for (auto const& [low, high] : spreads) {
        std::uniform_int_distribution<std::int64_t> key(low, high);
        std::uniform_int_distribution<std::int32_t> priority(0, 3);
        for (int trial = 0; trial < 200; ++trial) {
            std::size_t const size = static_cast<std::size_t>(trial % 150);
            std::vector<TargetCandidate> list(size);
            for (std::size_t i = 0; i < size; ++i) {
                // Pieces need not follow the list's order.
                list[i].piece = static_cast<std::int32_t>(3 * (size - i) + 1);
                list[i].typePriority = priority(dice);
                list[i].keys = {key(dice), trial % 3 == 0 ? 0 : key(dice), 0, trial % 5 == 0 ? key(dice) : 0};
            }
            bool const typeFirst = trial % 2 == 0;
            std::vector<TargetCandidate> sorted = list;
            if (size > 1) plainQuicksort(sorted, 0, static_cast<std::int64_t>(size) - 1, typeFirst);

            combat::OrderedCandidates const order(list, typeFirst);
            ASSERT_EQ(order.size(), size);
            // A few places first, as the fire plans read them, then all.
            std::size_t const reads = size == 0 ? 0 : 1 + static_cast<std::size_t>(trial % 4);
            for (std::size_t r = 0; r < reads; ++r) {
                std::size_t const place = r == 0 ? 0 : static_cast<std::size_t>(dice() % size);
                ASSERT_EQ(order[place], sorted[place].piece) << "trial " << trial << " place " << place;
                if (place + 1 < size) ++readsBeforeTheEnd;
            }
            std::vector<std::int32_t> expected;
            for (TargetCandidate const& candidate : sorted) expected.push_back(candidate.piece);
            ASSERT_EQ(order.all(), expected) << "trial " << trial;
        }
    }
    EXPECT_GT(readsBeforeTheEnd, 500);
}

// A first that nothing ties is read without sorting; one that ties, and
// every read after it, are the sort's. Each list is read at the front,
// visited piece by piece, then read whole.
TEST(TargetSort, FirstPlaceWithAndWithoutTies) {
    struct Case {
        char const* name;
        std::vector<std::int64_t> firstKeys;  // one candidate each, the other keys 0
        bool typeFirst;
        std::vector<std::int32_t> priorities;  // empty: all 0
    };
    std::vector<Case> const cases = {
        {"one candidate", {5}, false, {}},
        {"least unique at the end", {4, 3, 2, 1}, false, {}},
        {"least unique in the middle", {4, 0, 2, 1}, false, {}},
        {"least tied at both ends", {1, 3, 2, 1}, false, {}},
        {"all tied", {7, 7, 7, 7, 7}, false, {}},
        {"tied after a unique least", {0, 2, 2, 2}, false, {}},
        {"type first breaks the tie", {1, 1, 1}, true, {2, 0, 1}},
        {"type first ties, keys part", {3, 1, 2}, true, {0, 0, 0}},
        {"type first ties, keys tie", {1, 1, 2}, true, {1, 1, 1}},
        {"keys tie without type first", {1, 1, 2}, false, {2, 0, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TargetCandidate> list(c.firstKeys.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].piece = static_cast<std::int32_t>(10 + i);
            list[i].keys[0] = c.firstKeys[i];
            if (!c.priorities.empty()) list[i].typePriority = c.priorities[i];
        }
        std::vector<TargetCandidate> sorted = list;
        plainQuicksort(sorted, 0, static_cast<std::int64_t>(sorted.size()) - 1, c.typeFirst);
        std::vector<std::int32_t> expected;
        for (TargetCandidate const& candidate : sorted) expected.push_back(candidate.piece);

        combat::OrderedCandidates const order(list, c.typeFirst);
        ASSERT_EQ(order.front(), expected.front());
        std::vector<std::int32_t> visited;
        order.forEachPiece([&](std::int32_t piece) { visited.push_back(piece); });
        std::sort(visited.begin(), visited.end());
        std::vector<std::int32_t> everyPiece = expected;
        std::sort(everyPiece.begin(), everyPiece.end());
        EXPECT_EQ(visited, everyPiece);
        EXPECT_EQ(order.front(), expected.front());
        if (expected.size() > 1) {
            EXPECT_EQ(order[1], expected[1]);
        }
        EXPECT_EQ(order.all(), expected);
        visited.clear();
        order.forEachPiece([&](std::int32_t piece) { visited.push_back(piece); });
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, everyPiece);
    }
}

// Ordered lists take the room of those gone before them, long and short,
// copied, moved and several alive at once: each holds its own pieces only,
// in the plain quicksort's order, whatever the room held before.
TEST(TargetSort, ListsInTheRoomOfEarlierOnesHoldTheirOwnPiecesOnly) {
    std::mt19937_64 dice(4242);
    std::uniform_int_distribution<std::int64_t> key(0, 6);
    auto made = [&](std::size_t size, std::int32_t firstPiece) {
        std::vector<TargetCandidate> list(size);
        for (std::size_t i = 0; i < size; ++i) {
            list[i].piece = firstPiece + static_cast<std::int32_t>(i);
            list[i].keys = {key(dice), key(dice), 0, 0};
        }
        return list;
    };
    auto expectedOf = [](std::vector<TargetCandidate> list) {
        if (list.size() > 1) plainQuicksort(list, 0, static_cast<std::int64_t>(list.size()) - 1, false);
        std::vector<std::int32_t> pieces;
        for (TargetCandidate const& candidate : list) pieces.push_back(candidate.piece);
        return pieces;
    };
    auto visited = [](combat::OrderedCandidates const& order) {
        std::vector<std::int32_t> pieces;
        order.forEachPiece([&](std::int32_t piece) { pieces.push_back(piece); });
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    };
    auto sortedPieces = [](std::vector<std::int32_t> pieces) {
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    };
    std::vector<std::size_t> const sizes = {90, 3, 0, 1, 40, 120, 2, 60, 7, 0, 33};
    std::int32_t firstPiece = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<combat::OrderedCandidates> alive;
        for (std::size_t const size : sizes) {
            std::vector<TargetCandidate> const list = made(size, firstPiece);
            std::vector<std::int32_t> const expected = expectedOf(list);
            firstPiece += 1'000;
            combat::OrderedCandidates order(list, false);
            ASSERT_EQ(order.size(), size);
            EXPECT_EQ(visited(order), sortedPieces(expected));
            combat::OrderedCandidates const copied = order;
            EXPECT_EQ(copied.all(), expected);
            EXPECT_EQ(order.all(), expected);
            // Some stay alive while later ones are made, some go at once.
            if (size % 2 == 0) alive.push_back(std::move(order));
            if (alive.size() > 3) alive.erase(alive.begin());
        }
        for (combat::OrderedCandidates const& order : alive) EXPECT_EQ(visited(order).size(), order.size());
        // Taken over as a list of the room given back: it holds what it was given.
        std::vector<TargetCandidate> room = combat::OrderedCandidates::spareList();
        room.assign(3, TargetCandidate{});
        for (std::size_t i = 0; i < room.size(); ++i) {
            room[i].piece = static_cast<std::int32_t>(7 - i);
            room[i].keys[0] = static_cast<std::int64_t>(i);
        }
        combat::OrderedCandidates const taken(std::move(room), false);
        EXPECT_EQ(taken.all(), (std::vector<std::int32_t>{7, 6, 5}));
    }
}

// A list taken over with room past its end, as the target walk leaves it:
// the entries past the count are no candidates, whatever they hold, before
// and after the list is read in order, and the room given back serves the
// next list whole.
TEST(TargetSort, ListsTakenWithRoomPastTheirEndHoldTheirCountOnly) {
    std::mt19937_64 dice(777);
    std::uniform_int_distribution<std::int64_t> key(0, 5);
    struct Case {
        std::size_t room;
        std::size_t count;
        bool typeFirst;
    };
    std::vector<Case> const cases = {{10, 0, false}, {10, 1, false}, {10, 2, true}, {120, 119, false},
                                     {120, 60, true},  {64, 64, false}, {5, 9, false},  {200, 3, true}};
    for (int round = 0; round < 4; ++round) {
        for (Case const& c : cases) {
            SCOPED_TRACE(testing::Message() << "room " << c.room << " count " << c.count << " round " << round);
            std::vector<TargetCandidate> room = combat::OrderedCandidates::spareList();
            room.resize(c.room);
            for (std::size_t i = 0; i < room.size(); ++i) {
                room[i].piece = static_cast<std::int32_t>(i);
                room[i].typePriority = static_cast<std::int32_t>(key(dice));
                room[i].keys = {key(dice), key(dice), key(dice), 0};
            }
            std::size_t const count = std::min(c.count, c.room);
            std::vector<TargetCandidate> expectedList(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(count));
            if (count > 1) plainQuicksort(expectedList, 0, static_cast<std::int64_t>(count) - 1, c.typeFirst);
            std::vector<std::int32_t> expected;
            for (TargetCandidate const& candidate : expectedList) expected.push_back(candidate.piece);

            combat::OrderedCandidates const order(std::move(room), c.count, c.typeFirst);
            ASSERT_EQ(order.size(), count);
            std::vector<std::int32_t> visited;
            order.forEachPiece([&](std::int32_t piece) { visited.push_back(piece); });
            std::sort(visited.begin(), visited.end());
            std::vector<std::int32_t> everyPiece = expected;
            std::sort(everyPiece.begin(), everyPiece.end());
            EXPECT_EQ(visited, everyPiece);
            if (count > 0) {
                EXPECT_EQ(order.front(), expected.front());
            }
            EXPECT_EQ(order.all(), expected);
            visited.clear();
            order.forEachPiece([&](std::int32_t piece) { visited.push_back(piece); });
            std::sort(visited.begin(), visited.end());
            EXPECT_EQ(visited, everyPiece);
        }
    }
}

}  // namespace
}  // namespace vastrel::game::battletest
