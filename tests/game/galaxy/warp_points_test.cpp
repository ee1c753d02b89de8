// Warp points: one per link on the edge facing the linked system, alike at
// both ends of a link, each leading to the other.

#include "game/galaxy/warp_points.h"
#include "game/galaxy/system_contents.h"
#include "game/numbers/geometry.h"

#include "generation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::generated;
using testing::placeByHand;
using testing::SmallQuadrant;
using testing::smallQuadrantRules;

// Each entry in links yields one warp point, so system 0 gets two and systems 1 and 2 one each: 2
// + 1 + 1 = 4. The test fixes their order, places and pairing by hand, without the rest of galaxy
// generation.
TEST(GeneratedWarpPoints, OnTheEdgeFacingTheLinkedSystem) {
    auto const rules = smallQuadrantRules(SmallQuadrant{});
    Random random = Random::fromSeed(1);
    GalaxySettings const settings;
    GalaxyBuilder builder(*rules, settings, random);
    // 1 straight toward smaller y of 0 (bearing 0), 2 toward greater x (90).
    placeByHand(builder, {{10, 10}, {10, 2}, {20, 10}});
    // Every link is listed from both of its ends. A one-sided entry would leave a warp point with
    // no counterpart to lead to.
    builder.links = {{1, 2}, {0}, {0}};
    // Filling the systems in order fixes the ids that the checks below rely on: 0 and 1 belong to
    // system 0, 2 to system 1 and 3 to system 2.
    for (std::uint32_t system = 0; system < 3; ++system) addWarpPoints(builder, system);
    // Connecting comes last because a destination can be a point of a later system: point 0 leads
    // to point 2, which exists only once system 1 has been handled.
    connectWarpPoints(builder);
    std::vector<Object> const& points = builder.galaxy.objects;
    ASSERT_EQ(points.size(), 4U);
    // Sectors run from 0 to 12 on both axes, so 6 is the middle of an edge. Bearing 0 lands on the
    // top edge at (6, 0), bearing 90 on the right edge at (12, 6).
    EXPECT_EQ(points[0].sector, (Sector{6, 0}));
    EXPECT_EQ(points[1].sector, (Sector{12, 6}));
    EXPECT_EQ(points[2].sector, (Sector{6, 12})) << "bearing 180 back to 0";
    EXPECT_EQ(points[3].sector, (Sector{0, 6}));
    for (Object const& point : points) {
        EXPECT_EQ(point.kind, kObjectWarpPoint);
        EXPECT_EQ(point.name, "Warp Point");
    }
    EXPECT_EQ(points[0].destination, ObjectId{2});
    EXPECT_EQ(points[2].destination, ObjectId{0});
    EXPECT_EQ(points[1].destination, ObjectId{3});
    EXPECT_EQ(points[3].destination, ObjectId{1});
    EXPECT_EQ(builder.galaxy.systems[0].objects, (std::vector<ObjectId>{ObjectId{0}, ObjectId{1}}));
    EXPECT_EQ(random, Random::fromSeed(1)) << "no ability type, one warp-point type: no draw";
}

TEST(GeneratedWarpPoints, OddEdgeSectorsMoveAlongTheEdge) {
    // The cell generation uses, with no warp point placed before.
    std::vector<bool> seen(4, false);
    // The loop walks every whole bearing and compares the plain edge cell with the cell actually
    // used. An odd position moves one step clockwise along its edge: 5 to 6 on top, 7 to 8 on the
    // right, 7 to 6 at the bottom and 5 to 4 on the left.
    for (std::int32_t b = 0; b < 360; ++b) {
        EdgeCell const edge = edgeCell(b, 13);
        Sector const at = warpPointCell(b, {});
        if (edge == EdgeCell{5, 0}) {
            EXPECT_EQ(at, (Sector{6, 0})) << b;
            seen[0] = true;
        } else if (edge == EdgeCell{12, 7}) {
            EXPECT_EQ(at, (Sector{12, 8})) << b;
            seen[1] = true;
        } else if (edge == EdgeCell{7, 12} && b < 216) {
            // The bound of 216 in the condition keeps this case apart from the bearings checked
            // further down, where the bottom edge no longer shifts an odd x.
            EXPECT_EQ(at, (Sector{6, 12})) << b;
            seen[2] = true;
        } else if (edge == EdgeCell{0, 5}) {
            EXPECT_EQ(at, (Sector{0, 4})) << b;
            seen[3] = true;
        }
        if (b >= 216 && b <= 224) {
            // On the bottom edge, but y is looked at: 12 is even, so nothing
            // moves, even with an odd x.
            EXPECT_EQ(edge.y, 12) << b;
            EXPECT_EQ(at, (Sector{static_cast<std::uint8_t>(edge.x), 12})) << b;
        }
    }
    // The four cases are reached only if edgeCell yields those cells, so this stops the test from
    // passing with a case never tried.
    EXPECT_EQ(seen, std::vector<bool>(4, true));
}

// Every warp point of a generated galaxy, with checks that hold for all.
void checkWarpPoints(GeneratedGalaxy const& made, bool anywhere) {
    Galaxy const& galaxy = made.galaxy;
    std::size_t count = 0;
    for (Object const& point : galaxy.objects) {
        if (point.kind != kObjectWarpPoint) continue;
        ++count;
        // A failed ASSERT returns from this helper only, and the calling test goes on. It has to
        // stand before the lookup below, which uses the destination as an index.
        ASSERT_TRUE(point.destination.isSome());
        // Object ids double as indexes into galaxy.objects; at() throws if a destination lies
        // outside the list.
        Object const& far = galaxy.objects.at(static_cast<std::size_t>(point.destination.value));
        EXPECT_EQ(far.kind, kObjectWarpPoint);
        EXPECT_EQ(far.destination, point.id) << "every target targets it back";
        EXPECT_NE(far.system, point.system);
        EXPECT_EQ(far.sector_type, point.sector_type) << "both ends look alike";
        EXPECT_EQ(far.abilities.size(), point.abilities.size());
        // The size check above does not stop the function when it fails, so both lists are tested
        // here before front(), which must not be called on an empty one.
        if (!far.abilities.empty() && !point.abilities.empty()) {
            EXPECT_EQ(far.abilities.front().name, point.abilities.front().name);
        }
        // This is the distance to the nearest edge: sector (6, 0) gives min(6, 0, 6, 12) = 0 and
        // sector (4, 6) gives min(4, 6, 8, 6) = 4.
        std::int32_t const fromEdge = std::min({std::int32_t{point.sector.x}, std::int32_t{point.sector.y},
                                                12 - std::int32_t{point.sector.x}, 12 - std::int32_t{point.sector.y}});
        // With points allowed anywhere, a distance of up to 4 still rules out the middle block
        // where x and y both lie between 5 and 7. Otherwise the point must lie on the edge itself.
        EXPECT_LE(fromEdge, anywhere ? 4 : 0);
    }
    // Without this, a galaxy that has no warp points would pass every check in the loop.
    EXPECT_GT(count, 0U);
}

TEST(GeneratedWarpPoints, GeneratedGalaxiesPairTheirWarpPoints) {
    auto const& rules = *testing::sampleGalaxyRules();
    for (bool const anywhere : {false, true}) {
        GalaxySettings settings;
        settings.warpPointsAnywhere = anywhere;
        Random random = Random::fromSeed(11);
        GeneratedGalaxy const made = generated(rules, settings, random);
        checkWarpPoints(made, anywhere);
        // The sample's warp-point types: 0 ordinary, 1 unusual. An ability
        // asks for the unusual look.
        std::size_t unusual = 0;
        for (Object const& point : made.galaxy.objects) {
            if (point.kind != kObjectWarpPoint) continue;
            bool const looksUnusual = rules.sectTypes.at(static_cast<std::size_t>(point.sector_type)).unusual;
            // The comparison works both ways: a point with an ability must look unusual, and a
            // point without one must look ordinary.
            EXPECT_EQ(looksUnusual, !point.abilities.empty()) << point.id.value;
            unusual += looksUnusual ? 1 : 0;
        }
        EXPECT_GT(unusual, 0U);
        if (!anywhere) continue;
        // Never on a sector already holding one of the system's objects,
        // unless every try failed (not with this galaxy).
        for (System const& system : made.galaxy.systems) {
            // Only objects listed earlier in the system are compared, so two warp points sharing a
            // sector are found when the later one is reached.
            for (std::size_t i = 0; i < system.objects.size(); ++i) {
                Object const& point = made.galaxy.objects.at(static_cast<std::size_t>(system.objects[i].value));
                if (point.kind != kObjectWarpPoint) continue;
                for (std::size_t before = 0; before < i; ++before) {
                    Object const& other = made.galaxy.objects.at(static_cast<std::size_t>(system.objects[before].value));
                    EXPECT_NE(other.sector, point.sector) << system.name;
                }
            }
        }
    }
}

TEST(GeneratedWarpPoints, OneWarningWithoutWarpPointSectorTypes) {
    ruleset::Ruleset set = testing::sampleRuleset();
    // The types are removed from the raw rules before makeRules builds the finished ones, so
    // generation finds no sector type for warp points.
    std::erase_if(set.sectTypes, [](SectType const& type) { return type.physicalType == "Warp Point"; });
    auto const rules = testing::makeRules(std::move(set));
    Random random = Random::fromSeed(5);
    GeneratedGalaxy const made = generated(*rules, testing::systemsWanted(20), random);
    checkWarpPoints(made, false);
    std::string const warning = "No 'Warp Point' sector types exist; warp points use sector type 0.";
    // The count must be exactly 1 although many points fall back to type 0: the warning belongs to
    // the galaxy, not to each point.
    EXPECT_EQ(std::count(made.warnings.begin(), made.warnings.end(), warning), 1);
    for (Object const& point : made.galaxy.objects) {
        if (point.kind == kObjectWarpPoint) {
            EXPECT_EQ(point.sector_type, 0);
        }
    }

    // No warp points at all: no links, no warp points, no warning of theirs.
    GalaxySettings settings = testing::systemsWanted(20);
    settings.noWarpPoints = true;
    Random again = Random::fromSeed(5);
    GeneratedGalaxy const none = generated(*rules, settings, again);
    EXPECT_TRUE(std::none_of(none.galaxy.objects.begin(), none.galaxy.objects.end(),
                             [](Object const& object) { return object.kind == kObjectWarpPoint; }));
    // With no warp points the fallback is not needed, so the same incomplete rules give no such
    // warning.
    EXPECT_EQ(std::count(none.warnings.begin(), none.warnings.end(), warning), 0);
}

}  // namespace
}  // namespace vastrel::game
