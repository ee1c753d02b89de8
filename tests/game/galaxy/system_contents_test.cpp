// System contents: the system type drawn by chances, the Position texts, the
// objects' sector types, names and order, and the warnings on the way.

#include "game/galaxy/system_contents.h"
#include "game/model/galaxy.h"

#include "generation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using testing::placeByHand;

// Builds small rule sets in memory, works on one hand-placed system and compares the drawn type,
// sectors, objects and warnings with exact expectations. The helper functions make table entries,
// contentsRules joins them into rules, and Sol ties those rules to a seeded generator and a
// builder. Tests then call drawSystemType, entrySector or fillSystem on that builder and read the
// results back from it. Where randomness matters, a copy of the generator is advanced by hand
// beside the call, so the number of draws is checked as well as the outcome. Changing how often
// the tested code draws therefore breaks tests even if its results still look right.
SystemTypeObject object(std::string kind, std::string position, std::string size = "Any",
                        std::string atmosphere = "Any") {
    SystemTypeObject entry;
    entry.physicalType = std::move(kind);
    entry.position = std::move(position);
    entry.stellarAbilityType = "None";
    entry.size = std::move(size);
    entry.atmosphere = std::move(atmosphere);
    return entry;
}

// The object list may stay empty, which is enough for tests that only draw a type or read a
// position text and put nothing into the system.
SystemType systemType(std::string name, std::vector<SystemTypeObject> objects = {}) {
    SystemType type;
    type.name = std::move(name);
    type.systemPhysicalType = "Star";
    type.objects = std::move(objects);
    return type;
}

// One size text serves both stars and planets, so a call need not say which of the two size fields
// its kind uses.
SectType sectType(std::string kind, std::string size = {}, std::string atmosphere = {}) {
    SectType type;
    type.physicalType = std::move(kind);
    // Copied here and on the next line, not moved, because the same text is needed twice.
    type.starSize = size;
    type.planetSize = size;
    type.planetPhysicalType = "Rock";
    type.planetAtmosphere = std::move(atmosphere);
    return type;
}

// Rules whose quadrant type lists the system types with the chances given;
// stars, planets and asteroid fields have sector types, storms have none.
std::shared_ptr<Rules const> contentsRules(std::vector<SystemType> types, std::vector<QuadrantTypeEntry> entries) {
    ruleset::Ruleset set;
    set.systemTypes = std::move(types);
    QuadrantType quadrant;
    quadrant.name = "Q";
    quadrant.entries = std::move(entries);
    set.quadrantTypes.push_back(quadrant);
    // The order is part of the tests: an object's sector_type is an index into this list, and the
    // large planet at index 2 is expected by that number. Add new sector types at the end.
    set.sectTypes = {sectType("Star", "Medium"), sectType("Planet", "Medium", "Oxygen"),
                     sectType("Planet", "Large", "Hydrogen"), sectType("Asteroids", "Small"),
                     sectType("Comet"), sectType("Comet")};
    // Comes after the tables are filled, since an entry added later could not be in an index built
    // here.
    set.buildNameIndexes();
    return testing::makeRules(std::move(set));
}

// One system named Sol at the quadrant's corner.
struct Sol {
    // The seed defaults to 1, which is why several tests compare the generator with
    // Random::fromSeed(1) to show that nothing was drawn.
    explicit Sol(std::shared_ptr<Rules const> given, std::uint64_t seed = 1)
        : rules(std::move(given)), random(Random::fromSeed(seed)), builder(*rules, settings, random) {
        placeByHand(builder, {{0, 0}});
        // Set before anything is filled, because object names and position warnings are built from
        // it, as in "Sol Star A".
        builder.galaxy.systems.edit()[0].name = "Sol";
    }

    void fill() { fillSystem(builder, rules->quadrantTypes.front(), 0); }

    // Keeps the galaxy's object order, so comparing the result with a list checks the order as
    // well as the names.
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (Object const& made : builder.galaxy.objects) names.push_back(made.name);
        return names;
    }

    // Members are initialised in the order declared here. The builder is made from the rules,
    // settings and generator, so it has to stay last.
    std::shared_ptr<Rules const> rules;
    Random random;
    GalaxySettings settings;
    GalaxyBuilder builder;
};

TEST(SystemType, DrawnByChances) {
    // All chances 0 (or below, or of unknown types): type 0, no draw.
    Sol none(contentsRules({systemType("A"), systemType("B")}, {{0, 0}, {1, -5}, {-1, 100}}));
    EXPECT_EQ(drawSystemType(none.builder, none.rules->quadrantTypes.front()), 0U);
    // Equal to a fresh generator of the same seed, so not even a discarded number was drawn.
    EXPECT_EQ(none.random, Random::fromSeed(1));

    // 60 and 40: r = 1 to 1000 walks round the list, so r from 1 to 59
    // picks the first, 60 to 99 the second, 100 to 159 the first again...
    auto const split = contentsRules({systemType("A"), systemType("B")}, {{0, 60}, {1, 40}});
    std::set<std::uint64_t> hundreds;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        Sol sol(split, seed);
        // Copied before the call, which advances sol.random; a copy taken afterwards would predict
        // the next draw instead of this one.
        Random copy = sol.random;
        // below(1000) gives 0 to 999, so adding 1 gives the range 1 to 1000.
        std::uint64_t const r = 1 + copy.below(1000);
        hundreds.insert(r / 100);
        // With a sum of 100 only the remainder counts: r = 259 leaves 59 and picks type 0, r = 260
        // leaves 60 and picks type 1, and r = 1000 leaves 0 and picks type 0.
        EXPECT_EQ(drawSystemType(sol.builder, split->quadrantTypes.front()), r % 100 < 60 ? 0U : 1U) << r;
        EXPECT_EQ(sol.random, copy);
    }
    // r / 100 can be 0 to 10. At least six different values show that the walk really went round
    // the list more than once, and not just through its first hundred.
    EXPECT_GT(hundreds.size(), 5U) << "draws from all over the range";

    // Of two types named alike, the later one, whichever is listed.
    Sol twins(contentsRules({systemType("Twin"), systemType("Other"), systemType(" twin ")}, {{0, 100}}));
    // The entry lists index 0, yet index 2 comes back: the names match with case and outer blanks
    // ignored, and the last match wins.
    EXPECT_EQ(drawSystemType(twins.builder, twins.rules->quadrantTypes.front()), 2U);
}

TEST(SystemType, ChancesAddingUpPastThirtyTwoBitsDrawByTheWholeSum) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    std::vector<SystemType> const types = {systemType("A"), systemType("B"), systemType("C"), systemType("D")};
    // 500 + 2 (2^31 - 1) + 2 = 2^32 + 500: cut to 32 bits the sum would be
    // 500 and every draw would land on the first type. The whole sum keeps
    // r = 1 to 1000 as it is, so r from 500 on falls to the second.
    auto const past = contentsRules(types, {{0, 500}, {1, kMost}, {2, kMost}, {3, 2}});
    // Collects both outcomes. Without it the loop would also pass if each seed happened to give an
    // r on the same side of 500.
    std::set<std::uint32_t> seen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Sol sol(past, seed);
        Random copy = sol.random;
        std::uint64_t const r = 1 + copy.below(1000);
        std::uint32_t const drawn = drawSystemType(sol.builder, past->quadrantTypes.front());
        EXPECT_EQ(drawn, r < 500 ? 0U : 1U) << r;
        EXPECT_EQ(sol.random, copy) << "one draw";
        seen.insert(drawn);
    }
    EXPECT_EQ(seen, (std::set<std::uint32_t>{0, 1})) << "draws on both sides of 500";

    // A sum of exactly 2^32 is 0 in 32 bits, which would mean "type 0, no
    // draw"; it is a sum like any other and the draw is made.
    Sol exact(contentsRules(types, {{2, kMost}, {1, kMost}, {3, 2}}));
    Random copy = exact.random;
    (void)copy.below(1000);
    // Type 2 is listed first with a chance far above 1000, so whatever r is drawn lands on it. Its
    // index differs from 0, which keeps the result apart from the "no draw" answer.
    EXPECT_EQ(drawSystemType(exact.builder, exact.rules->quadrantTypes.front()), 2U);
    EXPECT_EQ(exact.random, copy);
}

TEST(EntryPositions, FormsOfThePositionText) {
    auto const rules = contentsRules({systemType("A")}, {{0, 1}});
    // Stands for the sectors of earlier entries. "Same n" counts from 1, so "Same 2" reads the
    // second one, (9, 2); 0, a missing number or one past the end gives (0, 0) without a warning.
    std::vector<Sector> const slots{{3, 4}, {9, 2}, {0, 0}};
    struct Case {
        char const* position;
        Sector sector;
    };
    // Ring 1 is the single centre sector (6, 6). Case, a missing blank, words in front and a blank
    // after the comma make no difference, and "ring10" is read like ring 1.
    Case const fixed[] = {
        {"Ring 1", {6, 6}},  {"RING1", {6, 6}},      {"ring10", {6, 6}},        {"Coord 4,7", {4, 7}},
        {"coord 12, 0", {12, 0}}, {"Same 1", {3, 4}}, {"Same 2", {9, 2}},       {"Same 5", {0, 0}},
        {"Same 0", {0, 0}},  {"Same", {0, 0}},       {"Inner Ring 1", {6, 6}},
    };
    for (Case const& c : fixed) {
        // A new system for each case, so warnings, used sectors and draws of one text cannot leak
        // into the next.
        Sol sol(rules);
        EXPECT_EQ(entrySector(sol.builder, 0, c.position, slots), c.sector) << c.position;
        EXPECT_TRUE(sol.builder.warnings.empty()) << c.position;
        EXPECT_EQ(sol.random, Random::fromSeed(1)) << c.position << " draws nothing";
    }
}

TEST(EntryPositions, RingsAndCircles) {
    auto const rules = contentsRules({systemType("A")}, {{0, 1}});
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        for (int ring = 2; ring <= 7; ++ring) {
            Sol sol(rules, seed);
            Sector const at = entrySector(sol.builder, 0, "Ring " + std::to_string(ring), {});
            // A ring is a square outline: the larger of the two offsets from (6, 6) equals ring -
            // 1. Ring 2 is the eight sectors round the centre and ring 7 is the border, where a
            // coordinate is 0 or 12.
            EXPECT_EQ(std::max(std::abs(at.x - 6), std::abs(at.y - 6)), ring - 1) << "ring " << ring;
        }
        Sol inside(rules, seed);
        Sector const anywhere = entrySector(inside.builder, 0, "Ring 0", {});
        // Ring 0 means anywhere inside the border, so 0 and 12 are left out.
        EXPECT_TRUE(anywhere.x >= 1 && anywhere.x <= 11 && anywhere.y >= 1 && anywhere.y <= 11);

        Sol circle(rules, seed);
        Sector const round = entrySector(circle.builder, 0, "Circle Radius 2", {});
        // Compared as squares to stay in whole numbers. Radius 2 takes distances from 2 up to but
        // not including 3: offset (2, 2) gives 8 and belongs, (3, 0) gives 9 and does not.
        int const squared = (round.x - 6) * (round.x - 6) + (round.y - 6) * (round.y - 6);
        EXPECT_TRUE(squared >= 4 && squared < 9) << squared;
    }

    // Used sectors are avoided: ring 2 with one sector left finds it.
    Sol crowded(rules);
    // Marks the centre and seven of the eight sectors of ring 2 as used. The centre matters for
    // the radius 0 check below, whose circle holds that sector alone.
    for (int x = 5; x <= 7; ++x) {
        for (int y = 5; y <= 7; ++y) {
            if (!(x == 7 && y == 5)) crowded.builder.usedSectors.push_back(Sector{std::uint8_t(x), std::uint8_t(y)});
        }
    }
    EXPECT_EQ(entrySector(crowded.builder, 0, "Ring 2", {}), (Sector{7, 5}));
    // A circle whose sectors are all used, or that lies beyond the grid,
    // gives (0, 0); so does a huge radius, without overflowing.
    EXPECT_EQ(entrySector(crowded.builder, 0, "Circle Radius 0", {}), (Sector{0, 0}));
    // This radius squared is nearly 10^16, far more than 32 bits hold.
    EXPECT_EQ(entrySector(crowded.builder, 0, "Circle Radius 99999999", {}), (Sector{0, 0}));

    // Rings 8 and 9 lie beyond the grid: ring 7, with a warning.
    Sol beyond(rules);
    Sector const edge = entrySector(beyond.builder, 0, "Ring 9", {});
    // Only the border, ring 7, has a coordinate of 0 or 12, so this tells the fallback from the
    // inner rings.
    EXPECT_TRUE(edge.x == 0 || edge.x == 12 || edge.y == 0 || edge.y == 12);
    EXPECT_EQ(beyond.builder.warnings,
              (std::vector<std::string>{"System 'Sol': position 'Ring 9' is beyond the grid; using Ring 7."}));
}

TEST(EntryPositions, UnrecognisedTextsArePlacedInAFreeSectorWithAWarning) {
    auto const rules = contentsRules({systemType("A")}, {{0, 1}});
    // In turn: no ring number, no comma, no x, no y, x past 12, y past 12, no radius, an unknown
    // word and an empty text.
    for (std::string const text : {"Ring", "Coord 4 7", "Coord ,7", "Coord 4,", "Coord 13,2", "Coord 2,13",
                                   "Circle Radius", "Nowhere", ""}) {
        Sol sol(rules);
        Object star;
        // (0, 0) is also what entrySector returns when it finds no sector. With the star there,
        // that value can be neither a proper free pick nor mistaken for one.
        star.sector = Sector{0, 0};
        addObjectToSystem(sol.builder, 0, star);
        Sector const at = entrySector(sol.builder, 0, text, {});
        EXPECT_NE(at, (Sector{0, 0})) << text << ": the free sectors only";
        EXPECT_EQ(sol.builder.warnings,
                  (std::vector<std::string>{"System 'Sol': unrecognized position '" + text + "'; placed randomly."}));
    }
}

TEST(SystemContents, NamesFollowSectorsAndCounters) {
    struct Case {
        char const* what;
        std::vector<SystemTypeObject> objects;
        std::vector<std::string> names;
    };
    // An object that joins an occupied sector takes the first one's name plus a letter and does
    // not advance the counter, so the planet after "Sol I A" is "Sol II".
    Case const cases[] = {
        {"a planet beside the star",
         {object("Star", "Ring 1"), object("Planet", "Same 1")},
         {"Sol Star", "Sol Star A"}},
        {"two planets in a sector, then a lone one",
         {object("Planet", "Coord 2,2"), object("Planet", "Same 1"), object("Planet", "Coord 9,9")},
         {"Sol I", "Sol I A", "Sol II"}},
        {"asteroid belts count apart from planets",
         {object("Asteroids", "Coord 1,1"), object("Planet", "Coord 2,2"), object("Asteroids", "Coord 3,3")},
         {"Sol Asteroid Belt I", "Sol I", "Sol Asteroid Belt II"}},
    };
    for (Case const& c : cases) {
        Sol sol(contentsRules({systemType("Home", c.objects)}, {{0, 100}}));
        sol.fill();
        EXPECT_EQ(sol.names(), c.names) << c.what;
        EXPECT_TRUE(sol.builder.warnings.empty()) << c.what;
        for (std::size_t i = 0; i < sol.builder.galaxy.objects.size(); ++i) {
            Object const& made = sol.builder.galaxy.objects[i];
            // Id and slot both equal the index only because there is a single system, whose
            // objects are the whole list.
            EXPECT_EQ(made.id, ObjectId{static_cast<std::int32_t>(i)});
            EXPECT_EQ(made.slot, static_cast<std::int32_t>(i));
            EXPECT_EQ(made.system, SystemId{0});
        }
        EXPECT_EQ(sol.builder.galaxy.systems[0].objects.size(), c.names.size());
    }
}

TEST(SystemContents, TheSystemTakesItsType) {
    SystemType home = systemType("Home", {object("Star", "Ring 1"), object("Planet", "Ring 3", "Large")});
    // Differs from the "Star" that systemType() sets, so the check below sees a value that came
    // from this type.
    home.systemPhysicalType = "Nebula";
    home.abilities.push_back(Ability{"System - Sensor Interference", "", "1", ""});
    // The unused type in front moves the drawn one to index 1, which a system type left at 0 could
    // not match.
    Sol sol(contentsRules({systemType("Unused"), home}, {{1, 100}}));
    sol.fill();
    System const& system = sol.builder.galaxy.systems[0];
    EXPECT_EQ(system.type, 1);
    EXPECT_EQ(system.physical_type, "Nebula");
    ASSERT_EQ(system.abilities.size(), 1U);
    Object const& planet = sol.builder.galaxy.objects.at(1);
    EXPECT_EQ(planet.sector_type, 2) << "the only large planet type";
    EXPECT_EQ(planet.size, "Large");
    EXPECT_EQ(planet.atmosphere, "Hydrogen");
    EXPECT_NE(planet.minerals, 0) << "planet values rolled";
}

TEST(SystemContents, CometsTakeASectorButMakeNothing) {
    std::vector<SystemTypeObject> objects{object("Star", "Ring 1"), object("Comet", "Ring 2")};
    // Ring 2 has eight sectors. The comet takes one, so seven planets fill the rest exactly, and
    // one sharing the comet's sector would show.
    for (int i = 0; i < 7; ++i) objects.push_back(object("Planet", "Ring 2"));
    Sol sol(contentsRules({systemType("Busy", objects)}, {{0, 100}}));
    sol.fill();
    ASSERT_EQ(sol.builder.galaxy.objects.size(), 8U);
    // Sectors are recorded in entry order: the star's is at 0, the comet's at 1.
    Sector const comet = sol.builder.usedSectors.at(1);
    std::set<std::pair<int, int>> ring;
    for (Object const& made : sol.builder.galaxy.objects) {
        EXPECT_NE(made.sector, comet) << made.name;
        EXPECT_NE(made.kind, kObjectComet);
        if (made.kind == kObjectPlanet) ring.insert({made.sector.x, made.sector.y});
    }
    EXPECT_EQ(ring.size(), 7U) << "the eight sectors of ring 2, one each";
}

TEST(SystemContents, WarningsOnTheWay) {
    std::vector<SystemTypeObject> const objects{
        object("Nebula Cloud", "Ring 1"),                  // no such kind: passed over
        object("Storm", "Coord 3,3"),                      // no storm sector types at all
        object("Planet", "Ring 4", "Huge", "Methane"),     // fits only once relaxed
        object("Planet", "Ring 5", "Huge", "Methane"),     // warned once per type name
    };
    auto const rules = contentsRules({systemType("Odd", objects)}, {{0, 100}});
    Sol sol(rules);
    sol.fill();
    // Warnings about the unknown kind and the storm come again on each run, while the relaxed one
    // is given once for the builder.
    sol.fill();  // the same system again: still one relaxed warning
    std::vector<std::string> const once{
        "System type 'Odd': unsupported object type 'Nebula Cloud'.",
        "No sector type exists for a Storm (system type 'Odd'); object skipped.",
    };
    std::vector<std::string> expected = once;
    expected.push_back("System type 'Odd': no sector type matches all constraints of a Planet; some were relaxed.");
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(sol.builder.warnings, expected);
    // The skipped storm's sector stays taken.
    EXPECT_EQ(sol.builder.usedSectors.front(), (Sector{3, 3}));
}

}  // namespace
}  // namespace vastrel::game
