// How two empires stand toward each other. Only a's treaty toward b is read:
// the two directions of a pair may differ.

#include "game/model/game_state.h"

namespace vastrel::game {
namespace {

// a's treaty toward b; an empire without an entry for b holds the treaty a
// fresh relation starts with.
Treaty treatyToward(GameState const& state, EmpireId a, EmpireId b) noexcept {
    Empire const* const empire = state.findEmpire(a);
    auto const other = static_cast<std::size_t>(b.value);
    if (empire == nullptr || other >= empire->relations.size()) return static_cast<Treaty>(Relation{}.treaty);
    return static_cast<Treaty>(empire->relations[other].treaty);
}

}  // namespace

bool GameState::hostile(EmpireId a, EmpireId b) const noexcept {
    if (a == b || findEmpire(a) == nullptr || findEmpire(b) == nullptr) return false;
    return treatyToward(*this, a, b) < Treaty::NonAggression;
}

bool GameState::allied(EmpireId a, EmpireId b) const noexcept {
    if (a == b) return true;
    if (findEmpire(a) == nullptr || findEmpire(b) == nullptr) return false;
    return treatyToward(*this, a, b) > Treaty::TradeAndResearchAlliance;
}

}  // namespace vastrel::game
