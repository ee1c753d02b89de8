// How much of each resource an empire's treasury holds, and the bounds of a
// planet's resource values.

#include "game/abilities/ability_kinds.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vastrel::game {
namespace {

// Ties a storage ability to the racial trait that scales it. The position in kStorage is also the
// position in the capacity, trait and sum arrays, and must match the order in which Resources is
// filled.
struct StorageKind {
    AbilityType ability;
    std::string_view trait;
};

// Minerals, organics, radioactives.
constexpr std::array<StorageKind, 3> kStorage = {{
    {AbilityType::ResourceStorageMineral, "Mineral Storage"},
    {AbilityType::ResourceStorageOrganics, "Organics Storage"},
    {AbilityType::ResourceStorageRadioactives, "Radioactives Storage"},
}};

constexpr AbilityKinds kStorageKinds = {AbilityType::ResourceStorageMineral, AbilityType::ResourceStorageOrganics,
                                        AbilityType::ResourceStorageRadioactives};

}  // namespace

Resources Rules::storageCapacity(GameState const& state, EmpireId empire) const {
    // Each resource starts from this amount, which no trait scales, so an empire without storage
    // facilities still has room.
    std::int64_t const minimum = settings.integer("Minimum Empire Point Storage", 50'000);
    std::array<std::int64_t, 3> capacity = {minimum, minimum, minimum};
    Empire const* const owner = state.findEmpire(empire);
    std::array<std::int64_t, 3> traits = {0, 0, 0};
    // The bonuses belong to the race, so they are read once before the colonies; an unknown empire
    // keeps zeros.
    if (owner != nullptr)
        for (std::size_t k = 0; k < kStorage.size(); ++k) traits[k] = traitBonus(owner->race, kStorage[k].trait);

    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        // Each kind summed over the facilities in their order; a facility
        // whose list holds none of a kind adds 0 to its sum.
        std::array<std::int64_t, 3> stored = {0, 0, 0};
        for (std::int32_t const facility : colony->facilities) {
            auto const position = static_cast<std::uint32_t>(facility);
            AbilityKinds const held = kindsOfFacility(position);
            // Passes over facilities without any storage ability before their ability list is
            // fetched.
            if (!held.holdsAnyOf(kStorageKinds)) continue;
            AbilityList const own = abilitiesOfFacility(position);
            for (std::size_t k = 0; k < kStorage.size(); ++k)
                if (held.holds(kStorage[k].ability))
                    stored[k] = saturatingAdd(stored[k], sumAbility(own, kStorage[k].ability));
        }
        // Scaling and rounding happen per colony, so summing all colonies first could change the
        // total. A colony storing 1,000 with a trait bonus of 20 adds 1,200, taking a minimum of
        // 50,000 to 51,200.
        for (std::size_t k = 0; k < kStorage.size(); ++k)
            if (stored[k] != 0)
                capacity[k] = saturatingAdd(capacity[k], percentOfRounded(stored[k], saturatingAdd(100, traits[k])));
    }
    // A negative setting or bonus could pull a sum below zero, so the bounds are applied once
    // everything is added.
    for (std::int64_t& each : capacity) each = std::clamp<std::int64_t>(each, 0, kAmountCap);
    return Resources{capacity[0], capacity[1], capacity[2]};
}

// Finite resources make the value an amount, otherwise it is a percentage, and each reading has
// its own pair of settings.
std::int64_t Rules::clampPlanetValue(GameState const& state, std::int64_t value) const {
    bool const finite = state.options.finite_resources;
    std::int64_t const low = finite ? settings.integer("Minimum Planet Resource Value", 0)
                                    : settings.integer("Minimum Planet Percent Value", 0);
    // std::clamp needs a high bound no lower than the low one. With a minimum of 300 and a maximum
    // of 250, high becomes 300 and every value ends at 300.
    std::int64_t const high = std::max(low, finite ? settings.integer("Maximum Planet Resource Value", 999'000'000)
                                                   : settings.integer("Maximum Planet Percent Value", 250));
    // The outer maximum covers a negative minimum setting: with a low bound of -50, a value of -20
    // passes the clamp and still comes out as 0.
    return std::max<std::int64_t>(std::clamp(value, low, high), 0);
}

}  // namespace vastrel::game
