// Whether a simulator set-up can be fought: one message for the first fault,
// the tests in a fixed order so the window always names the same one.

#include "game/simulator/simulator_setup.h"

#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Runs the tests of one set-up against the real game and changes neither. Each step returns an
// empty string when it finds nothing wrong, and the first message ends the run: sides first, then
// fleets, then the items in order, then the totals. Planet and vehicle items share the cargo test
// and report back through references whether they put something on the field and, for vehicles,
// how many ships they add. The home system's objects are looked up once, when the object is made,
// and all other members refer to the caller's data, which must outlive the check.
struct Check {
    Rules const& rules;
    GameState const& state;
    SimulatorSetup const& setup;
    Empire const& empire;
    std::vector<ObjectId> home = homeSystemObjects(state, empire.id);

    // Must pass before a side is used as an index; the build does not test it again.
    [[nodiscard]] bool validSide(std::int32_t side) const noexcept {
        return side >= 0 && static_cast<std::size_t>(side) < setup.sides.size();
    }

    // The design has to exist as well as be owned or seen, so later steps can look it up.
    [[nodiscard]] bool ownOrSeen(std::int32_t design) const {
        Design const* const found = detail::designOf(state, design);
        return found != nullptr && (found->owner == empire.id || empire.knowledge.hasSeenDesign(design));
    }

    [[nodiscard]] bool isUnitDesign(std::int32_t design) const {
        std::optional<VehicleType> const type = detail::designVehicleType(rules, state, design);
        return type && isUnit(*type);
    }

    // An enemy's troops the empire never saw may still be carried when a
    // sample planet of the set-up holds them already.
    [[nodiscard]] bool heldBySamplePlanet(std::int32_t design) const {
        for (SimulatorItem const& item : setup.items) {
            if (item.kind != kSimulatorPlanet) continue;
            Colony const* const colony = state.findColony(item.object);
            if (colony == nullptr) continue;
            for (UnitStack const& stack : colony->cargo.units)
                if (stack.design == design) return true;
        }
        return false;
    }

    [[nodiscard]] std::string fleets() const {
        // An empire without strategies still accepts index 0, the value that stands for its
        // default.
        std::size_t const strategies = std::max<std::size_t>(empire.strategies.size(), 1);
        for (SimulatorFleet const& fleet : setup.fleets) {
            if (!validSide(fleet.side)) return fmt::format("Fleet {} belongs to no side.", fleet.name);
            if (fleet.strategy < 0 || static_cast<std::size_t>(fleet.strategy) >= strategies)
                return fmt::format("Fleet {} has no such strategy.", fleet.name);
        }
        return {};
    }

    [[nodiscard]] std::string cargo(SimulatorItem const& item) const {
        for (UnitStack const& stack : item.cargoUnits) {
            if (stack.count < 1) return "Cargo needs at least one unit.";
            // Ships and designs without a known hull are refused first; a unit design must then
            // also be known to the empire or already held by a sample planet.
            if (!isUnitDesign(stack.design) || !(ownOrSeen(stack.design) || heldBySamplePlanet(stack.design)))
                return "Cargo holds fighters, satellites, mines, drones, troops or weapon platforms.";
        }
        for (SimulatorPeople const& people : item.people) {
            // A side of exactly -1 means the race is named by raceEmpire. Any other value must be
            // a valid side, so -2 is refused and does not fall back to the empire.
            bool const race = people.side == -1 ? state.findEmpire(people.raceEmpire) != nullptr : validSide(people.side);
            if (people.amount < 1 || !race) return "People need a race and at least 1M.";
        }
        // A planet whose cargo is untouched skips the room test, so a real colony is accepted as
        // it is. People alone count only for vehicles.
        bool const carries = !item.cargoUnits.empty() || item.cargoEdited ||
                             (item.kind == kSimulatorVehicle && !item.people.empty());
        if (carries && simulatorCargoCapacity(rules, state, item) < simulatorCargoUsed(rules, state, item))
            return "The cargo does not fit.";
        return {};
    }

    [[nodiscard]] std::string planet(SimulatorItem const& item, bool& onField) const {
        if (std::find(home.begin(), home.end(), item.object) == home.end())
            return "Sample planets come from the home system.";
        if (state.findColony(item.object) == nullptr) {
            // A planet without a colony must be left at its defaults. It passes without setting
            // onField, so a set-up of neutral planets alone still fails at the end.
            bool const bare = item.count == 1 && item.fleet == -1 && item.cargoUnits.empty() && !item.cargoEdited &&
                              !item.peopleEdited && item.people.empty();
            return bare ? std::string{} : "A neutral object takes no orders or cargo.";
        }
        if (item.count != 1) return "A sample planet item stands for one planet.";
        if (item.fleet != -1) return "Planets are not in fleets.";
        std::string fault = cargo(item);
        onField = fault.empty();
        return fault;
    }

    [[nodiscard]] std::string vehicle(SimulatorItem const& item, std::int64_t& ships, bool& onField) const {
        if (!ownOrSeen(item.design)) return "Only your designs and enemy designs you have seen can be used.";
        std::optional<VehicleType> const type = detail::designVehicleType(rules, state, item.design);
        // An empty type equals none of these, so a design whose hull is unknown passes here and is
        // treated as a ship.
        if (type == VehicleType::Mine) return "Minefields cannot be added.";
        if (type == VehicleType::Troop || type == VehicleType::WeaponPlatform)
            return "Troops and weapon platforms go in cargo.";
        bool const unit = type && isUnit(*type);
        // Only -1 means no fleet; other negative numbers are refused. The range is tested before
        // the fleet is read.
        if (item.fleet != -1) {
            if (item.fleet < 0 || static_cast<std::size_t>(item.fleet) >= setup.fleets.size() ||
                setup.fleets[static_cast<std::size_t>(item.fleet)].side != item.side)
                return "An item's fleet belongs to another side.";
            if (unit) return "Units are not in fleets.";
        }
        // A group counts once whatever its size: 40 fighters add 1, 40 ships add 40.
        ships += unit ? 1 : item.count;
        std::string fault = cargo(item);
        onField = fault.empty();
        return fault;
    }

    [[nodiscard]] std::string run() const {
        if (setup.sides.empty()) return "A battle needs at least one side.";
        if (setup.sides.size() > kMaxSimulatorSides) return fmt::format("At most {} sides.", kMaxSimulatorSides);
        if (std::string fault = fleets(); !fault.empty()) return fault;
        std::int64_t ships = 0;
        bool anyOnField = false;
        for (SimulatorItem const& item : setup.items) {
            if (!validSide(item.side)) return "An item belongs to no side.";
            // Comes before the item's own tests, so the counts added to the ship total are already
            // within bounds.
            if (item.count < 1 || item.count > kMaxSimulatorItemCount)
                return fmt::format("Between 1 and {} of each item.", kMaxSimulatorItemCount);
            bool onField = false;
            std::string fault = item.kind == kSimulatorPlanet ? planet(item, onField) : vehicle(item, ships, onField);
            if (!fault.empty()) return fault;
            anyOnField = anyOnField || onField;
        }
        // Totals are judged after the loop, so a fault in any single item is named before one of
        // these.
        if (ships > kMaxSimulatorShips) return fmt::format("At most {} ships and groups.", kMaxSimulatorShips);
        if (!anyOnField) return "At least one side needs something on the field.";
        return {};
    }
};

}  // namespace

std::string checkSimulatorSetup(Rules const& rules, GameState const& state, SimulatorSetup const& setup) {
    Empire const* const empire = state.findEmpire(setup.empire);
    // Check keeps a reference to the empire, so a missing one has to be turned away before it is
    // made.
    if (empire == nullptr) return "No empire to simulate for.";
    return Check{rules, state, setup, *empire}.run();
}

}  // namespace vastrel::game::combat
