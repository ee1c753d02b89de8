// The paged costs and marks of a goal search read as plain lists of every
// place would, through seeded writes, room made in steps and reads beyond it.

#include "game/movement/place_costs.h"

#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vastrel::game::movement::routing {
namespace {

TEST(PlaceCosts, ReadsAsPlainListsOfEveryPlace) {
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    std::size_t written = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Random random = Random::fromSeed(seed);
        PlaceCosts paged;
        std::vector<std::int64_t> costs;
        std::vector<std::uint8_t> settled;
        std::size_t places = 0;
        for (int round = 0; round < 40; ++round) {
            // The room grows as a cache numbers more places.
            places += random.below(90);
            paged.cover(places);
            costs.resize(places, kNone);
            settled.resize(places, 0);
            ASSERT_GE(paged.covered(), places);
            for (std::uint64_t n = random.below(60); n > 0 && places > 0; --n) {
                // Mostly near one another, as a search's places are.
                std::size_t const near = random.below(places);
                std::size_t const place = std::min(places - 1, near + random.below(8));
                if (random.below(3) == 0) {
                    paged.settle(place);
                    settled[place] = 1;
                } else {
                    auto const cost = static_cast<std::int64_t>(random.below(5'000));
                    paged.setCost(place, cost);
                    costs[place] = cost;
                }
                ++written;
            }
            for (std::size_t place = 0; place < paged.covered(); ++place) {
                bool const listed = place < places;
                EXPECT_EQ(paged.cost(place), listed ? costs[place] : kNone) << place;
                EXPECT_EQ(paged.settled(place), listed && settled[place] != 0) << place;
            }
        }
    }
    EXPECT_GT(written, 5'000u);
}

}  // namespace
}  // namespace vastrel::game::movement::routing
