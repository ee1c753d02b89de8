// System placement: the five rules, the minimum distance and the end of
// placement when a system finds no room.

#include "game/galaxy/system_placement.h"

#include "generation_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

namespace vastrel::game {
namespace {

using testing::generated;
using testing::SmallQuadrant;
using testing::smallQuadrantRules;
using testing::systemsWanted;

// Generates whole galaxies from a small quadrant with one placement rule at a time and checks the
// coordinates, the number of systems and the warnings. place() turns the quadrant settings into
// rules, seeds a generator and runs the generation, so equal arguments give equal galaxies. The
// spiral and cluster tests work out each system's expected area from its id, which relies on ids
// following the order of placement. Columns run from 0 to 66 and rows from 0 to 45.
GeneratedGalaxy place(SmallQuadrant const& quadrant, std::uint32_t systems, std::uint64_t seed = 1) {
    auto const rules = smallQuadrantRules(quadrant);
    Random random = Random::fromSeed(seed);
    return generated(*rules, systemsWanted(systems), random);
}

// Case and outer blanks are ignored, but the whole word has to match: "Clusters" is a rule and
// "Cluster" is not.
TEST(SystemPlacement, RulesAreRecognisedByName) {
    EXPECT_EQ(parseSystemPlacement("Random"), SystemPlacement::Random);
    EXPECT_EQ(parseSystemPlacement(" diffuse "), SystemPlacement::Diffuse);
    EXPECT_EQ(parseSystemPlacement("GRID"), SystemPlacement::Grid);
    EXPECT_EQ(parseSystemPlacement("clusters"), SystemPlacement::Clusters);
    EXPECT_EQ(parseSystemPlacement("Spiral"), SystemPlacement::Spiral);
    EXPECT_EQ(parseSystemPlacement("Cluster"), std::nullopt);
    EXPECT_EQ(parseSystemPlacement(""), std::nullopt);

    GeneratedGalaxy const lower = place({.placement = "grid"}, 10);
    EXPECT_TRUE(lower.warnings.empty());
    // Grid points have x = 1, 6, 11 and so on, so a remainder of 1 for ten systems shows that the
    // lower-case name really chose the grid.
    for (System const& system : lower.galaxy.systems) EXPECT_EQ(system.x % 5, 1) << system.x;

    // An unknown rule places at random, exactly as "Random" does.
    GeneratedGalaxy const unknown = place({.placement = "Scattered"}, 10);
    EXPECT_EQ(unknown.warnings, std::vector<std::string>{"Unknown system placement 'Scattered'; using Random."});
    // Both galaxies use seed 1. They are equal only if the fallback makes the same draws as the
    // rule named "Random", with none spent on the unknown name.
    EXPECT_EQ(unknown.galaxy.systems, place({.placement = "Random"}, 10).galaxy.systems);
}

TEST(SystemPlacement, GridFitsAtMost117) {
    for (std::int32_t const distance : {0, -4}) {  // a negative distance counts as 0
        // More systems are wanted than there are points, so the grid fills up: x from 1 to 61
        // gives 13 columns, y from 1 to 41 gives 9 rows, and 13 * 9 = 117.
        GeneratedGalaxy const made = place({.placement = "Grid", .minDistance = distance}, 130);
        ASSERT_EQ(made.galaxy.systems.size(), 117U);
        EXPECT_EQ(made.warnings, std::vector<std::string>{"Only 117 of 130 systems fit in the quadrant."});
        // A set drops duplicates, so its size of 117 proves that no point was given out twice.
        std::set<std::pair<int, int>> points;
        for (System const& system : made.galaxy.systems) {
            EXPECT_EQ(system.x % 5, 1);
            EXPECT_EQ(system.y % 5, 1);
            EXPECT_LE(system.x, 61);
            EXPECT_LE(system.y, 41);
            points.emplace(system.x, system.y);
        }
        EXPECT_EQ(points.size(), 117U);
    }
    // Five squares apart: neighbouring points conflict at a distance of 5.
    GeneratedGalaxy const spaced = place({.placement = "Grid", .minDistance = 5}, 60);
    EXPECT_LT(spaced.galaxy.systems.size(), 60U);
    // Seen as blocks of two by two points, 13 columns make 7 blocks and 9 rows make 5, with room
    // for one system in each.
    EXPECT_LE(spaced.galaxy.systems.size(), 35U);  // at most every other point: 7 by 5
}

TEST(SystemPlacement, DiffuseKeepsTheBlockAroundEachSystemFree) {
    for (std::uint64_t const seed : {1U, 2U, 3U}) {
        GeneratedGalaxy const made = place({.placement = "Diffuse"}, 120, seed);
        auto const& systems = made.galaxy.systems;
        // Keeps the pair checks below from passing merely because few systems were placed.
        EXPECT_GT(systems.size(), 50U);
        for (std::size_t i = 0; i < systems.size(); ++i) {
            EXPECT_LE(systems[i].x, 65);  // the last column and row are never reached
            EXPECT_LE(systems[i].y, 44);
            for (std::size_t j = i + 1; j < systems.size(); ++j) {
                // The larger of the two offsets: systems at (10, 10) and (12, 12) are 2 apart and
                // too close, while (10, 10) and (13, 10) are 3 apart and allowed.
                int const apart = std::max(std::abs(systems[i].x - systems[j].x), std::abs(systems[i].y - systems[j].y));
                EXPECT_GE(apart, 3) << i << " " << j;
            }
        }
    }
}

TEST(SystemPlacement, SpiralRingsGrowEveryTenSystems) {
    GeneratedGalaxy const made = place({.placement = "Spiral"}, 40);
    ASSERT_EQ(made.galaxy.systems.size(), 40U);
    for (System const& system : made.galaxy.systems) {
        // System k = id + 1 lies on ring r = k / 10, a square of side 12 + 6r
        // whose corner is (27 - 3r, 16 - 3r).
        std::int32_t const ring = (system.id.value + 1) / 10;
        std::int32_t const low_x = 27 - 3 * ring;
        std::int32_t const low_y = 16 - 3 * ring;
        // Offset of the last square on a side, one less than the side's length of 12 + 6r.
        std::int32_t const last = 11 + 6 * ring;
        bool const inside = system.x >= low_x && system.x <= low_x + last && system.y >= low_y &&
                            system.y <= low_y + last;
        bool const onEdge = system.x == low_x || system.x == low_x + last || system.y == low_y ||
                            system.y == low_y + last;
        // Both parts are needed: a point may share a column with the ring's side and yet lie far
        // above or below it.
        EXPECT_TRUE(inside && onEdge) << system.id.value << ": " << system.x << "," << system.y;
    }
}

TEST(SystemPlacement, SpiralRingsBeyondTheMapAreCutBackToItsEdge) {
    // Enough systems to leave the map: ring 6 would already start at y = 16 - 18 = -2, and id 254
    // belongs to ring 25, whose corner would be at x = -48.
    GeneratedGalaxy const made = place({.placement = "Spiral"}, 255);
    for (System const& system : made.galaxy.systems) {
        EXPECT_GE(system.x, 0);
        EXPECT_LE(system.x, 66);
        EXPECT_GE(system.y, 0);
        EXPECT_LE(system.y, 45);
    }
}

TEST(SystemPlacement, ClustersTakeUpToPSystemsEach) {
    // 24 systems: p = 3, side 7, gap 8; system k goes to cluster k / 3.
    GeneratedGalaxy const made = place({.placement = "Clusters"}, 24);
    ASSERT_EQ(made.galaxy.systems.size(), 24U);
    std::set<std::int32_t> clusters;
    for (System const& system : made.galaxy.systems) {
        // The count starts at 1, so cluster 0 gets only ids 0 and 1, cluster 1 gets ids 2 to 4,
        // and id 23 alone opens cluster 8.
        std::int32_t const cluster = (system.id.value + 1) / 3;
        clusters.insert(cluster);
        // Clusters stand four to a row, 15 squares apart, which is side 7 plus gap 8. The 7 here
        // is half the gap plus 3, and the 4 below is half the gap.
        std::int32_t const left = 7 + 15 * (cluster % 4);
        std::int32_t const top = 4 + 15 * (cluster / 4);
        EXPECT_GE(system.x, left) << system.id.value;
        EXPECT_LE(system.x, left + 6) << system.id.value;
        EXPECT_GE(system.y, top) << system.id.value;
        EXPECT_LE(system.y, top + 6) << system.id.value;
    }
    // Nine clusters for 24 systems, because the first one is a system short.
    EXPECT_EQ(clusters, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SystemPlacement, ClusterGeometryFollowsTheNumberWanted) {
    // 150 systems: side 10 and gap 5, p = 13; 151: side 12, gap 3, p = 13.
    for (auto const& [wanted, side, gap] : {std::tuple{150U, 10, 5}, std::tuple{151U, 12, 3}}) {
        GeneratedGalaxy const made = place({.placement = "Clusters"}, wanted);
        for (System const& system : made.galaxy.systems) {
            std::int32_t const cluster = (system.id.value + 1) / 13;
            // Half the gap is cut to a whole number: gap 5 gives 2, so the first cluster starts at
            // (5, 2); gap 3 gives 1, so it starts at (4, 1). Side and gap add up to 15 in both
            // cases.
            std::int32_t const left = 15 * (cluster % 4) + gap / 2 + 3;
            std::int32_t const top = 15 * (cluster / 4) + gap / 2;
            EXPECT_GE(system.x, left) << wanted << " " << system.id.value;
            EXPECT_LT(system.x, left + side) << wanted << " " << system.id.value;
            EXPECT_GE(system.y, std::max(top, 0)) << wanted << " " << system.id.value;
            EXPECT_LT(system.y, top + side) << wanted << " " << system.id.value;
        }
    }
}

TEST(SystemPlacement, OneSystemNeedsNoRoom) {
    // The minimum distance is measured to systems already placed, so the first one has nothing to
    // violate, however large the distance is.
    GeneratedGalaxy const made = place({.placement = "Diffuse", .minDistance = INT32_MAX}, 1);
    EXPECT_EQ(made.galaxy.systems.size(), 1U);
    EXPECT_TRUE(made.warnings.empty());
}

TEST(SystemPlacement, AHugeDistanceRefusesEverySecondSystem) {
    // The distance plus Diffuse's extra is worked out in 64 bits: near the
    // 32-bit limit it must not wrap round to a distance nothing violates.
    GeneratedGalaxy const made = place({.placement = "Diffuse", .minDistance = INT32_MAX}, 3);
    // The first system is placed without a comparison. No square of the map is far enough from it
    // for the second, and placement ends there.
    EXPECT_EQ(made.galaxy.systems.size(), 1U);
    EXPECT_EQ(made.warnings, std::vector<std::string>{"Only 1 of 3 systems fit in the quadrant."});
}

}  // namespace
}  // namespace vastrel::game
