// The fleets of a classic save: the classic empires list them and the
// vehicles name theirs by number. Then the orders of every vehicle and
// colony, which name fleets, vehicles and objects by the engine's ids.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::classicfile {

// Works in four passes whose order matters: create the fleets, add the vehicles that name them,
// disband those without a member on the spot, then set the leaders. A leader can be checked only
// against a finished member list, and disbanding before the members are added would remove every
// fleet. The vehicles must have been imported already.
void SaveImporter::importFleets() {
    std::vector<std::pair<game::FleetId, std::uint16_t>> leaders;
    for (std::size_t e = 0; e < save_.empires.size() && e < state_.empires.size(); ++e) {
        ClassicEmpireRecord const& empire = save_.empires[e];
        state_.empires[e].fleets_created = empire.fleets_created;
        std::size_t const strategies = state_.empires[e].strategies.size();
        // Counts from 1 because vehicles name their fleet that way. A blank entry is skipped
        // without renumbering the rest: if entry 2 is blank, entry 3 is still found under number
        // 3.
        for (std::size_t n = 1; n <= empire.fleets.size(); ++n) {
            ClassicFleet const& classic = empire.fleets[n - 1];
            if (classic.name.empty() && classic.system == 0 && classic.sector == 0) continue;
            std::string const label = core::format("fleet {} of empire {}", n, e + 1);
            game::Fleet fleet;
            fleet.owner = game::EmpireId{static_cast<std::int32_t>(e)};
            fleet.name = classic.name;
            fleet.location = game::Location{game::SystemId{checkSystemReference(classic.system, label)}, sectorOf(classic.sector)};
            // Formation and strategy are one-based in the save, with 0 for none: formation 4
            // becomes 3, while 0 or a number past the end of the list falls back to the first
            // entry, 0.
            fleet.formation = classic.formation >= 1 && classic.formation <= rules_.formations.size() ? classic.formation - 1 : 0;
            fleet.strategy = classic.strategy >= 1 && classic.strategy <= strategies ? classic.strategy - 1 : 0;
            Experience const experience = experienceOf(classic.experience);
            fleet.experience = experience.whole;
            fleet.experience_tenths = experience.tenths;
            fleet.minister = classic.minister ? 1 : 0;
            // Without members yet, it keeps the place given even when that is
            // nowhere: the disbanding below looks at it.
            game::Fleet const& added = state_.addFleet(std::move(fleet));
            // The key pairs the empire with the number, as fleet numbers repeat from one empire to
            // the next.
            fleetIds_[{static_cast<std::int32_t>(e), static_cast<std::uint16_t>(n)}] = added.id;
            leaders.emplace_back(added.id, classic.leader);
        }
    }

    for (std::size_t j = 0; j < save_.objects.size(); ++j) {
        std::int32_t const vehicleId = objectIds_[j].second;
        std::uint16_t const number = save_.objects[j].fleet;
        // Skips records that gave no vehicle and vehicles that belong to no fleet, number 0.
        if (vehicleId < 0 || number == 0) continue;
        game::Vehicle* vehicle = state_.findVehicle(game::VehicleId{vehicleId});
        // Looks the number up under the vehicle's own owner, so a vehicle can't end up in another
        // empire's fleet that happens to bear the same number. One that names a skipped blank
        // entry finds nothing, and is counted and left without a fleet.
        auto const found = fleetIds_.find({vehicle->owner.value, number});
        game::Fleet* fleet = found == fleetIds_.end() ? nullptr : state_.fleet(found->second);
        if (fleet == nullptr) {
            countNote("vehicles naming a fleet that does not exist (released)");
            continue;
        }
        fleet->add(*vehicle);
    }

    // The ids are collected first and the fleets disbanded afterwards, so that the list isn't
    // changed while the loop walks over it.
    std::vector<game::FleetId> gone;
    for (game::Fleet& fleet : state_.fleets) {
        game::Vehicle const* first = nullptr;
        bool present = false;
        for (game::VehicleId const member : fleet.members) {
            game::Vehicle const* vehicle = state_.findVehicle(member);
            if (first == nullptr) first = vehicle;
            if (vehicle->location == fleet.location) present = true;
        }
        // An empty fleet never sets present and so is disbanded too. One member at the fleet's
        // location is enough to keep it, and the fleet then takes the location of its first
        // member, which need not be the one that matched.
        if (!fleet.location.isNowhere() && present) {
            fleet.location = first->location;
        } else {
            gone.push_back(fleet.id);
        }
    }
    for (game::FleetId const id : gone) {
        countNote("fleets without a member in their sector (disbanded, as the original does)");
        state_.disbandFleet(id);
    }

    for (auto const& [id, leader] : leaders) {
        game::Fleet* fleet = state_.fleet(id);
        // Fleets disbanded just above are still in the leaders list; their ids no longer find a
        // fleet.
        if (fleet == nullptr) continue;
        game::VehicleId const chosen{objectIdsOf(leader).second};
        // The leader must be a member of this fleet. A number that names no vehicle, or one
        // outside the fleet, leaves chosen_leader as the new fleet had it.
        if (chosen.isSome() && std::find(fleet->members.begin(), fleet->members.end(), chosen) != fleet->members.end()) {
            fleet->chosen_leader = chosen;
        }
    }
}

// Stops at the first error, leaving later records without their orders. A record with a vehicle id
// is handled as a vehicle and goes no further; the others count only if they carry a colony.
void SaveImporter::importOrders() {
    for (std::size_t j = 0; j < save_.objects.size() && firstError_.empty(); ++j) {
        ClassicObject const& classic = save_.objects[j];
        auto const [objectId, vehicleId] = objectIds_[j];
        if (vehicleId >= 0) {
            game::Vehicle* vehicle = state_.findVehicle(game::VehicleId{vehicleId});
            std::uint16_t position = 0;
            // convertOrders is given the vehicle itself, so the new list is built apart and moved
            // in afterwards. It also receives position by reference, which is stored below as the
            // place in a repeating list.
            game::OrderList orders = convertOrders(classic.orders, vehicle->owner, vehicle, nullptr, position);
            vehicle->orders = std::move(orders);
            vehicle->repeat_orders = classic.orders.repeat ? 1 : 0;
            vehicle->repeat_position = position;
            continue;
        }
        if (!classic.colony_follows || !classic.colony.has() || objectId < 0) continue;
        // The colony list runs parallel to the galaxy's objects, so the object id serves as the
        // index. An entry may be empty, in which case the classic orders have nowhere to go and
        // are skipped.
        std::optional<game::Colony>& colony = state_.colonies[static_cast<std::size_t>(objectId)];
        if (!colony) continue;
        ClassicOrderList const& list = classic.colony.get()->orders;
        std::uint16_t position = 0;
        game::OrderList orders = convertOrders(list, colony->owner, nullptr, &*colony, position);
        colony->orders = std::move(orders);
        colony->repeat_orders = list.repeat ? 1 : 0;
        colony->repeat_position = position;
    }
}

}  // namespace vastrel::classicfile
