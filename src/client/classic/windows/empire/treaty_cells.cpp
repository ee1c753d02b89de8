/*
 * Gives the short text for one cell of a table of treaties between empires. An empty string stands
 * for each case with nothing to show: the same empire twice, an unknown one, a treaty hidden from
 * the viewer, no contact or no treaty.
 */
#include "client/classic/windows/empire/treaty_cells.h"

#include "client/classic/windows/empire/empire_helpers.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <cstddef>

namespace vastrel::client::classic {

std::string treatyCellText(game::GameState const& state, game::EmpireId viewer, game::EmpireId row,
                           game::EmpireId column) {
    if (row == column) return {};
    game::Empire const* const from = state.findEmpire(row);
    if (from == nullptr || state.findEmpire(column) == nullptr) return {};
    if (!state.seesTreatyBetween(viewer, row, column)) return {};
    // The row empire's relations are indexed by the other empire's id value, so the terms read
    // from the row's side.
    auto const index = static_cast<std::size_t>(column.value);
    if (index >= from->relations.size()) return {};
    game::Relation const& relation = from->relations[index];
    if (relation.contact == 0) return {};
    // The range is tested before the cast below, so treatyCode gets only known treaties.
    if (relation.treaty >= game::kTreatyCount || relation.treaty == static_cast<std::uint8_t>(game::Treaty::None)) {
        return {};
    }
    auto const treaty = static_cast<game::Treaty>(relation.treaty);
    std::string text(treatyCode(treaty));
    if (treaty == game::Treaty::Subjugation || treaty == game::Treaty::Protectorate) {
        // The row's side comes first: a dominant row empire gives "(D, S)".
        text += relation.dominant != 0 ? " (D, S)" : " (S, D)";
    }
    return text;
}

}  // namespace vastrel::client::classic
