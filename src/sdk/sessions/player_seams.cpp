#include "sdk/sessions/player_seams.h"

#include "sdk/rules/mod_orders.h"
#include "sdk/sessions/player_session.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/rules/rules_mods.h"
#include "sdk/rules/script_generators.h"

namespace vastrel::sdk {
namespace {

// A game's rules engine for an entry without players, such as making a new
// game: a session of the setup whose players are never asked.
class SessionOfRules final : public game::RulesSession {
public:
    explicit SessionOfRules(std::unique_ptr<game::Players> session) : session_(std::move(session)) {}
    game::RulesHooks* hooks() override { return session_->rulesHooks(); }
    void attach(game::TurnContext& context) override { session_->attach(context); }
    void finish(game::TurnContext& context) override { session_->endTurn(context); }

private:
    std::unique_ptr<game::Players> session_;
};

PlayerSeams defaults() {
    PlayerSeams seams;
    seams.rulesMods = [](game::Rules const& rules, game::GameState const& state, std::span<mods::Package const> extra) {
        std::vector<mods::Package> found;
        for (mods::Package const* package : detail::rulesModsOf(rules, state, extra)) found.push_back(*package);
        return found;
    };
    seams.makeRulesEngine = &detail::makeRulesEngine;
    // Until requests reach a player, the session's questions go unanswered
    // and the built-in player decides; it still keeps each empire's classic
    // state and takes the kept answers over from the game state.
    seams.makeSession = [](game::Rules const& rules, game::GameState const& state,
                           SharedSetup setup) -> std::unique_ptr<game::Players> {
        return makePlayerSession(rules, state, std::move(setup), SessionHooks{});
    };
    seams.makeRulesSession = [](game::Rules const& rules, game::GameState const& state, SharedSetup setup,
                                std::vector<mods::Package>) -> std::unique_ptr<game::RulesSession> {
        std::unique_ptr<game::Players> session = playerSeams().makeSession(rules, state, std::move(setup));
        if (!session || session->rulesHooks() == nullptr) return nullptr;
        return std::make_unique<SessionOfRules>(std::move(session));
    };
    seams.runInRunningSession = [](game::Rules const&, game::GameState& state, game::EmpireId empire,
                                   game::cmd::ModCommand const& command) -> std::optional<game::CommandResult> {
        return giveRunningSessionModOrder(state, empire, command);
    };
    seams.runSessionOrder = [](game::Players& session, game::TurnContext& context, game::EmpireId empire,
                               game::cmd::ModCommand const& command) {
        if (std::optional<game::CommandResult> given = giveSessionModOrder(session, context, empire, command)) {
            return *std::move(given);
        }
        return noRulesOfMod(command.mod);
    };
    seams.makeGenerators = [](SharedSetup) -> std::shared_ptr<mods::GeneratorRunner> {
        return makeScriptGenerators();
    };
    return seams;
}

}  // namespace

PlayerSeams& playerSeams() {
    static PlayerSeams seams = defaults();
    return seams;
}

void resetPlayerSeams() { playerSeams() = defaults(); }

}  // namespace vastrel::sdk
