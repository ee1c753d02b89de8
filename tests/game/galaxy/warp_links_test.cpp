// Warp links: the nearest candidates, the link cap, the angle tests from both
// ends and the pass that joins what linking left apart.

#include "game/galaxy/warp_links.h"
#include "game/numbers/geometry.h"
#include "ruleset/tables/quadrant_type.h"

#include "generation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using testing::placeByHand;
using testing::SmallQuadrant;
using testing::smallQuadrantRules;
using Positions = std::vector<std::pair<int, int>>;
using Links = std::vector<std::vector<std::uint32_t>>;

QuadrantType quadrantWith(std::int32_t maxWarpPoints, std::int32_t minAngle) {
    QuadrantType quadrant;
    quadrant.maxWarpPointsPerSystem = maxWarpPoints;
    quadrant.minAngleBetweenWarpPoints = minAngle;
    return quadrant;
}

struct Linked {
    Links links;
    std::vector<std::string> warnings;
    Random random;
};

Linked linkByHand(Positions const& positions, QuadrantType const& quadrant, bool allConnected,
                  std::uint64_t seed = 1) {
    static auto const rules = smallQuadrantRules(SmallQuadrant{});
    GalaxySettings settings;
    settings.allWarpPointsConnected = allConnected;
    Random random = Random::fromSeed(seed);
    GalaxyBuilder builder(*rules, settings, random);
    placeByHand(builder, positions);
    linkSystems(builder, quadrant);
    return {builder.links, builder.warnings, random};
}

// A position at exactly the bearing from `from`, some 8 to 12 squares away.
std::pair<int, int> atBearing(std::pair<int, int> from, std::int32_t wanted) {
    for (int radius = 8; radius <= 12; ++radius) {
        for (int dx = -radius; dx <= radius; ++dx) {
            for (int dy = -radius; dy <= radius; ++dy) {
                Position const to{from.first + dx, from.second + dy};
                if (distance(Position{from.first, from.second}, to) == radius &&
                    bearing(Position{from.first, from.second}, to) == wanted) {
                    return {to.x, to.y};
                }
            }
        }
    }
    ADD_FAILURE() << "no position at bearing " << wanted;
    return from;
}

bool symmetric(Links const& links) {
    for (std::uint32_t i = 0; i < links.size(); ++i) {
        for (std::uint32_t const j : links[i]) {
            if (std::count(links[j].begin(), links[j].end(), i) != 1) return false;
        }
    }
    return true;
}

TEST(GeneratedWarpLinks, GroupsStayApartWithoutTheConnectingPass) {
    // Two pairs more than 68 squares apart: linking never looks that far.
    Positions const positions{{0, 0}, {3, 0}, {66, 45}, {63, 45}};
    Linked const apart = linkByHand(positions, quadrantWith(4, 30), false);
    EXPECT_EQ(apart.links, (Links{{1}, {0}, {3}, {2}}));
    EXPECT_TRUE(apart.warnings.empty());
    EXPECT_EQ(apart.random, Random::fromSeed(1)) << "nothing drawn without the pass";

    Linked const joined = linkByHand(positions, quadrantWith(4, 30), true);
    std::vector<bool> reached(4, false);
    markReachable(reached, joined.links, 0);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 4);
    EXPECT_TRUE(joined.warnings.empty());
    EXPECT_TRUE(symmetric(joined.links));
}

TEST(GeneratedWarpLinks, ALoneFarSystemIsJoinedToItsNearestReachedSystem) {
    // System 3 is farther than 68 from everything; of the others, 2 is
    // nearest to it.
    // (The pass starts among the three: started at 3, the first unreached
    // system would link to it.)
    Positions const positions{{0, 0}, {2, 0}, {4, 0}, {80, 0}};
    std::uint64_t seed = 1;
    while (Random::fromSeed(seed).below(4) == 3) ++seed;
    Linked const made = linkByHand(positions, quadrantWith(2, 0), true, seed);
    EXPECT_EQ(made.links[3], (std::vector<std::uint32_t>{2}));
    EXPECT_TRUE(made.warnings.empty());
}

TEST(GeneratedWarpLinks, TheLinkTargetComesFromTheQuadrantType) {
    // A star of eight neighbours at distance 5: with every warp point
    // connected the centre seeks all of them (they lie at one distance);
    // otherwise half of a maximum of at least 4, or 1.
    Positions positions{{30, 20}};
    for (auto const& [dx, dy] : {std::pair{0, -5}, std::pair{3, -4}, std::pair{4, 3}, std::pair{5, 0},
                                 std::pair{0, 5}, std::pair{-3, 4}, std::pair{-5, 0}, std::pair{-4, -3}}) {
        positions.emplace_back(30 + dx, 20 + dy);
    }
    EXPECT_EQ(linkByHand(positions, quadrantWith(1, 0), true).links[0].size(), 8U);
    EXPECT_EQ(linkByHand(positions, quadrantWith(6, 0), false).links[0].size(), 8U);
}

TEST(GeneratedWarpLinks, NoSystemGetsMoreThanTenLinks) {
    // Twelve systems around one at a single distance, every angle allowed.
    Positions positions{{30, 20}};
    for (auto const& [dx, dy] : {std::pair{0, -5}, std::pair{3, -4}, std::pair{4, -3}, std::pair{5, 0},
                                 std::pair{4, 3}, std::pair{3, 4}, std::pair{0, 5}, std::pair{-3, 4},
                                 std::pair{-4, 3}, std::pair{-5, 0}, std::pair{-4, -3}, std::pair{-3, -4}}) {
        positions.emplace_back(30 + dx, 20 + dy);
    }
    Linked const made = linkByHand(positions, quadrantWith(12, 0), false);
    EXPECT_EQ(made.links[0].size(), kMaxLinksPerSystem);
    for (auto const& list : made.links) EXPECT_LE(list.size(), kMaxLinksPerSystem);
    EXPECT_TRUE(symmetric(made.links));
}

TEST(GeneratedWarpLinks, MinimumAngleFromBothEnds) {
    Positions const star{{30, 20}, {30, 12}, {38, 20}, {30, 28}, {22, 20}};
    // 0 never rejects: the centre links all four.
    EXPECT_EQ(linkByHand(star, quadrantWith(4, 0), false).links[0].size(), 4U);
    // 360 or more leaves every system with one link from linking.
    for (auto const& list : linkByHand(star, quadrantWith(4, 360), false).links) EXPECT_LE(list.size(), 1U);

    struct Case {
        std::int32_t first;
        std::int32_t second;
        std::int32_t minAngle;
        std::size_t centreLinks;
    };
    // 10 and 350 are 20 apart across north; 80 and 270 are 190 apart (the
    // wrap applies only when one lies above 270 and the other below 90).
    Case const cases[] = {{10, 350, 20, 2}, {10, 350, 21, 1}, {80, 270, 190, 2}, {80, 270, 191, 1}};
    for (Case const& c : cases) {
        std::pair<int, int> const centre{30, 20};
        Positions const positions{centre, atBearing(centre, c.first), atBearing(centre, c.second)};
        Linked const made = linkByHand(positions, quadrantWith(4, c.minAngle), false);
        EXPECT_EQ(made.links[0].size(), c.centreLinks) << c.first << "/" << c.second << " min " << c.minAngle;
    }

    // The far end counts too: 2 already leads north to 0 when 1 asks for
    // it, and the way from 2 to 1 lies 72 degrees from that.
    Positions const chain{{30, 10}, {39, 17}, {30, 20}};
    Linked const refused = linkByHand(chain, quadrantWith(1, 90), false);
    EXPECT_EQ(refused.links, (Links{{2}, {}, {0}}));
    Linked const allowed = linkByHand(chain, quadrantWith(1, 60), false);
    EXPECT_EQ(allowed.links, (Links{{2}, {2}, {0, 1}}));
}

TEST(GeneratedWarpLinks, ASystemWithoutReachedRoomIsWarnedAndCountsAsReached) {
    // Eleven systems close together all link to each other (10 links each);
    // two far systems find no reached system with room: the first is
    // warned about, after which the second links to it.
    Positions positions;
    for (int i = 0; i < 11; ++i) positions.emplace_back(i % 4 * 2, i / 4 * 2);
    positions.emplace_back(200, 0);
    positions.emplace_back(400, 0);
    // The pass starts in the crowd.
    std::uint64_t seed = 1;
    while (Random::fromSeed(seed).below(13) >= 11) ++seed;
    Linked const made = linkByHand(positions, quadrantWith(10, 0), true, seed);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(made.links[static_cast<std::size_t>(i)].size(), 10U);
    EXPECT_EQ(made.links[11], (std::vector<std::uint32_t>{12}));
    EXPECT_EQ(made.warnings, (std::vector<std::string>{"A system could not be connected to the rest of the quadrant."}));
}

TEST(GeneratedWarpLinks, ASingleSystemGetsNothing) {
    Linked const made = linkByHand({{5, 5}}, quadrantWith(4, 30), true);
    EXPECT_EQ(made.links, (Links{{}}));
    EXPECT_TRUE(made.warnings.empty());
    EXPECT_EQ(made.random, Random::fromSeed(1));
}

TEST(GeneratedWarpLinks, MarkReachableKeepsEarlierMarks) {
    Links const links{{1}, {0, 2}, {1}, {4}, {3}};
    std::vector<bool> reached{false, false, false, false, true};
    markReachable(reached, links, 2);
    EXPECT_EQ(reached, (std::vector<bool>{true, true, true, false, true}));
    markReachable(reached, links, 9);  // beyond the list: nothing
    EXPECT_EQ(reached, (std::vector<bool>{true, true, true, false, true}));
}

}  // namespace
}  // namespace vastrel::game
