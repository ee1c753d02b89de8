/*
 * Holds one process-wide table of replaceable functions through which players, rules engines and
 * generators are made. The defaults let a game run without any of them being replaced: they return
 * empty results, refuse, or build the plain variant.
 */
#include "sdk/player_seams.h"

#include "core/format.h"
#include "sdk/player_session.h"

namespace vastrel::sdk {
namespace {

PlayerSeams defaults() {
    PlayerSeams seams;
    seams.rulesMods = [](game::Rules const&, game::GameState const&, std::span<mods::Package const>) {
        return std::vector<mods::Package>{};
    };
    seams.makeRulesEngine = [](game::Rules const&, game::GameState const&, std::vector<mods::Package> rulesMods,
                               bool, detail::ScriptHost&) { return makeHooklessRulesEngine(std::move(rulesMods)); };
    // Until requests reach a player, the session's questions go unanswered
    // and the built-in player decides; it still keeps each empire's classic
    // state and takes the kept answers over from the game state.
    seams.makeSession = [](game::Rules const& rules, game::GameState const& state,
                           SharedSetup setup) -> std::unique_ptr<game::Players> {
        // Empty hooks mean the session has no function to call a player with.
        return makePlayerSession(rules, state, std::move(setup), SessionHooks{});
    };
    seams.makeRulesSession = [](game::Rules const&, game::GameState const&, SharedSetup,
                                std::vector<mods::Package>) -> std::unique_ptr<game::RulesSession> { return nullptr; };
    seams.runInRunningSession = [](game::Rules const&, game::GameState&, game::EmpireId,
                                   game::cmd::ModCommand const&) -> std::optional<game::CommandResult> {
        return std::nullopt;
    };
    seams.runSessionOrder = [](game::Players&, game::TurnContext&, game::EmpireId,
                               game::cmd::ModCommand const& command) {
        // The refusal names the mod, so the giver of the order learns which rules are absent.
        return game::CommandResult::refused(core::format("The game has no rules of the mod {}.", command.mod));
    };
    seams.makeGenerators = [](SharedSetup) -> std::shared_ptr<mods::GeneratorRunner> {
        return std::make_shared<mods::NoScriptRuntime>();
    };
    return seams;
}

}  // namespace

// Built at the first call and shared by all callers, who may assign to its members through the
// reference. Those later changes take no lock.
PlayerSeams& playerSeams() {
    static PlayerSeams seams = defaults();
    return seams;
}

// Assigns into the same object, so references from playerSeams() stay valid while the functions
// installed in it are replaced.
void resetPlayerSeams() { playerSeams() = defaults(); }

}  // namespace vastrel::sdk
