// The ships, bases and unit groups of the game at their classic numbers, and
// the launches made during the current player turn.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_exporter.h"

#include "game/abilities/ability.h"
#include "game/queries/design_stats.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"

#include <array>

namespace vastrel::classicfile {

namespace {

// The engine's directions, 0 to 7 clockwise from up, as the classic
// heading byte numbers them.
constexpr std::array<std::uint8_t, 8> kClassicHeadings{0, 4, 1, 6, 2, 7, 3, 5};

// Everything not listed counts as a ship, including troops and weapon platforms, so exportVehicles
// has to sort those two out before it calls this.
std::uint8_t classOfType(game::VehicleType type) {
    switch (type) {
    case game::VehicleType::Fighter: return kClassFighterGroup;
    case game::VehicleType::Satellite: return kClassSatelliteGroup;
    case game::VehicleType::Mine: return kClassMineField;
    case game::VehicleType::Drone: return kClassDroneGroup;
    default: return kClassShip;
    }
}

}  // namespace

// Fills slots that must already exist in save_.objects: a vehicle with classic number n goes to
// index n - 1. The list is never made longer here.
void SaveExporter::exportVehicles() {
    for (game::Vehicle const& vehicle : state_.vehicles) {
        std::uint16_t const number = numbering.vehicleNumber(vehicle.id.value);
        // Number 0 means that the vehicle has none, and subtracting 1 from it would index far
        // outside the list. Numbers past the end are skipped as well.
        if (number == 0 || number > save_.objects.size()) continue;
        ClassicObject& record = save_.objects[number - 1u];
        // Clears whatever the slot held, so that fields a class does not set below are at their
        // defaults.
        record = ClassicObject{};
        game::VehicleType const type = rules_.vehicleType(state_, vehicle);
        // These have no class of their own here, yet their slot has a number. It becomes a bare
        // record of the storm class with only its id, and no owner, place or orders.
        if (type == game::VehicleType::Troop || type == game::VehicleType::WeaponPlatform) {
            record.object_class = kClassStorm;
            record.record_class = kClassStorm;
            record.id = number;
            countNote("troops or weapon platforms in space (not exported)");
            continue;
        }
        record.object_class = classOfType(type);
        record.record_class = record.object_class;
        record.id = number;
        record.system = systemNumber(vehicle.location.system.value);
        record.sector = sectorCode(vehicle.location.sector);
        record.owner = isEmpire(vehicle.owner) ? static_cast<std::uint8_t>(vehicle.owner.value + 1) : 0;
        record.minister = vehicle.minister != 0;
        record.cloaked = vehicle.status == game::kVehicleCloaked;
        // No colony is passed, so a facility order on a vehicle falls back on its plain position
        // in facilityTarget.
        record.orders = exportOrders(vehicle.orders, vehicle.repeat_orders != 0, vehicle.repeat_position, nullptr);
        if (vehicle.immobile_until > state_.turn) countNote("vehicles held in place by sabotage or an event (they move again in the original)");
        auto const started = startMovement_.find(vehicle.id.value);
        // A figure kept in startMovement_ takes precedence over the movement the vehicle has now.
        std::int64_t const movement = started != startMovement_.end() ? started->second : vehicle.movement;
        // Common to ships, fighter groups and drone groups. Satellites and mines never call it and
        // keep the defaults for movement, supply, heading and fleet.
        auto const moving = [&] {
            record.movement = static_cast<std::uint8_t>(std::clamp<std::int64_t>(movement, 0, 255));
            record.maximum_movement = static_cast<std::uint8_t>(std::clamp<std::int32_t>(rules_.vehicleSpeed(state_, vehicle), 0, 255));
            record.supply = clampToField<std::int32_t>(vehicle.supply);
            // The mask keeps the index within the eight entries: facing 3 gives 6, and a facing of
            // 9 is read as 1 and gives 4.
            record.heading = kClassicHeadings[vehicle.facing & 7U];
            record.fleet = vehicle.fleet.isNone() ? 0 : numbering.fleetNumber(vehicle.fleet.value);
        };

        // Groups hold stacks of designs instead of one design, so they finish here and never reach
        // the cargo, damage and queue steps below.
        if (record.object_class != kClassShip) {
            for (game::UnitStack const& stack : game::unitStacks(vehicle)) {
                if (stack.count <= 0) continue;
                record.units.push_back({wordNumber(stack.design), clampToField<std::uint16_t>(stack.count), 0});
            }
            if (record.object_class == kClassFighterGroup || record.object_class == kClassDroneGroup) moving();
            if (record.object_class == kClassDroneGroup) record.name = text(vehicle.name);
            continue;
        }

        moving();
        record.status = vehicle.status == game::kVehicleMothballed ? 3 : 0;
        // Whole points and tenths are joined into tenths, so 12 points and 5 tenths are passed as
        // 125. The product is made in 64 bits to avoid overflow.
        record.experience = ClassicReal::fromTenths(std::int64_t{vehicle.experience} * 10 + vehicle.experience_tenths);
        record.name = text(vehicle.name);
        record.cargo = exportCargo(vehicle.cargo);
        // Checks both ends of the range before the design is used as an index below.
        bool const designed = vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state_.designs.size();
        if (!designed) {
            // Nothing to read the parts and the yard of: the ship goes without.
            countNote("ships without a design (written without one)");
            continue;
        }
        record.design = wordNumber(vehicle.design);
        game::Design const& design = state_.designs[static_cast<std::size_t>(vehicle.design)];
        std::size_t const entries = design.entries.size();
        record.destroyed_parts = ClassicMemberSet(clampToField<std::uint16_t>(static_cast<std::int64_t>(entries)));
        bool partly = false;
        // Stops at the shortest of three limits: the design's entries, the damage list, which may
        // be shorter, and what a 16-bit count can hold. Entries without recorded damage count as
        // intact.
        for (std::size_t m = 0; m < entries && m < vehicle.component_damage.size() && m < 65535; ++m) {
            std::int32_t const damage = vehicle.component_damage[m];
            if (damage <= 0) continue;
            // Destroyed as the engine counts it: the damage reaches the
            // entry's structure.
            if (!rules_.componentWorks(state_, vehicle, m)) {
                record.destroyed_parts.add(m);
            } else {
                // Only remembered here, so that a ship with several damaged parts is counted once
                // and not once for each part.
                partly = true;
            }
        }
        if (partly) countNote("ships with partly damaged components (written as intact)");
        bool const yard = game::designStats(rules_, nullptr, design.hull, design.entries).hasSpaceYard;
        // A ship with a space yard gets a queue even when it is empty, and a ship with queued
        // items gets one even when its design shows no yard.
        if (!vehicle.queue.items.empty() || yard) {
            record.queue_follows = true;
            record.queue.make() = exportQueue(vehicle.queue);
        }
    }
}

// Writes the launches of the current player turn, and nothing at all in a simultaneous game.
void SaveExporter::exportLaunches() {
    if (state_.options.simultaneous) return;
    for (game::Launch const& launch : state_.player_turn.launches) {
        // A launcher of -1 means that the launch was made from a planet, whose number is taken
        // instead. Without a classic number the launch is skipped.
        std::uint16_t const launcher =
            launch.launcher != -1 ? numbering.vehicleNumber(launch.launcher) : numbering.objectNumber(launch.planet);
        if (launcher == 0) continue;
        std::uint8_t kind = 0;
        switch (static_cast<game::AbilityType>(launch.ability)) {
        case game::AbilityType::LaunchRecoverFighters: kind = 3; break;
        case game::AbilityType::LaunchRecoverSatellites: kind = 4; break;
        case game::AbilityType::LayMines: kind = 5; break;
        case game::AbilityType::LaunchDrones: kind = 7; break;
        // The continue belongs to the loop, not to the switch: a launch by any other ability is
        // passed over, so kind 0 is never written.
        default: continue;
        }
        save_.launches.push_back({launcher, kind, static_cast<std::uint16_t>(std::clamp<std::int64_t>(launch.count, 0, 65535))});
    }
}

}  // namespace vastrel::classicfile
