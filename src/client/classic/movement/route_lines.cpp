/*
 * Chooses the viewer's vehicle or fleet whose route is drawn, works out that route, and cuts it
 * into rings, lines and turn labels for one system. The key made by the selection names the mover;
 * it also seeds the random state handed to the route preview, and the resulting path is then
 * turned into segments through the caller's sector-to-point function. Nothing is kept between
 * calls.
 */
#include "client/classic/movement/route_lines.h"

#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {
namespace {

// "moveline" in ASCII, read as one big-endian number.
constexpr std::uint64_t kLineSeed = 0x6D6F76656C696E65ULL;

std::int32_t turnNumber(game::movement::RoutePreview const& route, std::size_t step) {
    return static_cast<std::int32_t>(route.turnsFor(static_cast<std::int64_t>(step)));
}

}  // namespace

std::optional<MoverKey> movingSelection(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId viewer, std::optional<game::VehicleId> vehicle,
                                        std::optional<game::FleetId> fleet) {
    // A given fleet decides alone: if it fails the tests, the vehicle is not tried instead.
    if (fleet) {
        game::Fleet const* const found = state.fleet(*fleet);
        if (found == nullptr || found->owner != viewer || state.fleetOrderHolder(*found) == nullptr) return std::nullopt;
        return MoverKey{game::VehicleId{}, *fleet};
    }
    if (!vehicle) return std::nullopt;
    game::Vehicle const* const found = state.findVehicle(*vehicle);
    if (found == nullptr || found->owner != viewer || found->orders.empty()) return std::nullopt;
    switch (rules.vehicleType(state, *found)) {
    case game::VehicleType::Ship:
    case game::VehicleType::Base:
    case game::VehicleType::Fighter:
    case game::VehicleType::Drone:
        return MoverKey{*vehicle, game::FleetId{}};
    default:
        return std::nullopt;
    }
}

game::RandomState lineRandom(game::GameState const& state, MoverKey key) noexcept {
    // Bit 32 marks a fleet, so fleet 5 and vehicle 5 get different seeds. The turn sits above it
    // from bit 33. Going through 32 bits first stops a negative id from filling the upper bits.
    std::uint64_t const mover = key.fleet.isSome()
                                    ? (std::uint64_t{1} << 32) + static_cast<std::uint32_t>(key.fleet.value)
                                    : static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.vehicle.value));
    std::uint64_t const turn = static_cast<std::uint64_t>(static_cast<std::uint32_t>(state.turn));
    return game::RandomState::fromSeed(kLineSeed ^ ((turn << 33) | mover));
}

game::movement::RoutePreview lineRoute(game::Rules const& rules, game::GameState const& state, MoverKey key) {
    // A local state built afresh, so the same mover in the same turn starts its preview from the
    // same random state on each call.
    game::RandomState random = lineRandom(state, key);
    if (key.fleet.isSome()) {
        if (game::Fleet const* const fleet = state.fleet(key.fleet)) {
            return game::movement::fleetRoutePreview(rules, state, *fleet, random);
        }
    }
    if (key.vehicle.isSome()) {
        if (game::Vehicle const* const vehicle = state.findVehicle(key.vehicle)) {
            return game::movement::vehicleRoutePreview(rules, state, *vehicle, random);
        }
    }
    // A mover no longer in the state gives an empty path, from which routeSegments() makes
    // nothing.
    return {};
}

std::vector<RouteSegment> routeSegments(game::movement::RoutePreview const& route, game::SystemId shown,
                                        SectorPoint const& point) {
    std::vector<RouteSegment> segments;
    std::vector<game::Location> const& steps = route.path;
    // An index past the end counts as outside the system, so the tests below may look ahead
    // freely.
    auto const in = [&](std::size_t i) { return i < steps.size() && steps[i].system == shown; };
    auto const label = [&](std::size_t i) {
        segments.push_back(RouteSegment{RouteSegment::Label, point(steps[i].sector), {}, turnNumber(route, i)});
    };
    // The loop labels a start square only when a line leaves it, so a lone start square is
    // labelled here.
    if (in(0) && !in(1)) label(0);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (!in(i + 1)) continue;
        auto const to = point(steps[i + 1].sector);
        segments.push_back(RouteSegment{RouteSegment::Ring, to, {}, 0});
        // A square entered from another system gets a ring but no line.
        if (in(i)) {
            segments.push_back(RouteSegment{RouteSegment::Line, point(steps[i].sector), to, 0});
            label(i);
        }
        // The last square before the path ends or leaves has no line to bring its label. For three
        // shown squares, the lines label 0 and 1 and this labels 2, so each is labelled once.
        if (i + 2 == steps.size() || !in(i + 2)) label(i + 1);
    }
    return segments;
}

}  // namespace vastrel::client::classic
