// The thirteen manipulation kinds, what each needs, and where an order is
// carried out.

#include "game/movement/movement_queries.h"
#include "game/stellar/manipulation.h"

#include <array>

namespace vastrel::game {
namespace {

// Ties each manipulation kind to its name and the ability it needs, and works out where an order
// is to be carried out. One table serves the name, the ability and the search for any manipulation
// ability, while manipulationKindOf guards the way from an order's raw number to a kind. The
// location lookup starts from that guard, so an unknown number has no location.
struct KindEntry {
    std::string_view name;
    AbilityType ability;
};

// Rows are indexed by the enum's value, so their order must match ManipulationKind; a swapped pair
// would give both kinds the wrong name and ability.
constexpr std::array<KindEntry, kManipulationKindCount> kKinds = {{
    {"Create Planet", AbilityType::CreatePlanetSize},
    {"Destroy Planet", AbilityType::DestroyPlanetSize},
    {"Create Star", AbilityType::CreateStar},
    {"Destroy Star", AbilityType::DestroyStar},
    {"Open Warp Point", AbilityType::OpenWarpPointDistance},
    {"Close Warp Point", AbilityType::CloseWarpPoint},
    {"Create Storm", AbilityType::CreateStorm},
    {"Destroy Storm", AbilityType::DestroyStorm},
    {"Create Nebulae", AbilityType::CreateNebulae},
    {"Destroy Nebulae", AbilityType::DestroyNebulae},
    {"Create Black Hole", AbilityType::CreateBlackHole},
    {"Destroy Black Hole", AbilityType::DestroyBlackHole},
    {"Construct Planet", AbilityType::CreateConstructedPlanet},
}};

KindEntry const& entryOf(ManipulationKind kind) noexcept { return kKinds[static_cast<std::size_t>(kind)]; }

bool validSector(Sector sector) noexcept { return sector.x <= kSectorMax && sector.y <= kSectorMax; }

}  // namespace

// Numbers start at 0, so 12 is the last of the thirteen kinds, and -1 and 13 give nullopt.
std::optional<ManipulationKind> manipulationKindOf(std::int32_t number) noexcept {
    if (number < 0 || number >= kManipulationKindCount) return std::nullopt;
    return static_cast<ManipulationKind>(number);
}

std::string_view manipulationKindName(ManipulationKind kind) noexcept { return entryOf(kind).name; }

AbilityType manipulationAbility(ManipulationKind kind) noexcept { return entryOf(kind).ability; }

bool hasManipulationAbility(AbilityList abilities) noexcept {
    for (KindEntry const& entry : kKinds) {
        if (hasAbility(abilities, entry.ability)) return true;
    }
    return false;
}

// A named object comes before the order's own location, and nullopt means there is nowhere to go.
// Without an object, an unknown system or a sector out of range falls back to the current place.
std::optional<Location> manipulationLocation(GameState const& state, Order const& order, Location const& current) {
    std::optional<ManipulationKind> const kind = manipulationKindOf(order.amount);
    if (!kind) return std::nullopt;
    // A new warp point opens where the vehicle stands.
    if (*kind == ManipulationKind::OpenWarpPoint) return current;
    if (order.object != -1) {
        Object const* const object = state.findObject(ObjectId{order.object});
        if (object == nullptr) return std::nullopt;
        if (movement::objectInSystem(state.galaxy, object->id)) return object->location();
        // A closed warp point is no reason to go anywhere: the order ends
        // where it stands.
        if (*kind == ManipulationKind::CloseWarpPoint) return current;
        return std::nullopt;
    }
    if (state.findSystem(order.location.system) != nullptr && validSector(order.location.sector)) {
        return order.location;
    }
    return current;
}

}  // namespace vastrel::game
