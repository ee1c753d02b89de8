/*
 * Works out what one ability amounts to on one thing, picked by a kind word and an id.
 * abilityValue first has gather collect every ability entry of that thing into a single list, then
 * combines the entries that the name selects, trying declared mod abilities before the game's own.
 * Three outcomes are kept apart: a failure with a text, a success without a value when the thing
 * lacks the ability, and a success with a number, which may be 0. The rules and the state are only
 * read.
 */
#include "game/queries/ability_value.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/abilities/ability_totals.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

using Answer = core::Result<std::optional<std::int64_t>, std::string>;
using Gathered = std::vector<ParsedAbility>;

void append(Gathered& gathered, AbilityList list) { gathered.insert(gathered.end(), list.begin(), list.end()); }

// The hull's abilities, then each component entry's: a component fitted
// several times counts several times.
void gatherDesign(Rules const& rules, Design const& design, Gathered& gathered) {
    // Negative hull and component numbers are skipped, since the cast to unsigned would turn them
    // into huge indexes.
    if (design.hull >= 0) append(gathered, rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)));
    for (DesignEntry const& entry : design.entries) {
        if (entry.component >= 0) append(gathered, rules.abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)));
    }
}

Design const* designAt(GameState const& state, std::uint64_t index) {
    return index < state.designs.size() ? &state.designs[index] : nullptr;
}

// Why the thing names nothing, or nothing when its abilities were gathered.
std::optional<std::string> gather(Rules const& rules, GameState const& state, std::string_view kind, std::uint64_t id,
                                  Gathered& gathered) {
    // The narrowing loses nothing, because abilityValue refuses larger ids before it calls this.
    auto const position = static_cast<std::uint32_t>(id);
    if (kind == "hull") {
        if (id >= rules.vehicleSizes.size()) return core::format("ability: no hull {}", id);
        append(gathered, rules.abilitiesOfVehicleSize(position));
    } else if (kind == "design") {
        Design const* design = designAt(state, id);
        if (design == nullptr) return core::format("ability: no design {}", id);
        gatherDesign(rules, *design, gathered);
    } else if (kind == "colony") {
        // The colony's facilities only: the planet's own abilities are the system's.
        if (id >= state.colonies.size() || !state.colonies[id]) return core::format("ability: no colony on planet {}", id);
        for (std::int32_t const facility : state.colonies[id]->facilities) {
            if (facility >= 0) append(gathered, rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)));
        }
    } else if (kind == "system") {
        Galaxy const& galaxy = state.galaxy;
        if (id >= galaxy.systems.size()) return core::format("ability: no system {}", id);
        System const& system = galaxy.systems[id];
        // A system counts its own abilities and those of every object in it; object ids outside
        // the galaxy's list are passed over.
        append(gathered, parseAbilities(system.abilities));
        for (ObjectId const object : system.objects) {
            auto const slot = static_cast<std::size_t>(object.value);
            if (object.value >= 0 && slot < galaxy.objects.size()) append(gathered, parseAbilities(galaxy.objects[slot].abilities));
        }
    } else if (kind == "vehicle") {
        // Vehicle ids are signed 32-bit, while the caller lets unsigned 32-bit ones through. An id
        // of 3000000000 would turn negative in the cast, so it is answered as no vehicle instead.
        Vehicle const* vehicle = id <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                     ? state.findVehicle(VehicleId{static_cast<std::int32_t>(id)})
                                     : nullptr;
        // A vehicle with a count of 0 or without a usable design is reported like one that does
        // not exist.
        Design const* design = vehicle != nullptr && vehicle->count > 0 && vehicle->design >= 0
                                   ? designAt(state, static_cast<std::uint64_t>(vehicle->design))
                                   : nullptr;
        if (design == nullptr) return core::format("ability: no vehicle {}", id);
        gatherDesign(rules, *design, gathered);
    } else if (kind == "facility") {
        if (id >= rules.facilities.size()) return core::format("ability: no facility {}", id);
        append(gathered, rules.abilitiesOfFacility(position));
    } else if (kind == "component") {
        if (id >= rules.components.size()) return core::format("ability: no component {}", id);
        append(gathered, rules.abilitiesOfComponent(position));
    } else {
        return core::format("ability: '{}' is not a vehicle, design, colony, system, component, facility or hull", kind);
    }
    // Empty means success here: a text is returned only when something was missing.
    return std::nullopt;
}

}  // namespace

Answer abilityValue(Rules const& rules, GameState const& state, std::string_view kind, std::uint64_t id,
                    std::string_view name) {
    // Must run before gather, which narrows the id. It also answers first for an unknown kind with
    // an oversized id.
    if (id > std::numeric_limits<std::uint32_t>::max()) return Answer::failure(core::format("ability: no {} {}", kind, id));
    Gathered gathered;
    if (std::optional<std::string> missing = gather(rules, state, kind, id, gathered)) {
        return Answer::failure(std::move(*missing));
    }

    // Names a mod declares come first.
    if (ModAbility const* declared = rules.findModAbility(name)) {
        // Only entries the game could not type itself are compared by name. The check keeps a
        // thing without the ability apart from one whose total is 0.
        bool const carried = std::any_of(gathered.begin(), gathered.end(), [&](ParsedAbility const& entry) {
            return entry.type == AbilityType::Unknown && datafile::sameName(entry.name, declared->name);
        });
        if (!carried) return Answer::success(std::nullopt);
        return Answer::success(rules.modAbilityTotal(gathered, declared->name));
    }
    std::optional<AbilityType> const type = abilityTypeFromName(name);
    // A name that reads as Unknown is refused too; otherwise it would select every untyped entry
    // of the thing at once.
    if (!type || *type == AbilityType::Unknown) {
        return Answer::failure(
            core::format("ability: '{}' is neither one of the game's abilities nor one a mod declares", name));
    }
    // Asked before the total, so that absence yields no value rather than a number.
    if (!hasAbility(gathered, *type)) return Answer::success(std::nullopt);
    return Answer::success(abilityTotal(gathered, *type));
}

}  // namespace vastrel::game
