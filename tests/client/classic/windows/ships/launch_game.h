/*
 * Sets up the state that the launch tests start from: a session whose rules are replaced by a
 * changed copy, with designs and vehicles then added to its game. launchSession has to come first,
 * since the other helpers look names up in the session's rules and place vehicles at the empire's
 * first colony. addCarrier combines them and returns the fighter design and the carrier's id, by
 * which a test finds both again.
 */
#pragma once
// A small turn-based game of the sample data set for the launch windows:
// the human's home with a carrier of three fighter bays and five holds,
// twelve fighters aboard. The sample data set's fighter bays launch none a
// turn (their second value); here each launches four.

#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "game/model/design.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic::shipstest {

// Built at the first call and then shared by every session, which is why it is handed out as
// const.
inline std::shared_ptr<game::Rules const> launchingRules() {
    static std::shared_ptr<game::Rules const> const rules = changedSampleRules([](ruleset::Ruleset& set) {
        for (auto& component : set.components) {
            // The rule set holds this value as text. Just the component's first ability changes,
            // and front needs there to be one.
            if (component.name == "Fighter Bay") component.abilities.front().value2 = "4";
        }
    });
    return rules;
}

inline std::unique_ptr<ClassicSession> launchSession() {
    std::unique_ptr<ClassicSession> session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer}, false), game::EmpireId{0});
    session->rules = launchingRules();
    return session;
}

inline game::Location homePlace(ClassicSession const& session) {
    return session.state.findObject(testing::firstColonyOf(session.state, session.empire))->location();
}

// Hull and parts are given by name and stored as positions in the session's rules. A repeated name
// adds the part again, and the returned number is what buildAtHome takes.
inline std::int32_t addOwnDesign(ClassicSession& session, std::string name, std::string_view hull,
                                 std::initializer_list<std::string_view> parts) {
    game::Design design;
    design.owner = session.empire;
    design.name = std::move(name);
    design.design_type = "Test";
    design.hull = indexOf(session.rules->vehicleSizes, hull, "hull");
    for (std::string_view const part : parts)
        design.entries.push_back(game::DesignEntry{indexOf(session.rules->components, part, "component"), -1});
    return session.state.addDesign(std::move(design));
}

// At the home colony's place.
inline game::VehicleId buildAtHome(ClassicSession& session, std::int32_t design, std::int32_t count = 1) {
    game::Vehicle& made = session.rules->createVehicle(session.state, session.empire, design, homePlace(session), -1);
    made.count = count;
    return made.id;
}

struct LaunchGame {
    std::int32_t fighter = -1;
    game::VehicleId carrier;
};

inline LaunchGame addCarrier(ClassicSession& session) {
    LaunchGame game;
    game.fighter = addOwnDesign(session, "Wasp", "Light Fighter", {"Dart Cannon"});
    std::int32_t const hive = addOwnDesign(session, "Hive", "Carrier",
                                           {"Command Deck", "Fighter Bay", "Fighter Bay", "Fighter Bay", "Cargo Hold",
                                            "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold"});
    game.carrier = buildAtHome(session, hive);
    game::Vehicle& carrier = *session.state.findVehicle(game.carrier);
    carrier.name = "Hive One";
    // The fighters go straight into the hold without a command. They form its first stack, which
    // the tests read as units[0].
    carrier.cargo.units.push_back(game::UnitStack{game.fighter, 12});
    return game;
}

}  // namespace vastrel::client::classic::shipstest
