// The computer players' turn start on the turn's own state: difficulty
// defaults, treaty and war counters, war-declaration anger, the AI state
// step, claims and the anger update.

#include "game/ai/planning/ai_economy.h"
#include "game/ai/planning/ai_state_step.h"
#include "game/ai/diplomacy/anger_update.h"
#include "game/ai/planning/planner_seams.h"
#include "game/names/model_names.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_queries.h"

#include <cstddef>

namespace vastrel::game {

namespace {

constexpr std::uint8_t kDeclareWar = 6;
// Request counters and the memory of attacks and spies last ten turns.
constexpr std::uint32_t kClearingPeriod = 10;
// Treaties are compared by their number: this one and all above it count as alliances.
constexpr std::uint8_t kLowestAlliance = static_cast<std::uint8_t>(Treaty::TradeAlliance);

bool clearingTurn(GameState const& state) noexcept { return ai::planTurnNumber(state) % kClearingPeriod == 0; }

// An id that is negative or beyond the end of the marks is simply not a random player; the sign is
// tested before the index is used.
bool randomPlayer(GameState const& state, EmpireId empire) noexcept {
    auto const index = static_cast<std::size_t>(empire.value);
    std::vector<std::uint8_t> const& marks = state.options.option_flags;
    return empire.value >= 0 && index < marks.size() && marks[index] != 0;
}

// A human empire whose ministers have work plays them at Medium; a computer
// empire without a difficulty of its own takes the game's (at the start, or
// as a random player) or that of the hardest computer player.
void settleDifficulty(GameState& state, Empire& empire, std::int32_t const* hardest) {
    // Runs at each call and overwrites what was set, and comes first so that the next line then
    // finds a difficulty and returns.
    if (empire.isHuman() && ministersHaveWork(state, empire.id)) empire.ai_difficulty = 1;
    // A negative difficulty means none is set; one already chosen for a computer empire is never
    // replaced here.
    if (empire.ai_difficulty >= 0 || empire.isHuman()) return;
    if (randomPlayer(state, empire.id) || state.turn == 0) {
        empire.ai_difficulty = state.effectiveDifficulty(empire.id);
    } else {
        // The caller settling all empires hands in a value taken beforehand; for a single empire
        // it is null and the value is worked out now.
        empire.ai_difficulty = hardest != nullptr ? *hardest : state.computerDifficulty();
    }
}

// Goes by the empire's own declarations sent this turn, and sets its anger at the receiver to 100
// rather than adding, so a repeated message changes nothing. Receivers outside either list are
// skipped.
void declaredWarAnger(GameState& state, Empire& empire) {
    for (Message const& message : state.messages) {
        if (message.from_empire != empire.id || message.sent_turn != state.turn || message.type != kDeclareWar) continue;
        if (message.to_empire.value < 0) continue;
        auto const to = static_cast<std::size_t>(message.to_empire.value);
        if (to >= state.empires.size() || to >= empire.relations.size()) continue;
        empire.relations[to].anger = 100;
    }
}

// A human empire counts too once its ministers are on or at least one minister area is set.
bool playsForItself(Empire const& empire) noexcept {
    return !empire.isHuman() || empire.ministers_on != 0 || (empire.minister_areas & kAllMinisterAreas) != 0;
}

}  // namespace

// Counts how long each treaty has stood, and each call counts one turn. Moving from one alliance
// to another goes on counting; any other change, such as war to peace, starts again at 0.
void GameState::countTreatyTurns(EmpireId empire) noexcept {
    Empire* const found = findEmpire(empire);
    if (found == nullptr) return;
    bool const clearing = clearingTurn(*this);
    for (std::size_t i = 0; i < found->relations.size(); ++i) {
        if (i == static_cast<std::size_t>(empire.value)) continue;
        Relation& relation = found->relations[i];
        bool const same = relation.treaty == relation.remembered_treaty ||
                          (relation.treaty >= kLowestAlliance && relation.remembered_treaty >= kLowestAlliance);
        // Must come before the remembered treaty is overwritten, or every treaty would look
        // unchanged.
        relation.memory_counter = same ? ai::countOneMore(relation.memory_counter) : 0;
        relation.remembered_treaty = relation.treaty;
        // Drops the marks that recordTurnMemories sets. The period follows the turn number, not
        // the time of the mark, so one set just before a clearing turn lasts only briefly.
        if (clearing) {
            relation.first_memory_flag = 0;
            relation.second_memory_flag = 0;
            relation.remembered_turn = -1;
        }
    }
}

void GameState::markMessagesSeen(EmpireId empire) noexcept {
    if (Empire* const found = findEmpire(empire)) found->last_player_turn.next_message_id = next_message_id;
}

// The hardest difficulty is read once before the first loop, so empires settled early in it do not
// alter what later ones receive. Difficulties are settled for all empires, dead ones included,
// before any counter moves.
void TurnContext::settleComputerEmpires() {
    std::int32_t const hardest = state->computerDifficulty();
    for (Empire& empire : state->empires) settleDifficulty(*state, empire, &hardest);
    for (Empire& empire : state->empires) {
        if (!empire.isAlive() || !builtinPlays(empire.id)) continue;
        state->countTreatyTurns(empire.id);
        declaredWarAnger(*state, empire);
    }
}

// Does for one empire what settleComputerEmpires does for all; using both in the same turn would
// count its treaty turns twice.
void TurnContext::settleComputerEmpire(EmpireId empire) {
    Empire* const found = state->findEmpire(empire);
    if (found == nullptr) return;
    settleDifficulty(*state, *found, nullptr);
    if (!found->isAlive() || !builtinPlays(empire)) return;
    state->countTreatyTurns(empire);
    declaredWarAnger(*state, *found);
}

// The war counters move only for empires that play for themselves, while the clearing, the
// settings and the state step apply to every living empire.
void TurnContext::updateAiState(EmpireId empire, bool refreshSettings) {
    Empire* const found = state->findEmpire(empire);
    if (found == nullptr || !found->isAlive()) return;
    if (playsForItself(*found)) {
        for (std::size_t i = 0; i < found->relations.size(); ++i) {
            if (i == static_cast<std::size_t>(empire.value)) continue;
            Relation& relation = found->relations[i];
            // Stays at 0 during war and grows by one at each call otherwise, whatever the treaty.
            relation.turns_since_war = relation.treaty == static_cast<std::uint8_t>(Treaty::War)
                                           ? 0
                                           : ai::countOneMore(relation.turns_since_war);
        }
    }
    if (clearingTurn(*state)) {
        for (Relation& relation : found->relations) relation.clearTurnCounters();
        found->ai_memory.clearTurnLists();
    }
    // Settings are applied before the step, so that the step runs on an empire that already has
    // them.
    if (refreshSettings) ai::applyRaceSettings(*rules, *found);
    ai::advanceAiState(*rules, *state, empire);
}

void TurnContext::claimTerritory(EmpireId empire) {
    Empire const* const found = state->findEmpire(empire);
    if (found == nullptr || !found->isAlive()) return;
    if (!ministerAreaActive(*found, static_cast<std::uint32_t>(Minister::Politics))) return;
    std::vector<SystemId> territory = ai::plannerSeams().territoryOf(*rules, *state, empire);
    // The new list replaces the old one whole, even when it is empty; without the politics
    // minister the old claims stay.
    state->findEmpire(empire)->claimed_systems = std::move(territory);
}

void TurnContext::updateAngerOf(EmpireId empire, ai::AngerWindow const& window) {
    Empire const* const found = state->findEmpire(empire);
    if (found == nullptr || !found->isAlive()) return;
    // Without its politics minister the update changes nothing: spare the
    // context, which scores every empire.
    if (!ministerAreaActive(*found, static_cast<std::uint32_t>(Minister::Politics))) return;
    // The context is built in full before the update starts to change the state.
    ai::AngerContext const context = ai::makeAngerContext(*rules, *state, window, empire);
    ai::updateAnger(*rules, *state, empire, context);
}

}  // namespace vastrel::game
