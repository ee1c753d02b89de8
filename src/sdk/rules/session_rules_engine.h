#pragma once
// The rules engine of a session's rules mods as the session sees it: the
// hooks it hands the turn engine, the packages whose scripts/ modules the
// session's runtime loads, and the natives it adds to that runtime. The
// session is its script host. A session whose game has no rules mods has
// no rules engine at all.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "mods/package.h"
#include "script/interpreter.h"
#include "sdk/runtime/script_host.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
class RulesHooks;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::sdk {

class SessionRulesEngine {
public:
    SessionRulesEngine() = default;
    SessionRulesEngine(SessionRulesEngine const&) = delete;
    SessionRulesEngine& operator=(SessionRulesEngine const&) = delete;
    virtual ~SessionRulesEngine() = default;

    [[nodiscard]] virtual game::RulesHooks* hooks() = 0;
    [[nodiscard]] virtual std::span<mods::Package const> packages() const = 0;
    // Adds the rules natives; a text says why they could not be added.
    [[nodiscard]] virtual std::optional<std::string> addNatives(script::Interpreter& interpreter) = 0;
    // The session now works with the context's state.
    virtual void attach(game::TurnContext&) {}
    // Carries out a mod's order through the engine in the context, for the
    // empire the command entry admitted it for; none: the engine runs no
    // mod orders.
    [[nodiscard]] virtual std::optional<game::CommandResult> giveModOrder(game::TurnContext& /*context*/,
                                                                          game::EmpireId /*empire*/,
                                                                          game::cmd::ModCommand const& /*command*/) {
        return std::nullopt;
    }
};

// Makes the engine of the rules mods (never empty when called) for one
// session; `noSetupPackages` tells that the setup brought no packages.
using RulesEngineMaker = std::function<std::unique_ptr<SessionRulesEngine>(
    game::Rules const& rules, game::GameState const& state, std::vector<mods::Package> rulesMods,
    bool noSetupPackages, detail::ScriptHost& host)>;

}  // namespace vastrel::sdk
