// The training and solar supply step: training sources raise the experience
// of the empire's ships, bases and fleets in their sector and in their system,
// and solar collectors take supply from the stars of their system.

#include "game/abilities/ability.h"
#include "game/abilities/ability_kinds.h"
#include "game/abilities/ability_totals.h"
#include "game/model/experience.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/upkeep/designs_holding.h"
#include "game/upkeep/training.h"
#include "game/upkeep/training_sources.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// The best system-wide training among the empire's sources in one system.
struct SystemTraining {
    std::int64_t shipRate = 0;
    std::int64_t shipCap = 0;
    std::int64_t fleetRate = 0;
    std::int64_t fleetCap = 0;
};

void takeBest(SystemTraining& best, AbilityList abilities) {
    // Most sources train nothing: each best is 0 or more, and none is raised.
    if (abilities.empty()) return;
    best.shipRate = std::max(best.shipRate, maxAbilityValue(abilities, AbilityType::ShipTrainingSystem, 0));
    best.shipCap = std::max(best.shipCap, maxAbilityValue(abilities, AbilityType::ShipTrainingSystem, 1));
    best.fleetRate = std::max(best.fleetRate, maxAbilityValue(abilities, AbilityType::FleetTrainingSystem, 0));
    best.fleetCap = std::max(best.fleetCap, maxAbilityValue(abilities, AbilityType::FleetTrainingSystem, 1));
}

// The bests by system id. The galaxy's systems are numbered by their place,
// so their ids index a flat list; an id beyond it goes to a map, and each id
// names the same entry a map of every id would.
class SystemTrainings {
public:
    explicit SystemTrainings(std::size_t systems) : flat_(systems) {}

    SystemTraining& operator[](std::int32_t id) {
        if (id >= 0 && static_cast<std::size_t>(id) < flat_.size()) return flat_[static_cast<std::size_t>(id)];
        return far_[id];
    }
    // The entry of the id, or null where no source was met; an entry met
    // with nothing to give counts the same as none.
    [[nodiscard]] SystemTraining const* find(std::int32_t id) const {
        if (id >= 0 && static_cast<std::size_t>(id) < flat_.size()) return &flat_[static_cast<std::size_t>(id)];
        auto const found = far_.find(id);
        return found == far_.end() ? nullptr : &found->second;
    }

private:
    std::vector<SystemTraining> flat_;
    std::unordered_map<std::int32_t, SystemTraining> far_;
};

template <typename Trained, typename Raise>
void raiseExperience(Trained& trained, Raise raise) {
    std::int64_t const before = std::int64_t{trained.experience} * 10 + trained.experience_tenths;
    std::int64_t const after = raise(before);
    if (after != before) addExperienceTenths(trained.experience, trained.experience_tenths, after - before);
}

// The four kinds a training source is read for.
bool trains(AbilityType kind) noexcept {
    switch (kind) {
    case AbilityType::ShipTrainingSystem:
    case AbilityType::FleetTrainingSystem:
    case AbilityType::ShipTraining:
    case AbilityType::FleetTraining: return true;
    default: return false;
    }
}

bool trainsAsShip(Rules const& rules, GameState const& state, Vehicle const& vehicle, EmpireId empire) {
    if (vehicle.owner != empire || !vehicle.isAlive() || vehicle.status == kVehicleMothballed) return false;
    VehicleType const type = rules.vehicleType(state, vehicle);
    return type == VehicleType::Ship || type == VehicleType::Base;
}

bool trainsAsFleet(GameState const& state, Fleet const& fleet, EmpireId empire) {
    return fleet.owner == empire && !state.fleetMembers(fleet).empty();
}

// The slot table's entries of the empire's colonies and vehicles, in the
// same order; training hands nothing to another empire, so the rest of the
// game need not be sorted in.
std::vector<SlotEntry> ownSlots(GameState const& state, EmpireId empire) {
    std::vector<SlotEntry> table;
    for (System const& system : state.galaxy.systems) {
        for (ObjectId const id : system.objects) {
            Colony const* const colony = state.findColony(id);
            if (colony == nullptr || colony->owner != empire) continue;
            if (Object const* const object = state.findObject(id))
                table.push_back(SlotEntry{id, VehicleId::none(), object->slot});
        }
    }
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire) table.push_back(SlotEntry{ObjectId::none(), vehicle.id, vehicle.slot});
    }
    auto const key = [](SlotEntry const& entry) {
        return std::tuple{static_cast<std::uint32_t>(entry.slot), entry.object.isNone() ? 1 : 0, entry.object,
                          entry.vehicle};
    };
    std::sort(table.begin(), table.end(), [&key](SlotEntry const& a, SlotEntry const& b) { return key(a) < key(b); });
    return table;
}

// The kinds training reads, those `trains` answers yes for.
constexpr AbilityKinds kTrainingKinds{AbilityType::ShipTrainingSystem, AbilityType::FleetTrainingSystem,
                                      AbilityType::ShipTraining, AbilityType::FleetTraining};

// The figures of a training entry: its kind and values, all that the bests
// read, without the texts a copy of the entry would take along.
ParsedAbility figuresOf(ParsedAbility const& entry) {
    ParsedAbility figures;
    figures.type = entry.type;
    figures.value1 = entry.value1;
    figures.value2 = entry.value2;
    figures.hasFamily = entry.hasFamily;
    figures.family = entry.family;
    return figures;
}

// Each training entry of Rules::vehicleAbilities, in its order.
template <typename Take>
void forVehicleTraining(Rules const& rules, GameState const& state, Vehicle const& vehicle, Take&& take) {
    detail::visitAbilityLists(rules, state, vehicle, kTrainingKinds, [&take](AbilityList list) {
        for (ParsedAbility const& entry : list)
            if (trains(entry.type)) take(entry);
        return false;
    });
}

// The figures of a vehicle's training entries, in its list's order.
void vehicleTrainingInto(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                         std::vector<ParsedAbility>& found) {
    found.clear();
    forVehicleTraining(rules, state, vehicle, [&found](ParsedAbility const& entry) { found.push_back(figuresOf(entry)); });
}

// The figures of the training entries of a colony's planet abilities
// (Rules::planetAbilities), in the list's order: the planet's own parsed as
// that list parses them, then those of each facility that trains. Training
// reads these four kinds alone, and the best of each over them is the best
// over the whole list.
void colonyTrainingInto(Rules const& rules, GameState const& state, Colony const& colony,
                        std::vector<ParsedAbility>& found) {
    found.clear();
    if (Object const* const planet = state.findObject(colony.planet))
        for (Ability const& ability : planet->abilities)
            if (trains(abilityTypeFromName(ability.name).value_or(AbilityType::Unknown)))
                found.push_back(figuresOf(parseAbility(ability)));
    for (std::int32_t const facility : colony.facilities) {
        auto const index = static_cast<std::uint32_t>(facility);
        if (!rules.kindsOfFacility(index).holdsAnyOf(kTrainingKinds)) continue;
        for (ParsedAbility const& entry : rules.abilitiesOfFacility(index))
            if (trains(entry.type)) found.push_back(figuresOf(entry));
    }
}

}  // namespace

std::vector<ParsedAbility> trainingAbilities(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    std::vector<ParsedAbility> found;
    trainingAbilitiesInto(rules, state, vehicle, found);
    return found;
}

void trainingAbilitiesInto(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                           std::vector<ParsedAbility>& found) {
    found.clear();
    forVehicleTraining(rules, state, vehicle, [&found](ParsedAbility const& entry) { found.push_back(entry); });
}

void TurnContext::trainAtSector(EmpireId empire, Location const& location, std::span<ParsedAbility const> abilities) {
    // Without a training entry, every rate below is 0.
    if (abilities.empty()) return;
    std::int64_t const shipRate = maxAbilityValue(abilities, AbilityType::ShipTraining, 0);
    std::int64_t const shipCap = maxAbilityValue(abilities, AbilityType::ShipTraining, 1);
    if (shipRate > 0 && shipCap > 0) {
        for (Vehicle& vehicle : state->vehicles) {
            if (vehicle.location != location || !trainsAsShip(*rules, *state, vehicle, empire)) continue;
            raiseExperience(vehicle, [&](std::int64_t x) { return raiseToExactCap(x, shipRate, shipCap); });
        }
    }
    std::int64_t const fleetRate = maxAbilityValue(abilities, AbilityType::FleetTraining, 0);
    std::int64_t const fleetCap = maxAbilityValue(abilities, AbilityType::FleetTraining, 1);
    if (fleetRate > 0 && fleetCap > 0) {
        for (Fleet& fleet : state->fleets) {
            if (fleet.location != location || !trainsAsFleet(*state, fleet, empire)) continue;
            raiseExperience(fleet, [&](std::int64_t x) { return raiseKeepingTenths(x, fleetRate, fleetCap); });
        }
    }
}

void TurnContext::trainingPhase(EmpireId empireId) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    // Neither training nor solar supply changes what any source can do, so
    // the system-wide figures are gathered on the way through the slots.
    SystemTrainings systems(state->galaxy.systems.size());
    std::vector<ParsedAbility> planetAbilities;  // each colony's in turn, in one list's room
    std::vector<ParsedAbility> abilities;        // and each vehicle's
    // Few designs collect from the stars: the others' vehicles are passed
    // over without a walk of their parts.
    DesignsHolding solarDesigns(*rules, *state, AbilityType::SolarSupplyGeneration);
    // The empire's living vehicles by the id of their system, in slot order:
    // one list, put in order of system only when some system trains ships.
    std::vector<std::pair<std::int32_t, VehicleId>> placed;
    for (SlotEntry const& entry : ownSlots(*state, empireId)) {
        if (entry.vehicle.isSome()) {
            // Training raises experience alone: the list keeps its records
            // where they are, and the one found here is the one supplied below.
            Vehicle* const vehicle = state->findVehicle(entry.vehicle);
            Vehicle const* const source = vehicle;
            if (source == nullptr || source->owner != empireId || !source->isAlive()) continue;
            Location const where = source->location;
            vehicleTrainingInto(*rules, *state, *source, abilities);
            SystemTraining& system = systems[where.system.value];
            takeBest(system, abilities);
            placed.emplace_back(where.system.value, entry.vehicle);
            trainAtSector(empireId, where, abilities);

            // None of these questions changes anything, so they go in the
            // order that asks least: few vehicles collect, and the walk for
            // collectors passes over most designs at once.
            if (!vehicle->isAlive() || !rules->usesSupply(*state, *vehicle) || !solarDesigns.mayHold(*vehicle))
                continue;
            std::int64_t const solar = rules->vehicleAbilityTotal(*state, *vehicle, AbilityType::SolarSupplyGeneration, 0);
            if (solar <= 0 || rules->unlimitedSupply(*state, *vehicle)) continue;
            std::int64_t const cap = rules->supplyStorage(*state, *vehicle);
            if (vehicle->supply < cap) {
                std::int64_t const gained = saturatingMultiply(solar, std::int64_t{state->starCount(where.system)});
                vehicle->supply = std::min(saturatingAdd(vehicle->supply, gained), cap);
            }
        } else {
            Colony const* const colony = state->findColony(entry.object);
            Object const* const object = state->findObject(entry.object);
            if (colony == nullptr || object == nullptr || colony->owner != empireId) continue;
            colonyTrainingInto(*rules, *state, *colony, planetAbilities);
            takeBest(systems[object->system.value], planetAbilities);
            trainAtSector(empireId, object->location(), planetAbilities);
        }
    }

    auto const bySystem = [](std::pair<std::int32_t, VehicleId> const& a, std::pair<std::int32_t, VehicleId> const& b) {
        return a.first < b.first;
    };
    bool sorted = false;
    for (System const& galaxySystem : state->galaxy.systems) {
        if (!state->options.omnipresent && !empire->knowledge.hasExplored(galaxySystem.id)) continue;
        SystemTraining const* const found = systems.find(galaxySystem.id.value);
        if (found == nullptr) continue;
        SystemTraining const& best = *found;
        if (best.shipRate > 0 && best.shipCap > 0) {
            if (!sorted) {
                std::stable_sort(placed.begin(), placed.end(), bySystem);
                sorted = true;
            }
            auto const [from, to] = std::equal_range(
                placed.begin(), placed.end(), std::pair<std::int32_t, VehicleId>{galaxySystem.id.value, VehicleId{}},
                bySystem);
            for (auto at = from; at != to; ++at) {
                VehicleId const id = at->second;
                Vehicle* const vehicle = state->findVehicle(id);
                if (vehicle == nullptr || !trainsAsShip(*rules, *state, *vehicle, empireId)) continue;
                raiseExperience(*vehicle,
                                [&](std::int64_t x) { return raiseKeepingTenths(x, best.shipRate, best.shipCap); });
            }
        }
        if (best.fleetRate > 0 && best.fleetCap > 0) {
            for (Fleet& fleet : state->fleets) {
                if (fleet.location.system != galaxySystem.id || !trainsAsFleet(*state, fleet, empireId)) continue;
                raiseExperience(fleet,
                                [&](std::int64_t x) { return raiseKeepingTenths(x, best.fleetRate, best.fleetCap); });
            }
        }
    }
}

}  // namespace vastrel::game
