#pragma once
// Sessions over small games of the sample data set made by the landed new
// game, for the session's tests and benchmarks alike (nothing here needs
// the test framework).

#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "game/galaxy/game_setup.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/live_turn.h"
#include "game/turn/turn_context.h"
#include "ruleset/load.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

inline std::filesystem::path const kSampleInstall = std::filesystem::path(VASTREL_TEST_DATA) / "classic";

// The process-wide classic preferences, read from a user folder of this
// program that holds no file, so the defaults count and no player's file is
// read. The folder is named by the process's id, which a later process is
// given again (under Wine within one run of the suite): what an earlier
// one left there, such as movement lines it turned on, is removed first.
inline ClassicSettings& sessionSettings() {
    static ClassicSettings& settings = []() -> ClassicSettings& {
        std::filesystem::path const folder = std::filesystem::path(VASTREL_BINARY_DIR) / "test-tmp" /
                                             ("classic-session-user." + std::to_string(vastrel::test::processId()));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder));
        return classicSettings();
    }();
    return settings;
}

// The sample data set, read once and shared as sessions share their rules.
inline std::shared_ptr<game::Rules const> sharedSampleRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
    }();
    return rules;
}

inline constexpr std::uint8_t kHuman = game::kEmpireHuman;
inline constexpr std::uint8_t kComputer = game::kEmpireComputer;

// A new game of these empires on a small galaxy, every computer player with
// the setup's defaults. The humans start with designs and two attack ships,
// as a lesson's game may, so that their commands have vehicles to move.
inline game::GameState sampleGame(std::vector<std::uint8_t> const& kinds, bool simultaneous, std::uint64_t seed = 7) {
    game::GameSetup setup;
    setup.seed = seed;
    setup.options.systems = 8;
    setup.options.simultaneous = simultaneous;
    game::NewGameExtras extras;
    for (std::uint8_t const kind : kinds) {
        game::EmpireSetup empire;
        empire.kind = kind;
        setup.empires.push_back(empire);
        std::vector<std::string> ships;
        if (kind == kHuman) {
            extras.designEmpires.push_back(static_cast<std::uint32_t>(extras.startingShips.size()));
            ships = {"Attack Ship", "Attack Ship"};
        }
        extras.startingShips.push_back(std::move(ships));
    }
    auto made = game::newGame(*sharedSampleRules(), setup, extras);
    if (!made.ok()) throw std::runtime_error(made.error());
    return std::move(made).value();
}

// A turn-based game as a host hands it to a game played elsewhere: standing
// at a started player turn.
inline game::GameState atAPlayerTurn(game::GameState state) {
    (void)game::advanceLiveGame(*sharedSampleRules(), state, game::LiveOptions{}, nullptr);
    return state;
}

// The first empire of that kind.
inline game::EmpireId firstOfKind(game::GameState const& state, std::uint8_t kind) {
    for (game::Empire const& empire : state.empires) {
        if (empire.kind == kind) return empire.id;
    }
    return game::EmpireId::none();
}

// The first living vehicle of the empire; none when it has none.
inline game::VehicleId firstVehicleOf(game::GameState const& state, game::EmpireId owner) {
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == owner && vehicle.count > 0) return vehicle.id;
    }
    return game::VehicleId::none();
}

// The empire's living vehicles in state order.
inline std::vector<game::VehicleId> vehiclesOf(game::GameState const& state, game::EmpireId owner) {
    std::vector<game::VehicleId> found;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == owner && vehicle.count > 0) found.push_back(vehicle.id);
    }
    return found;
}

// The planet of the empire's first colony; none when it has none.
inline game::ObjectId firstColonyOf(game::GameState const& state, game::EmpireId owner) {
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (colony && colony->owner == owner) return colony->planet;
    }
    return game::ObjectId::none();
}

// A live order for the vehicle that sets it moving at once in a turn-based
// game (and so reaches the movement of live moves).
inline game::cmd::Command moveOrder(game::VehicleId vehicle) {
    game::cmd::SetOrders orders;
    orders.vehicle = vehicle;
    return orders;
}

inline std::unique_ptr<ClassicSession> makeSession(game::GameState state, game::EmpireId empire,
                                                   SessionMode mode = SessionMode::Local) {
    (void)sessionSettings();
    return std::make_unique<ClassicSession>(sharedSampleRules(), std::move(state), empire, mode);
}

// What the end of a simultaneous turn on this computer hands the engine: an
// entry per living human with no commands (theirs were applied as they were
// given) and the state to fall back to; then the call.
inline void beginTurnProcessing(ClassicSession& session) {
    session.jobOrders.clear();
    for (game::Empire const& empire : session.state.empires) {
        if (empire.isAlive() && empire.isHuman()) {
            auto const turn = static_cast<std::uint32_t>(session.state.turn);
            session.jobOrders.push_back(game::EmpireOrders{empire.id, turn, {}});
        }
    }
    session.previousState = std::make_shared<game::GameState>(session.state);
    session.lastTurnOrders = session.jobOrders;
    session.beginCall(CallKind::ProcessTurn);
}

// Puts a step of the vehicle into the call, as movement reports it.
inline void reportStep(game::TurnContext& context, game::VehicleId vehicle, game::EmpireId owner,
                       game::Location destination) {
    game::MovementStep step;
    step.empire = owner;
    step.vehicle = vehicle;
    step.members = {vehicle};
    step.destination = destination;
    step.heading = 3;
    step.liveNotices = context.replayNotes.size();
    context.recordMovementStep(std::move(step));
}

}  // namespace vastrel::client::classic::testing
