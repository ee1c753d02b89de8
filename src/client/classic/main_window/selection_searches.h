#pragma once
// The steps through the viewing empire's ships, fleets and colonies behind
// the selection buttons and keys. Each search goes on from what its own
// record says it chose last, whatever was selected in between, and starts
// its record afresh when the viewer changes.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The ship search keeps no more stopping places than this.
inline constexpr std::size_t kMaxShipStops = 100;

struct ShipStep {
    game::EmpireId viewer;
    int direction = 1;
    std::optional<std::int32_t> lastSlot;  // of the vehicle chosen last
    // Where the search stopped in this pass; emptied when it wraps round or
    // turns.
    std::vector<game::Location> stops;
};

struct FleetStep {
    game::EmpireId viewer;
    std::optional<game::FleetId> lastFleet;
};

struct ColonyStep {
    game::EmpireId viewer;
    std::optional<game::Location> lastPlace;  // system and sector of the planet chosen last
};

// Which ships the ship search passes by, besides those that cannot take an
// order now: turnBased from the game, the rest the viewer's options.
struct ShipFilter {
    bool turnBased = false;
    bool skipDamaged = false;
    bool skipInFleets = false;
    bool stopOncePerLocation = false;
};

// The next (direction +1) or previous (-1) of the viewer's ships and bases
// that may take an order: in a simultaneous game one without orders, in a
// turn-based game one with movement left and not on Sentry.
[[nodiscard]] std::optional<game::VehicleId> nextShip(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId viewer, int direction, ShipFilter const& filter,
                                                      ShipStep& step);

// The member with the lowest slot among those with movement left of the
// next of the viewer's fleets, by fleet id, that has one.
[[nodiscard]] std::optional<game::VehicleId> nextFleet(game::GameState const& state, game::EmpireId viewer,
                                                       int direction, FleetStep& step);

// The planet of the next of the viewer's colonies by planet name.
[[nodiscard]] std::optional<game::ObjectId> nextColony(game::GameState const& state, game::EmpireId viewer,
                                                       int direction, ColonyStep& step);

}  // namespace vastrel::client::classic
