// Warp-link queries, the planet grid, free sectors and the system limits.

#include "game/galaxy/galaxy_queries.h"
#include "game/model/galaxy.h"
#include "game/numbers/geometry.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// Coordinates are narrowed to eight bits without a check, so arguments must be 0 to 255. Sectors
// off the grid, such as (13, 0) or (40, 40), can be made on purpose.
Sector at(int x, int y) { return Sector{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)}; }

struct Quadrant : ::testing::Test {
    Galaxy galaxy;

    SystemId system(std::int32_t x, std::int32_t y) {
        System made;
        // The id is the number of systems before the new one is added, so it equals the position
        // the system gets. The queries depend on that.
        made.id = SystemId{static_cast<std::int32_t>(galaxy.systems.size())};
        made.x = x;
        made.y = y;
        galaxy.systems.edit().push_back(made);
        return made.id;
    }

    // An object listed in its system (or in none, for a system the galaxy
    // lacks).
    ObjectId object(SystemId where, std::uint8_t kind, Sector sector, ObjectId destination = ObjectId::none()) {
        Object made;
        made.id = ObjectId{static_cast<std::int32_t>(galaxy.objects.size())};
        made.kind = kind;
        made.system = where;
        made.sector = sector;
        made.destination = destination;
        galaxy.objects.edit().push_back(made);
        // The cast to unsigned lets one comparison reject ids past the end and negative ones. Such
        // an object still gets an id and a place in the galaxy's list, but no system lists it.
        if (static_cast<std::uint32_t>(where.value) < galaxy.systems.size()) {
            galaxy.systems.edit()[static_cast<std::size_t>(where.value)].objects.push_back(made.id);
        }
        return made.id;
    }

    // Sets one direction. Two points that lead to each other cannot both name their target on
    // creation, so one is made without a target and linked afterwards.
    void link(ObjectId from, ObjectId to) { galaxy.objects.edit()[static_cast<std::size_t>(from.value)].destination = to; }
};

// A and B linked both ways, B leads one way into C, D has no warp points;
// A also holds a point whose far end is missing and one whose far end lies
// in a system the galaxy lacks.
struct Links : Quadrant {
    // Members are initialised in the order they are declared, after the galaxy in the base. So a
    // to d get the ids 0 to 3, and a point used as a destination must be declared before the one
    // that names it, as stray is before aToStray.
    SystemId const a = system(0, 0);
    SystemId const b = system(10, 0);
    SystemId const c = system(10, 10);
    SystemId const d = system(0, 10);
    ObjectId const aToB = object(a, kObjectWarpPoint, at(12, 6));
    ObjectId const dangling = object(a, kObjectWarpPoint, at(0, 0), ObjectId{400});
    ObjectId const stray = object(SystemId{50}, kObjectWarpPoint, at(3, 3));
    ObjectId const aToStray = object(a, kObjectWarpPoint, at(0, 12), stray);
    ObjectId const bToA = object(b, kObjectWarpPoint, at(0, 6), aToB);
    ObjectId const bToC = object(b, kObjectWarpPoint, at(6, 12));
    ObjectId const cEnd = object(c, kObjectWarpPoint, at(6, 0));  // leads nowhere

    Links() {
        // A star in A and a planet in D, so that the warp queries have objects of other kinds to
        // pass over.
        object(a, kObjectStar, at(6, 6));
        object(d, kObjectPlanet, at(2, 2));
        link(aToB, bToA);
        link(bToC, cEnd);
    }
};

TEST_F(Links, WarpPointsLinkedSystemsAndBearings) {
    // The points come in the order the system lists them, and a missing far end does not remove
    // one: dangling is still there.
    EXPECT_EQ(galaxy.warpPointsIn(a), (std::vector<ObjectId>{aToB, dangling, aToStray}));
    // The dangling point gives no system. The stray one does: 50 is read from the far end's own
    // record, though the galaxy has no such system.
    EXPECT_EQ(galaxy.linkedSystems(a), (std::vector<SystemId>{b, SystemId{50}}));
    // Every point keeps its entry, so this list runs parallel to warpPointsIn. B lies to the right
    // of A, which gives 90; where no bearing can be worked out the value is 0.
    EXPECT_EQ(galaxy.warpPointBearings(a),
              (std::vector<PlacedWarpPoint>{{at(12, 6), 90}, {at(0, 0), 0}, {at(0, 12), 0}}));
    EXPECT_EQ(galaxy.warpPointBearings(b), (std::vector<PlacedWarpPoint>{{at(0, 6), 270}, {at(6, 12), 180}}));
    EXPECT_EQ(galaxy.warpPointBearings(c), (std::vector<PlacedWarpPoint>{{at(6, 0), 0}}));
    EXPECT_TRUE(galaxy.linkedSystems(c).empty());
}

TEST_F(Links, ASystemWithoutWarpPointsGivesThreeEmptyLists) {
    EXPECT_TRUE(galaxy.warpPointsIn(d).empty());
    EXPECT_TRUE(galaxy.linkedSystems(d).empty());
    EXPECT_TRUE(galaxy.warpPointBearings(d).empty());
    // One entry per system, indexed by id: 0 for the start and -1 for a system that cannot be
    // reached.
    EXPECT_EQ(galaxy.jumpDistances(d), (std::vector<std::int32_t>{-1, -1, -1, 0}));
    EXPECT_TRUE(galaxy.warpPointBearings(SystemId{9}).empty());
}

TEST_F(Links, JumpDistancesFollowLinksOneWay) {
    using J = std::vector<std::int32_t>;
    // A reaches B in one jump and C through B in two. The link to system 50 has no entry in the
    // list and must be passed over rather than indexed.
    EXPECT_EQ(galaxy.jumpDistances(a), (J{0, 1, 2, -1}));
    EXPECT_EQ(galaxy.jumpDistances(b), (J{1, 0, 1, -1}));
    EXPECT_EQ(galaxy.jumpDistances(c), (J{-1, -1, 0, -1}));  // its point leads nowhere
    EXPECT_EQ(galaxy.jumpDistances(SystemId::none()), (J{-1, -1, -1, -1}));
    // 4 is the first id past the end. An unknown start still gives a full-length list with nothing
    // reached, not even a 0.
    EXPECT_EQ(galaxy.jumpDistances(SystemId{4}), (J{-1, -1, -1, -1}));
    EXPECT_TRUE(Galaxy{}.jumpDistances(SystemId{0}).empty());
}

TEST_F(Links, JumpDistancesTakeTheShortestRoute) {
    // A ring A -> B -> C -> D -> A with a short cut A -> C.
    ObjectId const cToD = object(c, kObjectWarpPoint, at(1, 1));
    ObjectId const dToA = object(d, kObjectWarpPoint, at(1, 1));
    ObjectId const aToC = object(a, kObjectWarpPoint, at(1, 1));
    ObjectId const landing = object(a, kObjectWarpPoint, at(2, 1));
    link(cToD, dToA);
    link(dToA, landing);
    link(aToC, cEnd);
    // D is two jumps from A through the short cut; the way round by B would take three.
    EXPECT_EQ(galaxy.jumpDistances(a), (std::vector<std::int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(galaxy.jumpDistances(d), (std::vector<std::int32_t>{1, 2, 2, 0}));
}

TEST_F(Quadrant, PlanetGridKeepsTheFirstPlanetOfEachSector) {
    SystemId const s = system(0, 0);
    object(s, kObjectStar, at(6, 6));
    // The star listed earlier in the same sector does not take the cell, and the second planet
    // there does not replace the first.
    ObjectId const first = object(s, kObjectPlanet, at(6, 6));
    object(s, kObjectPlanet, at(6, 6));
    ObjectId const corner = object(s, kObjectPlanet, at(12, 0));
    object(s, kObjectPlanet, at(13, 0));  // off the grid
    object(s, kObjectAsteroidField, at(1, 1));
    PlanetGrid const grid = planetGrid(galaxy, s);
    EXPECT_EQ(grid.at(6, 6), first);
    EXPECT_EQ(grid.at(12, 0), corner);
    EXPECT_EQ(grid.at(1, 1), std::nullopt);
    EXPECT_EQ(grid.at(13, 0), std::nullopt);
    EXPECT_EQ(grid.at(-1, 0), std::nullopt);
    // Counting all cells catches a planet stored in the wrong place: in rows of 13, an unchecked
    // (13, 0) would land in the cell of (0, 1).
    EXPECT_EQ(std::count_if(grid.cells.begin(), grid.cells.end(), [](auto const& cell) { return cell.has_value(); }),
              2);
    EXPECT_EQ(planetGrid(galaxy, SystemId{7}), PlanetGrid{});
}

TEST_F(Quadrant, FreeSectorsInRowOrder) {
    SystemId const s = system(0, 0);
    std::vector<Sector> const all = freeSectors(galaxy, s);
    // The grid is 13 by 13, so 169 sectors. x runs fastest, which puts (0, 1) at index 13.
    ASSERT_EQ(all.size(), 169U);
    EXPECT_EQ(all[0], at(0, 0));
    EXPECT_EQ(all[1], at(1, 0));
    EXPECT_EQ(all[13], at(0, 1));
    // With the flag set just the outer ring counts: 169 less the inner 11 by 11 leaves 48. The
    // comet at (1, 0) stands on that ring and later brings it to 47.
    EXPECT_EQ(freeSectors(galaxy, s, true).size(), 48U);

    object(s, kObjectComet, at(1, 0));
    object(s, kObjectPlanet, at(40, 40));  // occupies nothing
    std::vector<Sector> const left = freeSectors(galaxy, s);
    ASSERT_EQ(left.size(), 168U);
    EXPECT_EQ(left[1], at(2, 0));
    EXPECT_EQ(freeSectors(galaxy, s, true).size(), 47U);
    EXPECT_TRUE(freeSectors(galaxy, SystemId{3}).empty());

    std::uint8_t const kinds[] = {kObjectStar, kObjectPlanet, kObjectAsteroidField, kObjectStorm, kObjectWarpPoint,
                                  kObjectDestroyedStar, kObjectComet};
    int n = 0;
    for (int y = 0; y <= kSectorMax; ++y) {
        // The seven kinds take turns over all 169 sectors, so each kind holds at least 24. If one
        // of them did not count as occupying its sector, the list below would not be empty.
        for (int x = 0; x <= kSectorMax; ++x) object(s, kinds[n++ % 7], at(x, y));
    }
    EXPECT_TRUE(freeSectors(galaxy, s).empty());
}

struct LimitCase {
    char const* setting;  // nullptr: absent
    std::int32_t max;
    SystemCountRange small;
    SystemCountRange medium;
    SystemCountRange large;
};

TEST(SystemLimits, MaximumAndAutomaticRanges) {
    // b is the maximum divided by 5, rounded down. 254 gives 50 and the ranges 50 to 99, 100 to
    // 199 and 200 to 249, so the largest automatic count can stay below the maximum. Settings are
    // held to 1 to 255: "1000" becomes 255 with b = 51, while "0" and "-20" become 1. Below 5, b
    // is 0 and the ranges are empty, written as 0 to -1. A missing or unreadable setting gives
    // 100.
    LimitCase const cases[] = {
        {nullptr, 100, {20, 39}, {40, 79}, {80, 99}},
        {"100", 100, {20, 39}, {40, 79}, {80, 99}},
        {"not a number", 100, {20, 39}, {40, 79}, {80, 99}},
        {"0", 1, {0, -1}, {0, -1}, {0, -1}},
        {"-20", 1, {0, -1}, {0, -1}, {0, -1}},
        {"4", 4, {0, -1}, {0, -1}, {0, -1}},
        {"5", 5, {1, 1}, {2, 3}, {4, 4}},
        {"1000", 255, {51, 101}, {102, 203}, {204, 254}},
        {"254", 254, {50, 99}, {100, 199}, {200, 249}},
    };
    for (LimitCase const& c : cases) {
        ruleset::Ruleset set;
        // A null setting leaves the entry out altogether, which is a different case from an entry
        // whose text is not a number.
        if (c.setting != nullptr) set.settings.set("Maximum Number Of Systems", c.setting);
        auto const rules = testing::makeRules(std::move(set));
        std::string const what = c.setting != nullptr ? c.setting : "absent";
        EXPECT_EQ(rules->maxSystems(), c.max) << what;
        EXPECT_EQ(rules->systemCountRange(0), c.small) << what;
        EXPECT_EQ(rules->systemCountRange(1), c.medium) << what;
        EXPECT_EQ(rules->systemCountRange(2), c.large) << what;
        // Sizes just outside 0 to 2 take the middle range on either side; they are not moved to
        // the nearest size.
        EXPECT_EQ(rules->systemCountRange(-1), c.medium) << what;
        EXPECT_EQ(rules->systemCountRange(3), c.medium) << what;
        // Both functions must agree for the sizes in range and for one beyond each end.
        for (std::int32_t size = -1; size <= 3; ++size) {
            EXPECT_EQ(rules->systemsForSize(size), rules->systemCountRange(size)) << what;
        }
    }
}

}  // namespace
}  // namespace vastrel::game
