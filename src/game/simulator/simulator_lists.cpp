// The simulator window's lists and numbers: the designs it offers, the home
// system's objects, the cargo room of an item, ship numbers and item labels.

#include "game/simulator/simulator_setup.h"

#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game {

// Answers questions about the game and the set-up without keeping any state; only
// numberSimulatorItem changes anything, namely the set-up's counters and the item it is given. The
// two lookups in detail turn bad ids into null or an empty type, and the lists, the cargo sums and
// the numbering rest on them, as do the check and the build. Ship numbers come in two stages: an
// item may be given a fixed first number, and simulatorShipNumbers later settles the number of
// each item in the set-up. Labels and the build both use that second stage, so names in the list
// match the ships in battle.
std::vector<ObjectId> homeSystemObjects(GameState const& state, EmpireId empire) {
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return {};
    SystemId home = state.findSystem(owner->home_system) != nullptr ? owner->home_system : SystemId{};
    if (home.isNone()) {
        // Colony order, which is object order: the first homeworld found.
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony || colony->owner != empire || colony->homeworld == 0) continue;
            if (Object const* const planet = state.findObject(colony->planet)) home = planet->system;
            break;
        }
    }
    System const* const system = state.findSystem(home);
    return system == nullptr ? std::vector<ObjectId>{} : system->objects;
}

}  // namespace vastrel::game

namespace vastrel::game::combat {

namespace detail {

Design const* designOf(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

std::optional<VehicleType> designVehicleType(Rules const& rules, GameState const& state, std::int32_t design) noexcept {
    Design const* const found = designOf(state, design);
    // The hull is tested for being negative before the cast, which would otherwise turn -1 into a
    // huge index.
    if (found == nullptr || found->hull < 0) return std::nullopt;
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(found->hull));
    if (hull == nullptr) return std::nullopt;
    return hull->vehicleType;
}

}  // namespace detail

namespace {

bool isUnitDesign(Rules const& rules, GameState const& state, std::int32_t design) {
    std::optional<VehicleType> const type = detail::designVehicleType(rules, state, design);
    return type && isUnit(*type);
}

// A side the set-up has, within the most the check lets a set-up have. The
// window may hand over a set-up that was never checked; an item of any
// other side gets no number, as the check would refuse it.
bool numberedSide(SimulatorSetup const& setup, std::int32_t side) noexcept {
    return side >= 0 && static_cast<std::size_t>(side) < std::min(setup.sides.size(), kMaxSimulatorSides);
}

// The ships an item numbers: its count, at least 1.
std::int64_t shipsOf(SimulatorItem const& item) noexcept { return std::max<std::int64_t>(item.count, 1); }

// Mines are laid, troops and weapon platforms carried: none takes the field
// as a design of its own.
bool offeredAsVehicle(std::optional<VehicleType> type) {
    // An unknown type is offered, in line with the check, which treats such a design as a ship.
    return !type || (*type != VehicleType::Mine && *type != VehicleType::Troop && *type != VehicleType::WeaponPlatform);
}

}  // namespace

std::vector<std::int32_t> simulatorDesigns(Rules const& rules, GameState const& state, EmpireId empire,
                                           bool noObsolete) {
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return {};
    // The empire's own designs come first in their own order, followed by seen designs not already
    // among them.
    std::vector<std::int32_t> ids = owner->designs;
    for (std::int32_t const seen : owner->knowledge.seenDesigns()) {
        if (std::find(ids.begin(), ids.end(), seen) == ids.end()) ids.push_back(seen);
    }
    std::vector<std::int32_t> offered;
    for (std::int32_t const id : ids) {
        Design const* const design = detail::designOf(state, id);
        if (design == nullptr || (noObsolete && design->obsolete != 0)) continue;
        if (!offeredAsVehicle(detail::designVehicleType(rules, state, id))) continue;
        // Needed besides the search above, because the empire's own list is taken over without
        // looking for repeats.
        if (std::find(offered.begin(), offered.end(), id) == offered.end()) offered.push_back(id);
    }
    return offered;
}

// Lists what can go in cargo, so only the empire's own unit designs appear and seen ones do not.
// Unlike simulatorDesigns it refuses an unknown type, and it does not filter out troops or weapon
// platforms.
std::vector<std::int32_t> simulatorUnitDesigns(Rules const& rules, GameState const& state, EmpireId empire,
                                               bool noObsolete) {
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return {};
    std::vector<std::int32_t> offered;
    for (std::int32_t const id : owner->designs) {
        Design const* const design = detail::designOf(state, id);
        if (design == nullptr || (noObsolete && design->obsolete != 0)) continue;
        std::optional<VehicleType> const type = detail::designVehicleType(rules, state, id);
        if (type && isUnit(*type) && *type != VehicleType::Mine) offered.push_back(id);
    }
    return offered;
}

std::int64_t simulatorCargoCapacity(Rules const& rules, GameState const& state, SimulatorItem const& item) {
    if (item.kind == kSimulatorPlanet) {
        Colony const* const colony = state.findColony(item.object);
        return colony == nullptr ? 0 : rules.colonyCargoCapacity(state, *colony);
    }
    if (detail::designOf(state, item.design) == nullptr) return 0;
    // A new vehicle of count 1 stands in for the item, so the room is that of one ship however
    // many the item has. This fits the build, which gives each ship the item's full cargo: 5 ships
    // with room for 100 each are tested against 100, not 500.
    Vehicle fresh;
    fresh.design = item.design;
    fresh.count = 1;
    return rules.cargoCapacity(state, fresh);
}

std::int64_t simulatorCargoUsed(Rules const& rules, GameState const& state, SimulatorItem const& item) {
    Cargo cargo;
    // An unedited planet is measured by its real units, as the build will place those. If its
    // colony is missing the cargo stays empty.
    if (item.kind == kSimulatorPlanet && !item.cargoEdited) {
        if (Colony const* const colony = state.findColony(item.object)) cargo.units = colony->cargo.units;
    } else {
        cargo.units = item.cargoUnits;
    }
    if (item.kind == kSimulatorVehicle) {
        // The mass of people does not depend on their race.
        for (SimulatorPeople const& people : item.people) {
            // Amounts of zero or less are left out so that they cannot lower the sum.
            if (people.amount > 0) cargo.population.push_back(PopulationGroup{people.raceEmpire, people.amount});
        }
    }
    return rules.cargoUsed(state, cargo);
}

void numberSimulatorItem(Rules const& rules, std::vector<Design> const& designs, SimulatorSetup& setup,
                         SimulatorItem& item) {
    // Planets, unknown sides and unknown designs leave both the item and the counters as they
    // were.
    if (item.kind != kSimulatorVehicle || !numberedSide(setup, item.side) || item.design < 0 ||
        static_cast<std::size_t>(item.design) >= designs.size())
        return;
    Design const& design = designs[static_cast<std::size_t>(item.design)];
    Hull const* const hull = design.hull < 0 ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    // Unit groups take the plain design name, so they use up no numbers. A design with an unknown
    // hull goes on and is numbered like a ship.
    if (hull != nullptr && isUnit(hull->vehicleType)) return;
    auto const side = static_cast<std::size_t>(item.side);
    // The counters grow on demand; sides that have had no ship so far start at 0.
    if (setup.shipNumbers.size() <= side) setup.shipNumbers.resize(side + 1, 0);
    std::int32_t& counter = setup.shipNumbers[side];
    // The counter holds the last number used. With the counter at 3, an item of 4 ships gets first
    // number 4 and leaves the counter at 7. Both results are clamped to 32 bits.
    item.firstNumber = clampTo32(saturatingAdd(counter, 1));
    counter = clampTo32(saturatingAdd(counter, shipsOf(item)));
}

std::vector<std::int32_t> simulatorShipNumbers(Rules const& rules, GameState const& state,
                                               SimulatorSetup const& setup) {
    // Every item that passes has a side below counters.size(), which makes the indexing in both
    // loops valid.
    auto const isShipItem = [&](SimulatorItem const& item) {
        return item.kind == kSimulatorVehicle && numberedSide(setup, item.side) &&
               detail::designOf(state, item.design) != nullptr && !isUnitDesign(rules, state, item.design);
    };
    // One counter per side the set-up can have; worked out in 64 bits, so
    // that no first number or count of an unchecked set-up overflows.
    std::vector<std::int64_t> counters(std::min(setup.sides.size(), kMaxSimulatorSides), 0);
    for (std::size_t side = 0; side < counters.size() && side < setup.shipNumbers.size(); ++side)
        counters[side] = setup.shipNumbers[side];
    // A first pass raises each counter past all fixed numbers before any new one is given out, so
    // an unnumbered item cannot collide with a numbered one further down the list.
    for (SimulatorItem const& item : setup.items) {
        if (!isShipItem(item) || item.firstNumber <= 0) continue;
        std::int64_t& count = counters[static_cast<std::size_t>(item.side)];
        // The last number the item takes: a first number of 5 with 3 ships ends at 7, so the
        // side's next free number is 8.
        count = std::max(count, saturatingAdd(item.firstNumber, shipsOf(item) - 1));
    }
    std::vector<std::int32_t> numbers;
    numbers.reserve(setup.items.size());
    for (SimulatorItem const& item : setup.items) {
        if (!isShipItem(item)) {
            // 0 marks an item without numbers, such as a planet or a unit group; each item has an
            // entry, so the result can be indexed like setup.items.
            numbers.push_back(0);
        } else if (item.firstNumber > 0) {
            numbers.push_back(item.firstNumber);
        } else {
            std::int64_t& count = counters[static_cast<std::size_t>(item.side)];
            numbers.push_back(clampTo32(saturatingAdd(count, 1)));
            // Moves on by the whole item: after 7, an unnumbered item of 3 ships gets 8 and leaves
            // the counter at 10.
            count = saturatingAdd(count, shipsOf(item));
        }
    }
    return numbers;
}

std::vector<std::string> simulatorItemLabels(Rules const& rules, GameState const& state,
                                             SimulatorSetup const& setup) {
    std::vector<std::int32_t> const numbers = simulatorShipNumbers(rules, state, setup);
    std::vector<std::string> labels;
    labels.reserve(setup.items.size());
    for (std::size_t i = 0; i < setup.items.size(); ++i) {
        SimulatorItem const& item = setup.items[i];
        if (item.kind == kSimulatorPlanet) {
            Object const* const object = state.findObject(item.object);
            // A missing object still gets a label, as labels must stay in step with the items.
            labels.push_back(object == nullptr ? "?" : object->name);
            continue;
        }
        Design const* const design = detail::designOf(state, item.design);
        if (design == nullptr) {
            labels.emplace_back("?");
        } else if (numbers[i] == 0) {
            labels.push_back(design->name);
        } else {
            // Only the first ship's number is shown, padded to four digits: 7 becomes 0007, and
            // longer numbers are printed in full.
            labels.push_back(fmt::format("{} {:04}", design->name, numbers[i]));
        }
    }
    return labels;
}

}  // namespace vastrel::game::combat
