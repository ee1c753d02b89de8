/*
 * Connects a turn to the players made by the installed factory, and supplies the built-in
 * planner's commands when they are needed. An attachment lends the turn context plain pointers to
 * its players and their rules hooks, and takes them back before those players are destroyed. The
 * built-in plans are computed from the context and the state through the turn seams; they are
 * returned as commands and not applied here.
 */
#include "game/turn/players.h"

#include "game/rules/rules.h"
#include "game/turn/seams.h"
#include "game/turn/turn_queries.h"

#include <utility>

namespace vastrel::game {
namespace {

// A function-local static is built on first use, so installing a factory during static
// initialisation cannot reach an unconstructed object.
PlayersFactory& factory() {
    static PlayersFactory installed;
    return installed;
}

}  // namespace

void setPlayersFactory(PlayersFactory made) { factory() = std::move(made); }

std::unique_ptr<Players> makePlayers(Rules const& rules, GameState const& state) {
    PlayersFactory const& make = factory();
    return make ? make(rules, state) : nullptr;
}

bool playersFactoryInstalled() { return static_cast<bool>(factory()); }

PlayersAttachment::PlayersAttachment(TurnContext& context)
    : context_(context), players_(makePlayers(*context.rules, *context.state)) {
    // Stays null when no players were made. The hooks go in before attach, so that attach already
    // finds them in the context.
    context_.players = players_.get();
    if (players_) {
        hooks_ = players_->rulesHooks();
        context_.rulesHooks = hooks_;
        players_->attach(context_);
    }
}

PlayersAttachment::~PlayersAttachment() { release(); }

void PlayersAttachment::finish() {
    if (players_) {
        // The events go out while the hooks are still in the context, and before the players end
        // their turn. If either call throws, the destructor still releases.
        context_.deliverRulesEvents();
        players_->endTurn(context_);
    }
    release();
}

void PlayersAttachment::release() noexcept {
    // Clears only a pointer that is still this attachment's own, so one set by someone else
    // survives. A second call, as from the destructor after finish(), finds nothing left to
    // release.
    if (context_.players == players_.get()) {
        context_.players = nullptr;
    }
    if (hooks_ != nullptr && context_.rulesHooks == hooks_) {
        context_.rulesHooks = nullptr;
    }
    hooks_ = nullptr;
    players_.reset();
}

std::uint64_t economyInputFor(TurnContext& context, EmpireId empire) {
    // Each empire plans with its own race's setting: handing it what the
    // previous empire's planning left behind would make one empire's economy
    // depend on who happened to be planned before it.
    Empire const* const found = context.state->findEmpire(empire);
    if (found == nullptr || !context.state->options.simultaneous) {
        return 0;
    }
    return turnSeams().raceSetting(*context.rules, *found);
}

std::vector<cmd::Command> builtInPlan(TurnContext& context, EmpireId empire, PlanCall call, std::uint32_t areas) {
    TurnSeams& seams = turnSeams();
    Rules const& rules = *context.rules;
    GameState const& state = *context.state;
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) {
        return {};
    }
    switch (call) {
    case PlanCall::Politics: return seams.planPolitics(rules, state, empire, areas);
    case PlanCall::Orders: {
        // A claim list held by the context wins even when it is empty; the empire's stored list
        // serves only when the context has none.
        std::vector<SystemId> const claimed = context.claimedSystemsOf(empire).value_or(found->claimed_systems);
        return seams.planOrders(rules, state, empire, claimed, context.situationOf(empire), areas).commands;
    }
    case PlanCall::Economy:
        return seams.planEconomy(rules, state, empire, economyInputFor(context, empire), context.economyPlanOf(empire),
                                 context.situationOf(empire), areas);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

bool builtInPlanApplies(GameState const& state, EmpireId empire, PlanCall call) {
    switch (call) {
    case PlanCall::Politics:
    case PlanCall::Economy: return ministersHaveWork(state, empire);
    case PlanCall::Orders: return true;
    }
    return false;
}

void copyJournalSince(std::int32_t turn, GameState const& state, std::vector<PlayerNotice>& entries) {
    // For turn 5, entries of turns 5 and 6 are kept in journal order and one of turn 4 is dropped.
    entries.clear();
    for (PlayerNotice const& entry : state.player_notices.first) {
        if (entry.turn >= turn) {
            entries.push_back(entry);
        }
    }
}

}  // namespace vastrel::game
