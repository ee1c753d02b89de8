// The per-system vehicle index: a counting sort of the vehicle list by
// system, which keeps each system's vehicles in list order.

#include "game/queries/system_vehicles.h"

#include <memory>

namespace vastrel::game {
namespace {

// The system's place in the galaxy's list, or the list's size for a
// location outside it.
std::size_t slotOf(SystemId system, std::size_t systems) noexcept {
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= systems) return systems;
    return static_cast<std::size_t>(system.value);
}

// A vehicle's glance in plain numbers, for a scratch list that needs no
// clearing.
struct Taken {
    std::int32_t id;
    std::int32_t owner;
    std::int32_t design;
    std::int32_t count;
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t status;
};

}  // namespace

SystemVehicles::SystemVehicles(GameState const& state) : SystemVehicles(state, true) {}

SystemVehicles::SystemVehicles(GameState const& state, PlacesOnly) : SystemVehicles(state, false) {}

SystemVehicles::SystemVehicles(GameState const& state, bool glances)
    : state_(&state), vehicleCount_(state.vehicles.size()), starts_(state.galaxy.systems.size() + 2, 0) {
    std::size_t const systems = state.galaxy.systems.size();
    std::size_t const count = state.vehicles.size();
    // One walk over the vehicle records, which are large; the sort then
    // moves only what it took from them. The scratch lists are written
    // before they are read, so they are left uncleared.
    auto const slots = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    std::uint32_t* const counts = starts_.data() + 1;
    std::unique_ptr<Taken[]> taken;
    if (glances) {
        taken = std::make_unique_for_overwrite<Taken[]>(count);
        for (std::size_t i = 0; i < count; ++i) {
            Vehicle const& vehicle = state.vehicles[i];
            auto const slot = static_cast<std::uint32_t>(slotOf(vehicle.location.system, systems));
            slots[i] = slot;
            taken[i] = Taken{vehicle.id.value,           vehicle.owner.value,       vehicle.design, vehicle.count,
                             vehicle.location.sector.x, vehicle.location.sector.y, vehicle.status};
            ++counts[slot];
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            auto const slot = static_cast<std::uint32_t>(slotOf(state.vehicles[i].location.system, systems));
            slots[i] = slot;
            ++counts[slot];
        }
    }
    for (std::size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
    positions_.resize(count);
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    if (glances) {
        glances_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t const at = next[slots[i]]++;
            positions_[at] = static_cast<std::uint32_t>(i);
            Taken const& each = taken[i];
            glances_[at] = VehicleGlance{VehicleId{each.id}, EmpireId{each.owner}, each.design, each.count,
                                         Sector{each.x, each.y}, each.status};
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) positions_[next[slots[i]]++] = static_cast<std::uint32_t>(i);
    }
    // Vehicles outside the galaxy fill the last bucket, which no system reads.
    starts_.pop_back();
}

bool SystemVehicles::covers(GameState const& state, SystemId system) const noexcept {
    return &state == state_ && state.vehicles.size() == vehicleCount_ && system.value >= 0 &&
           static_cast<std::size_t>(system.value) + 1 < starts_.size();
}

std::span<std::uint32_t const> SystemVehicles::positionsIn(SystemId system) const noexcept {
    if (system.value < 0 || static_cast<std::size_t>(system.value) + 1 >= starts_.size()) return {};
    auto const slot = static_cast<std::size_t>(system.value);
    return std::span<std::uint32_t const>(positions_).subspan(starts_[slot], starts_[slot + 1] - starts_[slot]);
}

}  // namespace vastrel::game

namespace vastrel::game {

std::span<VehicleGlance const> SystemVehicles::glancesIn(SystemId system) const noexcept {
    if (glances_.size() != positions_.size()) return {};
    if (system.value < 0 || static_cast<std::size_t>(system.value) + 1 >= starts_.size()) return {};
    auto const slot = static_cast<std::size_t>(system.value);
    return std::span<VehicleGlance const>(glances_).subspan(starts_[slot], starts_[slot + 1] - starts_[slot]);
}

}  // namespace vastrel::game
