// The value of an ability on a thing of the game as scripts ask for it: what
// each kind of thing gathers, how a game ability and a mod-declared one
// combine, and every refusal.
#include "game/queries/ability_value.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;
using testing::facility;
using testing::makeRules;

// Rules and state are built once per test, small enough to add up by hand. Each kind of thing
// appears in up to three forms: one that carries abilities, one that exists but carries none, and
// an id just past the end. The table needs all three, because "no value" and "no such thing" are
// different answers.
class AbilityValues : public ::testing::Test {
protected:
    AbilityValues() {
        ruleset::Ruleset ruleset;
        // Warp Charge is carried by a component and a facility, so its summing shows on both
        // designs and colonies. Nothing in the rule set carries Shield Tax: asking for it tests
        // that a declared name is accepted and answers no value instead of an error.
        ruleset.modAbilities = {{"Warp Charge", kModCombineSum, "drive"}, {"Shield Tax", kModCombineMax, "tax"}};
        ruleset.vehicleSizes.resize(2);
        ruleset.vehicleSizes[0].abilities = {ability("Cargo Storage", "10")};
        // The Pod mixes a game ability with a mod-declared one. The Veil keeps a word in its first
        // value and the number in its second, and the table expects 3, so Cloak Level has to be
        // read from the second value.
        ruleset.components = {component("Pod", 1, {}, {ability("Cargo Storage", "25"), ability("Warp Charge", "5")}),
                              component("Veil", 2, {}, {ability("Cloak Level", "Psychic", "3")})};
        ruleset.facilities = {facility("Store", 1, 1, {}, {ability("Cargo Storage", "100")}),
                              facility("Plant", 2, 1, {}, {ability("Warp Charge", "11")})};
        rules = makeRules(std::move(ruleset));

        // System 1 gets neither abilities nor objects, so it exists and still has no value.
        for (int i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.edit().push_back(system);
        }
        state.galaxy.systems.edit()[0].abilities = {ability("Cargo Storage", "1")};
        // These become objects 0, 1 and 2 in system 0. With the system's own 1 they make 1 + 2 + 4
        // + 0 = 7.
        for (char const* value : {"2", "4", "0"}) {
            Object planet;
            planet.kind = kObjectPlanet;
            planet.abilities = {ability("Cargo Storage", value)};
            state.addObject(planet, SystemId{0});
        }
        // Colonies are indexed by the id of their planet, so the lists have to cover the three
        // planets before slots 0 and 1 are filled. Slot 2 stays empty and gives the "no colony on
        // planet 2" row.
        state.growObjectLists();
        Colony stores;
        // Indexes into the rule set's facilities, with the Store listed twice: Cargo Storage is
        // 100 + 100 = 200 and Warp Charge is 11 from the one Plant.
        stores.facilities = {0, 1, 0};
        state.colonies[0] = stores;
        state.colonies[1] = Colony{};  // a planet with abilities, a colony without facilities

        Design fitted;  // the Pod twice and the Veil
        fitted.id = 0;
        fitted.hull = 0;
        // The first number of an entry is the component's index. Hull 10 plus two Pods of 25 gives
        // the 60 expected of Cargo Storage, and 5 + 5 gives the 10 of Warp Charge.
        fitted.entries = {DesignEntry{0, -1}, DesignEntry{0, -1}, DesignEntry{1, -1}};
        state.designs.edit().push_back(fitted);
        Design bare;
        bare.id = 1;
        bare.hull = 1;
        state.designs.edit().push_back(bare);

        Vehicle ship;
        ship.design = 0;
        ship.count = 1;
        shipId = state.addVehicle(ship).id;
        Vehicle gone;
        gone.design = 0;
        // With a count of zero the vehicle is still in the state under a valid id, yet the query
        // must answer as if it did not exist.
        gone.count = 0;
        goneId = state.addVehicle(gone).id;
    }

    std::shared_ptr<Rules const> rules;
    GameState state;
    VehicleId shipId;
    VehicleId goneId;
};

// A value, no value (nullopt) or an error text.
using Expected = std::variant<std::int64_t, std::nullopt_t, std::string>;

// One question and its answer. The id is 64 bits wide so that rows can hold numbers that fit no
// 32-bit id: 3000000000 is above the signed range, and 4294967296 would turn into 0, an existing
// design, if it were cut to 32 bits.
struct Case {
    std::string kind;
    std::uint64_t id;
    std::string name;
    Expected expected;
};

// Rows with two faults pin the order of the checks: an id too large for 32 bits is reported before
// an unknown kind or name, and an unknown kind before an unknown name. Ability names match
// regardless of case and outer spaces, while kinds must match exactly, so "Design" is refused.
TEST_F(AbilityValues, Table) {
    auto const ship = static_cast<std::uint64_t>(shipId.value);
    auto const gone = static_cast<std::uint64_t>(goneId.value);
    std::string const notAKind = "is not a vehicle, design, colony, system, component, facility or hull";
    std::vector<Case> const cases = {
        // The hull and every fitted component, a component fitted twice twice.
        {"design", 0, "Cargo Storage", std::int64_t{60}},
        {"design", 0, "Warp Charge", std::int64_t{10}},
        {"design", 1, "Cargo Storage", std::nullopt},
        {"design", 1, "Warp Charge", std::nullopt},  // declared by a mod, not carried
        {"design", 0, "Shield Tax", std::nullopt},
        {"design", 2, "Cargo Storage", std::string("ability: no design 2")},
        {"design", 4294967295, "Cargo Storage", std::string("ability: no design 4294967295")},
        {"vehicle", ship, "Cargo Storage", std::int64_t{60}},
        {"vehicle", gone, "Cargo Storage", "ability: no vehicle " + std::to_string(gone)},
        {"vehicle", 999, "Cargo Storage", std::string("ability: no vehicle 999")},
        {"vehicle", 3000000000, "Cargo Storage", std::string("ability: no vehicle 3000000000")},
        // The facilities only, never the planet's own abilities.
        {"colony", 0, "Cargo Storage", std::int64_t{200}},
        {"colony", 0, "warp charge", std::int64_t{11}},
        {"colony", 1, "Cargo Storage", std::nullopt},
        {"colony", 2, "Cargo Storage", std::string("ability: no colony on planet 2")},
        {"colony", 99, "Cargo Storage", std::string("ability: no colony on planet 99")},
        // The system's own and every object's.
        {"system", 0, "Cargo Storage", std::int64_t{7}},
        {"system", 1, "Cargo Storage", std::nullopt},
        {"system", 2, "Cargo Storage", std::string("ability: no system 2")},
        {"hull", 0, "Cargo Storage", std::int64_t{10}},
        {"hull", 1, "Cargo Storage", std::nullopt},
        {"hull", 2, "Cargo Storage", std::string("ability: no hull 2")},
        {"facility", 1, "Warp Charge", std::int64_t{11}},
        {"facility", 2, "Warp Charge", std::string("ability: no facility 2")},
        {"component", 1, "Cloak Level", std::int64_t{3}},
        {"component", 1, "  cloak LEVEL ", std::int64_t{3}},
        {"component", 0, "Cloak Level", std::nullopt},
        {"component", 2, "Cloak Level", std::string("ability: no component 2")},
        // The kind, the id and the name.
        {"planet", 0, "Cargo Storage", "ability: 'planet' " + notAKind},
        {"Design", 0, "Cargo Storage", "ability: 'Design' " + notAKind},
        {"planet", 4294967296, "Cargo Storage", std::string("ability: no planet 4294967296")},
        {"design", 4294967296, "Nonsense", std::string("ability: no design 4294967296")},
        {"planet", 0, "Nonsense", "ability: 'planet' " + notAKind},
        {"design", 0, "Cargo Storag",
         std::string("ability: 'Cargo Storag' is neither one of the game's abilities nor one a mod declares")},
        {"design", 0, "", std::string("ability: '' is neither one of the game's abilities nor one a mod declares")},
        {"design", 0, "none",
         std::string("ability: 'none' is neither one of the game's abilities nor one a mod declares")},
    };
    for (Case const& entry : cases) {
        // The rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(entry.kind + " " + std::to_string(entry.id) + " '" + entry.name + "'");
        auto const answer = abilityValue(*rules, state, entry.kind, entry.id, entry.name);
        if (auto const* text = std::get_if<std::string>(&entry.expected)) {
            // The ASSERT checks guard the access that follows, error() here and value() below. A
            // failing one ends the whole test, so later rows do not run, whereas a failing EXPECT
            // lets the loop go on.
            ASSERT_FALSE(answer.ok());
            EXPECT_EQ(answer.error(), *text);
        } else {
            ASSERT_TRUE(answer.ok()) << answer.error();
            if (auto const* number = std::get_if<std::int64_t>(&entry.expected)) {
                EXPECT_EQ(answer.value(), *number);
            } else {
                // The call succeeded but the thing carries no such ability, which is distinct from
                // a value of 0.
                EXPECT_EQ(answer.value(), std::nullopt);
            }
        }
    }
}

}  // namespace
}  // namespace vastrel::game
