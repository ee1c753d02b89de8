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
        // Asked before nearly every use, so sixteen vehicles a step into four
        // chains of or-ings: the records lie far apart, and one chain would
        // wait on each; the step's own count and compare then come once per
        // sixteen.
        std::size_t const count = places.size();
        Vehicle const* const records = now.vehicles.data();
        std::int32_t const* const was = places.data();
        std::uint32_t moved[4] = {0, 0, 0, 0};
        auto const apart = [&](std::size_t at) {
            return static_cast<std::uint32_t>(records[at].location.system.value ^ was[at]);
        };
        std::size_t i = 0;
        for (; i + 16 <= count; i += 16) {
            moved[0] |= (apart(i) | apart(i + 4)) | (apart(i + 8) | apart(i + 12));
            moved[1] |= (apart(i + 1) | apart(i + 5)) | (apart(i + 9) | apart(i + 13));
            moved[2] |= (apart(i + 2) | apart(i + 6)) | (apart(i + 10) | apart(i + 14));
            moved[3] |= (apart(i + 3) | apart(i + 7)) | (apart(i + 11) | apart(i + 15));
        }
        for (; i < count; ++i) moved[0] |= apart(i);
        return (moved[0] | moved[1] | moved[2] | moved[3]) == 0;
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
