#pragma once
// Where the turn flow calls the parts of the engine that are built apart from
// it: the turn phases with the economy and visibility, movement, combat,
// intelligence with events and diplomacy, and the built-in computer player.
//
// The flow fixes only when each is called, in which order and with what; it
// never looks inside. Every call goes through the one TurnSeams object in
// force, so a part that is built replaces its default here and no caller
// changes. The defaults do nothing (queries answer what a game without that
// part would), except that the movement days still pass one by one with
// their hook and callbacks.

#include "game/commands/records/command.h"
#include "game/commands/records/fields.h"
#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"
#include "game/turn/move_request.h"
#include "game/turn/rules_hooks.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::game {

class Rules;
struct TurnContext;

namespace ai {

// An empire's figures as its turn starts, kept for the later planning of the
// same turn: net income, income, and its anger toward every empire in id
// order.
struct TurnStartSnapshot {
    Resources netIncome;
    Resources income;
    std::vector<std::int32_t> angers;

    friend bool operator==(TurnStartSnapshot const&, TurnStartSnapshot const&) = default;
};

// What the built-in orders planning hands on to the economy planning of the
// same empire: the object ids of its colonisation targets.
using EconomyPlan = std::vector<std::int64_t>;

struct OrdersPlan {
    std::vector<cmd::Command> commands;
    std::optional<EconomyPlan> economy;
};

// What a computer player reviews of the diplomatic messages at a turn
// start: the turn before and the turn now, and the game's next message id
// as it stood at the empire's last review (its mark); the messages from that
// id on are new to it.
struct MessageReview {
    std::int32_t previousTurn = 0;
    std::int32_t currentTurn = 0;
    std::int32_t nextMessageId = 0;
};

// The review of the state's turn for the empire; an unknown empire has
// reviewed nothing yet.
[[nodiscard]] inline MessageReview messageReviewOf(GameState const& state, EmpireId empire) noexcept {
    Empire const* const found = state.findEmpire(empire);
    return MessageReview{state.turn - 1, state.turn, found != nullptr ? found->last_player_turn.next_message_id : 0};
}

}  // namespace ai

// Delivery modes of diplomatic messages.
inline constexpr std::int32_t kDeliverAfterOrders = 2;

class TurnSeams {
public:
    virtual ~TurnSeams() = default;

    // --- Turn phases, economy and visibility. ---
    virtual void updateKnowledge(Rules const& rules, GameState& state);
    virtual void updateEconomySummaries(Rules const& rules, GameState& state);
    // No populated colony and no living vehicle of a type that counts.
    [[nodiscard]] virtual bool hasNothingLeft(Rules const& rules, GameState const& state, EmpireId empire);
    // Destroys an empire that has nothing left, when forced or not human.
    virtual void destroyEmpire(TurnContext& context, EmpireId empire, bool force);
    virtual void recordTurnStats(TurnContext& context, EmpireId empire);
    virtual void checkVictory(TurnContext& context, std::int32_t turn);
    virtual void runIntelligence(TurnContext& context, EmpireId empire);
    virtual void runResearch(TurnContext& context, EmpireId empire);
    virtual void collectIncome(TurnContext& context, EmpireId empire);
    virtual void payMaintenance(TurnContext& context, EmpireId empire);
    virtual void growPopulation(TurnContext& context, EmpireId empire);
    virtual void updateHappiness(TurnContext& context, EmpireId empire);
    virtual void runConstruction(TurnContext& context, EmpireId empire);
    virtual void repairVehicles(TurnContext& context, EmpireId empire);
    virtual void supplyVehicles(TurnContext& context, EmpireId empire);
    virtual void updateStorage(TurnContext& context, EmpireId empire);
    virtual void colonyUpkeep(TurnContext& context, EmpireId empire);
    virtual void vehicleUpkeep(TurnContext& context, EmpireId empire);
    virtual void pruneDatedRecords(GameState& state, EmpireId empire);
    virtual void removeUnusedObsoleteDesigns(TurnContext& context);
    [[nodiscard]] virtual bool seesPlanet(Rules const& rules, GameState const& state, EmpireId empire,
                                          ObjectId object);
    [[nodiscard]] virtual bool showsScoreOf(GameState const& state, EmpireId viewer, EmpireId empire);

    // --- Movement. ---
    virtual void resetMovementPoints(TurnContext& context);
    // The 30 days of a simultaneous turn.
    virtual void runMovement(TurnContext& context);
    virtual void refillMovement(TurnContext& context, EmpireId empire);
    // The moves of a live player turn; the entry questions they raised.
    virtual std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& context, MoveRequest const& request);
    virtual void blackHoleDamage(TurnContext& context);

    // --- Combat. ---
    virtual void runGroundCombat(TurnContext& context, EmpireId empire);

    // --- Intelligence, events and diplomacy. ---
    virtual void refreshColonyAfterChange(TurnContext& context, Colony& colony, EmpireId viewer);
    virtual void deliverDiplomaticMessages(TurnContext& context, std::optional<std::int32_t> turn, std::int32_t mode);
    virtual void reportLostContacts(TurnContext& context);
    virtual void shareStarCharts(TurnContext& context, EmpireId empire);
    virtual void fireScheduledEvents(TurnContext& context, EventSeed const& seed);
    virtual void drawRandomEvents(TurnContext& context, std::int32_t turn, EventSeed const& seed);

    // --- The built-in computer player. ---
    // The empire's turn-start snapshot, kept for its orders and economy
    // planning of the same turn.
    [[nodiscard]] virtual std::optional<ai::TurnStartSnapshot> analyzeSituation(Rules const& rules,
                                                                                GameState const& state,
                                                                                EmpireId empire);
    virtual void computerTurnStart(TurnContext& context, EmpireId empire, bool builtInPlays);
    virtual void reviewDiplomaticMessages(TurnContext& context, EmpireId empire, ai::MessageReview const& review);
    virtual void recomputeClaimedSystems(TurnContext& context, EmpireId empire);
    [[nodiscard]] virtual std::vector<cmd::Command> planPolitics(Rules const& rules, GameState const& state,
                                                                 EmpireId empire, std::uint32_t areas);
    [[nodiscard]] virtual ai::OrdersPlan planOrders(Rules const& rules, GameState const& state, EmpireId empire,
                                                    std::vector<SystemId> const& claimedSystems,
                                                    std::optional<ai::TurnStartSnapshot> const& snapshot,
                                                    std::uint32_t areas);
    [[nodiscard]] virtual ai::EconomyPlan prepareEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                                         std::vector<SystemId> const& claimedSystems);
    [[nodiscard]] virtual std::vector<cmd::Command> planEconomy(Rules const& rules, GameState const& state,
                                                                EmpireId empire, std::uint64_t input,
                                                                std::optional<ai::EconomyPlan> const& plan,
                                                                std::optional<ai::TurnStartSnapshot> const& snapshot,
                                                                std::uint32_t areas);
    // The economy input of the empire's race's computer-player data.
    [[nodiscard]] virtual std::uint64_t raceSetting(Rules const& rules, Empire const& empire);
    virtual void updateComputerStates(TurnContext& context);
    // Both flows, once the turn (a turn-based game: the round) is over, the
    // message flags are cleared and the knowledge is updated.
    virtual void reviewComputerStates(TurnContext& context);
    // Live flow: the computer player reads the mark of the empire's previous
    // player turn before the new one is stored.
    virtual void readTurnStartMark(TurnContext& context, EmpireId empire, LastPlayerTurn const& previous);
    virtual void playerTurnStart(TurnContext& context, EmpireId empire);
    // The colony type the computer player or minister picks for a new
    // colony of the empire on the planet.
    [[nodiscard]] virtual std::string chooseColonyType(Rules const& rules, GameState const& state, EmpireId empire,
                                                       ObjectId planet);
};

// The seams in force: the installed ones, or the defaults.
[[nodiscard]] TurnSeams& turnSeams() noexcept;

// Installs seams for the life of the object and puts the earlier ones back
// after it. Installed only while no turn runs.
class ScopedTurnSeams {
public:
    explicit ScopedTurnSeams(TurnSeams& seams) noexcept;
    ~ScopedTurnSeams();
    ScopedTurnSeams(ScopedTurnSeams const&) = delete;
    ScopedTurnSeams& operator=(ScopedTurnSeams const&) = delete;

private:
    TurnSeams* previous_;
};

}  // namespace vastrel::game
