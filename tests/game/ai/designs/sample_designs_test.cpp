// The Design minister on the sample data set: what each race of a new game
// can build from its very first turn, and that every built-in template has
// the parts it needs somewhere in the sample's technology.

#include "game/ai/data/builtin_templates.h"
#include "game/model/game_state.h"
#include "game/queries/design_stats.h"

#include "../../newgame/sample_new_game.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// The designs the minister makes for four computer empires, one of each of
// the sample's races, at the given start technology.
GameState fourRacesDesigned(std::int32_t startTechLevel) {
    GameSetup setup;
    setup.seed = 20240607;
    setup.options.systems = 30;
    setup.options.start_tech_level = startTechLevel;
    for (int i = 0; i < 4; ++i) {
        EmpireSetup empire;
        empire.kind = kEmpireComputer;
        setup.empires.push_back(empire);
    }
    NewGameExtras extras;
    extras.designEmpires = {0, 1, 2, 3};
    return madeGame(setup, extras);
}

bool hasDesignOfType(GameState const& state, Empire const& empire, std::string const& type) {
    for (std::int32_t const id : empire.designs) {
        if (state.designs[static_cast<std::size_t>(id)].design_type == type) return true;
    }
    return false;
}

// "Colony" stands for the colony ship of the race's own kind of world.
std::string wantedType(Empire const& empire, std::string const& type) {
    if (type != "Colony") return type;
    std::string const& surface = empire.race.native_surface;
    if (surface == "Ice") return "Colony (Ice)";
    if (surface == "Rock") return "Colony (Rock)";
    return "Colony (Gas)";
}

TEST(SampleDesigns, EveryRaceStartsWithTheDesignsOfAGameThatPlays) {
    GameState const state = fourRacesDesigned(0);
    ASSERT_EQ(state.empires.size(), 4U);
    // Carriers, fighters, satellite layers and mine sweepers need research
    // first; colony ships for other kinds of world too.
    std::vector<std::string> const atTheStart{
        "Attack Ship",     "Defense Ship",     "Defense Base",  "Colony", "Population Transport",
        "Troop Transport", "Mine Layer",       "Base Space Yard", "Space Yard Ship", "Weapon Platform",
        "Satellite",       "Mine",             "Troop"};
    std::vector<std::string> surfaces;
    for (Empire const& empire : state.empires) {
        surfaces.push_back(empire.race.native_surface);
        for (std::string const& type : atTheStart) {
            EXPECT_TRUE(hasDesignOfType(state, empire, wantedType(empire, type)))
                << empire.race.name << " has no " << wantedType(empire, type);
        }
    }
    // The four races of the sample live on every kind of world.
    EXPECT_EQ(surfaces, (std::vector<std::string>{"Rock", "Rock", "Ice", "Gas Giant"}));
}

// A ship of speed 1 never takes a step in a simultaneous turn, which gives
// one step fewer than the speed; an explorer withdraws unless it carries
// supply for thirteen moves per jump back to a supply point, counting the
// jump it stands in, so the first warships must reach one jump out.
TEST(SampleDesigns, TheFirstShipsMoveAndTheWarshipsReachBeyondTheirSupply) {
    GameState const state = fourRacesDesigned(0);
    Rules const& rules = sampleInstallation();
    std::size_t warships = 0;
    for (Design const& design : state.designs) {
        DesignStats const stats = designStats(rules, nullptr, design.hull, design.entries);
        if (stats.vehicleType != VehicleType::Ship) continue;
        EXPECT_GE(stats.speed, 2) << design.name << ", " << design.design_type;
        if (design.design_type != "Attack Ship") continue;
        ++warships;
        Vehicle scout;
        scout.owner = design.owner;
        scout.design = design.id;
        scout.count = 1;
        std::int64_t const perMove = rules.supplyPerMove(state, scout);
        EXPECT_GT(perMove, 0) << design.name;
        EXPECT_GE(stats.supplyStorage, 13 * 2 * perMove) << design.name;
    }
    EXPECT_EQ(warships, 4U);
}

TEST(SampleDesigns, EveryBuiltInTemplateHasItsPartsInTheSample) {
    GameState const state = fourRacesDesigned(2);
    for (ai::DesignTemplate const& wanted : ai::builtInDesignTemplates()) {
        for (Empire const& empire : state.empires) {
            EXPECT_TRUE(hasDesignOfType(state, empire, wanted.designType))
                << empire.race.name << " has no " << wanted.designType;
        }
    }
}

}  // namespace
}  // namespace vastrel::game::testing
