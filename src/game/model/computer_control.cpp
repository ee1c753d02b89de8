// Who plays an empire: handing it to the computer and back, the minister
// switches a missed turn borrows, and whom a computer empire counts as
// hostile.

#include "game/model/game_state.h"

namespace vastrel::game {

namespace {

constexpr std::int32_t kMedium = 1;
// Treaties up to None leave two empires free to fight.
constexpr auto kLastHostileTreaty = static_cast<std::uint8_t>(Treaty::None);

}  // namespace

bool Empire::regardsAsHostile(EmpireId other) const noexcept {
    if (other.isNone() || other == id || other.value < 0 ||
        static_cast<std::size_t>(other.value) >= relations.size())
        return false;
    Relation const& relation = relations[static_cast<std::size_t>(other.value)];
    return relation.contact == 0 || relation.treaty <= kLastHostileTreaty;
}

MinisterSwitches Empire::allMinistersOn() noexcept {
    MinisterSwitches const saved{ministers_on, minister_areas};
    ministers_on = 1;
    minister_areas = kAllMinisterAreas;
    return saved;
}

void Empire::restoreMinisters(MinisterSwitches saved) noexcept {
    ministers_on = saved.all;
    minister_areas = saved.areas;
}

std::string Empire::ministerStyleName() const { return use_race_style != 0 ? std::string() : minister_style; }

bool GameState::setComputerControl(EmpireId empire, bool toComputer) noexcept {
    Empire* const found = findEmpire(empire);
    if (found == nullptr) return false;
    if (toComputer && found->ai_difficulty < 0) found->ai_difficulty = kMedium;
    bool const neutral = found->isNeutral();
    if (!toComputer)
        found->kind = kEmpireHuman;
    else
        found->kind = neutral ? kEmpireNeutral : kEmpireComputer;
    // A human playing a neutral empire keeps the mark; a computer-played one
    // holds its neutrality in its kind.
    found->neutral = neutral && !toComputer ? 1 : 0;
    return true;
}

bool GameState::setComputerControlWithMinisters(EmpireId empire, bool toComputer) noexcept {
    if (!setComputerControl(empire, toComputer)) return false;
    Empire* const found = findEmpire(empire);
    std::uint8_t const mark = toComputer ? 1 : 0;
    found->restoreMinisters(MinisterSwitches{mark, toComputer ? kAllMinisterAreas : 0U});
    for (Vehicle& vehicle : vehicles) {
        if (vehicle.owner == empire) vehicle.minister = mark;
    }
    for (Fleet& fleet : fleets) {
        if (fleet.owner == empire) fleet.minister = mark;
    }
    for (std::optional<Colony>& colony : colonies) {
        if (colony && colony->owner == empire) colony->minister = mark;
    }
    return true;
}

}  // namespace vastrel::game
