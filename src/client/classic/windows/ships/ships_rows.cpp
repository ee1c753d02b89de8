/*
 * Turns an empire's vehicles and fleets into the rows of a list and adds up its totals. For each
 * vehicle buildShipsRows gathers the facts, makes a sort record from them, then fills the cells
 * from both, so that what is shown and what is sorted by agree. The vehicle rows are put in order
 * through their records, and the fleet rows follow in the order of the state. One
 * VehicleMaintenances serves both kinds of row, while shipsTotals makes its own pass over the
 * state.
 */
#include "client/classic/windows/ships/ships_rows.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/reports/report_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/order_subject.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/parts/ship_texts.h"
#include "core/format.h"
#include "game/combat/experience_labels.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// Shown where a vehicle names a design the state lacks, or a design names
// a hull the rules lack: such a row sorts as if its texts were empty.
constexpr char const* kUnknown = "?";
constexpr std::size_t kTypeLines = 3;  // the cell's room
// Where fleetRow's searches for the least value start: 1073741824, so that a member's ordinary
// figure replaces it.
constexpr std::int32_t kNoLeast = 1 << 30;

std::uint32_t systemOf(game::Location const& location) noexcept {
    // The sign is tested before the cast, since a negative id would turn into a huge unsigned one.
    return location.system.isSome() && location.system.value >= 0 ? static_cast<std::uint32_t>(location.system.value)
                                                                  : kUnknownSystem;
}

std::string designName(game::GameState const& state, std::int32_t design) {
    game::Design const* const found = designAt(state, design);
    return found == nullptr ? std::string(kUnknown) : found->name;
}

bool holdsNothing(game::Cargo const& cargo) noexcept { return cargo.population.empty() && cargo.units.empty(); }

// What is there over what there can be: 3 and 6 give "3/6".
std::string amounts(std::int64_t have, std::int64_t most) { return core::format("{}/{}", have, most); }

// What a vehicle row is made of, with the texts of its sort record kept
// apart from the "?" shown in their place.
struct VehicleFacts {
    // A reference into the state's vehicles, so the facts must not outlive the vehicle;
    // buildShipsRows makes them anew for each turn of its loop.
    game::Vehicle const& vehicle;
    game::Design const* design = nullptr;
    game::Hull const* hull = nullptr;  // null with the design, or when the rules lack it
    bool unit = false;
    OrderSubject subject;
};

// Holds references only, so it must not outlive the session's rules and state; one object serves
// all the rows of a build.
class VehicleCells {
public:
    VehicleCells(UiContext const& ui, game::Rules const& rules, game::GameState const& state)
        : ui_(ui), rules_(rules), state_(state) {}

    // The numbers come from shipTabColumns, and fleetRow switches on the same ones, so a change of
    // numbering must be made in both. An unlisted number gives an empty cell, which keeps the
    // later cells under their own columns.
    ShipsTableCell cell(int column, VehicleFacts const& facts, ShipRow const& sort) const {
        game::Vehicle const& v = facts.vehicle;
        switch (column) {
        case 2: return text(facts.hull != nullptr ? facts.hull->name : std::string(kUnknown));
        case 3: return facts.unit ? ShipsTableCell{{}, typeLines(facts)} : text(shownType(facts, sort));
        case 4: return text(amounts(v.movement, rules_.vehicleSpeed(state_, v)));
        case 5: {
            // Units leave the damage cell empty; other vehicles show destroyed over all entries,
            // such as "2/14".
            if (facts.unit) return {};
            DamagedComponents const damaged = damagedComponents(rules_, state_, v);
            return text(amounts(damaged.destroyed, damaged.entries));
        }
        case 6:
            return text(rules_.unlimitedSupply(state_, v) ? std::string("Endless")
                                                          : amounts(v.supply, rules_.supplyStorage(state_, v)));
        // "?" appears only when there is neither a hull nor a stack. sortRecord has cleared the
        // class name in just that case, while a vehicle with stacks has its design summary there
        // even without a hull.
        case 7: return text(facts.hull != nullptr || !v.stacks.empty() ? sort.className : std::string(kUnknown));
        case 8: return ShipsTableCell{{}, orderLines(ui_, facts.subject, v.design)};
        case 9: return text(core::format("{}kT", sort.cargoUsed));
        case 10: return text(core::format("{}kT", sort.cargoCapacity));
        case 11: return ShipsTableCell{{}, cargoLines(v.cargo)};
        case 12: return text(game::combat::experienceLabel(v.experience, v.experience_tenths));
        case 13: {
            game::Fleet const* const fleet = v.fleet.isSome() ? state_.fleet(v.fleet) : nullptr;
            // A fleet id that finds no fleet reads "None" as well, the same as having no fleet id.
            return text(fleet != nullptr ? fleet->name : std::string("None"));
        }
        case 14: return text(std::to_string(sort.maintenance.minerals));
        case 15: return text(std::to_string(sort.maintenance.organics));
        case 16: return text(std::to_string(sort.maintenance.radioactives));
        default: return {};
        }
    }

private:
    static ShipsTableCell text(std::string value) { return ShipsTableCell{std::move(value), {}}; }

    static std::string shownType(VehicleFacts const& facts, ShipRow const& sort) {
        return facts.hull != nullptr || !facts.vehicle.stacks.empty() ? sort.designType : std::string(kUnknown);
    }

    std::vector<std::string> typeLines(VehicleFacts const& facts) const {
        game::Vehicle const& v = facts.vehicle;
        std::vector<std::string> lines;
        // Without stacks the vehicle's own design and count make the one line, such as "Dart - 5".
        if (v.stacks.empty()) {
            lines.push_back(core::format("{} - {}", facts.design != nullptr ? facts.design->name : std::string(kUnknown),
                                         v.count));
            return lines;
        }
        // Stacks past the third are left out without a mark: five stacks give three lines.
        for (std::size_t i = 0; i < v.stacks.size() && i < kTypeLines; ++i) {
            game::UnitStack const& stack = v.stacks[i];
            lines.push_back(core::format("{} - {}", designName(state_, stack.design), stack.count));
        }
        return lines;
    }

    std::vector<std::string> cargoLines(game::Cargo const& cargo) const {
        std::vector<std::string> lines;
        // "None" needs both lists empty; cargo with only units goes on and gets just its unit
        // lines.
        if (holdsNothing(cargo)) {
            lines.emplace_back("None");
            return lines;
        }
        for (game::PopulationGroup const& group : cargo.population) {
            game::Empire const* const race = group.race.isSome() ? state_.findEmpire(group.race) : nullptr;
            lines.push_back(core::format("{} {}M", race != nullptr ? race->race.name : std::string("Unknown"),
                                         group.amount));
        }
        for (game::UnitStack const& stack : cargo.units) {
            game::Design const* const design = designAt(state_, stack.design);
            lines.push_back(core::format("{} x {}", stack.count, design != nullptr ? design->name : std::string("Unknown")));
        }
        return lines;
    }

    UiContext const& ui_;
    game::Rules const& rules_;
    game::GameState const& state_;
};

VehicleFacts factsOf(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    VehicleFacts facts{vehicle, nullptr, nullptr, false, {}};
    facts.design = designAt(state, vehicle.design);
    // The hull is looked up only through a design, so a hull that is not null means a design that
    // is not null. sortRecord relies on this when it reads the design without a test of its own.
    if (facts.design != nullptr && facts.design->hull >= 0)
        facts.hull = rules.vehicleSize(static_cast<std::uint32_t>(facts.design->hull));
    facts.unit = isUnitVehicle(rules, state, vehicle);
    facts.subject = orderSubjectOf(state, vehicle.id);
    return facts;
}

// The record the list sorts by, its texts the ones the row shows.
ShipRow sortRecord(UiContext const& ui, game::Rules const& rules, game::GameState const& state,
                   VehicleFacts const& facts, game::Resources const& maintenance) {
    game::Vehicle const& v = facts.vehicle;
    ShipRow row = makeShipRow(rules, state, v, maintenance);
    if (v.stacks.empty()) {
        if (facts.hull == nullptr) {
            // makeShipRow keeps the design's hull number whether or not the
            // rules have such a hull.
            row.sizeKey = 0;
            // Left empty so that the row sorts as having no text, while the cell puts "?" in its
            // place.
            row.designType.clear();
            row.className.clear();
        } else {
            // The design's own type text comes first; the general name of the vehicle type stands
            // in when that is empty.
            row.designType = !facts.design->design_type.empty()
                                 ? facts.design->design_type
                                 : std::string(game::vehicleTypeName(rules.vehicleType(state, v)));
            row.className = facts.design->name;
        }
    } else {
        // With stacks only the size depends on the hull; the type and class texts come from the
        // stacks, so three stacks sort and show as "3 designs".
        if (facts.hull == nullptr) row.sizeKey = 0;
        row.designType = core::format("{} designs", v.stacks.size());
        row.className = designListSummary(state, v, 2);
    }
    row.orders = ordersSummary(ui, facts.subject, v.design);
    row.cargoList = holdsNothing(v.cargo) ? std::string("None") : cargoSummary(ui, v.cargo);
    return row;
}

ShipsTableRow fleetRow(UiContext const& ui, game::Rules const& rules, game::GameState const& state,
                       game::Fleet const& fleet, std::span<int const> columns, VehicleMaintenances& upkeep) {
    ShipsTableRow row;
    row.fleet = fleet.id.value;
    row.name = fleet.name;
    row.picture = fleetListPicture(ui);
    // The chosen leader, else the first member listed, else none. It serves only to place the
    // fleet in a system; when no leader is found row.system keeps its default.
    game::VehicleId const leader =
        fleet.chosen_leader.isSome() ? fleet.chosen_leader
                                     : (fleet.members.empty() ? game::VehicleId::none() : fleet.members.front());
    if (game::Vehicle const* const led = leader.isSome() ? state.findVehicle(leader) : nullptr)
        row.system = systemOf(led->location);

    std::vector<game::VehicleId> const members = state.fleetMembers(fleet);
    std::int32_t leastMovement = kNoLeast;
    std::int32_t leastSpeed = kNoLeast;
    std::int64_t supply = 0;
    std::int64_t storage = 0;
    // True only for a fleet with members, then turned false by the first member whose supply can
    // run out. That includes a fighter, although its supply is not added: a fleet of nothing but
    // such fighters reads "0/0".
    bool endless = !members.empty();
    for (game::VehicleId const id : members) {
        game::Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr) continue;
        // The two minimums are taken apart and may come from different members: 2/6 and 4/5 give
        // "2/5".
        leastMovement = std::min(leastMovement, member->movement);
        leastSpeed = std::min(leastSpeed, rules.vehicleSpeed(state, *member));
        if (rules.unlimitedSupply(state, *member)) continue;
        endless = false;
        // A fighter's few days of supply say nothing of how far the fleet
        // can go.
        if (rules.vehicleType(state, *member) == game::VehicleType::Fighter) continue;
        // An endless member adds nothing here: together with a ship at 40 of 100 the fleet reads
        // "40/100". The sums stop at the type's limit and do not wrap.
        supply = game::saturatingAdd(supply, member->supply);
        storage = game::saturatingAdd(storage, rules.supplyStorage(state, *member));
    }
    // An empty fleet shows "0/0", not the large starting value.
    if (members.empty()) leastMovement = leastSpeed = 0;

    game::Resources maintenance;
    // The upkeep goes by the fleet's own list of ids, while the count, movement and supply above
    // go by what fleetMembers returns. Ids that find no vehicle add nothing.
    for (game::VehicleId const id : fleet.members) {
        if (game::Vehicle const* const listed = state.findVehicle(id))
            maintenance = game::saturatingAdd(maintenance, upkeep.of(*listed));
    }
    std::string formation;
    // An index outside the rules' formations leaves the text empty.
    if (fleet.formation >= 0 && static_cast<std::size_t>(fleet.formation) < rules.formations.size())
        formation = rules.formations[static_cast<std::size_t>(fleet.formation)].name;

    for (int const column : columns) {
        ShipsTableCell cell;
        switch (column) {
        case 2: cell.text = std::to_string(members.size()); break;
        case 3: cell.text = formation; break;
        case 4: cell.text = amounts(leastMovement, leastSpeed); break;
        case 6: cell.text = endless ? std::string("Endless") : amounts(supply, storage); break;
        // Only the fleet id is set in the subject, and the -1 at the end stands where a vehicle
        // row passes its design.
        case 8: cell.lines = orderLines(ui, OrderSubject{-1, fleet.id.value, -1}, -1); break;
        case 12: cell.text = game::combat::experienceLabel(fleet.experience, fleet.experience_tenths); break;
        case 14: cell.text = std::to_string(maintenance.minerals); break;
        case 15: cell.text = std::to_string(maintenance.organics); break;
        case 16: cell.text = std::to_string(maintenance.radioactives); break;
        default: break;  // Dmg, Class, the cargo cells and Fleet stay empty
        }
        // Pushed for each column, the empty ones too, since a cell belongs to its column by
        // position.
        row.cells.push_back(std::move(cell));
    }
    return row;
}

}  // namespace

std::vector<ShipsTableRow> buildShipsRows(UiContext const& ui, int tab, std::uint8_t shown,
                                          game::SortSetting const& sortKeys) {
    std::vector<ShipsTableRow> result;
    // Without a session or rules the list is empty, and the references below may be taken only
    // after this test.
    if (ui.session == nullptr || !ui.session->rules) return result;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::EmpireId const empire = ui.session->empire;
    std::span<int const> const columns = shipTabColumns(tab);
    VehicleCells const cells(ui, rules, state);
    VehicleMaintenances upkeep(rules, state, empire);

    // These two run in parallel: index i is the same vehicle in both, so whatever skips a vehicle
    // must do so before either push.
    std::vector<ShipsTableRow> rows;
    std::vector<ShipRow> records;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire) continue;
        VehicleFacts const facts = factsOf(rules, state, vehicle);
        // One bit for units and one for ships; hidden vehicles are dropped here, before the
        // costlier record and cells are made.
        if ((shown & (facts.unit ? kShowUnits : kShowShips)) == 0) continue;
        ShipsTableRow row;
        row.vehicle = vehicle.id.value;
        row.system = systemOf(vehicle.location);
        // The count shows from two upwards: "Dart (x5)", but plain "Dart" for one.
        row.name = vehicle.count >= 2 ? core::format("{} (x{})", vehicle.name, vehicle.count) : vehicle.name;
        row.picture = facts.unit ? vehicleListPicture(ui, vehicle) : vehiclePicture(ui, vehicle);
        // Must come before the cells, which read their type, class, cargo and upkeep figures from
        // it.
        ShipRow record = sortRecord(ui, rules, state, facts, upkeep.of(vehicle));
        row.cells.reserve(columns.size());
        for (int const column : columns) row.cells.push_back(cells.cell(column, facts, record));
        rows.push_back(std::move(row));
        records.push_back(std::move(record));
    }
    result.reserve(rows.size());
    // The sort yields positions and not rows: 2, 0, 1 puts the third row first. Each row is moved
    // out, so a position may come up only once.
    for (std::size_t const index : sortShipRows(records, sortKeys)) result.push_back(std::move(rows[index]));

    // Added after the sort, so the sort keys do not touch the fleets and they stay below the
    // vehicles.
    if ((shown & kShowFleets) != 0) {
        for (game::Fleet const& fleet : state.fleets) {
            if (fleet.owner == empire) result.push_back(fleetRow(ui, rules, state, fleet, columns, upkeep));
        }
    }
    return result;
}

ShipsTotals shipsTotals(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    ShipsTotals totals;
    VehicleMaintenances upkeep(rules, state, empire);
    std::vector<bool> seen(state.galaxy.systems.size(), false);
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire) continue;
        if (isUnitVehicle(rules, state, vehicle)) {
            // A unit vehicle counts as its number of units, and as one when the count is zero or
            // less. The sum is made in 64 bits and then clamped, so it cannot overflow the 32-bit
            // total.
            totals.units = game::clampTo32(std::int64_t{totals.units} + std::max(vehicle.count, 1));
        } else {
            // Counted as one, whatever its count says.
            ++totals.ships;
        }
        totals.maintenance = game::saturatingAdd(totals.maintenance, upkeep.of(vehicle));
        std::int32_t const system = vehicle.location.system.value;
        // Comes after the counts and upkeep, so a vehicle in no system still adds to those and is
        // left out only of the systems.
        if (vehicle.location.system.isNone() || system < 0) continue;
        auto const index = static_cast<std::size_t>(system);
        // A system number past the galaxy's list makes the marks grow: 12 with room for 10 resizes
        // to 13.
        if (index >= seen.size()) seen.resize(index + 1, false);
        if (seen[index]) continue;
        seen[index] = true;
        // Each system goes in once, in the order in which the vehicles first lead to it.
        totals.systems.push_back(vehicle.location.system);
    }
    for (game::Fleet const& fleet : state.fleets) {
        if (fleet.owner == empire) ++totals.fleets;
    }
    return totals;
}

}  // namespace vastrel::client::classic
