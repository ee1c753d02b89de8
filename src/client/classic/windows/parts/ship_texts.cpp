/*
 * Turns orders, order lists, cargo holds and order subjects into display strings for the session's
 * empire. orderLine switches on the order's kind and hands it to a helper for that kind or to
 * orderText; orderLines and ordersSummary run it over the list that subjectOrdersInTurn builds.
 * Names are looked up as the viewing empire, so what a line reveals can depend on what that empire
 * knows. No state is kept between calls, and a null session yields a plain fallback instead of a
 * lookup.
 */
#include "client/classic/windows/parts/ship_texts.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/stellar_actions.h"
#include "core/format.h"
#include "game/model/cargo_kinds.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

constexpr std::uint8_t kAttack = 2;
constexpr std::uint8_t kLoadCargo = 8;
constexpr std::uint8_t kDropCargo = 9;
constexpr std::uint8_t kLaunchUnits = 10;
constexpr std::uint8_t kRecoverUnits = 11;
constexpr std::uint8_t kUseComponent = 15;
constexpr std::uint8_t kStellarManipulation = 16;
constexpr std::uint8_t kMoveToWaypoint = 17;
// These two are values of a stellar manipulation order's amount, not order kinds like the
// constants above. kConstruct is also the upper bound to which stellarLine clamps.
constexpr std::int32_t kOpenWarpPoint = 4;
constexpr std::int32_t kConstruct = 12;

// "{kind}: {cargo}", then " at {place}" when the order names a system.
[[nodiscard]] std::string cargoLine(UiContext const& ui, game::Order const& order, std::string_view kind,
                                    std::string_view defaultWord) {
    // With amount -1, no cargo kind and no design found, a load order reads "{kind}: all
    // population", since the default word comes from orderLine's switch.
    std::string text = core::format("{}: {}", kind, orderCargoText(ui, order, defaultWord));
    if (order.location.system.isSome()) {
        text += " at " + locationName(ui.session->state, order.location, ui.session->empire);
    }
    return text;
}

// Here order.amount is an index into the design's entries, not a quantity. The design comes from
// the caller because the order itself is not asked which vehicle carries it.
[[nodiscard]] std::string componentLine(UiContext const& ui, game::Order const& order, std::string_view kind,
                                        std::int32_t designIndex) {
    game::Design const* const design = designAt(ui.session->state, designIndex);
    // With three entries, amounts 0 to 2 pass; a missing design or an index outside that range
    // leaves just the kind's name.
    if (design == nullptr || order.amount < 0 || static_cast<std::size_t>(order.amount) >= design->entries.size())
        return std::string(kind);
    game::Component const* const component = ui.session->rules->component(
        static_cast<std::uint32_t>(design->entries[static_cast<std::size_t>(order.amount)].component));
    return core::format("{}: {}", kind, component == nullptr ? std::string_view() : std::string_view(component->name));
}

[[nodiscard]] std::string stellarLine(UiContext const& ui, game::Order const& order, std::string_view kind) {
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    // Keeps the number handed to stellarAction within 0 to 12: an amount of -3 reads as action 0,
    // and 20 reads as 12, which then also takes the construct branch below.
    std::int32_t const action = std::clamp(order.amount, 0, kConstruct);
    std::string text = core::format("{}: {}", kind, stellarAction(action).name);
    if (action == kOpenWarpPoint) {
        if (game::System const* const system = state.findSystem(order.location.system)) {
            game::Empire const* const empire = state.findEmpire(viewer);
            // The destination's name is given only if the viewer has explored it, so the order
            // text does not disclose an unknown system. A viewer that is not found counts as not
            // having explored it.
            bool const explored = empire != nullptr && empire->knowledge.hasExplored(system->id);
            // Returns before the object's name is appended; only a warp point order whose system
            // is not found goes on to the object below.
            return text + " to " + (explored ? system->name : std::string("an unexplored system"));
        }
    }
    auto const& sizes = ui.session->rules->planetSizes;
    // planet_size counts from one, with 0 for none, so size 1 reads sizes[0] and the check allows
    // a value equal to sizes.size(). The new text replaces the action's name, it does not extend
    // it.
    if (action == kConstruct && order.planet_size != 0 && order.planet_size <= sizes.size()) {
        text = core::format("{}: Construct {}", kind, sizes[order.planet_size - 1U].name);
    }
    std::string const target = objectName(state, order.object, viewer);
    if (!target.empty()) text += core::format(" ({})", target);
    return text;
}

[[nodiscard]] std::string waypointLine(UiContext const& ui, game::Order const& order, std::string_view kind) {
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    std::int32_t const index = order.amount;
    // The amount is a zero-based waypoint index. An unset waypoint or an index out of range falls
    // through to the plain number at the end.
    if (empire != nullptr && index >= 0 && static_cast<std::size_t>(index) < empire->waypoints.size()) {
        game::Waypoint const& waypoint = empire->waypoints[static_cast<std::size_t>(index)];
        if (waypoint.set != 0) {
            return core::format("{} {} ({})", kind, waypoint.name,
                                locationName(ui.session->state, waypoint.location, ui.session->empire));
        }
    }
    // Shown counting from one: amount 0 reads "{kind} 1". Widening to 64 bits first keeps the
    // addition from overflowing at the largest 32-bit index.
    return core::format("{} {}", kind, static_cast<std::int64_t>(index) + 1);
}

}  // namespace

std::string orderLine(UiContext const& ui, game::Order const& order, std::int32_t designIndex) {
    // The kind's name needs no game state, so it is what remains without a session.
    if (ui.session == nullptr) return std::string(game::orderKindName(order.kind));
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    std::string_view const kind = game::orderKindName(order.kind);
    switch (order.kind) {
    case kAttack: {
        // A vehicle target takes precedence; the object is looked up only when no such vehicle is
        // found, and with neither the kind stands alone.
        if (game::Vehicle const* const target = state.findVehicle(game::VehicleId{order.vehicle}))
            return core::format("{} {}", kind, target->name);
        std::string const object = objectName(state, order.object, viewer);
        return object.empty() ? std::string(kind) : core::format("{} {}", kind, object);
    }
    case kLoadCargo:
    case kDropCargo: return cargoLine(ui, order, kind, "population");
    case kLaunchUnits:
    case kRecoverUnits: return cargoLine(ui, order, kind, "units");
    case kUseComponent: return componentLine(ui, order, kind, designIndex);
    case kStellarManipulation: return stellarLine(ui, order, kind);
    case kMoveToWaypoint: return waypointLine(ui, order, kind);
    default: return orderText(state, order, viewer);
    }
}

std::string orderCargoText(UiContext const& ui, game::Order const& order, std::string_view defaultWord) {
    std::string what(defaultWord);
    if (order.cargo != 0) {
        what = game::cargoKindName(order.cargo);
    } else if (ui.session != nullptr) {
        // Reached only when the order has no cargo kind. If the design is not found, or there is
        // no session, the caller's default word stays.
        if (game::Design const* const design = designAt(ui.session->state, order.design)) what = design->name;
    }
    if (order.amount < 0) return "all " + what;
    return core::format("{} {}", order.amount, what);
}

OrdersInTurn subjectOrdersInTurn(game::GameState const& state, OrderSubject const& subject) {
    OrdersInTurn result;
    game::OrderList const* const list = subjectOrders(state, subject);
    // Set before the early return, so a subject without a list still reports whether it repeats,
    // and ordersSummary can choose between "REPEAT ORDERS" and "None".
    result.repeats = subjectRepeats(state, subject);
    if (list == nullptr) return result;
    std::uint16_t position = 0;
    // The first id that is not -1 decides where the repeat position is read: planet, then fleet,
    // then vehicle. If that lookup fails the position stays 0; the later ids are not tried.
    if (subject.planet != -1) {
        if (game::Colony const* const colony = state.findColony(game::ObjectId{subject.planet}))
            position = colony->repeat_position;
    } else if (subject.fleet != -1) {
        // A fleet's position is read from the vehicle that fleetOrderHolder returns for it.
        game::Fleet const* const fleet = state.fleet(game::FleetId{subject.fleet});
        game::Vehicle const* const holder = fleet == nullptr ? nullptr : state.fleetOrderHolder(*fleet);
        if (holder != nullptr) position = holder->repeat_position;
    } else if (game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{subject.vehicle})) {
        position = vehicle->repeat_position;
    }
    std::uint8_t const repeat = result.repeats ? 1 : 0;
    // Both calls must get the same list, flag and position, or current would not point at the
    // matching entry of orders.
    result.orders = game::ordersInTurn(*list, repeat, position);
    result.current = game::currentOrderIndex(*list, repeat, position);
    return result;
}

std::vector<std::string> orderLines(UiContext const& ui, OrderSubject const& subject, std::int32_t designIndex) {
    std::vector<std::string> lines;
    if (ui.session == nullptr) return lines;
    // The loop binds to a member of the returned temporary, which keeps the whole OrdersInTurn
    // alive until the loop ends. Passing it through another function call here would lose that.
    for (game::Order const& order : subjectOrdersInTurn(ui.session->state, subject).orders)
        lines.push_back(orderLine(ui, order, designIndex));
    return lines;
}

std::string ordersSummary(UiContext const& ui, OrderSubject const& subject, std::int32_t designIndex) {
    if (ui.session == nullptr) return "None";
    OrdersInTurn const inTurn = subjectOrdersInTurn(ui.session->state, subject);
    if (inTurn.orders.empty()) return inTurn.repeats ? "REPEAT ORDERS" : "None";
    std::string text;
    for (std::size_t i = 0; i < inTurn.orders.size(); ++i) {
        if (i > 0) text += ", ";
        std::string const line = orderLine(ui, inTurn.orders[i], designIndex);
        // For lines A, B and C with current 1, a repeating list gives "A, [B], C, REPEAT ORDERS";
        // one that does not repeat gives "A, B, C" and ignores current.
        text += inTurn.repeats && i == inTurn.current ? "[" + line + "]" : line;
    }
    if (inTurn.repeats) text += ", REPEAT ORDERS";
    return text;
}

std::vector<std::string> orderTexts(UiContext const& ui, game::VehicleId vehicle, game::FleetId fleet,
                                    game::ObjectId planet) {
    if (ui.session == nullptr) return {};
    // Only a vehicle supplies a design. For a fleet or colony the index stays -1, and a component
    // order reads as its kind alone if designAt finds nothing for it.
    std::int32_t design = -1;
    if (game::Vehicle const* const found = ui.session->state.findVehicle(vehicle)) design = found->design;
    return orderLines(ui, OrderSubject{vehicle.value, fleet.value, planet.value}, design);
}

// Works without a session too, but then race and design names read "Unknown": a group of 40 and a
// stack of 3 give "Unknown 40M, 3 x Unknown". Entries with a zero amount are listed as well, so
// "Empty" means that both lists have no entries.
std::string cargoSummary(UiContext const& ui, game::Cargo const& cargo) {
    game::GameState const* const state = ui.session == nullptr ? nullptr : &ui.session->state;
    std::vector<std::string> parts;
    for (game::PopulationGroup const& group : cargo.population) {
        game::Empire const* const empire = state == nullptr ? nullptr : state->findEmpire(group.race);
        parts.push_back(core::format("{} {}M", empire == nullptr ? "Unknown" : empire->race.name, group.amount));
    }
    for (game::UnitStack const& stack : cargo.units) {
        game::Design const* const design = state == nullptr ? nullptr : designAt(*state, stack.design);
        parts.push_back(core::format("{} x {}", stack.count, design == nullptr ? "Unknown" : design->name));
    }
    if (parts.empty()) return "Empty";
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : ", ") + parts[i];
    return text;
}

std::string subjectName(UiContext const& ui, OrderSubject const& subject) {
    if (ui.session == nullptr) return "-";
    game::GameState const& state = ui.session->state;
    // A planet id whose object is not found falls through to the fleet and then the vehicle,
    // unlike subjectOrdersInTurn, where the id alone settles the choice.
    if (subject.planet >= 0 && state.findObject(game::ObjectId{subject.planet}) != nullptr)
        return objectName(state, subject.planet, ui.session->empire);
    if (game::Fleet const* const fleet = state.fleet(game::FleetId{subject.fleet})) return fleet->name;
    if (game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{subject.vehicle})) return vehicle->name;
    return "-";
}

}  // namespace vastrel::client::classic
