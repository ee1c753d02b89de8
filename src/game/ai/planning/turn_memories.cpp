// What the computer players remember of a turn once its processing ends:
// battles fought with each empire (and where), who spied on them, mines met,
// and which of their designs have fought lately.

#include "game/diplomacy/event_texts.h"
#include "game/ai/situation/measures.h"
#include "game/intelligence/intel_reports.h"
#include "game/stellar/manipulation.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vastrel::game {

namespace {

constexpr std::uint8_t kIntelligenceReport = 2;
constexpr std::uint8_t kCombatReport = 5;
constexpr std::uint8_t kSeekerPiece = 3;
// A design is remembered while it fought within this many turns.
constexpr std::int32_t kFoughtDesignTurns = 20;

bool takesPart(BattleRecord const& battle, EmpireId empire) {
    return std::find(battle.participants.begin(), battle.participants.end(), empire) != battle.participants.end();
}

// Keeps one pair per design, the design and the last turn it fought, in ascending order of design.
// Only battles of the current turn that list the empire as a participant add to it.
void rememberFoughtDesigns(GameState const& state, Empire& empire) {
    std::int32_t const now = state.turn;
    auto& fought = empire.ai_memory.designs_met;
    for (BattleRecord const& battle : state.battles) {
        if (battle.turn != now || !takesPart(battle, empire.id)) continue;
        for (BattleRecord::Piece const& piece : battle.pieces) {
            // Only the empire's own pieces count. Pieces without a design (-1) and seekers would
            // leave entries that stand for no design of the empire.
            if (piece.owner != empire.id || piece.design == -1 || piece.kind == kSeekerPiece) continue;
            auto const entry = std::find_if(fought.begin(), fought.end(),
                                            [&](auto const& known) { return known.first == piece.design; });
            if (entry != fought.end()) {
                entry->second = std::max(entry->second, now);
            } else {
                fought.emplace_back(piece.design, now);
            }
        }
    }
    // At turn 50 an entry of turn 30 stays, as 30 + 20 is not below 50, while one of turn 29 goes.
    std::erase_if(fought, [&](auto const& known) { return known.second + kFoughtDesignTurns < now; });
    // New designs were appended at the end, so the order by design has to be restored.
    std::stable_sort(fought.begin(), fought.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
}

void rememberTurn(GameState& state, Empire& empire) {
    std::int32_t const now = state.turn;
    std::vector<SystemId> const claimed = ai::claimedSystemsOf(state, empire.id);
    // Relations run parallel to the state's empires by index; stopping at the shorter list keeps
    // both lookups in range.
    for (std::size_t i = 0; i < empire.relations.size() && i < state.empires.size(); ++i) {
        EmpireId const other = state.empires[i].id;
        if (other == empire.id) continue;
        Relation& relation = empire.relations[i];
        // Last turn's count moves on before the new one replaces it below, so a second run in the
        // same turn would lose the older count.
        relation.memory_value6 = relation.memory_value5;
        std::int32_t fought = 0;
        for (BattleRecord const& battle : state.battles) {
            if (battle.turn != now || !takesPart(battle, empire.id) || !takesPart(battle, other)) continue;
            ++fought;
            SystemId const where = battle.location.system;
            // The binary search needs the claimed systems in ascending order.
            if (std::binary_search(claimed.begin(), claimed.end(), where)) {
                relation.first_memory_flag = 1;
                // Holds the number of the system fought in; after several such battles the last
                // one in the list stays.
                relation.remembered_turn = where.value;
            }
        }
        relation.memory_value5 = fought;
        if (std::any_of(empire.turn_log.begin(), empire.turn_log.end(), [&](LogEntry const& entry) {
                return entry.turn == now && state.reportNamesEmpire(entry, other);
            })) {
            relation.second_memory_flag = 1;
        }
    }
    if (std::any_of(empire.turn_log.begin(), empire.turn_log.end(), [&](LogEntry const& entry) {
            return entry.turn == now && entry.category == kCombatReport &&
                   std::string_view(entry.title).starts_with("Mines at ");
        })) {
        // Only set here: a turn without mines leaves the mark as it was.
        empire.ai_memory.mines_met = 1;
    }
    rememberFoughtDesigns(state, empire);
}

}  // namespace

// Matches by searching the report's text for the evidence wording built from the empire's present
// title, so that wording and the report's must stay the same. An unknown empire matches nothing.
bool GameState::reportNamesEmpire(LogEntry const& entry, EmpireId empire) const {
    if (entry.category != kIntelligenceReport) return false;
    Empire const* const found = findEmpire(empire);
    if (found == nullptr) return false;
    return entry.text.find(evidenceText(empireTitle(*found))) != std::string::npos;
}

bool GameState::reportsStellarLoss(LogEntry const& entry, EmpireId empire) const {
    return isManipulationReportBy(*this, entry, empire);
}

// Has to run while the state still bears the turn just processed, since battles and log entries
// are matched by equality with it.
void TurnContext::recordTurnMemories() {
    for (Empire& empire : state->empires) {
        if (!empire.isAlive() || !builtinPlays(empire.id)) continue;
        rememberTurn(*state, empire);
    }
}

}  // namespace vastrel::game
