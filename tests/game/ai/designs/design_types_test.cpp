/*
 * Checks how a design gets its type name, how a type name maps to a role number, and how the
 * newest design of a type or template is found. The type tests build a design and its stats by
 * hand and pass both to designTypeOf. The search tests leave the stored type empty, so their
 * searches by type rest on the same derivation from components. Those searches run on an AI
 * context built from the fixture's state.
 */
#include "../measures_fixture.h"

#include "game/ai/designs/design_types.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// The stats are filled in by hand with vehicle type and cargo alone, so cargo comes from the case
// and not from the components.
class DesignTypeOf : public MeasuresFixture {
protected:
    std::string typeOf(std::int32_t hull, std::vector<std::int32_t> components, std::string stored = {},
                       std::int32_t cargo = 0) {
        Design made;
        made.hull = hull;
        made.entries = entries(std::move(components));
        made.design_type = std::move(stored);
        DesignStats stats;
        // The result of vehicleSize is dereferenced unchecked, so a hull index in a case must
        // exist in the rules.
        stats.vehicleType = rules->vehicleSize(static_cast<std::uint32_t>(hull))->vehicleType;
        stats.cargoSpace = cargo;
        return ai::designTypeOf(*rules, made, stats);
    }
};

// A stored type wins over the components when it is a known name, and comes back in its standard
// spelling: "attack ship" gives "Attack Ship". An unknown one such as "Battleship" is ignored and
// the type derived instead. Colony parts then come before the vehicle type, as the ice pod on a
// base hull shows, and several rows carry two parts to fix which one takes precedence.
TEST_F(DesignTypeOf, DerivedFromComponentsAndVehicleType) {
    struct Case {
        char const* why;
        std::int32_t hull;
        std::vector<std::int32_t> components;
        std::string stored;
        std::int32_t cargo;
        char const* type;
    };
    std::vector<Case> const cases = {
        {"stored exactly", kShipHull, {kLaser}, "Carrier", 0, "Carrier"},
        {"stored in lower case", kShipHull, {kLaser}, "attack ship", 0, "Attack Ship"},
        {"stored unknown", kShipHull, {}, "Battleship", 0, "Attack Ship"},
        {"rock beats ice", kShipHull, {kIcePod, kRockPod}, "", 0, "Colony (Rock)"},
        {"ice", kBaseHull, {kIcePod}, "", 0, "Colony (Ice)"},
        {"base with a bay", kBaseHull, {kBay}, "", 0, "Defense Base"},
        {"base with a yard", kBaseHull, {kYard}, "", 0, "Base Space Yard"},
        {"carrier", kShipHull, {kBay, kMineLayer}, "", 0, "Carrier"},
        {"satellites before mines", kShipHull, {kMineLayer, kSatelliteBay}, "", 0, "Satellite Layer"},
        {"boarding", kShipHull, {kBoarding}, "", 0, "Boarding Ship"},
        {"yard ship", kShipHull, {kYard}, "", 0, "Space Yard Ship"},
        {"fighter", kFighterHull, {kLaser}, "", 0, "Fighter"},
        {"recon satellite", kSatelliteHull, {kSensor}, "", 0, "Recon Satellite"},
        {"satellite", kSatelliteHull, {kLaser}, "", 0, "Satellite"},
        {"mine", kMineHull, {}, "", 0, "Mine"},
        {"ship-only warhead", kDroneHull, {kShipWarhead}, "", 0, "Anti-Ship Drone"},
        {"planet warhead", kDroneHull, {kPlanetWarhead}, "", 0, "Anti-Planet Drone"},
        {"drone without a known component", kDroneHull, {500}, "", 0, "Anti-Ship Drone"},
        {"troop", 10, {}, "", 0, "Troop"},
        {"weapon platform", 11, {}, "", 0, "Weapon Platform"},
        {"transport", kShipHull, {kPlating}, "", 50, "Population Transport"},
    };
    for (Case const& c : cases) EXPECT_EQ(typeOf(c.hull, c.components, c.stored, c.cargo), c.type) << c.why;
}

// Components 19 and 20 are the two added here, right after the extras, so both numbers shift if
// addExtras grows. With both aboard, the black hole wins although it is listed second, so the
// order of the entries does not decide.
TEST_F(DesignTypeOf, StellarManipulationTypesInTableOrder) {
    useRules([](ruleset::Ruleset& ruleset) {
        addExtras(ruleset);
        ruleset.components.push_back(component("Nebula Maker", 40, {}, {ability("Create Nebulae", "1")}));
        ruleset.components.push_back(component("Hole Maker", 41, {}, {ability("Create Black Hole", "1")}));
    });
    EXPECT_EQ(typeOf(kShipHull, {19}), "Create Nebulae");
    EXPECT_EQ(typeOf(kShipHull, {19, 20}), "Create Black Hole");
}

// Names match despite other case or extra spaces, as " ATTACK  SHIP " shows. Colony types go by
// their beginning instead, and there case counts: "Colony whatever" gives 5, but "colony (rock)"
// falls through to 16, as "Create Star" does.
TEST(DesignRoles, ByNameAndHull) {
    DesignStats ship;
    DesignStats base;
    base.vehicleType = VehicleType::Base;
    struct Case {
        char const* name;
        DesignStats const* stats;
        std::int32_t role;
    };
    std::vector<Case> const cases = {
        {"", &ship, 0},
        {"Attack Ship", &ship, 1},
        {" ATTACK  SHIP ", &ship, 1},
        {"Defense Ship", &ship, 2},
        {"Defense Base", &ship, 2},
        {"Attack Base", &base, 3},
        {"Base Space Yard", &base, 4},
        {"Colony (Rock)", &ship, 5},
        {"Colony whatever", &ship, 5},
        {"colony (rock)", &ship, 16},
        {"Cargo Transport", &ship, 6},
        {"Troop Transport", &ship, 7},
        {"Carrier", &ship, 8},
        {"Drone Carrier", &ship, 9},
        {"Mine Layer", &ship, 10},
        {"Satellite Layer", &ship, 11},
        {"Mine Sweeper", &ship, 12},
        {"Boarding Ship", &ship, 13},
        {"Kamikaze Attack Ship", &ship, 14},
        {"Space Yard Ship", &ship, 15},
        {"Create Star", &ship, 16},
        {"Recon Satellite", &ship, 17},
        {"Anti-Planet Drone", &ship, 17},
    };
    for (Case const& c : cases) EXPECT_EQ(ai::designRole(c.name, *c.stats), c.role) << c.name;
    // The loop covers the full range of roles used above, so a new role needs both a longer range
    // and a decision whether it belongs to the fleet.
    for (std::int32_t role = 0; role <= 17; ++role) {
        bool const fleet = role == 1 || role == 2 || role == 7 || role == 8 || role == 9 || role == 13 || role == 14;
        EXPECT_EQ(ai::isFleetRole(role), fleet) << role;
    }
}

// A surface that is neither ice nor rock becomes "Gas", and colonyDesignType also ignores case and
// leading spaces.
TEST(SurfaceWords, IceRockElseGas) {
    EXPECT_EQ(ai::surfaceWord("ice"), "Ice");
    EXPECT_EQ(ai::surfaceWord("Rock"), "Rock");
    EXPECT_EQ(ai::surfaceWord("Gas Giant"), "Gas");
    EXPECT_EQ(ai::colonyDesignType(" ROCK"), "Colony (Rock)");
}

class DesignSearches : public MeasuresFixture {
protected:
    std::int32_t ours(std::vector<std::int32_t> components, std::int32_t turn, std::string stored = {}) {
        Design made;
        made.owner = kUs;
        made.hull = kShipHull;
        made.entries = entries(std::move(components));
        made.created_turn = turn;
        made.design_type = std::move(stored);
        std::int32_t const id = state.addDesign(std::move(made));
        // The id goes on the empire's own list as well as into the state's table; the order of the
        // calls to ours() is the listing order that settles ties.
        us().designs.push_back(id);
        return id;
    }
};

// Of the laser ships, the two of turn 5 tie and the first listed wins. The flag lets obsolete
// designs in, and then the one of turn 9 is newest. The colony ship of turn 12 is newer still but
// of another type; its id is 4 because ids count from 0.
TEST_F(DesignSearches, NewestOfTypeFirstListedOnATie) {
    std::int32_t const older = ours({kLaser}, 3);
    std::int32_t const tieFirst = ours({kLaser}, 5);
    ours({kLaser}, 5);
    std::int32_t const obsolete = ours({kLaser}, 9);
    state.designs.edit()[static_cast<std::size_t>(obsolete)].obsolete = 1;
    ours({kRockPod}, 12);
    (void)older;
    ai::AiContext context = contextFor(kUs);
    EXPECT_EQ(context.newestDesignOfType("attack ship", false), tieFirst);
    EXPECT_EQ(context.newestDesignOfType("Attack Ship", true), obsolete);
    EXPECT_EQ(context.newestDesignOfType("Colony (Rock)", false), 4);
    EXPECT_EQ(context.newestDesignOfType("Carrier", true), std::nullopt);
}

// At equal turns the first listed wins. Once b dates from turn 6 it is found although obsolete.
// The design without a template is the newest of all, yet is not returned even for an empty name.
TEST_F(DesignSearches, NewestFromTemplateKeepsObsolete) {
    std::int32_t const a = ours({kLaser}, 4);
    std::int32_t const b = ours({kLaser}, 4);
    std::int32_t const untemplated = ours({kLaser}, 8);
    state.designs.edit()[static_cast<std::size_t>(a)].template_name = "Raider";
    state.designs.edit()[static_cast<std::size_t>(b)].template_name = "raider";
    state.designs.edit()[static_cast<std::size_t>(b)].obsolete = 1;
    (void)untemplated;
    ai::AiContext context = contextFor(kUs);
    EXPECT_EQ(context.newestDesignFromTemplate("RAIDER"), a);
    state.designs.edit()[static_cast<std::size_t>(b)].created_turn = 6;
    // The context is built again so that the search sees the changed creation turn.
    context = contextFor(kUs);
    EXPECT_EQ(context.newestDesignFromTemplate("Raider"), b);
    EXPECT_EQ(context.newestDesignFromTemplate(""), std::nullopt);
}

}  // namespace
}  // namespace vastrel::game::testing
