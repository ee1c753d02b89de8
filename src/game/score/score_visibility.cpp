// Whose score and statistics an empire may see.

#include "game/model/game_state.h"

#include <cstddef>

namespace vastrel::game {
namespace {

// Settles whether a viewer may see an empire's score by early returns: an unknown target, the
// viewer's own figures, a fallen target and a finished game are decided before the display option
// is read.
constexpr std::int32_t kShowOwnScoreOnly = 0;
constexpr std::int32_t kShowScoresOfTreatyPartners = 1;

}  // namespace

bool GameState::showsScoreOf(EmpireId viewer, EmpireId empire) const noexcept {
    Empire const* const target = findEmpire(empire);
    if (target == nullptr) return false;
    // Even a fallen empire still sees its own figures.
    if (viewer == empire) return true;
    if (!target->isAlive()) return false;
    if (game_over != 0 || last_turn != 0) return true;
    switch (options.score_display) {
    case kShowOwnScoreOnly: return false;
    case kShowScoresOfTreatyPartners: {
        Empire const* const seer = findEmpire(viewer);
        if (seer == nullptr) return false;
        // The target's id serves as its index in the viewer's relations, and a list too short to
        // hold it gives no view.
        auto const index = static_cast<std::size_t>(empire.value);
        if (index >= seer->relations.size()) return false;
        Relation const& relation = seer->relations[index];
        return relation.contact != 0 && relation.treaty > static_cast<std::uint8_t>(Treaty::None);
    }
    default: return true;
    }
}

}  // namespace vastrel::game
