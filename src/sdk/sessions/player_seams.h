#pragma once
// The points where the installed players reach the script-player session,
// the rules engine and the registry of running sessions. Their defaults are
// what a program has before those are built: no rules mods, a session that
// leaves every question to the built-in player, no running session. Tests
// replace them to watch the installation at work.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/players.h"
#include "game/turn/rules_session.h"
#include "mods/generator_runner.h"
#include "mods/package.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/rules/session_rules_engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::sdk {

struct PlayerSeams {
    // The packages of the game that hold rules: the game files' mods, then
    // `extra`, each once.
    std::function<std::vector<mods::Package>(game::Rules const& rules, game::GameState const& state,
                                             std::span<mods::Package const> extra)>
        rulesMods;
    // The rules engine of a session whose game has rules mods.
    RulesEngineMaker makeRulesEngine;
    // The script-player session of one engine call.
    std::function<std::unique_ptr<game::Players>(game::Rules const& rules, game::GameState const& state,
                                                 SharedSetup setup)>
        makeSession;
    // A session over the game's rules engine for entries without players.
    std::function<std::unique_ptr<game::RulesSession>(game::Rules const& rules, game::GameState const& state,
                                                      SharedSetup setup, std::vector<mods::Package> rulesMods)>
        makeRulesSession;
    // Searches the running sessions (newest first, holding the registry's
    // lock only while searching) for one of this state with a rules engine
    // and a turn in progress, and runs the order there; none: no such one.
    std::function<std::optional<game::CommandResult>(game::Rules const& rules, game::GameState& state,
                                                     game::EmpireId empire, game::cmd::ModCommand const& command)>
        runInRunningSession;
    // Runs the order through a session's rules engine in the context.
    std::function<game::CommandResult(game::Players& session, game::TurnContext& context, game::EmpireId empire,
                                      game::cmd::ModCommand const& command)>
        runSessionOrder;
    // The data generators' runner of the setup.
    std::function<std::shared_ptr<mods::GeneratorRunner>(SharedSetup setup)> makeGenerators;
};

[[nodiscard]] PlayerSeams& playerSeams();
// Puts every default back.
void resetPlayerSeams();

}  // namespace vastrel::sdk
