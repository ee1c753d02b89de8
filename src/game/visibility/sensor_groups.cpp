// Which empires pool their sensors: an empire uses the sensors of every
// empire it holds a Partnership toward, and of their partners in turn.

#include "game/model/game_state.h"

#include <cstddef>

namespace vastrel::game {
namespace {

// Five passes reach partners of partners up to that depth; the rows are
// changed in place, so a pass may already see what an earlier pair added.
constexpr int kGroupPasses = 5;

// Read in one direction only: j's relation toward k. Contact is not asked.
bool holdsPartnership(GameState const& state, std::size_t j, std::size_t k) noexcept {
    std::vector<Relation> const& relations = state.empires[j].relations;
    return k < relations.size() && relations[k].treaty == static_cast<std::uint8_t>(Treaty::Partnership);
}

bool anyPartnership(GameState const& state) noexcept {
    std::size_t const count = state.empires.size();
    for (std::size_t j = 0; j < count; ++j)
        for (std::size_t k = 0; k < count; ++k)
            if (j != k && holdsPartnership(state, j, k)) return true;
    return false;
}

}  // namespace

std::vector<EmpireFlags> GameState::sensorGroups() const {
    std::size_t const count = empires.size();
    std::vector<EmpireFlags> rows(count, EmpireFlags(count, false));
    for (std::size_t j = 0; j < count; ++j) rows[j][j] = true;
    for (int pass = 0; pass < kGroupPasses; ++pass)
        for (std::size_t j = 0; j < count; ++j)
            for (std::size_t k = 0; k < count; ++k)
                if (j != k && holdsPartnership(*this, j, k))
                    for (std::size_t m = 0; m < count; ++m)
                        if (rows[k][m]) rows[j][m] = true;
    return rows;
}

EmpireFlags GameState::sensorGroup(EmpireId empire) const {
    if (findEmpire(empire) == nullptr) return {};
    auto const self = static_cast<std::size_t>(empire.value);
    if (!anyPartnership(*this)) {
        EmpireFlags alone(empires.size(), false);
        alone[self] = true;
        return alone;
    }
    return sensorGroups()[self];
}

std::vector<EmpireId> GameState::sensorGroupMembers(EmpireId empire) const {
    EmpireFlags const group = sensorGroup(empire);
    std::vector<EmpireId> members;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]) members.push_back(EmpireId{static_cast<std::int32_t>(i)});
    return members;
}

}  // namespace vastrel::game
