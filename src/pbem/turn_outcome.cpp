/*
 * Turns the refusals of the turn flow into text lines, appended to those the outcome already
 * holds, with each empire's name looked up by a checked id.
 */
#include "pbem/turn_outcome.h"

#include "core/format.h"

namespace vastrel::net {

std::string empireNameOr(game::GameState const& state, std::int64_t empire) {
    // With three empires, ids 0 to 2 pass, while -1 and 3 give "?".
    if (empire < 0 || static_cast<std::uint64_t>(empire) >= state.empires.size()) return "?";
    return state.empires[static_cast<std::size_t>(empire)].name;
}

void addRefusals(game::GameState const& state, PbemTurnOutcome& outcome, std::span<game::Refusal const> refusals) {
    for (game::Refusal const& refusal : refusals) {
        outcome.refused.push_back(core::format("{}: {}", empireNameOr(state, refusal.empire.value), refusal.text));
    }
}

}  // namespace vastrel::net
