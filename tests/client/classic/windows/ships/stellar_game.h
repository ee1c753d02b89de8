#pragma once
// The sample data set with stellar manipulation components of our own
// (Create Storm, Destroy Storm, Destroy Planet Size, and a Create
// Constructed Planet whose value no planet size carries: the set has none
// of them), and a ship of the empire's carrying one, at its home planet.

#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "game/model/design.h"

#include <memory>
#include <string>
#include <string_view>

namespace vastrel::client::classic::shipstest {

inline game::Component stellarComponent(std::string name, std::int32_t family, std::string ability,
                                        std::string value) {
    game::Component made;
    made.name = std::move(name);
    made.tonnage = 100;
    made.structure = 50;
    made.vehicleTypes = 1;
    made.family = family;
    made.abilities.push_back(game::Ability{std::move(ability), {}, std::move(value), "0"});
    return made;
}

inline std::shared_ptr<game::Rules const> const& stellarRules() {
    static std::shared_ptr<game::Rules const> const rules = changedSampleRules([](ruleset::Ruleset& set) {
        set.components.push_back(stellarComponent("Storm Weaver", 911, "Create Storm", "1"));
        set.components.push_back(stellarComponent("World Breaker", 912, "Destroy Planet Size", "10"));
        set.components.push_back(stellarComponent("Storm Breaker", 913, "Destroy Storm", "1"));
        set.components.push_back(stellarComponent("World Smith", 914, "Create Constructed Planet", "7777"));
    });
    return rules;
}

inline std::unique_ptr<ClassicSession> stellarSession(bool simultaneous) {
    return std::make_unique<ClassicSession>(
        stellarRules(), testing::sampleGame({testing::kHuman, testing::kComputer}, simultaneous), game::EmpireId{0},
        SessionMode::Local);
}

// A cruiser of the session's empire with a drive and the part, at the planet
// of its first colony.
inline game::VehicleId stellarShip(ClassicSession& session, std::string_view part) {
    game::Rules const& rules = *stellarRules();
    game::GameState& state = session.state;
    game::Design design;
    design.owner = session.empire;
    design.name = "Shaper";
    design.design_type = "Test";
    design.hull = indexOf(rules.vehicleSizes, "Cruiser", "hull");
    for (std::string_view const each : {std::string_view("Command Deck"), std::string_view("Ion Drive I"), part})
        design.entries.push_back(game::DesignEntry{indexOf(rules.components, each, "component"), -1});
    std::int32_t const made = state.addDesign(std::move(design));
    game::Location const home = state.findObject(testing::firstColonyOf(state, session.empire))->location();
    return rules.createVehicle(state, session.empire, made, home, -1).id;
}

}  // namespace vastrel::client::classic::shipstest
