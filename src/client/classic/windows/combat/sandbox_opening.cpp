/*
 * Makes a separate game from the simulator's field and opens a transfer window on it. The
 * simulation is built first and the side chosen; Cargo mode then hands everything to the first
 * side and adds the Storehouse; next comes the vehicle for the window if there is no Storehouse,
 * and last the side's turn is begun. The order matters, because the later steps read the side's
 * empire, which Cargo mode may change. The real game is only read, through const references.
 */
#include "client/classic/windows/combat/sandbox_opening.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/simulator_field.h"

#include "game/abilities/ability.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/simulator/simulation.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorSetup;

constexpr char kStorehouseName[] = "Storehouse";
constexpr char kStorehouseRoom[] = "500000000";
constexpr char kNoItems[] = "Add some items first.";
// A unit stack counts in 32 bits, so sums are capped here.
constexpr std::int64_t kMostUnits = std::numeric_limits<std::int32_t>::max();

// The empire's first colony in the real game, by systems and their objects
// in order.
game::Colony const* firstColony(game::GameState const& real, game::EmpireId empire) {
    for (game::System const& system : real.galaxy.systems) {
        for (game::ObjectId const object : system.objects) {
            game::Colony const* const colony = real.findColony(object);
            if (colony != nullptr && colony->owner == empire) return colony;
        }
    }
    return nullptr;
}

// The unit designs the empire owns or has seen, by their owner's name, then
// their name, then id.
std::vector<std::int32_t> storehouseDesigns(game::Rules const& rules, game::GameState const& real,
                                            game::EmpireId empire) {
    game::Empire const* const simulating = real.findEmpire(empire);
    if (simulating == nullptr) return {};
    std::vector<std::int32_t> designs;
    for (std::size_t i = 0; i < real.designs.size(); ++i) {
        // A design's id is its index in the state's list.
        auto const id = static_cast<std::int32_t>(i);
        game::Design const& design = real.designs[i];
        if (design.owner != empire && !simulating->knowledge.hasSeenDesign(id)) continue;
        // A design whose vehicle type cannot be told is left out, like one that is no unit.
        std::optional<game::VehicleType> const type = game::combat::detail::designVehicleType(rules, real, id);
        if (type && game::isUnit(*type)) designs.push_back(id);
    }
    // The names are views into the real game's strings, so comparing copies no text. A design
    // without a known owner gets an empty owner name and sorts first; the id at the end settles
    // equal names.
    auto const key = [&real](std::int32_t id) {
        game::Design const& design = real.designs[static_cast<std::size_t>(id)];
        game::Empire const* const owner = real.findEmpire(design.owner);
        return std::make_tuple(owner != nullptr ? std::string_view(owner->name) : std::string_view(),
                               std::string_view(design.name), id);
    };
    std::stable_sort(designs.begin(), designs.end(), [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); });
    return designs;
}

// Adds to the race's group if there is one, so that the race is not listed twice: 200 people
// already there and 10000 more make one group of 10200. The sum saturates instead of overflowing.
void addPeople(game::PopulationGroups& groups, game::EmpireId race, std::int64_t amount) {
    for (game::PopulationGroup& group : groups) {
        if (group.race == race) {
            group.amount = game::saturatingAdd(group.amount, amount);
            return;
        }
    }
    groups.push_back(game::PopulationGroup{race, amount});
}

// Adds to the design's stack if there is one, else starts a new stack.
void addUnits(game::UnitStacks& stacks, std::int32_t design, std::int32_t count) {
    for (game::UnitStack& stack : stacks) {
        if (stack.design == design) {
            // Summed in 64 bits before the cap: 2147483000 and 1000 make 2147484000, which would
            // overflow 32 bits and is stored as 2147483647.
            std::int64_t const sum = std::int64_t{stack.count} + count;
            stack.count = static_cast<std::int32_t>(std::min<std::int64_t>(sum, kMostUnits));
            return;
        }
    }
    stacks.push_back(game::UnitStack{design, count});
}

// A copy of the empire's first colony in the battle's sector, with room
// for anything and a thousand of every unit design the empire knows.
void addStorehouse(game::Rules const& rules, game::GameState const& real, SimulatorSetup const& field,
                   SandboxState& made) {
    game::Colony const* const source = firstColony(real, field.empire);
    game::Object const* const planet = source != nullptr ? real.findObject(source->planet) : nullptr;
    // Without a colony to copy there is no Storehouse, and buildSandboxState falls back to
    // choosing a vehicle.
    if (planet == nullptr) return;
    game::combat::Simulation& simulation = made.simulation;
    game::GameState& state = simulation.state;
    game::Object copy = *planet;
    // The planet's copy must lie in the battle's own sector and system, beside the items it trades
    // cargo with.
    copy.sector = simulation.location.sector;
    copy.name = kStorehouseName;
    game::Ability room;
    room.name = std::string(game::abilityTypeName(game::AbilityType::CargoStorage));
    room.value1 = kStorehouseRoom;
    copy.abilities.push_back(std::move(room));
    // The object is added before its colony, because the new id is both the colony's planet and
    // its index in the list of colonies.
    game::ObjectId const id = state.addObject(std::move(copy), simulation.location.system);

    game::Colony colony = *source;
    colony.planet = id;
    // Owned by the empire that holds all the other items, which need not be the one whose colony
    // was copied.
    colony.owner = game::EmpireId{made.sideEmpire};
    colony.homeworld = 0;
    // The construction queue and the orders belong to the real colony and are not carried over.
    colony.queue = game::ConstructionQueue{};
    colony.orders.clear();
    colony.repeat_orders = 0;
    colony.repeat_position = 0;
    // The race added is the new owner's, so the owner has to be set before this.
    addPeople(colony.population, colony.owner, kStorehousePeople);
    // The units come on top of those the copied colony already held: a stack of 20 becomes 1020.
    for (std::int32_t const design : storehouseDesigns(rules, real, field.empire))
        addUnits(colony.cargo.units, design, kStorehouseUnits);
    state.colonies[static_cast<std::size_t>(id.value)] = std::move(colony);
    made.storehouse = id.value;
    made.storehouseColony = id.value;
}

// Everything on the field becomes the first side's, and the carriers are
// listed as the simulator lists its rows.
void holdForCargo(game::Rules const& rules, game::GameState const& real, SimulatorSetup const& field,
                  SandboxState& made) {
    game::combat::Simulation& simulation = made.simulation;
    game::GameState& state = simulation.state;
    // Replaces the side chosen by buildSandboxState: in Cargo mode the side asked for has no
    // effect.
    made.side = 0;
    made.sideEmpire = simulation.sideEmpires.empty() ? -1 : simulation.sideEmpires.front().value;
    game::EmpireId const holder{made.sideEmpire};
    for (game::Vehicle& vehicle : state.vehicles) {
        // Vehicles elsewhere, and those with a count of zero, keep their owner.
        if (vehicle.location == simulation.location && vehicle.count > 0) vehicle.owner = holder;
    }
    for (game::ObjectId const object : simulation.itemObjects) {
        // The object is looked up first, so an item without an object is never asked for a colony.
        if (game::Colony* const colony = state.findObject(object) != nullptr ? state.findColony(object) : nullptr)
            colony->owner = holder;
    }
    for (SimulatorRow const& row : simulatorRows(rules, real, field)) {
        // A row holds indexes of the field's items, and the simulation's lists of objects and
        // vehicles are read by the same indexes. Both are checked against their length before use.
        for (std::uint64_t const index : row.items) {
            auto const add = [&](SandboxCarrier carrier) {
                // A carrier is listed once for a side, at its first place in the rows.
                if (std::find(made.carriers.begin(), made.carriers.end(), carrier) == made.carriers.end())
                    made.carriers.push_back(carrier);
            };
            game::ObjectId const object =
                index < simulation.itemObjects.size() ? simulation.itemObjects[index] : game::ObjectId::none();
            // An item with an object gives one carrier for it; any other gives one for each of its
            // vehicles, so an item that became three ships gives three.
            if (state.findObject(object) != nullptr) {
                add(SandboxCarrier{-1, object.value, row.side});
            } else if (index < simulation.itemVehicles.size()) {
                for (game::VehicleId const vehicle : simulation.itemVehicles[index])
                    add(SandboxCarrier{vehicle.value, -1, row.side});
            }
        }
    }
    // Comes last because the Storehouse takes its owner from the side's empire; with no side there
    // is nobody to own it. It is not put among the carriers but kept by its own id.
    if (made.sideEmpire != -1) addStorehouse(rules, real, field, made);
}

// The side's player turn begun by a human: the session made on this game
// then finds a human to act at once and never runs a computer's turn, a
// round's end or a whole turn, which would write files of the real game.
void beginSidesTurn(SandboxState& made) {
    game::GameState& state = made.simulation.state;
    state.options.simultaneous = false;
    state.game_over = 0;
    state.player_turn.empire = game::EmpireId{made.sideEmpire};
    state.player_turn.started = made.sideEmpire != -1 ? 1 : 0;
    state.player_turn.questions.clear();
    // The kind is changed in the sandbox's state only, so a computer empire of the real game stays
    // one there.
    if (game::Empire* const side = state.findEmpire(game::EmpireId{made.sideEmpire})) side->kind = game::kEmpireHuman;
}

}  // namespace

SandboxState buildSandboxState(game::Rules const& rules, game::GameState const& real, SimulatorSetup const& field,
                               std::int32_t side, SandboxMode mode) {
    SandboxState made;
    made.simulation = game::combat::buildSimulation(rules, real, field);
    auto const sides = static_cast<std::int32_t>(made.simulation.sideEmpires.size());
    // With three sides, 5 becomes 2 and -1 becomes 0. Fewer than two sides are handled apart,
    // since with none the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    made.side = sides < 2 ? 0 : std::clamp(side, 0, sides - 1);
    made.sideEmpire = sides > 0 ? made.simulation.sideEmpires[static_cast<std::size_t>(made.side)].value : -1;
    made.mode = mode;
    if (mode == SandboxMode::Cargo) holdForCargo(rules, real, field, made);
    // No Storehouse was made, either because the mode is not Cargo or because there was no colony
    // to copy. The first ship or base of the side, in the order of the items, is taken instead;
    // the vehicle is left unset if the side has neither.
    if (made.storehouse == -1) {
        game::GameState const& state = made.simulation.state;
        for (std::vector<game::VehicleId> const& vehicles : made.simulation.itemVehicles) {
            for (game::VehicleId const id : vehicles) {
                game::Vehicle const* const vehicle = state.findVehicle(id);
                if (vehicle == nullptr || vehicle->owner.value != made.sideEmpire) continue;
                game::VehicleType const type = rules.vehicleType(state, *vehicle);
                if (type != game::VehicleType::Ship && type != game::VehicleType::Base) continue;
                made.vehicle = id.value;
                break;
            }
            // The break above leaves only the inner loop; this one ends the search, so a later
            // item cannot replace the first match.
            if (made.vehicle != -1) break;
        }
    }
    // Has to follow holdForCargo, which may have changed the side's empire.
    beginSidesTurn(made);
    return made;
}

bool openSimulatorSandbox(UiContext& ui, SimulatorSetup const& field, std::int32_t side, SandboxMode mode,
                          std::string& message) {
    // Cleared first, so that a success leaves no reason from an earlier try.
    message.clear();
    if (field.items.empty() || ui.session == nullptr) {
        message = kNoItems;
        return false;
    }
    ClassicSession const& real = *ui.session;
    SandboxState state = buildSandboxState(*real.rules, real.state, field, side, mode);
    auto session = std::make_unique<ClassicSession>(real.rules, state.simulation.state,
                                                    game::EmpireId{state.sideEmpire}, SessionMode::Local,
                                                    SessionFiles::None);
    ScreenArgs args;
    // The ids are read here because the state is moved away below, before the window is opened.
    args.object = state.storehouse;
    args.vehicle = state.vehicle;
    args.text = "simulator";
    keepSimulatorSandbox(std::move(session), std::move(state));
    ui.openScreen(mode == SandboxMode::Cargo ? ScreenId::CargoTransfer : ScreenId::FleetTransfer, std::move(args));
    return true;
}

}  // namespace vastrel::client::classic
