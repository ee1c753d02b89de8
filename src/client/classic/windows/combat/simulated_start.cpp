/*
 * Starts simulated battles from a field, either the caller's or a sample made here. Every start
 * goes through startOn, which checks the field, builds the simulation, starts the battle, hands it
 * to the session and opens the combat window. The samples differ in how they fill the field: one
 * takes warships, designed in a copy of the game if need be, the other two loaded troop ships
 * against a planet. A failed start returns before the handover, so the session's held battle is
 * not replaced.
 */
#include "client/classic/windows/combat/simulated_start.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/combat/simulator_field.h"
#include "client/classic/windows/parts/simulator_flags.h"

#include "game/ai/designs/template_designs.h"
#include "game/battle/tactical_battle.h"
#include "game/rules/rules.h"
#include "game/simulator/simulation.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorItem;
using game::combat::SimulatorSetup;

constexpr int kSampleAutoPhases = 2;
constexpr char kSimulatorTitle[] = "Combat Simulator";
constexpr char kTroopTransport[] = "Troop Transport";

std::optional<game::VehicleType> vehicleTypeOf(game::Rules const& rules, game::GameState const& state,
                                               std::int32_t design) {
    return game::combat::detail::designVehicleType(rules, state, design);
}

// False as well for an id that names no design.
bool ownedBy(game::GameState const& state, std::int32_t design, game::EmpireId empire) {
    game::Design const* const found = game::combat::detail::designOf(state, design);
    return found != nullptr && found->owner == empire;
}

// A candidate troop ship: the field item with its load, how many troops that is, and whether its
// design type is the preferred one. The last two decide the ranking.
struct Carrier {
    SimulatorItem item;
    std::int64_t troops = 0;
    bool transport = false;
};

// The ship design that lands the most troops, a "Troop Transport" before
// any other; none when no design holds one troop.
std::optional<Carrier> sampleCarrier(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                     std::int32_t troop) {
    std::optional<Carrier> best;
    for (std::int32_t const design : game::combat::simulatorDesigns(rules, state, empire, true)) {
        if (!ownedBy(state, design, empire) || vehicleTypeOf(rules, state, design) != game::VehicleType::Ship)
            continue;
        Carrier tried;
        tried.item.design = design;
        // A trial load of one troop, which measures the cargo space each takes.
        tried.item.cargoUnits.push_back(game::UnitStack{troop, 1});
        std::int64_t const perTroop = game::combat::simulatorCargoUsed(rules, state, tried.item);
        std::int64_t const space = game::combat::simulatorCargoCapacity(rules, state, tried.item);
        // Also keeps a troop that takes no space from causing a division by zero below.
        if (perTroop <= 0 || space < perTroop) continue;
        // Rounded down: a hold of 120 and troops of 50 each give 2, with 20 left over.
        tried.troops = std::min(kMostSampleTroops, space / perTroop);
        tried.transport = game::combat::detail::designOf(state, design)->design_type == kTroopTransport;
        // The design type comes first and the number of troops second, so a transport for 10 beats
        // another ship for 200. On a tie the earlier design stays.
        bool const better = !best || (tried.transport && !best->transport) ||
                            (tried.transport == best->transport && tried.troops > best->troops);
        if (better) best = std::move(tried);
    }
    // The trial load gives way to the full one. The count is at most 1000, so it fits in 32 bits.
    if (best) best->item.cargoUnits = {game::UnitStack{troop, static_cast<std::int32_t>(best->troops)}};
    return best;
}

// The empire's colony in its home system that is its homeworld, the last
// such in the system's order; else its first colony there.
std::optional<game::ObjectId> landingPlace(game::GameState const& state, game::EmpireId empire) {
    std::optional<game::ObjectId> place;
    for (game::ObjectId const object : game::homeSystemObjects(state, empire)) {
        game::Colony const* const colony = state.findColony(object);
        if (colony == nullptr || colony->owner != empire) continue;
        // For a colony, the homeworld and another colony, in that order, the first is taken, the
        // homeworld replaces it and the third changes nothing.
        if (!place || colony->homeworld != 0) place = object;
    }
    return place;
}

// Starts the battle of the field, whose designs and objects are those of
// `real`: the session's state, or a copy of it with designs of its own.
bool startOn(UiContext& ui, game::GameState const& real, SimulatorSetup field, bool tactical, std::string& message,
             bool begin) {
    ClassicSession& session = *ui.session;
    game::Rules const& rules = *session.rules;
    if (!tactical) {
        // The field was taken by value, so the caller's own sides keep their control.
        for (game::combat::SimulatorSide& side : field.sides) side.computerControl = true;
    }
    message = game::combat::checkSimulatorSetup(rules, real, field);
    if (!message.empty()) return false;
    game::combat::Simulation simulation = game::combat::buildSimulation(rules, real, field);
    // Both lists are copied out now, because the simulation is moved into the battle next.
    std::vector<game::EmpireId> const choices = simulation.windowSides;
    std::vector<game::EmpireId> const sides = simulation.sideEmpires;
    auto battle = std::make_unique<game::combat::TacticalBattle>(
        game::combat::startSimulatedBattle(rules, std::move(simulation), !tactical));
    // The field can pass the check and still give a battle that is not live; it is dropped here,
    // before anything is handed over.
    if (!battle->live()) {
        message = "Nothing on the field can fight.";
        return false;
    }
    // Needs the battle's state, so it comes before the pointer is moved into the handover.
    setCombatSides(battle->state(), sides);
    // The call returns a reference, and assigning to it records the kind of this start.
    lastStartWasTactical() = tactical;
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    handover.battle = std::move(battle);
    handover.choices = choices;
    handover.title = kSimulatorTitle;
    session.beginTacticalBattle(std::move(handover));
    ScreenArgs args;
    if (begin) args.text = "begin";
    ui.openScreen(tactical ? ScreenId::TacticalCombat : ScreenId::StrategicCombat, std::move(args));
    return true;
}

}  // namespace

// The session is checked here because startOn uses it without asking.
bool startSimulatedBattle(UiContext& ui, SimulatorSetup field, bool tactical, std::string& message, bool begin) {
    if (ui.session == nullptr) {
        message = "No empire to simulate for.";
        return false;
    }
    return startOn(ui, ui.session->state, std::move(field), tactical, message, begin);
}

bool startSampleBattle(UiContext& ui, bool tactical) {
    if (ui.session == nullptr) return false;
    ClassicSession& session = *ui.session;
    game::Rules const& rules = *session.rules;
    SimulatorSetup field = sampleSimulatorField(rules, session.state, session.empire);
    // A new player has designed no warship yet: the sample fights with those
    // his race's computer player would design now, made in a copy of the
    // game that the battle is built from and that goes with it.
    std::optional<game::GameState> withDesigns;
    if (field.items.empty()) {
        withDesigns = session.state;
        // Limits the designs made to those that count as sample warships, the kind this field is
        // filled with.
        auto const warship = [&](game::Design const& design) { return isSampleWarship(rules, design); };
        if (game::ai::createTemplateDesigns(rules, *withDesigns, session.empire, warship, kSampleDesigns).empty())
            return false;
        field = sampleSimulatorField(rules, *withDesigns, session.empire);
    }
    std::string ignored;
    // The field's design ids must be read against the state they came from: those made in the copy
    // do not exist in the session's game.
    if (!startOn(ui, withDesigns ? *withDesigns : session.state, field, tactical, ignored, false)) return false;
    // The session holds a battle here, because startOn has just handed one over and returned true.
    TacticalBattleHandover& held = *session.tacticalBattle;
    game::combat::TacticalBattle& battle = *held.battle;
    // At most two automatic phases are given, each for the side whose turn it is to order. It ends
    // sooner when no orders are wanted or one is refused, which giveOrder tells by a text that is
    // not empty.
    for (int given = 0; given < kSampleAutoPhases && battle.ordersWanted(); ++given) {
        game::combat::TacticalOrder order;
        order.kind = game::combat::TacticalOrder::AutoPhase;
        order.empire = game::EmpireId{battle.sideGivingOrders()};
        if (!battle.giveOrder(order).empty()) break;
    }
    // Counted after the automatic phases, so it is the number of events in the step the battle has
    // now reached.
    held.carried = battle.currentStep().events.size();
    return true;
}

std::string startSampleGroundCombat(UiContext& ui) {
    if (ui.session == nullptr) return kNoSampleGroundCombat;
    ClassicSession& session = *ui.session;
    game::Rules const& rules = *session.rules;
    game::GameState const& state = session.state;
    SimulatorSetup field = defaultSimulatorField(session.empire);
    std::optional<std::int32_t> troop;
    for (std::int32_t const design : game::combat::simulatorUnitDesigns(rules, state, session.empire, true)) {
        // The first troop design the empire owns itself is taken; other owners' designs in the
        // list are passed over.
        if (ownedBy(state, design, session.empire) && rules.isTroopDesign(state, design)) {
            troop = design;
            break;
        }
    }
    if (!troop) return "No troop design to land with.";
    std::optional<Carrier> const carrier = sampleCarrier(rules, state, session.empire, *troop);
    if (!carrier) return "No ship design that can carry troops.";
    std::optional<game::ObjectId> const place = landingPlace(state, session.empire);
    if (!place) return "No colony in the home system to land on.";
    // The same loaded ship twice: with 24 troops in each, 48 land in all.
    field.items = {carrier->item, carrier->item};
    SimulatorItem planet;
    planet.kind = game::combat::kSimulatorPlanet;
    planet.object = *place;
    // The planet goes to the second side, so that the ships have it as their opponent.
    planet.side = 1;
    field.items.push_back(std::move(planet));
    // The seed is the same for every sample, not drawn anew.
    field.seed = 1;
    std::string message;
    if (startSimulatedBattle(ui, field, false, message, true)) return {};
    // An empty text would mean success to the caller, so a failure without a reason gets the
    // general one.
    return message.empty() ? kNoSampleGroundCombat : message;
}

}  // namespace vastrel::client::classic
