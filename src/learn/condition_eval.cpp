/*
 * Tells whether a condition tree holds and how far its number keys have come. Condition::holds
 * walks the tree and gives each key to keyHolds, which settles flags and texts itself and leaves
 * most number keys to measureValue. conditionMeasures draws on the same figures, so the progress
 * shown agrees with the test. Counting keys look only at what came after the context's mark.
 * conditionText turns a tree back into text.
 */
#include "learn/condition_eval.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/model/message.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "learn/name_tables.h"
#include "learn/slug.h"

#include <algorithm>
#include <limits>
#include <span>
#include <variant>

namespace vastrel::learn {

// A wanted "Colony" also stands for the types that begin with "Colony (", so "Colony (Rock)"
// matches it. The reverse does not hold: a wanted "Colony (Rock)" is not met by plain "Colony".
bool designTypeMatches(std::string_view name, std::string_view wanted) noexcept {
    if (datafile::sameName(name, wanted)) return true;
    // "Colony (" is 8 characters long, so the name needs at least one more after the bracket.
    return datafile::sameName(wanted, "Colony") && name.size() > 8 && datafile::sameName(name.substr(0, 8), "Colony (");
}

namespace {

using game::EmpireId;
using game::FleetId;
using game::GameState;
using game::VehicleId;
namespace cmd = game::cmd;

// The order kinds that selectedHasRoute reads as movement; they are compared with the numbers
// stored in the orders.
constexpr std::uint8_t kMoveTo = 0;
constexpr std::uint8_t kMoveToWaypoint = 17;

// The design-type tests of designs, vehicles, fleets and commands.
class DesignTypes {
public:
    // Keeps a reference to the state and a view of the wanted text, so both must outlive the
    // object.
    DesignTypes(GameState const& state, std::string_view wanted) : state_(state), wanted_(wanted) {}

    // An index outside the design list matches nothing, so ids from vehicles and commands can be
    // passed unchecked.
    [[nodiscard]] bool design(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < state_.designs.size() &&
               designTypeMatches(state_.designs[static_cast<std::size_t>(index)].design_type, wanted_);
    }

    [[nodiscard]] bool vehicle(VehicleId id) const {
        game::Vehicle const* found = state_.findVehicle(id);
        return found != nullptr && design(found->design);
    }

    // One member of the wanted type is enough for the whole fleet; an unknown fleet does not
    // match.
    [[nodiscard]] bool fleet(FleetId id) const {
        game::Fleet const* found = state_.fleet(id);
        if (found == nullptr) return false;
        return std::any_of(found->members.begin(), found->members.end(), [&](VehicleId member) { return vehicle(member); });
    }

    [[nodiscard]] bool anyVehicle(std::vector<VehicleId> const& ids) const {
        return std::any_of(ids.begin(), ids.end(), [&](VehicleId id) { return vehicle(id); });
    }

    // One of the vehicles is of the type, or the fleet of one of them has it.
    [[nodiscard]] bool tagged(std::vector<VehicleId> const& ids) const {
        for (VehicleId const id : ids) {
            if (vehicle(id)) return true;
            // A vehicle of another type still counts when it flies in a fleet that has the wanted
            // one.
            if (game::Vehicle const* found = state_.findVehicle(id); found != nullptr && fleet(found->fleet)) return true;
        }
        return false;
    }

    [[nodiscard]] bool command(cmd::Command const& command) const {
        // Has to come first: without a wanted type every command passes, including the kinds that
        // the last branch below turns down.
        if (wanted_.empty()) return true;
        return std::visit(
            [&](auto const& record) -> bool {
                using Record = std::decay_t<decltype(record)>;
                if constexpr (std::is_same_v<Record, cmd::SetOrders>) {
                    // When a vehicle is named it alone decides, and the fleet is not looked at.
                    return record.vehicle.isNone() ? fleet(record.fleet) : vehicle(record.vehicle);
                } else if constexpr (std::is_same_v<Record, cmd::CreateFleet>) {
                    return anyVehicle(record.members);
                } else if constexpr (std::is_same_v<Record, cmd::JoinFleet>) {
                    return vehicle(record.vehicle);
                } else if constexpr (std::is_same_v<Record, cmd::QueueAdd>) {
                    // Queue items of other kinds are turned down before their design index is
                    // read.
                    return record.item.kind == game::kQueueItemVehicle && design(record.item.design);
                } else if constexpr (std::is_same_v<Record, cmd::CreateDesign>) {
                    return designTypeMatches(record.design.design_type, wanted_);
                } else if constexpr (std::is_same_v<Record, cmd::OrderTagged>) {
                    return tagged(record.vehicles);
                } else if constexpr (std::is_same_v<Record, cmd::CloakVehicles>) {
                    // The command may name a fleet, single vehicles or both; a match in either is
                    // enough.
                    return fleet(record.fleet) || tagged(record.vehicles);
                } else {
                    // The remaining commands involve no design here, so they fail as soon as a
                    // type is wanted.
                    return false;
                }
            },
            command);
    }

private:
    GameState const& state_;
    std::string_view wanted_;
};

template <typename List>
bool contains(List const& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The entries of a list from the mark's count on.
template <typename T>
std::span<T const> sinceMark(std::vector<T> const& list, std::uint64_t count) {
    // The count is capped because a span may not start past its end: a count of 2 on 3 entries
    // leaves the last one, and a count of 5 leaves none. The smaller value is taken in 64 bits,
    // before the cast.
    std::size_t const from = static_cast<std::size_t>(std::min<std::uint64_t>(list.size(), count));
    return std::span<T const>(list).subspan(from);
}

// Without qualifiers every command passes; with one, only a SendMessage can. Names are compared in
// their slug form, so the condition must hold slugs.
bool messageQualifiersPass(Condition const& condition, cmd::Command const& command) {
    if (condition.messageType.empty() && condition.messageTreaty.empty()) return true;
    auto const* send = std::get_if<cmd::SendMessage>(&command);
    if (send == nullptr) return false;
    if (!condition.messageType.empty() && slug(game::messageTypeName(send->message.type)) != condition.messageType) {
        return false;
    }
    // Tested in addition to the type: when both qualifiers are given, the same message must meet
    // both.
    if (!condition.messageTreaty.empty() &&
        slug(game::treatyName(static_cast<game::Treaty>(send->message.treaty))) != condition.messageTreaty) {
        return false;
    }
    return true;
}

bool ordersHaveKind(std::vector<game::Order> const& orders, std::uint8_t kind) {
    return std::any_of(orders.begin(), orders.end(), [kind](game::Order const& order) { return order.kind == kind; });
}

// Orders are looked for inside the commands that carry a list of them. Cloaking has a command of
// its own with a flag, which is read here as the matching order kind: kDecloak is met by a
// CloakVehicles whose cloak is false.
bool commandGivesOrder(cmd::Command const& command, std::uint8_t kind) {
    constexpr std::uint8_t kCloak = 12;
    constexpr std::uint8_t kDecloak = 13;
    if (auto const* set = std::get_if<cmd::SetOrders>(&command)) return ordersHaveKind(set->orders, kind);
    if (auto const* tagged = std::get_if<cmd::OrderTagged>(&command)) return ordersHaveKind(tagged->orders, kind);
    if (auto const* cloak = std::get_if<cmd::CloakVehicles>(&command)) {
        return (kind == kCloak && cloak->cloak) || (kind == kDecloak && !cloak->cloak);
    }
    return false;
}

// Tells whether the selected vehicle has orders that lead it away from where it is. No selected
// vehicle means no route, so a Route condition that wants false holds then.
bool selectedHasRoute(ConditionContext const& context) {
    game::Vehicle const* vehicle = context.state.findVehicle(context.facts.selectedVehicle);
    if (vehicle == nullptr) return false;
    game::Fleet const* fleet = vehicle->fleet.isNone() ? nullptr : context.state.fleet(vehicle->fleet);
    // Orders of a vehicle in a fleet are taken from the fleet; its own list is used when it has no
    // fleet or the fleet is not found.
    game::OrderList const orders = fleet != nullptr ? context.state.fleetOrders(*fleet) : vehicle->orders;
    return std::any_of(orders.begin(), orders.end(), [&](game::Order const& order) {
        // Counts wherever the waypoint lies, since the target is not compared with the vehicle's
        // place.
        if (order.kind == kMoveToWaypoint) return true;
        // A move to the place where the vehicle already is does not count: from sector (3, 4) an
        // order to (3, 4) of the same system is no route, one to (3, 5) is.
        return order.kind == kMoveTo && (order.location.system != vehicle->location.system ||
                                         order.location.sector.x != vehicle->location.sector.x ||
                                         order.location.sector.y != vehicle->location.sector.y);
    });
}

// Over the empire's fleets, the most member ids that name a vehicle (of the
// design type, when one is wanted).
std::int64_t largestFleetCount(ConditionContext const& context, std::string_view designType) {
    // Needed before owners are compared, as fleets might carry the same id that names no empire.
    if (context.state.findEmpire(context.empire) == nullptr) return 0;
    DesignTypes const types(context.state, designType);
    std::int64_t largest = 0;
    for (game::Fleet const& fleet : context.state.fleets) {
        if (fleet.owner != context.empire) continue;
        std::int64_t count = 0;
        for (VehicleId const member : fleet.members) {
            // Ids that no longer lead to a vehicle are left out: 4 members with one unknown count
            // as 3.
            if (context.state.findVehicle(member) == nullptr) continue;
            // An empty type must skip this test, because DesignTypes::vehicle would compare the
            // names with the empty text.
            if (!designType.empty() && !types.vehicle(member)) continue;
            ++count;
        }
        // The largest single fleet counts, not the sum: fleets of 3 and 5 give 5.
        largest = std::max(largest, count);
    }
    return largest;
}

// The other empires that are alive and that the empire has met, with the
// treaty toward each.
template <typename Visit>
void forEachMetEmpire(GameState const& state, EmpireId empire, game::Empire const& owner, Visit&& visit) {
    for (std::size_t other = 0; other < state.empires.size(); ++other) {
        // The empire itself is passed over, and so are dead empires, even when a treaty with them
        // is still stored.
        if (static_cast<std::int32_t>(other) == empire.value || !state.empires[other].isAlive()) continue;
        // The relations may be shorter than the list of empires; an empire without an entry counts
        // as not met.
        if (other >= owner.relations.size() || owner.relations[other].contact == 0) continue;
        visit(owner.relations[other].treaty);
    }
}

// Tests one key. Flag keys compare the fact with the wanted value, so a condition wanting false
// holds while the fact is false. Number keys hold from the wanted value upward.
bool keyHolds(Condition const& condition, ConditionContext const& context) {
    UiFacts const& facts = context.facts;
    bool const flag = condition.value != 0;
    std::string_view const text = condition.text;
    switch (condition.key) {
    case ConditionKey::Window: return contains(facts.openWindows, text);
    case ConditionKey::Selected:
        // The serial must have risen since the mark, so something selected before then has to be
        // selected again. A wanted design type is tested on the selected vehicle.
        return contains(facts.selectionKinds, text) && facts.selectionSerial > context.mark.selectionSerial &&
               (condition.designType.empty() ||
                DesignTypes(context.state, condition.designType).vehicle(facts.selectedVehicle));
    case ConditionKey::Command: {
        DesignTypes const types(context.state, condition.designType);
        for (cmd::Command const& command : sinceMark(context.log.commands, context.mark.commands)) {
            // One command has to pass all three tests; a name from one command and a design type
            // from another do not add up.
            if (game::commandName(command) == text && types.command(command) && messageQualifiersPass(condition, command)) {
                return true;
            }
        }
        return false;
    }
    case ConditionKey::Order: {
        // A text that names no order kind makes the condition fail whatever commands were given.
        std::optional<std::uint8_t> const kind = findOrderKind(text);
        if (!kind) return false;
        DesignTypes const types(context.state, condition.designType);
        for (cmd::Command const& command : sinceMark(context.log.commands, context.mark.commands)) {
            if (commandGivesOrder(command, *kind) && types.command(command)) return true;
        }
        return false;
    }
    case ConditionKey::Tab: return contains(facts.tabs, text);
    // The test for an empty fact keeps an empty text from matching when nothing is being picked.
    case ConditionKey::Picking: return !facts.picking.empty() && facts.picking == text;
    case ConditionKey::MovementLines: return facts.movementLines == flag;
    case ConditionKey::Route: return selectedHasRoute(context) == flag;
    // While the design window is closed, neither true nor false holds, so a condition wanting
    // false still needs the window open. The other design window keys work the same way.
    case ConditionKey::DesignHullChosen: return facts.designWindowOpen && facts.designHullChosen == flag;
    case ConditionKey::DesignNamed: return facts.designWindowOpen && facts.designNamed == flag;
    case ConditionKey::DesignTypeChosen:
        return facts.designWindowOpen && !facts.designTypeChosen.empty() && designTypeMatches(facts.designTypeChosen, text);
    case ConditionKey::DesignVehicle: return facts.designWindowOpen && facts.designVehicle == text;
    case ConditionKey::SimulatorOwner: return !facts.simulatorOwner.empty() && facts.simulatorOwner == text;
    case ConditionKey::DraftMessageType: return !facts.draftMessageType.empty() && facts.draftMessageType == text;
    // The guard is on the message type and not on the treaty, so an empty treaty text can match
    // once a message type is set.
    case ConditionKey::DraftTreaty: return !facts.draftMessageType.empty() && facts.draftTreaty == text;
    case ConditionKey::BattleBegun: return facts.battleBegun == flag;
    // Battle orders have a count of their own in the mark, apart from the commands.
    case ConditionKey::BattleOrder: return contains(sinceMark(facts.battleOrders, context.mark.battleOrders), text);
    case ConditionKey::Treaty: {
        std::optional<game::Treaty> const treaty = findTreaty(text);
        game::Empire const* owner = context.state.findEmpire(context.empire);
        if (!treaty || owner == nullptr) return false;
        bool found = false;
        // One met empire with exactly this treaty is enough. The treaty read is the one the empire
        // holds toward the other.
        forEachMetEmpire(context.state, context.empire, *owner, [&](std::uint8_t held) {
            found = found || held == static_cast<std::uint8_t>(*treaty);
        });
        return found;
    }
    case ConditionKey::Option: {
        game::Empire const* owner = context.state.findEmpire(context.empire);
        // Compared with a filled optional, so an option that yields no value counts as not on.
        return owner != nullptr && optionToggleValue(*owner, text) == std::optional<bool>(true);
    }
    // Handled apart from the other number keys because measureValue is not given the design type
    // and would count every vehicle.
    case ConditionKey::FleetShips: return largestFleetCount(context, condition.designType) >= condition.value;
    default: return measureValue(condition.key, context) >= condition.value;
    }
}

// Gathers the number keys depth first, in the order of the tree. Both All and Any give all their
// children, while whatever lies under a Not is left out, as its figure is not a goal to reach.
void collectMeasures(Condition const& condition, ConditionContext const& context, std::size_t limit,
                     std::vector<Measure>& measures) {
    switch (condition.kind) {
    case ConditionKind::All:
    case ConditionKind::Any:
        for (Condition const& child : condition.children) collectMeasures(child, context, limit, measures);
        return;
    case ConditionKind::Not: return;
    case ConditionKind::Key: break;
    }
    ConditionKeyInfo const& info = conditionKeyInfo(condition.key);
    // The limit is tested for every key, so once it is reached the rest of the walk adds nothing.
    if (info.valueKind != ConditionValueKind::Number || measures.size() >= limit) return;
    // One entry per key, and the first one wins: with targets of 3 and then 5 for the same key,
    // only the 3 is listed. Design types are not compared, so two FleetShips conditions also share
    // one entry.
    if (std::any_of(measures.begin(), measures.end(), [&](Measure const& m) { return m.key == condition.key; })) return;
    std::int64_t const figure = condition.key == ConditionKey::FleetShips
                                    ? largestFleetCount(context, condition.designType)
                                    : measureValue(condition.key, context);
    // A figure below 0, such as the -1 for a closed design window, is shown as 0.
    measures.push_back(Measure{condition.key, std::max<std::int64_t>(0, figure), condition.value, std::string(info.label)});
}

}  // namespace

bool Condition::holds(ConditionContext const& context) const {
    bool negate = false;
    Condition const* node = this;
    // Runs down a chain of Nots in a loop, turning the answer over at each one; two in a row
    // cancel out. A Not without a child holds, so below another Not it makes the whole fail.
    while (node->kind == ConditionKind::Not) {
        if (node->children.empty()) return !negate;
        negate = !negate;
        node = &node->children.front();
    }
    bool result = false;
    switch (node->kind) {
    case ConditionKind::All:
        // An All without children holds, as all_of is true for an empty range. Evaluation stops at
        // the first child that fails.
        result = std::all_of(node->children.begin(), node->children.end(),
                             [&](Condition const& child) { return child.holds(context); });
        break;
    case ConditionKind::Any:
        // An Any without children does not hold. Evaluation stops at the first child that does.
        result = std::any_of(node->children.begin(), node->children.end(),
                             [&](Condition const& child) { return child.holds(context); });
        break;
    case ConditionKind::Key: result = keyHolds(*node, context); break;
    // The loop above has already passed every Not, so this case is not reached; it keeps the
    // switch complete.
    case ConditionKind::Not: break;
    }
    // Unequal means turned over: with negate set, a false result becomes true.
    return result != negate;
}

// The three default objects live until the inner call returns, which is as long as the context is
// used. With the mark at zero, counts since the mark become plain totals: TurnsPassed in turn 7
// gives 7.
bool Condition::holds(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) const {
    UiFacts const facts;
    ActionLog const log;
    Mark const mark;
    return holds(ConditionContext{rules, state, empire, facts, log, mark});
}

// Works in two stages. The first switch answers keys that need no empire, from the interface, the
// turn and the log; the second runs once the empire is found. Keys that have no number, and an
// unknown empire in the second stage, give 0.
std::int64_t measureValue(ConditionKey key, ConditionContext const& context) {
    UiFacts const& facts = context.facts;
    GameState const& state = context.state;
    auto const fromUnsigned = [](std::uint64_t value) {
        // Caps a count at the largest signed value, which a plain cast would turn into a negative
        // number.
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
    };
    // Gives 0 when the total is below the mark, where an unsigned subtraction would wrap to a huge
    // count.
    auto const since = [&](std::uint64_t now, std::uint64_t then) { return now > then ? fromUnsigned(now - then) : 0; };
    switch (key) {
    // The -1 differs from an open design without components: with a target of 0 the condition
    // holds for the open window and fails for the closed one.
    case ConditionKey::DesignComponents: return facts.designWindowOpen ? fromUnsigned(facts.designComponents) : -1;
    case ConditionKey::SimulatorOwners: return fromUnsigned(facts.simulatorOwners);
    case ConditionKey::SimulatorItems: return fromUnsigned(facts.simulatorItems);
    case ConditionKey::BattleTurn: return facts.battleTurn;
    case ConditionKey::Turn: return state.turn;
    case ConditionKey::TurnsPassed:
        // The turn must be above 0 before the cast, which would make a negative one huge. In turn
        // 12 with a mark at 9 the result is 3.
        return state.turn > 0 && static_cast<std::uint32_t>(state.turn) > context.mark.turn
                   ? static_cast<std::int64_t>(state.turn) - context.mark.turn
                   : 0;
    case ConditionKey::EnemyShipsDestroyed:
        return since(context.log.enemyShipsDestroyed, context.mark.enemyShipsDestroyed);
    case ConditionKey::PlanetsCaptured: return since(context.log.planetsCaptured, context.mark.planetsCaptured);
    default: break;
    }

    game::Empire const* owner = state.findEmpire(context.empire);
    if (owner == nullptr) return 0;
    EmpireId const empire = context.empire;
    auto const ownColonies = [&](auto&& visit) {
        for (std::optional<game::Colony> const& colony : state.colonies) {
            // Slots without a colony are empty optionals and are passed over.
            if (colony && colony->owner == empire) visit(*colony);
        }
    };
    switch (key) {
    case ConditionKey::Colonies: {
        std::int64_t count = 0;
        ownColonies([&](game::Colony const&) { ++count; });
        return count;
    }
    case ConditionKey::Population: {
        std::int64_t people = 0;
        ownColonies([&](game::Colony const& colony) {
            // Added with saturation, so very large populations stop at the limit instead of
            // overflowing.
            for (game::PopulationGroup const& group : colony.population) people = game::saturatingAdd(people, group.amount);
        });
        return people;
    }
    case ConditionKey::Ships:
    case ConditionKey::Bases: {
        game::VehicleType const wanted = key == ConditionKey::Ships ? game::VehicleType::Ship : game::VehicleType::Base;
        std::int64_t count = 0;
        for (game::Vehicle const& vehicle : state.vehicles) {
            // Mothballed vehicles do not count as ships or bases. Each vehicle record adds 1,
            // however large its count is.
            if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.status == game::kVehicleMothballed) continue;
            if (context.rules.vehicleType(state, vehicle) == wanted) ++count;
        }
        return count;
    }
    case ConditionKey::Units: return context.rules.unitCount(state, empire);
    case ConditionKey::Fleets:
        return std::count_if(state.fleets.begin(), state.fleets.end(),
                             [&](game::Fleet const& fleet) { return fleet.owner == empire; });
    // The empty design type makes every vehicle count.
    case ConditionKey::FleetShips: return largestFleetCount(context, {});
    case ConditionKey::Designs:
        return std::count_if(owner->designs.begin(), owner->designs.end(), [&](std::int32_t id) {
            // Ids outside the design list are skipped before they are used as an index, and
            // obsolete designs do not count.
            return id >= 0 && static_cast<std::size_t>(id) < state.designs.size() &&
                   state.designs[static_cast<std::size_t>(id)].obsolete == 0;
        });
    case ConditionKey::ResearchQueued: return static_cast<std::int64_t>(owner->research.queue.size());
    case ConditionKey::ConstructionQueued: {
        std::int64_t items = 0;
        // Vehicles have construction queues as well as colonies, so the items of both are added
        // up.
        ownColonies([&](game::Colony const& colony) { items += static_cast<std::int64_t>(colony.queue.items.size()); });
        for (game::Vehicle const& vehicle : state.vehicles) {
            if (vehicle.owner == empire && vehicle.count > 0) items += static_cast<std::int64_t>(vehicle.queue.items.size());
        }
        return items;
    }
    case ConditionKey::TechsResearched:
        // Widened before the subtraction. The result goes below 0 if the total falls under the
        // mark; the Measure builders show that as 0.
        return static_cast<std::int64_t>(context.rules.totalTechLevels(*owner)) - context.mark.techLevels;
    case ConditionKey::SystemsExplored:
        return std::count_if(owner->knowledge.systems_explored.begin(), owner->knowledge.systems_explored.end(),
                             [](std::uint8_t explored) { return explored != 0; });
    case ConditionKey::EmpiresMet:
    case ConditionKey::Treaties: {
        std::int64_t count = 0;
        forEachMetEmpire(state, empire, *owner, [&](std::uint8_t treaty) {
            // EmpiresMet counts every empire visited, Treaties just those whose treaty is numbered
            // above None.
            if (key == ConditionKey::EmpiresMet || treaty > static_cast<std::uint8_t>(game::Treaty::None)) ++count;
        });
        return count;
    }
    case ConditionKey::Score: return context.rules.empireScore(state, empire);
    case ConditionKey::Minerals: return owner->stored.minerals;
    case ConditionKey::Organics: return owner->stored.organics;
    case ConditionKey::Radioactives: return owner->stored.radioactives;
    default: return 0;
    }
}

// The target of 0 marks a bare figure: Measure::text then leaves out the "of" part.
Measure measureOf(ConditionKey key, ConditionContext const& context) {
    return Measure{key, std::max<std::int64_t>(0, measureValue(key, context)), 0,
                   std::string(conditionKeyInfo(key).label)};
}

// A limit of 0 gives an empty list.
std::vector<Measure> conditionMeasures(Condition const& condition, ConditionContext const& context, std::size_t limit) {
    std::vector<Measure> measures;
    collectMeasures(condition, context, limit, measures);
    return measures;
}

std::string Measure::text() const {
    if (target <= 0) return core::format("{}: {}", label, current);
    // The figure is capped at the target, so 7 against a target of 5 reads "5 of 5".
    return core::format("{}: {} of {}", label, std::min(current, target), target);
}

// Writes the tree in the form in which conditions are noted, calling itself for the children. An
// All without children becomes "all = []", and a Not around a key gives "not = {colonies = 5}".
std::string conditionText(Condition const& condition) {
    switch (condition.kind) {
    case ConditionKind::Not:
        // In the format text the outer pairs of braces stand for literal braces and the inner pair
        // takes the child's text.
        return core::format("not = {{{}}}", condition.children.empty() ? std::string() : conditionText(condition.children[0]));
    case ConditionKind::All:
    case ConditionKind::Any: {
        std::string text = condition.kind == ConditionKind::All ? "all = [" : "any = [";
        for (std::size_t i = 0; i < condition.children.size(); ++i) {
            if (i > 0) text += ", ";
            text += conditionText(condition.children[i]);
        }
        text += "]";
        return text;
    }
    case ConditionKind::Key: break;
    }
    ConditionKeyInfo const& info = conditionKeyInfo(condition.key);
    switch (info.valueKind) {
    case ConditionValueKind::Flag: return core::format("{} = {}", info.name, condition.value != 0 ? "true" : "false");
    case ConditionValueKind::Number:
        // A number key can carry a design type but no message qualifiers, so those are not looked
        // at here.
        if (condition.designType.empty()) return core::format("{} = {}", info.name, condition.value);
        return core::format("{} = {}, design_type = \"{}\"", info.name, condition.value, condition.designType);
    case ConditionValueKind::Text: break;
    }
    std::string text = core::format("{} = \"{}\"", info.name, condition.text);
    // Qualifiers that are set follow the text in a fixed order, so equal conditions give equal
    // texts.
    if (!condition.designType.empty()) core::formatTo(text, ", design_type = \"{}\"", condition.designType);
    if (!condition.messageType.empty()) core::formatTo(text, ", message_type = \"{}\"", condition.messageType);
    if (!condition.messageTreaty.empty()) core::formatTo(text, ", message_treaty = \"{}\"", condition.messageTreaty);
    return text;
}

}  // namespace vastrel::learn
