#pragma once
// The game's script and external computer players as the turn engine asks
// them. One Players object per game and turn entry, made by the process-wide
// factory that the script layer installs at start-up; without one (or when
// it makes nothing) every computer empire plays built-in. A question a player
// does not handle goes to the built-in behaviour.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/turn/battle.h"
#include "game/turn/plan_call.h"
#include "game/turn/turn_context.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;
class RulesHooks;

class Players {
public:
    virtual ~Players() = default;

    // True when the player planned the call (applying its commands through
    // `apply`); false hands the call to the built-in player.
    virtual bool plan(TurnContext& context, EmpireId empire, PlanCall call, ApplyFunction const& apply) = 0;
    virtual std::optional<std::string> chooseColonyType(TurnContext& context, EmpireId empire, ObjectId planet,
                                                        VehicleId vehicle) = 0;
    virtual bool enterSector(TurnContext& context, EmpireId empire, std::vector<VehicleId> const& vehicles,
                             Location const& location, std::vector<EmpireId> const& enemies) = 0;
    virtual std::optional<bool> decideDecloak(TurnContext& context, EmpireId empire, VehicleId vehicle,
                                              ObjectId planet, bool attack) = 0;
    // A script side's phase of a tactical battle: its orders, or nothing to
    // leave the phase to the built-in tactics.
    virtual std::optional<std::vector<TacticalOrder>> battleRound(TurnContext& context, EmpireId empire,
                                                                  combat::TacticalView const& round) = 0;
    // Right after battleRound, only when some of its orders were refused.
    virtual void battleRoundResults(EmpireId empire, std::vector<combat::TacticalRefusal> const& refusals) = 0;
    virtual void replayJournal(std::vector<PlayerNotice> const& entries) = 0;
    // The last call of a turn that ended normally.
    virtual void endTurn(TurnContext& context) = 0;
    // The game's rules engine; asked first, right before attach.
    virtual RulesHooks* rulesHooks() { return nullptr; }
    virtual void attach(TurnContext& /*context*/) {}
    virtual bool wantsBuiltInStart(EmpireId /*empire*/) { return true; }
};

using PlayersFactory = std::function<std::unique_ptr<Players>(Rules const& rules, GameState const& state)>;

// Replaced only at start-up and shut-down, while no turn runs; an empty
// factory removes it.
void setPlayersFactory(PlayersFactory factory);
[[nodiscard]] std::unique_ptr<Players> makePlayers(Rules const& rules, GameState const& state);
// Whether a turn entry may get players at all: without a factory nothing
// runs at the end of an entry but the engine's own bookkeeping.
[[nodiscard]] bool playersFactoryInstalled();

// Attaches the game's players to a turn for the length of one turn entry.
// finish() is the normal end: the rules events still raised are delivered and
// the players end their turn. Destroyed without finish() (an exception, a
// battle question), the players are only let go: they do not end a turn that
// did not happen.
class PlayersAttachment {
public:
    explicit PlayersAttachment(TurnContext& context);
    ~PlayersAttachment();
    PlayersAttachment(PlayersAttachment const&) = delete;
    PlayersAttachment& operator=(PlayersAttachment const&) = delete;

    void finish();

private:
    void release() noexcept;

    TurnContext& context_;
    std::unique_ptr<Players> players_;
    RulesHooks* hooks_ = nullptr;
};

// The built-in player's commands for one planning call of an empire.
[[nodiscard]] std::vector<cmd::Command> builtInPlan(TurnContext& context, EmpireId empire, PlanCall call,
                                                    std::uint32_t areas);
// For human empires whose ministers may act: politics and economy only when
// the ministers have work, orders always.
[[nodiscard]] bool builtInPlanApplies(GameState const& state, EmpireId empire, PlanCall call);

// The economy input the built-in economy planning gets for an empire: its own
// race's setting in a simultaneous game, 0 in a turn-based one.
[[nodiscard]] std::uint64_t economyInputFor(TurnContext& context, EmpireId empire);

// Replaces `entries` with the answer-journal entries of `turn` and later.
void copyJournalSince(std::int32_t turn, GameState const& state, std::vector<PlayerNotice>& entries);

}  // namespace vastrel::game
