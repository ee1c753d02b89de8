// Which empires pool their sensors: an empire uses the sensors of every
// empire it holds a Partnership toward, and of their partners in turn.

#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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
    // The pairs holding a Partnership are the same in every pass: listed
    // once, in the order the passes take them. The rows are words of 64
    // empires while they grow, and each pair joins two rows a word at a time.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t j = 0; j < count; ++j)
        for (std::size_t k = 0; k < count; ++k)
            if (j != k && holdsPartnership(*this, j, k)) pairs.emplace_back(j, k);
    std::size_t const words = (count + 63) / 64;
    std::vector<std::uint64_t> bits(count * words, 0);
    for (std::size_t j = 0; j < count; ++j) bits[j * words + j / 64] |= std::uint64_t{1} << (j % 64);
    for (int pass = 0; pass < kGroupPasses; ++pass)
        for (auto const& [j, k] : pairs)
            for (std::size_t word = 0; word < words; ++word) bits[j * words + word] |= bits[k * words + word];
    std::vector<EmpireFlags> rows(count, EmpireFlags(count, false));
    for (std::size_t j = 0; j < count; ++j)
        for (std::size_t m = 0; m < count; ++m)
            if ((bits[j * words + m / 64] >> (m % 64) & 1U) != 0) rows[j][m] = true;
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
