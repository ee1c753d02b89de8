#include "game/movement/mine_check.h"

#include "game/combat/minefields.h"
#include "game/rules/rules.h"

namespace vastrel::game::movement {

bool minesWouldStrikeAt(Rules const& rules, GameState const& state, VehiclePlaces& places, Location location,
                        std::span<VehicleId const> ids) {
    // The hostile mines of any group are living, owned mines at the location.
    bool const anyMine = places.anyAt(state, location, [&](Vehicle const& vehicle) {
        return vehicle.count > 0 && vehicle.owner.isSome() && rules.vehicleType(state, vehicle) == VehicleType::Mine;
    });
    return anyMine && combat::minesWouldStrike(rules, state, location, ids);
}

}  // namespace vastrel::game::movement
