#pragma once
// A small simultaneous game of the sample data set for the cargo windows,
// whose commands land at once: the human's home colony with 40 infantry
// troops ("Grunt") in its store, and at home a barge of twelve holds, a tug
// of one hold (five troops), a picket without a hold and a group of six
// fighters.

#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "game/model/design.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic::testing {

struct CargoGame {
    CargoGame() {
        grunt = addDesign("Grunt", "Infantry Troop", {});
        barge = build(addDesign("Barge", "Dreadnought",
                                {"Command Deck", "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold",
                                 "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold",
                                 "Cargo Hold"}));
        tug = build(addDesign("Tug", "Frigate", {"Command Deck", "Cargo Hold"}));
        picket = build(addDesign("Picket", "Frigate", {"Command Deck"}));
        wasps = build(addDesign("Wasp", "Light Fighter", {"Fighter Bay", "Cargo Hold"}), 6);
        colony().cargo.units.push_back(game::UnitStack{grunt, 40});
    }

    std::int32_t addDesign(std::string name, std::string_view hull, std::initializer_list<std::string_view> parts) {
        game::Design design;
        design.owner = human;
        design.name = std::move(name);
        design.design_type = "Test";
        design.hull = shipstest::indexOf(rules->vehicleSizes, hull, "hull");
        for (std::string_view const part : parts) {
            design.entries.push_back(game::DesignEntry{shipstest::indexOf(rules->components, part, "component"), -1});
        }
        return state.addDesign(std::move(design));
    }
    game::VehicleId build(std::int32_t design, std::int32_t count = 1) {
        game::Vehicle& made = rules->createVehicle(state, human, design, homePlace(), -1);
        made.count = count;
        return made.id;
    }
    [[nodiscard]] game::Location homePlace() const { return state.findObject(home)->location(); }
    [[nodiscard]] game::Colony& colony() { return *state.findColony(home); }
    [[nodiscard]] game::Vehicle& vehicle(game::VehicleId id) { return *state.findVehicle(id); }

    std::shared_ptr<game::Rules const> rules = sharedSampleRules();
    game::GameState state = sampleGame({kHuman, kComputer}, true);
    game::EmpireId human = firstOfKind(state, kHuman);
    game::ObjectId home = firstColonyOf(state, human);
    std::int32_t grunt = -1;
    game::VehicleId barge;
    game::VehicleId tug;
    game::VehicleId picket;
    game::VehicleId wasps;
};

}  // namespace vastrel::client::classic::testing
