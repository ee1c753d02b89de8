// The galaxy of a classic save from the engine's: systems with what each
// empire explored, claimed and noted, the starting points, the designs and
// the space objects with their colonies.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_exporter.h"

#include "datafile/names.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>

namespace vastrel::classicfile {

namespace {

// Engine coordinates are moved up by one. The sum is made in 64 bits so that the largest 32-bit
// value cannot overflow, and is then held to a byte: 0 gives 1, 300 gives 255, -5 gives 0.
std::uint8_t coordinate(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t{value} + 1, 0, 255)); }

// Folds the engine's kinds into fewer classes: a destroyed star stays a star and an asteroid field
// counts as a planet. A kind not listed becomes a storm, so a new kind needs its own case if it
// should be anything else.
std::uint8_t classOfKind(std::uint8_t kind) {
    switch (kind) {
    case game::kObjectStar:
    case game::kObjectDestroyedStar: return kClassStar;
    case game::kObjectPlanet:
    case game::kObjectAsteroidField: return kClassPlanet;
    case game::kObjectWarpPoint: return kClassWarpPoint;
    case game::kObjectComet: return kClassComet;
    default: return kClassStorm;
    }
}

}  // namespace

// Appends one record per system, in order, numbered one above its index. Empires are known here by
// their position in state_.empires, so the explored set, the claimed set and the notes all use the
// same k.
void SaveExporter::exportSystems() {
    for (std::size_t i = 0; i < state_.galaxy.systems.size(); ++i) {
        game::System const& system = state_.galaxy.systems[i];
        game::SystemId const id{static_cast<std::int32_t>(i)};
        ClassicSystem classic;
        classic.name = text(system.name);
        classic.number = static_cast<std::uint8_t>(i + 1);
        classic.x = coordinate(system.x);
        classic.y = coordinate(system.y);
        classic.physical_type = physicalTypeCode(system.physical_type);
        if (system.type >= 0 && static_cast<std::size_t>(system.type) < rules_.systemTypes.size()) {
            game::SystemType const& type = rules_.systemTypes[static_cast<std::size_t>(system.type)];
            classic.type_description = text(type.description);
            classic.start_allowed = type.empiresCanStartIn;
            classic.mask_background = type.maskBackgroundObjects;
            classic.non_tiled_centre = type.nonTiledCenterPicture;
            classic.background = text(type.backgroundBitmap);
        }
        classic.abilities = exportAbilities(system.abilities);
        // The set is sized for the player slots before the loop adds members; assigning it
        // afterwards would drop them.
        classic.explored = ClassicMemberSet(static_cast<std::uint16_t>(kClassicPlayerSlots));
        for (std::size_t k = 0; k < state_.empires.size(); ++k) {
            game::Empire const& empire = state_.empires[k];
            if (empire.knowledge.hasExplored(id)) classic.explored.add(k);
            if (std::find(empire.claimed_systems.begin(), empire.claimed_systems.end(), id) != empire.claimed_systems.end()) {
                classic.claimed.add(k);
            }
            // Both sides are checked: the empire needs a classic note slot, and its own list of
            // notes may be shorter than the list of systems.
            if (k < classic.notes.size() && i < empire.knowledge.notes.size()) classic.notes[k] = text(empire.knowledge.notes[i]);
        }
        save_.systems.push_back(std::move(classic));
    }
}

void SaveExporter::exportStartingPoints() {
    for (game::StartingPoint const& point : state_.starting_points) {
        ClassicStartingPoint classic;
        classic.system = systemNumber(point.location.system.value);
        classic.sector = sectorCode(point.location.sector);
        // Player -1 goes to the common list. The others are numbered from 1, so player 0 becomes
        // 1, and any other negative player ends as 0, whatever the clamp gave.
        if (point.player == -1) {
            save_.common_starting_points.push_back(classic);
        } else {
            classic.player = clampToField<std::uint8_t>(std::int64_t{point.player} + 1);
            if (point.player < 0) classic.player = 0;
            save_.specific_starting_points.push_back(classic);
        }
    }
}

// Works in two passes. The first marks the designs still in use by empires, vehicles, colonies and
// queues. The second writes a record for every design, used or not, so that the records keep the
// order of the engine's indices. Being unused shows only in the owner, which becomes 0.
void SaveExporter::exportDesigns() {
    std::size_t const designs = state_.designs.size();
    std::vector<bool> used(designs, false);
    auto const use = [&](std::int32_t design) {
        if (design >= 0 && static_cast<std::size_t>(design) < designs) used[static_cast<std::size_t>(design)] = true;
    };
    auto const useQueue = [&](game::ConstructionQueue const& queue) {
        for (game::QueueItem const& item : queue.items) {
            if (item.kind == game::kQueueItemVehicle) use(item.design);
        }
    };
    for (game::Empire const& empire : state_.empires) {
        for (std::int32_t const design : empire.designs) {
            // A design on an empire's list counts only if that empire owns it. Otherwise it needs
            // a use elsewhere to keep its owner.
            if (design >= 0 && static_cast<std::size_t>(design) < designs && state_.designs[static_cast<std::size_t>(design)].owner == empire.id) {
                use(design);
            }
        }
    }
    for (game::Vehicle const& vehicle : state_.vehicles) {
        // An entry with no units left keeps nothing in use, neither its cargo nor its queue.
        if (vehicle.count <= 0) continue;
        for (game::UnitStack const& stack : game::unitStacks(vehicle)) use(stack.design);
        for (game::UnitStack const& stack : vehicle.cargo.units) use(stack.design);
        useQueue(vehicle.queue);
    }
    for (std::optional<game::Colony> const& colony : state_.colonies) {
        if (!colony) continue;
        for (game::UnitStack const& stack : colony->cargo.units) use(stack.design);
        for (game::UnitStack const& stack : colony->landed_troops) use(stack.design);
        useQueue(colony->queue);
    }

    for (std::size_t d = 0; d < designs; ++d) {
        game::Design const& design = state_.designs[d];
        ClassicDesign classic;
        classic.id = wordNumber(static_cast<std::int32_t>(d));
        classic.owner = used[d] && isEmpire(design.owner) ? static_cast<std::uint8_t>(design.owner.value + 1) : 0;
        classic.hull = wordOfIndex(design.hull);
        classic.design_type = text(design.design_type);
        classic.template_name = text(design.template_name);
        classic.name = text(design.name);
        classic.date_created = dateOfTurn(design.created_turn);
        classic.obsolete = design.obsolete != 0;
        classic.built = design.ever_built != 0;
        designFigures(rules_, design, classic);
        for (game::DesignEntry const& entry : design.entries) {
            // Mounts count from 1, with 0 for none. The cap is taken before adding one, so -1
            // gives 0, 0 gives 1 and 400 gives 255.
            std::uint8_t const mount = entry.mount < 0 ? 0 : static_cast<std::uint8_t>(std::min<std::int32_t>(entry.mount, 254) + 1);
            classic.parts.push_back({wordOfIndex(entry.component), mount});
        }
        classic.strategy = wordOfIndex(design.strategy);
        for (std::size_t k = 0; k < state_.empires.size() && k < classic.last_seen.size(); ++k) {
            std::optional<std::int32_t> const seen = state_.empires[k].knowledge.designSeenTurn(static_cast<std::int32_t>(d));
            classic.last_seen[k] = seen ? dateOfTurn(*seen) : 0;
        }
        classic.built_count = design.built;
        classic.lost = design.lost;
        classic.scrapped = design.scrapped;
        classic.tonnage_destroyed = clampToField<std::int32_t>(design.enemy_tonnage_destroyed);
        save_.designs.push_back(std::move(classic));
    }
}

// Places each object by its classic number and not in loop order: number 1 goes to slot 0.
// save_.objects must already have its final size, because slots are only overwritten here, and an
// object numbered 0 or past the end is skipped.
void SaveExporter::exportObjects() {
    for (game::Object const& object : state_.galaxy.objects) {
        std::uint16_t const number = numbering.objectNumber(object.id.value);
        if (number == 0 || number > save_.objects.size()) continue;
        ClassicObject classic;
        classic.object_class = classOfKind(object.kind);
        classic.record_class = classic.object_class;
        classic.id = number;
        classic.system = systemNumber(object.system.value);
        classic.sector = sectorCode(object.sector);
        classic.abilities = exportAbilities(object.abilities);
        classic.sector_type = wordOfIndex(object.sector_type);
        bool const named = object.kind == game::kObjectStar || object.kind == game::kObjectPlanet || object.kind == game::kObjectAsteroidField ||
                           object.kind == game::kObjectDestroyedStar;
        if (named) classic.name = text(object.name);
        if (object.kind == game::kObjectWarpPoint) {
            // A warp point stores its far end as an object, which is turned into that object's
            // system and sector. If it is not found, both stay as created.
            if (game::Object const* far = state_.findObject(object.destination)) {
                classic.destination_system = systemNumber(far->system.value);
                classic.destination_sector = sectorCode(far->sector);
            }
        }
        if (object.kind == game::kObjectPlanet || object.kind == game::kObjectAsteroidField) {
            // Doubles are exact in the classic real; what is not a number
            // has no classic form.
            if (std::isfinite(object.conditions)) classic.conditions = ClassicReal::fromExtended(game::Extended::fromDouble(object.conditions));
            classic.values = {object.minerals, object.organics, object.radioactives};
        }
        // Colonies are indexed by object id. A negative id turns into a huge unsigned value and
        // fails the bound, so it yields no colony, just like an id past the end.
        std::optional<game::Colony> const* colony =
            static_cast<std::size_t>(object.id.value) < state_.colonies.size() ? &state_.colonies[static_cast<std::size_t>(object.id.value)] : nullptr;
        // The place in the list may itself be empty, so pointer and optional are both tested. The
        // flag is set together with the colony so that the two agree.
        if (colony != nullptr && colony->has_value()) {
            classic.colony_follows = true;
            classic.colony.make() = exportColony(**colony);
        }
        save_.objects[number - 1u] = std::move(classic);
    }
}

ClassicColony SaveExporter::exportColony(game::Colony const& colony) {
    ClassicColony out;
    out.owner = isEmpire(colony.owner) ? static_cast<std::uint8_t>(colony.owner.value + 1) : 0;
    out.colony_type = text(colony.colony_type);
    for (game::PopulationGroup const& group : colony.population) {
        if (group.amount <= 0) continue;
        // A group whose race is no empire is kept, under race 0.
        out.population.push_back({isEmpire(group.race) ? static_cast<std::uint8_t>(group.race.value + 1) : std::uint8_t{0},
                                  clampToField<std::int32_t>(group.amount)});
    }
    out.anger = clampToField<std::uint8_t>(colony.anger);
    out.plague = clampToField<std::uint8_t>(colony.plague_level);
    out.cloaked = colony.cloaked != 0;
    // The counter stops at 200, below what its byte could hold.
    out.atmosphere_counter = static_cast<std::uint8_t>(std::clamp<std::int32_t>(colony.atmosphere_turns, 0, 200));
    out.cargo = exportCargo(colony.cargo);
    // The engine lists facilities one by one, while the classic form holds one group per kind with
    // a count. Groups keep the order of first appearance and a count stops at 255. If the kinds
    // come out as 5, 5, 7, the groups are 5 with a count of 2 and 7 with a count of 1.
    for (std::int32_t const facility : colony.facilities) {
        std::uint16_t const id = wordOfIndex(facility);
        auto group = std::find_if(out.facilities.begin(), out.facilities.end(), [&](ClassicFacility const& f) { return f.facility == id; });
        if (group == out.facilities.end()) {
            out.facilities.push_back({id, 1, 0});
        } else if (group->count < 255) {
            ++group->count;
        }
    }
    // Has to run after the grouping, because it looks for an existing group. A kind with no
    // facility left standing gets none.
    for (game::DestroyedFacility const& destroyed : colony.destroyed_facilities) {
        std::uint16_t const id = wordOfIndex(destroyed.facility);
        auto group = std::find_if(out.facilities.begin(), out.facilities.end(), [&](ClassicFacility const& f) { return f.facility == id; });
        if (group != out.facilities.end()) group->destroyed = clampToField<std::uint8_t>(destroyed.count);
    }
    out.queue = exportQueue(colony.queue);
    for (game::UnitStack const& troops : colony.landed_troops) {
        if (troops.count <= 0) continue;
        out.landed_troops.push_back({wordNumber(troops.design), clampToField<std::uint16_t>(troops.count), 0});
    }
    // The militia is carried over only together with an invader; otherwise both fields stay as
    // created.
    if (isEmpire(colony.invader)) {
        out.invader = static_cast<std::uint8_t>(colony.invader.value + 1);
        out.militia = clampToField<std::uint16_t>(colony.militia);
    }
    out.orders = exportOrders(colony.orders, colony.repeat_orders != 0, colony.repeat_position, &colony);
    out.capital = colony.homeworld != 0;
    out.minister = colony.minister != 0;
    return out;
}

}  // namespace vastrel::classicfile
