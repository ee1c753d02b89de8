// The upgrade of a state read from an older saved game (declared in
// saved_game.h): what format 11 reads differently from the formats before it.

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vastrel::game {

namespace {

// The first format that stores a constructed planet's size as its index;
// later formats need nothing of this upgrade.
constexpr std::uint32_t kPlanetSizeIndexFormat = 11;
constexpr std::uint8_t kStellarManipulationOrder = 16;
constexpr std::int32_t kConstructPlanet = 12;
// The byte holds a 1-based index, so only the first 255 sizes can be named.
constexpr std::size_t kNamedPlanetSizes = 255;

bool constructsPlanet(Order const& order) noexcept {
    return order.kind == kStellarManipulationOrder && order.amount == kConstructPlanet;
}

std::int64_t constructedPlanetValue(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return maxAbility(rules.vehicleAbilities(state, vehicle), AbilityType::CreateConstructedPlanet);
}

// The vehicle's own "Create Constructed Planet" value, else that of the
// first member of its fleet that has one; 0 when none has.
std::int64_t builderValue(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    std::int64_t const own = constructedPlanetValue(rules, state, vehicle);
    if (own > 0) return own;
    Fleet const* fleet = state.fleet(vehicle.fleet);
    if (fleet == nullptr) return 0;
    for (VehicleId const id : state.fleetMembers(*fleet)) {
        Vehicle const* member = state.findVehicle(id);
        if (member == nullptr) continue;
        std::int64_t const value = constructedPlanetValue(rules, state, *member);
        if (value > 0) return value;
    }
    return 0;
}

// The 1-based index of the last planet size that such a value builds;
// 0 when none does.
std::uint8_t planetSizeIndex(Rules const& rules, std::int64_t value) noexcept {
    if (value <= 0) return 0;
    std::uint8_t index = 0;
    std::size_t const named = rules.planetSizes.size() < kNamedPlanetSizes ? rules.planetSizes.size() : kNamedPlanetSizes;
    for (std::size_t i = 0; i < named; ++i) {
        PlanetSize const& size = rules.planetSizes[i];
        if (size.constructed && size.specialAbilityId == value) index = static_cast<std::uint8_t>(i + 1);
    }
    return index;
}

}  // namespace

void upgradeOldState(Rules const& rules, GameState& state, std::uint32_t format) {
    if (format >= kPlanetSizeIndexFormat) return;
    for (Vehicle& vehicle : state.vehicles) {
        std::optional<std::int64_t> builder;  // looked up once, at the first order that needs it
        for (Order& order : vehicle.orders) {
            if (!constructsPlanet(order)) continue;
            std::int64_t value = order.planet_size;
            if (value == 0) {
                if (!builder) builder = builderValue(rules, state, vehicle);
                value = *builder;
            }
            order.planet_size = planetSizeIndex(rules, value);
        }
    }
}

}  // namespace vastrel::game
