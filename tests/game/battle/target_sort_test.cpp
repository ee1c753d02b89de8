// The candidate sort against the plain quicksort it must match entry for
// entry: lists full of ties, sub-ranges, and keys so far apart that no
// shortcut through packed keys can hold them.

#include "game/battle/target_candidates.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vastrel::game::battletest
