// The knowledge update: every empire's explored and in-view systems, last-
// seen turns, known links and foreign vehicles in view, recomputed in one
// pass over the state with the same rules as the single queries.

#include "game/rules/rules.h"
#include "game/visibility/detail/vehicle_sight.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vastrel::game {
namespace {

// A table of one entry per empire and system.
template <typename Entry>
class PerEmpireSystem {
public:
    PerEmpireSystem(std::size_t empires, std::size_t systems, Entry initial)
        : systems_(systems), entries_(empires * systems, initial) {}
    Entry& at(std::size_t empire, std::size_t system) { return entries_[empire * systems_ + system]; }

private:
    std::size_t systems_;
    std::vector<Entry> entries_;
};

std::size_t indexIn(std::int32_t id, std::size_t count) noexcept {
    return id >= 0 && static_cast<std::size_t>(id) < count ? static_cast<std::size_t>(id) : count;
}

std::uint64_t sectorKey(Location const& location) noexcept {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(location.system.value)) << 16) |
           (static_cast<std::uint64_t>(location.sector.x) << 8) | location.sector.y;
}

void sizeKnowledge(EmpireKnowledge& knowledge, std::size_t systems, std::size_t objects) {
    knowledge.systems_present.assign(systems, 0);
    knowledge.systems_explored.resize(systems, 0);
    knowledge.last_seen.resize(systems, 0);
    knowledge.objects_known.resize(objects, 0);
    knowledge.notes.resize(systems);
}

}  // namespace

void Rules::updateKnowledge(GameState& state) const {
    std::size_t const systems = state.galaxy.systems.size();
    std::size_t const objects = state.galaxy.objects.size();
    std::size_t const empires = state.empires.size();
    bool const omnipresent = state.options.omnipresent;
    for (Empire& empire : state.empires) sizeKnowledge(empire.knowledge, systems, objects);

    // Each empire's own presence and sensor levels per system.
    PerEmpireSystem<std::uint8_t> present(empires, systems, 0);
    PerEmpireSystem<SensorLevels> own(empires, systems, SensorLevels{0, 0, 0, 0, 0});
    for (Vehicle const& vehicle : state.vehicles) {
        std::size_t const owner = indexIn(vehicle.owner.value, empires);
        std::size_t const system = indexIn(vehicle.location.system.value, systems);
        if (owner == empires || system == systems || !detail::isSensorSource(*this, state, vehicle)) continue;
        present.at(owner, system) = 1;
        own.at(owner, system).combine(detail::vehicleSensorLevels(*this, state, vehicle));
    }
    for (std::size_t system = 0; system < systems; ++system) {
        for (ObjectId const id : state.galaxy.systems[system].objects) {
            Object const* const object = state.findObject(id);
            Colony const* const colony = state.findColony(id);
            if (object == nullptr || colony == nullptr || indexIn(object->system.value, systems) != system) continue;
            std::size_t const owner = indexIn(colony->owner.value, empires);
            if (owner == empires) continue;
            present.at(owner, system) = 1;
            own.at(owner, system).combine(colony->sensor_levels);
        }
    }

    for (std::size_t e = 0; e < empires; ++e) {
        EmpireKnowledge& knowledge = state.empires[e].knowledge;
        bool const galaxySeen = hasTrait(state.empires[e].race, "Galaxy Seen");
        if (state.options.all_systems_seen || galaxySeen || omnipresent) {
            std::fill(knowledge.systems_explored.begin(), knowledge.systems_explored.end(), 1);
        } else {
            for (std::size_t system = 0; system < systems; ++system)
                if (present.at(e, system) != 0) knowledge.systems_explored[system] = 1;
        }
        // Seeing every system is not knowing where its warp points lead.
        if (omnipresent || galaxySeen) std::fill(knowledge.objects_known.begin(), knowledge.objects_known.end(), 1);
    }

    // What each empire sees with: the best of its sensor group's own levels.
    std::vector<EmpireFlags> const groups = state.sensorGroups();
    PerEmpireSystem<SensorLevels> view(empires, systems, SensorLevels{0, 0, 0, 0, 0});
    for (std::size_t e = 0; e < empires; ++e) {
        EmpireKnowledge& knowledge = state.empires[e].knowledge;
        for (std::size_t system = 0; system < systems; ++system) {
            SensorLevels& levels = view.at(e, system);
            for (std::size_t member = 0; member < empires; ++member)
                if (groups[e][member]) levels.combine(own.at(member, system));
            if (omnipresent) levels[SensorType::EmActive] = std::max(levels[SensorType::EmActive], 1);
            if (levels.any()) {
                knowledge.systems_present[system] = 1;
                knowledge.last_seen[system] = state.turn;
            }
        }
    }

    // Every vehicle's obscuration, each sector's worked out once.
    std::unordered_map<std::uint64_t, std::int32_t> sectors;
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive() || indexIn(vehicle.location.system.value, systems) == systems) continue;
        auto [entry, added] = sectors.try_emplace(sectorKey(vehicle.location), 0);
        if (added) entry->second = state.sectorObscuration(vehicle.location);
        entry->second = std::max(entry->second, vehicleSightObscuration(state, vehicle));
    }
    struct Target {
        std::int32_t id;
        EmpireId owner;
        std::size_t system;
        SensorLevels obscuration;
    };
    std::vector<Target> targets;
    targets.reserve(state.vehicles.size());
    for (Vehicle const& vehicle : state.vehicles) {
        std::size_t const system = indexIn(vehicle.location.system.value, systems);
        if (!vehicle.isAlive() || system == systems) continue;
        SensorLevels obscuration{1, 1, 1, 1, 1};
        if (vehicle.status == kVehicleCloaked || detail::isUnitGroup(*this, state, vehicle))
            raiseLevelsByAbility(state, vehicle, AbilityType::CloakLevel, obscuration);
        obscuration.raiseAllTo(sectors.at(sectorKey(vehicle.location)));
        targets.push_back(Target{vehicle.id.value, vehicle.owner, system, obscuration});
    }

    // The foreign vehicles in view, listed only in systems the empire has
    // explored; in id order, as the vehicles are.
    for (std::size_t e = 0; e < empires; ++e) {
        EmpireKnowledge& knowledge = state.empires[e].knowledge;
        EmpireId const self{static_cast<std::int32_t>(e)};
        knowledge.seen_vehicles.clear();
        for (Target const& target : targets) {
            if (target.owner == self || (!omnipresent && knowledge.systems_explored[target.system] == 0)) continue;
            if (view.at(e, target.system).detects(target.obscuration)) knowledge.seen_vehicles.push_back(target.id);
        }
    }
}

}  // namespace vastrel::game
