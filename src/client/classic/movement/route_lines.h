#pragma once
// The movement line of the selected ship or fleet: whose line it is, its
// planned route and the rings, lines and turn numbers that show the part of
// the route in one system. Plans on a random state of its own, seeded by
// the turn and the mover, so the game state and its generator stay
// untouched and a route drawn many times in a turn stays the same. Nothing
// here keeps state or draws.

#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/movement/route_preview.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

// What a movement line belongs to: exactly one of the two is none.
struct MoverKey {
    game::VehicleId vehicle;
    game::FleetId fleet;
    friend bool operator==(MoverKey const&, MoverKey const&) = default;
};

// A fleet that is given wins over the vehicle, even when it has no line
// itself: the viewer's fleet with orders, else the viewer's ship, base,
// fighter or drone with orders; none otherwise.
[[nodiscard]] std::optional<MoverKey> movingSelection(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId viewer, std::optional<game::VehicleId> vehicle,
                                                      std::optional<game::FleetId> fleet);

// The random state a mover's line is planned with in the state's turn.
[[nodiscard]] game::RandomState lineRandom(game::GameState const& state, MoverKey key) noexcept;

// The route of the key's fleet or vehicle; an empty one when it names
// neither.
[[nodiscard]] game::movement::RoutePreview lineRoute(game::Rules const& rules, game::GameState const& state,
                                                     MoverKey key);

struct RouteSegment {
    enum Kind : std::int32_t { Ring = 0, Line = 1, Label = 2 };
    std::int32_t kind = Ring;
    std::pair<std::int32_t, std::int32_t> a;
    std::pair<std::int32_t, std::int32_t> b;  // lines only
    std::int32_t number = 0;                  // labels only: the turn the step is reached in
    friend bool operator==(RouteSegment const&, RouteSegment const&) = default;
};

using SectorPoint = std::function<std::pair<std::int32_t, std::int32_t>(game::Sector)>;

// The part of the route in the shown system: a ring at every step but the
// first, a line between consecutive steps there and one label at each.
[[nodiscard]] std::vector<RouteSegment> routeSegments(game::movement::RoutePreview const& route,
                                                      game::SystemId shown, SectorPoint const& point);

}  // namespace vastrel::client::classic
