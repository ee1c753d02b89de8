/*
 * Makes the simulator's set-ups, changes their items and turns them into display rows. The
 * functions keep no state of their own: the caller holds the field and passes it in each time. A
 * row refers to its items by position in the field's list, and the removal function erases exactly
 * those positions. After an item is added or removed the rows must therefore be built again, or
 * their positions may name other items.
 */
#include "client/classic/windows/combat/simulator_field.h"

#include "game/model/game_state.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::VehicleType;
using game::combat::SimulatorItem;
using game::combat::SimulatorSetup;
namespace detail = game::combat::detail;

// Copies of each design per side: three kept designs give 3 x 2 x 2 = 12 items.
constexpr int kSampleCopies = 2;

std::optional<VehicleType> vehicleTypeOf(game::Rules const& rules, game::GameState const& state,
                                         std::int32_t design) {
    return detail::designVehicleType(rules, state, design);
}

bool isArmed(game::Rules const& rules, game::Design const& design) {
    // One firing weapon is enough, and a design without entries counts as unarmed. Negative
    // components are dropped before the cast, which would turn -1 into 4294967295.
    return std::any_of(design.entries.begin(), design.entries.end(), [&](game::DesignEntry const& entry) {
        if (entry.component < 0) return false;
        game::Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
        if (component == nullptr) return false;
        game::WeaponType const kind = component->weapon.type;
        return kind == game::WeaponType::DirectFire || kind == game::WeaponType::Seeking ||
               kind == game::WeaponType::PointDefense;
    });
}

SimulatorItem designItem(std::int32_t design, std::int32_t side) {
    SimulatorItem item;
    item.design = design;
    item.side = side;
    return item;
}

// A unit of a design that joins the side's group of its design rather than
// taking a line of its own; drones are sent one by one.
bool joinsGroups(std::optional<VehicleType> type) {
    return type && game::isUnit(*type) && *type != VehicleType::Drone;
}

// A unit item stands in a row of its vehicle type; drones and ships never
// share one.
bool isGrouped(game::Rules const& rules, game::GameState const& state, SimulatorItem const& item) {
    if (item.kind != game::combat::kSimulatorVehicle) return false;
    std::optional<VehicleType> const type = vehicleTypeOf(rules, state, item.design);
    // Drones pass here though joinsGroups refuses them, so a drone's row still counts units.
    return type && game::isUnit(*type);
}

// Also false for every vehicle item, so callers must look at the kind as well before taking false
// to mean a lost colony.
bool colonyExists(game::GameState const& state, SimulatorItem const& item) {
    return item.kind == game::combat::kSimulatorPlanet && state.findObject(item.object) != nullptr &&
           state.findColony(item.object) != nullptr;
}

std::string designName(game::GameState const& state, std::int32_t design) {
    game::Design const* const found = detail::designOf(state, design);
    return found == nullptr ? "?" : found->name;
}

// Per design in the order first met, the summed counts.
void addStack(std::vector<game::UnitStack>& stacks, std::int32_t design, std::int64_t count) {
    for (game::UnitStack& stack : stacks) {
        if (stack.design != design) continue;
        // The sum is made in 64 bits and then capped, so 2147483647 plus 1 stays at 2147483647
        // instead of wrapping.
        stack.count = static_cast<std::int32_t>(std::min<std::int64_t>(stack.count + count, INT32_MAX));
        return;
    }
    stacks.push_back(game::UnitStack{design, static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX))});
}

// Stacks of 5 and 2 of designs named A and B with 30 people give "A 5, B 2, 30M people"; nothing
// aboard gives an empty text.
std::string cargoText(game::GameState const& state, std::vector<game::UnitStack> const& stacks,
                      std::int64_t people) {
    std::string text;
    for (game::UnitStack const& stack : stacks) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", designName(state, stack.design), stack.count);
    }
    if (people > 0) text += fmt::format("{}{}M people", text.empty() ? "" : ", ", people);
    return text;
}

// The row needs at least one item, since the first decides how the whole row is described. Rows
// must be fully grouped by then, or the stacks would miss units.
void fillDetails(game::Rules const& rules, game::GameState const& state, SimulatorSetup const& field,
                 SimulatorRow& row) {
    row.showDetails = true;
    SimulatorItem const& first = field.items[row.items.front()];
    std::vector<game::UnitStack> stacks;
    std::int64_t people = 0;
    if (isGrouped(rules, state, first)) {
        row.isUnits = true;
        for (std::uint64_t const index : row.items) {
            SimulatorItem const& item = field.items[index];
            // A count below 1 is listed as one unit.
            addStack(stacks, item.design, std::max(item.count, 1));
        }
    } else if (first.kind == game::combat::kSimulatorVehicle) {
        for (game::UnitStack const& stack : first.cargoUnits) {
            if (stack.count >= 1) addStack(stacks, stack.design, stack.count);
        }
        for (game::combat::SimulatorPeople const& group : first.people) people += group.amount;
    } else if (first.cargoEdited) {
        // Edited cargo replaces the colony's even when it is empty, so an emptied planet does not
        // fall back to its real cargo.
        for (game::UnitStack const& stack : first.cargoUnits) addStack(stacks, stack.design, stack.count);
    } else if (game::Colony const* const colony = state.findColony(first.object)) {
        for (game::UnitStack const& stack : colony->cargo.units) addStack(stacks, stack.design, stack.count);
    }
    row.cargoText = cargoText(state, stacks, people);
    if (first.fleet >= 0 && static_cast<std::size_t>(first.fleet) < field.fleets.size())
        row.fleetName = field.fleets[static_cast<std::size_t>(first.fleet)].name;
}

}  // namespace

SimulatorSetup defaultSimulatorField(game::EmpireId empire) {
    SimulatorSetup field;
    field.empire = empire;
    // Names count from 1 but items name their side from 0: an item with side 1 belongs to "Race
    // 2".
    for (std::size_t side = 0; side < game::combat::kMaxSimulatorSides; ++side)
        field.sides.push_back(game::combat::SimulatorSide{fmt::format("Race {}", side + 1), side != 0});
    return field;
}

bool isSampleWarship(game::Rules const& rules, game::Design const& design) {
    if (design.hull < 0) return false;
    game::Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    return hull != nullptr && hull->vehicleType == VehicleType::Ship && isArmed(rules, design);
}

SimulatorSetup sampleSimulatorField(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    SimulatorSetup field = defaultSimulatorField(empire);
    std::vector<std::int32_t> kept;
    for (std::int32_t const id : game::combat::simulatorDesigns(rules, state, empire, true)) {
        game::Design const* const design = detail::designOf(state, id);
        // Skipped designs do not use up the limit, because it is tested after a design has been
        // kept.
        if (design == nullptr || design->owner != empire) continue;
        if (!isSampleWarship(rules, *design)) continue;
        kept.push_back(id);
        if (kept.size() == kSampleDesigns) break;
    }
    // Appended as they are: the sample's ships carry no numbers.
    for (std::int32_t side = 0; side < 2; ++side) {
        // Both sides get the same forces: designs 5 and 8 give 5, 5, 8, 8 for side 0 and the same
        // again for side 1.
        for (std::int32_t const id : kept) {
            for (int copy = 0; copy < kSampleCopies; ++copy) field.items.push_back(designItem(id, side));
        }
    }
    field.seed = 1;
    return field;
}

bool addSimulatorItem(game::Rules const& rules, game::GameState const& state, SimulatorSetup& field,
                      SimulatorItem item) {
    // Each call adds exactly one, whatever count the caller passed.
    item.count = 1;
    if (item.kind == game::combat::kSimulatorPlanet) {
        // Planets are neither checked nor merged here; simulatorRows finds out whether the colony
        // still exists.
        field.items.push_back(std::move(item));
        return true;
    }
    if (detail::designOf(state, item.design) == nullptr) return false;
    if (joinsGroups(vehicleTypeOf(rules, state, item.design))) {
        for (SimulatorItem& group : field.items) {
            // A group that carries cargo or belongs to a fleet is left alone, so the new unit
            // never takes on either.
            if (group.kind != game::combat::kSimulatorVehicle || group.design != item.design ||
                group.side != item.side || !group.cargoUnits.empty() || group.fleet >= 0)
                continue;
            // A full group refuses the unit; no second group is started beside it.
            if (group.count >= game::combat::kMaxSimulatorItemCount) return false;
            ++group.count;
            return true;
        }
    }
    // Numbered before the push, while the field does not yet hold the new item.
    game::combat::numberSimulatorItem(rules, state.designs, field, item);
    field.items.push_back(std::move(item));
    return true;
}

void removeSimulatorRow(SimulatorSetup& field, SimulatorRow const& row) {
    std::vector<std::uint64_t> indices = row.items;
    // Highest first, so that an erase does not move the items still to go. For 1 and 3, erasing 1
    // first would shift the old 3 to 2.
    std::sort(indices.begin(), indices.end(), [](std::uint64_t a, std::uint64_t b) { return a > b; });
    // A repeated index would erase the neighbour that moved into the gap. unique needs the sorted
    // order.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (std::uint64_t const index : indices) {
        if (index < field.items.size()) field.items.erase(field.items.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Rows come by side and then in field order, a grouped row standing where its first item stands.
// Planets without a colony come last.
std::vector<SimulatorRow> simulatorRows(game::Rules const& rules, game::GameState const& state,
                                        SimulatorSetup const& field) {
    std::vector<std::string> const names = game::combat::simulatorItemLabels(rules, state, field);
    auto const nameOf = [&](std::size_t index) { return index < names.size() ? names[index] : std::string("?"); };
    std::vector<SimulatorRow> rows;
    for (std::size_t side = 0; side < field.sides.size(); ++side) {
        // New for each side, so equal types on two sides stay apart. It holds positions, not
        // pointers, because rows may move in memory as it grows.
        std::map<VehicleType, std::size_t> groups;  // vehicle type to its row
        for (std::size_t index = 0; index < field.items.size(); ++index) {
            SimulatorItem const& item = field.items[index];
            if (item.side != static_cast<std::int32_t>(side)) continue;
            if (item.kind == game::combat::kSimulatorPlanet && !colonyExists(state, item)) continue;
            bool const grouped = isGrouped(rules, state, item);
            std::optional<VehicleType> const type = grouped ? vehicleTypeOf(rules, state, item.design) : std::nullopt;
            bool const joins = grouped && type != VehicleType::Drone;
            if (joins) {
                // Two items of one type with 3 and 4 units make one row of 7 holding both indices,
                // even if their designs differ; name and design stay the first item's.
                if (auto const found = groups.find(*type); found != groups.end()) {
                    SimulatorRow& row = rows[found->second];
                    row.items.push_back(index);
                    row.count = static_cast<std::int32_t>(
                        std::min<std::int64_t>(std::int64_t{row.count} + item.count, INT32_MAX));
                    continue;
                }
                // The position the row pushed below will take; nothing else is pushed in between.
                groups.emplace(*type, rows.size());
            }
            SimulatorRow row;
            row.side = item.side;
            row.items = {index};
            row.design = item.design;
            row.object = item.kind == game::combat::kSimulatorPlanet ? item.object.value : -1;
            row.count = grouped ? item.count : 0;
            row.name = nameOf(index);
            // Ship rows keep a count of 0, so a ship item of 4 shows it in the name as " (x4)".
            if (item.kind == game::combat::kSimulatorVehicle && !grouped && item.count > 1)
                row.name += fmt::format(" (x{})", item.count);
            rows.push_back(std::move(row));
        }
    }
    // Done before the lost planets are appended, so those keep showDetails false and have no cargo
    // text.
    for (SimulatorRow& row : rows) fillDetails(rules, state, field, row);
    // This pass ignores the side, so a planet without a colony is listed once even if its side is
    // out of range.
    for (std::size_t index = 0; index < field.items.size(); ++index) {
        SimulatorItem const& item = field.items[index];
        if (item.kind != game::combat::kSimulatorPlanet || colonyExists(state, item)) continue;
        SimulatorRow row;
        row.side = -1;
        row.items = {index};
        row.object = item.object.value;
        row.name = nameOf(index);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vastrel::client::classic
