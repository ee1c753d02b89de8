/*
 * Owns the single simulator sandbox, runs window bodies against its session, and copies results
 * from its game back into the simulator's field. keepSimulatorSandbox fills the slot and marks it
 * open; drawInSimulatorSandbox then swaps the sandbox's session into a copied context while it
 * stays open. Closing only clears the open flag, so session and state remain until they are
 * dropped or replaced. applySandboxResults uses neither the slot nor the flag: it works on the
 * state and game it is given, matching field items to simulation entries by index.
 */
#include "client/classic/windows/parts/simulator_sandbox.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"

#include "game/model/game_state.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorFleet;
using game::combat::SimulatorPeople;
using game::combat::SimulatorSetup;

// An empty optional means that no sandbox exists. The static is created on first use and shared by
// the functions below.
std::optional<SimulatorSandbox>& sandboxSlot() {
    static std::optional<SimulatorSandbox> sandbox;
    return sandbox;
}

// The real design a design of the simulation was copied from; a design
// the simulation did not copy (the storehouse's units) is a real one.
std::int32_t realDesign(game::combat::Simulation const& simulation, std::int32_t design) {
    // The pairs run from simulated to real: with a pair (7, 3), design 7 becomes 3, while a design
    // 9 without a pair stays 9.
    for (auto const& [simulated, real] : simulation.designMap)
        if (simulated == design) return real;
    return design;
}

game::UnitStacks realStacks(game::combat::Simulation const& simulation, game::UnitStacks const& stacks) {
    game::UnitStacks taken;
    for (game::UnitStack const& stack : stacks) {
        // Empty stacks are left out. Stacks are not merged, even if two simulated designs map to
        // the same real one.
        if (stack.count > 0) taken.push_back(game::UnitStack{realDesign(simulation, stack.design), stack.count});
    }
    return taken;
}

// The people of a side's empire stand for that side; others keep their race.
std::vector<SimulatorPeople> fieldPeople(game::combat::Simulation const& simulation,
                                         game::PopulationGroups const& groups) {
    std::vector<SimulatorPeople> people;
    for (game::PopulationGroup const& group : groups) {
        if (group.amount <= 0) continue;
        SimulatorPeople entry;
        entry.amount = group.amount;
        // The position in sideEmpires is the side number. With side empires 4 and 9, people of
        // race 9 get side 1 and no race empire; people of race 5 get side -1 and keep 5.
        auto const side = std::find(simulation.sideEmpires.begin(), simulation.sideEmpires.end(), group.race);
        if (side != simulation.sideEmpires.end()) {
            entry.side = static_cast<std::int32_t>(side - simulation.sideEmpires.begin());
            entry.raceEmpire = game::EmpireId::none();
        } else {
            entry.side = -1;
            entry.raceEmpire = group.race;
        }
        people.push_back(entry);
    }
    return people;
}

// The first vehicle made for the item when it is a ship or base there.
game::Vehicle const* firstShip(game::Rules const& rules, game::combat::Simulation const& simulation,
                               game::GameState const& game, std::size_t item) {
    // Only the item's first vehicle is examined, and a unit there yields null, which is how unit
    // groups are left out of both takeCargo and takeFleets.
    if (item >= simulation.itemVehicles.size() || simulation.itemVehicles[item].empty()) return nullptr;
    game::Vehicle const* const vehicle = game.findVehicle(simulation.itemVehicles[item].front());
    if (vehicle == nullptr || game::isUnit(rules.vehicleType(game, *vehicle))) return nullptr;
    return vehicle;
}

void takeCargo(game::Rules const& rules, SandboxState const& state, game::GameState const& game,
               SimulatorSetup& field) {
    game::combat::Simulation const& simulation = state.simulation;
    // Index i names the same item in field.items, itemObjects and itemVehicles, so the field's
    // items must keep the order they had when the simulation was made.
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        game::combat::SimulatorItem& item = field.items[i];
        if (item.kind == game::combat::kSimulatorPlanet) {
            game::ObjectId const object =
                i < simulation.itemObjects.size() ? simulation.itemObjects[i] : game::ObjectId::none();
            // The colony is used only if its object still exists. Without one the item keeps its
            // previous cargo and people.
            game::Colony const* const colony = game.findObject(object) != nullptr ? game.findColony(object) : nullptr;
            if (colony == nullptr) continue;
            item.cargoUnits = realStacks(simulation, colony->cargo.units);
            item.cargoEdited = true;
            item.people = fieldPeople(simulation, colony->population);
            item.peopleEdited = true;
        } else if (game::Vehicle const* const vehicle = firstShip(rules, simulation, game, i)) {
            item.cargoUnits = realStacks(simulation, vehicle->cargo.units);
            item.people = fieldPeople(simulation, vehicle->cargo.population);
        }
    }
}

void takeFleets(game::Rules const& rules, SandboxState const& state, game::GameState const& game,
                SimulatorSetup& field) {
    std::vector<SimulatorFleet> fleets;
    // Maps old fleet indices to new ones as the sandbox side's fleets are removed. With fleets of
    // sides 0, 1, 0 and sandbox side 0 it holds -1, 0, -1, so an item of side 1 in fleet 1 moves
    // to fleet 0.
    std::vector<std::int32_t> moved(field.fleets.size(), -1);  // old index -> new
    for (std::size_t i = 0; i < field.fleets.size(); ++i) {
        if (field.fleets[i].side == state.side) continue;
        moved[i] = static_cast<std::int32_t>(fleets.size());
        fleets.push_back(field.fleets[i]);
    }
    // Lets ships of one sandbox fleet share one field fleet. A fleet is added when its first ship
    // is met, so a fleet without a qualifying item does not reach the field.
    std::vector<std::pair<game::FleetId, std::int32_t>> made;  // sandbox fleet -> field fleet
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        game::combat::SimulatorItem& item = field.items[i];
        if (item.side != state.side) {
            bool const kept = item.fleet >= 0 && static_cast<std::size_t>(item.fleet) < moved.size();
            item.fleet = kept ? moved[static_cast<std::size_t>(item.fleet)] : -1;
            continue;
        }
        // Cleared first, so an item with no ship, no fleet, or a fleet of another owner ends up in
        // none.
        item.fleet = -1;
        game::Vehicle const* const vehicle = firstShip(rules, state.simulation, game, i);
        if (vehicle == nullptr || vehicle->fleet.isNone()) continue;
        game::Fleet const* const fleet = game.fleet(vehicle->fleet);
        if (fleet == nullptr || fleet->owner.value != state.sideEmpire) continue;
        auto const known =
            std::find_if(made.begin(), made.end(), [&](auto const& entry) { return entry.first == fleet->id; });
        if (known != made.end()) {
            item.fleet = known->second;
            continue;
        }
        // Read before the push_back below, when the size equals the index the new fleet will get.
        item.fleet = static_cast<std::int32_t>(fleets.size());
        made.emplace_back(fleet->id, item.fleet);
        fleets.push_back(SimulatorFleet{state.side, fleet->name, fleet->formation, fleet->strategy});
    }
    // Replaced only after the loop; the items already carry indices into this new list, so the two
    // must change together.
    field.fleets = std::move(fleets);
}

// What the body added to the sandbox's context goes onto the outer one.
template <typename T>
void moveAll(std::vector<T>& from, std::vector<T>& to) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

}  // namespace

// Defined here, where ClassicSession is a complete type; the header only declares it, and
// destroying the unique_ptr needs the full definition.
SimulatorSandbox::SimulatorSandbox() = default;
SimulatorSandbox::SimulatorSandbox(SimulatorSandbox&&) noexcept = default;
SimulatorSandbox& SimulatorSandbox::operator=(SimulatorSandbox&&) noexcept = default;
SimulatorSandbox::~SimulatorSandbox() = default;

SimulatorSandbox* simulatorSandbox() {
    std::optional<SimulatorSandbox>& slot = sandboxSlot();
    // The pointer leads into the slot and stops being valid once the sandbox is dropped or
    // replaced.
    return slot ? &*slot : nullptr;
}

void keepSimulatorSandbox(std::unique_ptr<ClassicSession> session, SandboxState state) {
    // The old session goes before the new sandbox takes its place.
    dropSimulatorSandbox();
    SimulatorSandbox& kept = sandboxSlot().emplace();
    // Copied before state is moved from below; afterwards its carriers could no longer be relied
    // on.
    kept.cargo.carriers = state.carriers;
    kept.cargo.storehouseColony = state.storehouseColony;
    kept.session = std::move(session);
    kept.state = std::move(state);
    kept.open = true;
}

void dropSimulatorSandbox() { sandboxSlot().reset(); }

void applySandboxResults(game::Rules const& rules, SandboxState const& state, game::GameState const& sandboxGame,
                         SimulatorSetup& field) {
    if (state.mode == SandboxMode::Cargo) {
        takeCargo(rules, state, sandboxGame, field);
    } else {
        takeFleets(rules, state, sandboxGame, field);
    }
}

bool drawInSimulatorSandbox(UiContext& ui, std::function<bool(UiContext&)> const& body) {
    SimulatorSandbox* const sandbox = simulatorSandbox();
    if (sandbox == nullptr || !sandbox->open || !sandbox->session) return false;
    UiContext inner = ui;
    inner.session = sandbox->session.get();
    // The copy starts with the outer lists, so they are emptied before the body runs. If the outer
    // has 3 tags and the body adds 2, the result is 5; without clearing, the first 3 would be
    // appended again, making 8.
    inner.tags.clear();
    inner.coveredRects.clear();
    inner.selectedTags.clear();
    // Only the real game's Ships window may open from inside: the player
    // looks at his fleets there. Any other window would work on the real
    // game while it seems to belong to the sandbox.
    inner.opener = [&ui](ScreenId id, ScreenArgs args) {
        // Other requests are dropped silently. An allowed one goes to the outer context, so it
        // opens on the real session.
        if (id == ScreenId::Ships && args.text == "view") ui.openScreen(id, std::move(args));
    };
    bool const result = body(inner);
    moveAll(inner.tags, ui.tags);
    moveAll(inner.coveredRects, ui.coveredRects);
    moveAll(inner.selectedTags, ui.selectedTags);
    // A window the outer context had already tagged keeps its id; only a tag first made inside the
    // body is carried out.
    if (inner.windowTagged && !ui.windowTagged) {
        ui.windowTagged = true;
        ui.windowId = inner.windowId;
    }
    // This is the body's own answer, so false alone does not tell a caller whether the body ran.
    return result;
}

void closeSimulatorSandbox() {
    // Session and state are kept, so the results can still be read after the window has gone.
    if (SimulatorSandbox* const sandbox = simulatorSandbox()) sandbox->open = false;
}

SimulatorCargoSandbox const* simulatorCargoSandbox() {
    SimulatorSandbox const* const sandbox = simulatorSandbox();
    // A fleet sandbox also fills cargo when it is kept, so the mode has to be tested here as well
    // as the open flag.
    if (sandbox == nullptr || !sandbox->open || sandbox->state.mode != SandboxMode::Cargo) return nullptr;
    return &sandbox->cargo;
}

}  // namespace vastrel::client::classic
