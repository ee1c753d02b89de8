// What a hull demands, the numerals of levels, and the weapons and mounts
// an empire knows, over small data sets of our own.

#include "client/classic/reports/hull_requirements.h"
#include "client/classic/windows/parts/level_numeral.h"
#include "client/classic/windows/parts/weapon_lists.h"
#include "design_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::hull;
using testing::kKnown;
using testing::kUnknown;
using testing::mount;
using testing::researcher;
using testing::rulesOf;
using testing::weapon;
using Lines = std::vector<std::string>;

// Each case lists its lines in full, so the comparison also catches a line too many or one out of
// order. The first two cases show that an untouched hull and a limit of 0 both read as no limit,
// and that no line on engines per movement point appears without a higher setting.
TEST(HullRequirementTexts, OneLinePerRuleTheHullSets) {
    struct Case {
        char const* what;
        std::function<void(game::Hull&)> set;
        Lines lines;
    };
    std::vector<Case> const cases{
        {"all defaults", [](game::Hull&) {}, {"Engines: no limit"}},
        {"max 0, 1 per move", [](game::Hull& h) { h.maxEngines = 0; }, {"Engines: no limit"}},
        {"3 per move", [](game::Hull& h) { h.enginesPerMove = 3; },
         {"Engines: no limit", "3 engines per movement point"}},
        {"a limit", [](game::Hull& h) { h.maxEngines = 4; }, {"Engines: at most 4"}},
        {"no engines, 2 per move",
         [](game::Hull& h) {
             // A hull without engines gets just the one line: the 2 per movement point set next
             // must not add a line of its own.
             h.usesEngines = false;
             h.enginesPerMove = 2;
         },
         {"Cannot carry engines"}},
        {"every rule",
         [](game::Hull& h) {
             // With every rule set at once, this case fixes the order of the lines from the bridge
             // down to cargo space. The percentages are whole numbers printed as they stand, so 25
             // becomes "25%".
             h.mustHaveBridge = true;
             h.canHaveAuxControl = true;
             h.minLifeSupport = 1;
             h.minCrewQuarters = 2;
             h.maxEngines = 6;
             h.enginesPerMove = 2;
             h.pctFighterBays = 25;
             h.pctColonyModules = 50;
             h.pctCargo = 75;
         },
         {"Needs a bridge", "Auxiliary control: at most 1", "Life support: at least 1", "Crew quarters: at least 2",
          "Engines: at most 6", "2 engines per movement point", "Fighter bays: at least 25% of the hull",
          "Colony modules: at least 50% of the hull", "Cargo space: at least 75% of the hull"}},
    };
    for (Case const& each : cases) {
        // A fresh hull for each case keeps the settings of one from leaking into the next.
        game::Hull made = hull("Frigate", game::VehicleType::Ship, 100);
        each.set(made);
        EXPECT_EQ(hullRequirementTexts(made), each.lines) << each.what;
    }
}

// Both edges of the range are held from either side: 0 gives an empty text and 1 gives "I", 39
// gives "XXXIX" and 40 is empty again. 9 and 14 cover the subtractive forms, 14 being X and IV.
TEST(LevelNumeral, OnlyOneToThirtyNineHaveOne) {
    struct Case {
        std::int32_t level;
        char const* numeral;
    };
    for (Case const each : {Case{0, ""}, Case{-1, ""}, Case{40, ""}, Case{1, "I"}, Case{9, "IX"}, Case{14, "XIV"},
                            Case{20, "XX"}, Case{39, "XXXIX"}}) {
        EXPECT_EQ(levelNumeral(each.level), each.numeral) << each.level;
    }
}

// The expected numbers are positions in the mount list: Heavy 0, Secret 1, Any Mount 2, Small 3,
// Satellites 4. The two numbers after a mount's types bound the hull size it fits.
TEST(MountsForHull, ResearchTypeAndSizeDecideNoHullNone) {
    auto const rules = rulesOf({hull("Frigate", game::VehicleType::Ship, 100), hull("Pod", game::VehicleType::Satellite, 40)},
                               {weapon("Laser", 1, game::WeaponType::DirectFire)},
                               {mount("Heavy", kKnown, "Ship", 80), mount("Secret", kUnknown),
                                mount("Any Mount", kKnown, "any"), mount("Small", kKnown, "", 0, 50),
                                mount("Satellites", kKnown, "Base, Satellite")});
    game::Empire const empire = researcher();
    // The Frigate of size 100 passes Heavy's minimum of 80 but is over Small's maximum of 50, and
    // Satellites names other vehicle types. Secret drops out for want of research.
    EXPECT_EQ(mountsForHull(*rules, empire, 0U), (std::vector<std::uint32_t>{0, 2}));
    // The Pod of size 40 is a satellite: Heavy is for ships, Small takes sizes up to 50, and a
    // list of types such as "Base, Satellite" matches on one of its names.
    EXPECT_EQ(mountsForHull(*rules, empire, 1U), (std::vector<std::uint32_t>{2, 3, 4}));
    // This empire has levels in both areas, so the empty lists below come from the hull argument
    // and not from missing research.
    game::Empire const knowsAll = game::testing::empireWithLevels({1, 1});
    EXPECT_TRUE(mountsForHull(*rules, knowsAll, std::nullopt).empty());
    // Position 2 is one past the last of the two hulls and must give an empty list, as having no
    // hull does.
    EXPECT_TRUE(mountsForHull(*rules, knowsAll, 2U).empty());
}

TEST(KnownWeapons, ByKindAndLatestOfNeighbouringFamilies) {
    using W = game::WeaponType;
    game::Component plate = testing::part("Plate", 9);
    // The results below are positions in this component list: Laser I 0, Flak I 1, Laser II 2,
    // Laser III 3, the plate 4, Laser IV 5, Flak II 6 and Missile 7. The second argument of weapon
    // is the family that the last two checks go by.
    auto const rules = rulesOf({hull("Frigate", game::VehicleType::Ship, 100)},
                               {weapon("Laser I", 1, W::DirectFire), weapon("Flak I", 2, W::PointDefense),
                                weapon("Laser II", 1, W::DirectFire),                      // a foreign family between
                                weapon("Laser III", 1, W::DirectFire, kUnknown), plate,  // unknown and no weapon between
                                weapon("Laser IV", 1, W::DirectFire), weapon("Flak II", 2, W::PointDefense),
                                weapon("Missile", 3, W::Seeking)});
    game::Empire const empire = researcher();
    // Kind 4 picks the point-defense weapons, kind 1 the direct-fire ones and kind 0 takes all
    // kinds. Laser III stays out in each case because the empire doesn't know it.
    EXPECT_EQ(knownWeapons(*rules, empire, 4, false), (std::vector<std::uint32_t>{1, 6}));
    EXPECT_EQ(knownWeapons(*rules, empire, 1, false), (std::vector<std::uint32_t>{0, 2, 5}));
    EXPECT_EQ(knownWeapons(*rules, empire, 0, false), (std::vector<std::uint32_t>{0, 1, 2, 5, 6, 7}));
    // Laser I stays (Flak I stands between it and Laser II); Laser II gives
    // way to Laser IV, with only an unknown weapon and a plate between.
    EXPECT_EQ(knownWeapons(*rules, empire, 0, true), (std::vector<std::uint32_t>{0, 1, 5, 6, 7}));
    EXPECT_EQ(knownWeapons(*rules, empire, 1, true), (std::vector<std::uint32_t>{5}));
}

}  // namespace
}  // namespace vastrel::client::classic
