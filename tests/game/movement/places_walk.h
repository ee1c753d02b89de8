#pragma once
// One change of a seeded walk over a state's vehicles and the kept places
// of them, of the kinds movement makes between two questions: a vehicle
// moved (the places told when it jumps), one added, one lost, or the places
// forgotten.

#include "game/model/game_state.h"
#include "game/movement/vehicle_places.h"
#include "game/numbers/random.h"

#include <cstdint>

namespace vastrel::game::movement::testing {

template <class AnyPlace, class AddVehicle>
void changeAtRandom(GameState& state, VehiclePlaces& places, Random& random, AnyPlace&& anyPlace,
                    AddVehicle&& addVehicle) {
    std::uint64_t const what = random.below(10);
    if (what < 5) {
        Vehicle& moving = state.vehicles[random.below(state.vehicles.size())];
        Location const to = anyPlace();
        bool const jumps = to.system != moving.location.system;
        moving.location = to;
        if (jumps) places.moved(moving.id, to.system);
    } else if (what < 7) {
        addVehicle();
    } else if (what < 9) {
        state.vehicles[random.below(state.vehicles.size())].count = 0;
    } else {
        places.forget();
    }
}

}  // namespace vastrel::game::movement::testing
