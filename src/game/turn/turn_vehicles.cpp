// The kept index of where the vehicles are, and what it was made from.

#include "game/turn/turn_vehicles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

struct Kept {
    GameState const* state = nullptr;
    std::size_t systems = 0;
    std::vector<std::int32_t> places;  // each vehicle's system, in list order
    std::shared_ptr<SystemVehicles const> index;

    // The index lists by system the places in the vehicle list: while the
    // galaxy and the list keep their sizes and each vehicle its system, a
    // new one would list the same.
    [[nodiscard]] bool describes(GameState const& now) const noexcept {
        if (index == nullptr || &now != state || now.galaxy.systems.size() != systems ||
            now.vehicles.size() != places.size())
            return false;
        std::uint32_t moved = 0;
        for (std::size_t i = 0; i < places.size(); ++i)
            moved |= static_cast<std::uint32_t>(now.vehicles[i].location.system.value ^ places[i]);
        return moved == 0;
    }

    void make(GameState const& now) {
        state = &now;
        systems = now.galaxy.systems.size();
        places.resize(now.vehicles.size());
        for (std::size_t i = 0; i < places.size(); ++i) places[i] = now.vehicles[i].location.system.value;
        index = std::make_shared<SystemVehicles const>(now, SystemVehicles::PlacesOnly{});
    }
};

}  // namespace

std::shared_ptr<SystemVehicles const> keptVehiclePlaces(GameState const& state) {
    // One per thread, as a turn runs on one thread; its phases ask over one
    // state, so one index is enough.
    thread_local Kept kept;
    if (!kept.describes(state)) kept.make(state);
    return kept.index;
}

}  // namespace vastrel::game
