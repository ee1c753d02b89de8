/*
 * Puts a computer-player setup in force for the game and takes it out again. Installing keeps the
 * setup in one process-wide slot and registers factories that hold their own share of it, while
 * mod orders go through a plain function that reads the slot on each run. Such an order is first
 * offered to a session already running; otherwise a short-lived session is built around a turn
 * context of its own, used once and torn down.
 */
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/rules/mod_orders.h"

#include "game/commands/handlers/mod_order_runner.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/rules_session.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_queries.h"
#include "mods/generator_runner.h"

#include <utility>

namespace vastrel::sdk {
namespace {

// Replaced only by installPlayers and uninstallPlayers, while no game runs;
// the mod order runner is a plain function and reads it from here.
SharedSetup& setupSlot() {
    static SharedSetup installed;
    return installed;
}

// A null setup becomes a default-constructed one, so runOrder can read its packages even when
// nothing is installed.
SharedSetup setupOrDefault(SharedSetup setup) {
    return setup ? std::move(setup) : std::make_shared<PlayerSetup const>();
}

bool anyScriptPlayed(game::GameState const& state) {
    for (game::Empire const& empire : state.empires) {
        if (game::scriptPlayed(state, empire.id)) {
            return true;
        }
    }
    return false;
}

// An order run outside any processing gets a turn context of its own. The
// state's pending notes move into it and come back on every way out, so an
// order that throws loses none of them.
class OrderContext {
public:
    OrderContext(game::Rules const& rules, game::GameState& state) : context_(rules, state) {
        context_.eventNotes = std::move(state.event_notes);
        // The explicit clear matters because a moved-from list is only promised to be valid, not
        // empty.
        state.event_notes.clear();
    }
    // When an order throws, runOrder's session is destroyed before this object, so the two
    // pointers may already dangle here; they are cleared before anything else.
    ~OrderContext() {
        context_.players = nullptr;
        context_.rulesHooks = nullptr;
        context_.state->event_notes = std::move(context_.eventNotes);
        context_.eventNotes.clear();
    }
    OrderContext(OrderContext const&) = delete;
    OrderContext& operator=(OrderContext const&) = delete;

    game::TurnContext& context() noexcept { return context_; }

private:
    game::TurnContext context_;
};

game::CommandResult runOrder(game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                             game::cmd::ModCommand const& command) {
    PlayerSeams& seams = playerSeams();
    // A result here means a running session took the order; a session of its own is built only
    // when there is none.
    if (std::optional<game::CommandResult> inTurn = seams.runInRunningSession(rules, state, empire, command)) {
        return *std::move(inTurn);
    }
    SharedSetup const setup = setupOrDefault(setupSlot());
    if (seams.rulesMods(rules, state, setup->packages).empty()) {
        return noRulesOfMod(command.mod);
    }
    OrderContext order(rules, state);
    game::TurnContext& context = order.context();
    std::unique_ptr<game::Players> session = seams.makeSession(rules, state, setup);
    if (!session) {
        return noRulesOfMod(command.mod);
    }
    context.players = session.get();
    context.rulesHooks = session->rulesHooks();
    session->attach(context);
    game::CommandResult result = seams.runSessionOrder(*session, context, empire, command);
    // Events raised by the order go out while the session is still attached, before endTurn and
    // before the hooks are unset.
    context.deliverRulesEvents();
    session->endTurn(context);
    context.players = nullptr;
    context.rulesHooks = nullptr;
    session.reset();
    return result;
}

}  // namespace

SharedSetup installedSetup() { return setupSlot(); }

void installPlayers(PlayerSetup setup) {
    // The factories below capture this share, so the setup stays alive for them whatever the slot
    // holds later.
    SharedSetup const shared = std::make_shared<PlayerSetup const>(std::move(setup));
    setupSlot() = shared;
    game::setPlayersFactory(
        [shared](game::Rules const& rules, game::GameState const& state) -> std::unique_ptr<game::Players> {
            PlayerSeams& seams = playerSeams();
            // A game with no script-played empire and no rules mod gets no session at all; either
            // one is enough to need it.
            if (!anyScriptPlayed(state) && seams.rulesMods(rules, state, shared->packages).empty()) {
                return nullptr;
            }
            return seams.makeSession(rules, state, shared);
        });
    game::setRulesSessionFactory(
        [shared](game::Rules const& rules, game::GameState const& state) -> std::unique_ptr<game::RulesSession> {
            PlayerSeams& seams = playerSeams();
            std::vector<mods::Package> found = seams.rulesMods(rules, state, shared->packages);
            if (found.empty()) {
                return nullptr;
            }
            return seams.makeRulesSession(rules, state, shared, std::move(found));
        });
    game::installModOrderRunner(&runOrder);
    mods::setGeneratorRunner(playerSeams().makeGenerators(shared));
}

void uninstallPlayers() {
    setupSlot().reset();
    game::setPlayersFactory({});
    game::setRulesSessionFactory({});
    game::installModOrderRunner(nullptr);
    mods::setGeneratorRunner(nullptr);
}

}  // namespace vastrel::sdk
