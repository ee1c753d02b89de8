// Launching units from a holder's cargo into space, and recovering them.

#include "game/movement/unit_transfer.h"

#include "core/format.h"
#include "game/abilities/ability_totals.h"
#include "game/movement/cargo_choice.h"
#include "game/movement/movement_queries.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace vastrel::game {
namespace {

// Units pass between a holder's cargo and unit groups in space in two steps: a plan is worked out
// against a const state, then carried out entry by entry. resolveHolder gives ships, bases and
// colonies one common form, from which planLaunch and planRecover derive counts, limits and
// refusal reasons. launchUnits and recoverUnits build their own plan from the state they are about
// to change and return that plan's outcome; the previews run the same planners and drop the
// entries. Launches are also tallied per holder and ability in LaunchCounts, which launchUnitsNow
// loads from the state and stores back; recoveries leave that tally alone.
constexpr std::int64_t kColonyCapacity = 1000;
constexpr std::int64_t kDefaultPerSector = 100;
// Ceiling at which planLaunch saturates its tally of the empire's units in space.
constexpr std::int64_t kMostGroups = std::numeric_limits<std::int32_t>::max();

// What the planners need to know of a ship, base or colony, so that they need not tell them apart
// except through the colony flag.
struct Holder {
    // Points into the game state and owns nothing, so a Holder must not be used for its cargo once
    // the state has been changed.
    Cargo const* cargo = nullptr;
    EmpireId owner;
    Location location;
    std::string name;
    // Colonies skip the ability check and get a fixed capacity; their abilities list stays empty,
    // so test this flag before reading it.
    bool colony = false;
    std::vector<ParsedAbility> abilities;
    std::int64_t freeSpace = 0;
};

// The vehicle wins whenever its id is set, and the object is then ignored. Answers nothing for a
// dead or unknown vehicle, for a vehicle that is itself a unit group, and for an object without a
// colony.
std::optional<Holder> resolveHolder(Rules const& rules, GameState const& state, VehicleId vehicle, ObjectId object) {
    Holder holder;
    if (vehicle.isSome()) {
        Vehicle const* const found = state.findVehicle(vehicle);
        if (found == nullptr || !found->isAlive()) return std::nullopt;
        VehicleType const type = rules.vehicleType(state, *found);
        if (type != VehicleType::Ship && type != VehicleType::Base) return std::nullopt;
        holder.cargo = &found->cargo;
        holder.owner = found->owner;
        holder.location = found->location;
        holder.name = found->name;
        holder.abilities = rules.vehicleAbilities(state, *found);
        // Cargo filled beyond capacity counts as no space rather than negative space: capacity 100
        // with 120 used gives 0.
        holder.freeSpace = std::max<std::int64_t>(
            0, std::int64_t{rules.cargoCapacity(state, *found)} - rules.cargoUsed(state, found->cargo));
        return holder;
    }
    Colony const* const colony = state.findColony(object);
    Object const* const planet = state.findObject(object);
    if (colony == nullptr || planet == nullptr) return std::nullopt;
    holder.cargo = &colony->cargo;
    holder.owner = colony->owner;
    holder.location = planet->location();
    holder.name = planet->name;
    holder.colony = true;
    holder.freeSpace =
        std::max<std::int64_t>(0, rules.colonyCargoCapacity(state, *colony) - rules.cargoUsed(state, colony->cargo));
    return holder;
}

// The range check covers -1 and stale indexes before anything reads the design list. The rules are
// asked about vehicles, not designs, so a temporary vehicle with only its design set is passed in.
std::optional<VehicleType> designType(Rules const& rules, GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return std::nullopt;
    Vehicle probe;
    probe.design = design;
    return rules.vehicleType(state, probe);
}

// Turns the Unknown ability into an empty optional. Callers that dereference the result directly
// rely on having settled beforehand that the type has a launch ability.
std::optional<AbilityType> launchAbility(VehicleType type) noexcept {
    AbilityType const ability = launchAbilityOf(type);
    if (ability == AbilityType::Unknown) return std::nullopt;
    return ability;
}

char const* pluralOf(VehicleType type) noexcept {
    switch (type) {
        case VehicleType::Fighter:
            return "fighters";
        case VehicleType::Satellite:
            return "satellites";
        case VehicleType::Mine:
            return "mines";
        case VehicleType::Drone:
            return "drones";
        case VehicleType::Troop:
            return "troops";
        case VehicleType::WeaponPlatform:
            return "weapon platforms";
        default:
            return "ships";
    }
}

// Planners may meet the same obstacle once per stack or group, so a text already present is
// dropped. Only identical texts merge; the first occurrence keeps its place.
void addReason(TransferOutcome& outcome, std::string reason) {
    if (std::find(outcome.reasons.begin(), outcome.reasons.end(), reason) == outcome.reasons.end()) {
        outcome.reasons.push_back(std::move(reason));
    }
}

bool isUnitType(VehicleType type) noexcept { return type != VehicleType::Ship && type != VehicleType::Base; }

bool holds(std::vector<ParsedAbility> const& abilities, AbilityType kind) {
    return std::any_of(abilities.begin(), abilities.end(), [&](ParsedAbility const& a) { return a.type == kind; });
}

// A colony gets its fixed capacity for each kind separately, whereas a vehicle's capacity is
// summed from its abilities of that kind.
std::int64_t capacityOf(Holder const& holder, AbilityType kind) {
    return holder.colony ? kColonyCapacity : sumAbilityValue(holder.abilities, kind, 1);
}

// Exactly one of the two ids is kept, so a launch from a vehicle lands on the same key whatever
// object id came with it. The ability is part of the key, so fighters launched do not use up the
// capacity for mines.
LaunchKey keyOf(VehicleId vehicle, ObjectId object, AbilityType kind) {
    return LaunchKey{vehicle.isSome() ? vehicle : VehicleId::none(), vehicle.isSome() ? ObjectId::none() : object,
                     static_cast<std::uint16_t>(kind)};
}

std::int64_t launchedSoFar(LaunchCounts const& counts, LaunchKey const& key) {
    auto const found = counts.counts.find(key);
    return found == counts.counts.end() ? 0 : found->second;
}

// Narrows to 32 bits by saturating: -5 becomes 0 and 3,000,000,000 becomes 2,147,483,647.
std::int32_t clampCount(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Checks the holder, then the type, then the launching ability, and only then walks the cargo,
// lowering the remaining room and wanted count with each entry. An unresolved holder gives an
// empty plan without a reason.
TransferPlan planLaunch(Rules const& rules, GameState const& state, LaunchCounts const& counts,
                        VehicleId holderVehicle, ObjectId holderObject, UnitChoice choice, std::int64_t most) {
    TransferPlan plan;
    std::optional<Holder> const holder = resolveHolder(rules, state, holderVehicle, holderObject);
    if (!holder) return plan;
    std::optional<VehicleType> const type = choice.byType ? choice.type : designType(rules, state, choice.design);
    std::optional<AbilityType> const ability = type ? launchAbility(*type) : std::nullopt;
    if (!ability) {
        // A design outside the list has no type, in which case the text speaks of population.
        addReason(plan.outcome,
                  core::format("Only fighters, satellites, mines and drones can be launched; {} cannot launch {}.",
                               holder->name, type ? pluralOf(*type) : "population"));
        return plan;
    }
    if (!holder->colony && !holds(holder->abilities, *ability)) {
        addReason(plan.outcome, core::format("{} has nothing that can launch {}.", holder->name, pluralOf(*type)));
        return plan;
    }
    // Capacity left this turn. It is shared by all designs that launch through the same ability,
    // and may be negative if capacity fell after earlier launches; the loop then plans nothing.
    std::int64_t room = capacityOf(*holder, *ability) -
                        launchedSoFar(counts, keyOf(holderVehicle, holderObject, *ability));
    std::int64_t wanted = most < 0 ? std::numeric_limits<std::int64_t>::max() : most;
    // Stays empty for fighters and drones, which have no cap per sector.
    std::optional<std::int64_t> limit;
    if (*type == VehicleType::Mine) {
        limit = rules.settings.integer("Maximum Mines Per Player Per Sector", kDefaultPerSector);
    } else if (*type == VehicleType::Satellite) {
        limit = rules.settings.integer("Maximum Satellites Per Player Per Sector", kDefaultPerSector);
    }
    std::int64_t inSector = 0;
    std::int64_t groups = 0;
    // One pass gathers two totals for the holder's owner: units of every unit type anywhere, for
    // the empire-wide cap, and units of the chosen type in the holder's location, for the sector
    // cap. Both add up vehicle.count, so a group of 12 counts as 12.
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive() || vehicle.owner != holder->owner) continue;
        VehicleType const kind = rules.vehicleType(state, vehicle);
        if (!isUnitType(kind)) continue;
        groups = std::min(kMostGroups, groups + vehicle.count);
        if (kind == *type && vehicle.location == holder->location) inSector += vehicle.count;
    }
    // Designs already planned. A later stack of the same design is passed over because moveUnits
    // draws on just one source stack per call, so planning both would promise more than
    // launchUnits could move.
    std::vector<std::int32_t> seen;
    for (UnitStack const& stack : holder->cargo->units) {
        if (stack.count <= 0 || std::find(seen.begin(), seen.end(), stack.design) != seen.end()) continue;
        std::optional<VehicleType> const stackType = designType(rules, state, stack.design);
        bool const matches = choice.byType ? stackType == type : stack.design == choice.design;
        if (!matches) continue;
        seen.push_back(stack.design);
        std::int64_t n = std::min({wanted, room, std::int64_t{stack.count}});
        // Used-up room or a satisfied request passes over the stack without adding a reason.
        if (n <= 0) continue;
        if (limit) {
            // With a limit of 100, 95 already in the sector and a stack of 10, open is 5: the
            // reason says "only 5" and n drops to 5. A further design of the type then finds open
            // at 0, adds the "none" text and is skipped.
            std::int64_t const open = *limit - inSector;
            if (open < n) {
                addReason(plan.outcome,
                          core::format("At most {} of our {} may be in one sector, so {} could launch {}.", *limit,
                                       pluralOf(*type), holder->name,
                                       open > 0 ? core::format("only {}", open) : std::string{"none"}));
                if (open < 1) continue;
            }
            n = std::min(n, open);
        }
        if (groups < state.options.max_units_per_player) {
            plan.entries.push_back(TransferEntry{stack.design, n, VehicleId::none()});
            plan.outcome.count = clampCount(std::int64_t{plan.outcome.count} + n);
            // The totals must advance with each entry, since nothing has left the cargo yet and
            // the next stack would otherwise be measured against the old figures.
            inSector += n;
            groups += n;
            room -= n;
            wanted -= n;
        } else {
            addReason(plan.outcome,
                      core::format("{} cannot launch more units: the empire already has {} units in space, the "
                                   "most this game allows.",
                                   holder->name, state.options.max_units_per_player));
        }
    }
    return plan;
}

// Executes a fresh plan in its order. Each entry leaves the cargo, is added to the launch counts,
// and then becomes new vehicles or joins a group already there.
TransferOutcome launchUnits(TurnContext& context, LaunchCounts& counts, VehicleId holderVehicle,
                            ObjectId holderObject, UnitChoice choice, std::int64_t most) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    TransferPlan const plan = planLaunch(rules, state, counts, holderVehicle, holderObject, choice, most);
    if (plan.entries.empty()) return plan.outcome;
    // The plan carries neither owner nor place, so the holder is resolved again; both are copied
    // out before the loop starts changing the state.
    std::optional<Holder> const holder = resolveHolder(rules, state, holderVehicle, holderObject);
    if (!holder) return plan.outcome;
    EmpireId const owner = holder->owner;
    Location const where = holder->location;
    for (TransferEntry const& entry : plan.entries) {
        // Looked up anew for each entry, so that no cargo pointer is held across the addVehicle
        // call of an earlier one.
        Cargo* cargo = nullptr;
        if (holderVehicle.isSome()) {
            cargo = &state.findVehicle(holderVehicle)->cargo;
        } else {
            cargo = &state.findColony(holderObject)->cargo;
        }
        UnitStacks taken;
        // The local stacks merely receive the units. From here on k, the number really moved,
        // drives the counts and the group sizes.
        std::int64_t const k = moveUnits(cargo->units, taken, entry.design, entry.count);
        if (k <= 0) continue;
        std::optional<VehicleType> const type = designType(rules, state, entry.design);
        if (!type) continue;
        // The dereference holds because planLaunch makes entries only for a type that has a launch
        // ability.
        counts.counts[keyOf(holderVehicle, holderObject, *launchAbility(*type))] += k;
        // Creates a vehicle at the holder's location with one zero damage value for each entry of
        // the design. Supply and speed are worked out on the vehicle addVehicle returns, not on
        // the local one that was moved from.
        auto newGroup = [&](std::int32_t units) {
            Vehicle made;
            made.owner = owner;
            made.design = entry.design;
            made.name = state.designs[static_cast<std::size_t>(entry.design)].name;
            made.location = where;
            made.count = units;
            made.component_damage.assign(state.designs[static_cast<std::size_t>(entry.design)].entries.size(), 0);
            made.movement = 0;
            made.built_turn = state.turn;
            Vehicle& added = state.addVehicle(std::move(made));
            added.supply = rules.supplyCapacity(state, added);
            // Under turn-based counts the group may move at once; otherwise it keeps the zero
            // movement set above.
            if (counts.turnBased) added.movement = movement::currentSpeed(rules, state, added);
        };
        // Drones never share a group: launching 3 makes three vehicles of one unit each.
        if (*type == VehicleType::Drone) {
            for (std::int64_t i = 0; i < k; ++i) newGroup(1);
            continue;
        }
        // Finds the last group in slot order with the same owner, place and type. The design is
        // not compared, so units of different designs can end up in one group.
        Vehicle* last = nullptr;
        for (VehicleId const id : state.vehiclesBySlot()) {
            Vehicle* const group = state.findVehicle(id);
            if (group != nullptr && group->isAlive() && group->owner == owner && group->location == where &&
                rules.vehicleType(state, *group) == *type) {
                last = group;
            }
        }
        if (last != nullptr) {
            state.addUnits(*last, entry.design, clampCount(k));
            // Supply is set again after the units join, because the capacity is asked of the
            // enlarged group.
            last->supply = rules.supplyCapacity(state, *last);
        } else {
            newGroup(clampCount(k));
        }
    }
    return plan.outcome;
}

TransferOutcome launchUnitsNow(TurnContext& context, VehicleId holderVehicle, ObjectId holderObject,
                               std::int32_t design, std::int64_t most) {
    LaunchCounts counts = launchCountsOf(*context.state);
    TransferOutcome const outcome =
        launchUnits(context, counts, holderVehicle, holderObject, UnitChoice{design, VehicleType::Ship, false}, most);
    // Without storing the counts back, the next launch this turn would start from the old tally
    // and see capacity that is already spent.
    storeLaunchCounts(counts, *context.state);
    return outcome;
}

TransferOutcome previewLaunch(Rules const& rules, GameState const& state, VehicleId holderVehicle,
                              ObjectId holderObject, std::int32_t design, std::int64_t most) {
    return planLaunch(rules, state, launchCountsOf(state), holderVehicle, holderObject,
                      UnitChoice{design, VehicleType::Ship, false}, most)
        .outcome;
}

// With a group given, only that group is tried; otherwise groups are taken in slot order until one
// yields nothing. The type comes from the choice, or from the named group when the design has
// none, as with -1.
TransferPlan planRecover(Rules const& rules, GameState const& state, bool turnBased, VehicleId holderVehicle,
                         ObjectId holderObject, UnitChoice choice, std::int64_t most, VehicleId group) {
    TransferPlan plan;
    std::optional<Holder> const holder = resolveHolder(rules, state, holderVehicle, holderObject);
    if (!holder) return plan;
    Vehicle const* const named = group.isSome() ? state.findVehicle(group) : nullptr;
    if (group.isSome() && (named == nullptr || !named->isAlive())) return plan;
    std::optional<VehicleType> type = choice.byType ? choice.type : designType(rules, state, choice.design);
    if (!type && named != nullptr) type = rules.vehicleType(state, *named);
    if (!type || (*type != VehicleType::Fighter && *type != VehicleType::Satellite)) {
        addReason(plan.outcome, "Only fighters and satellites can be recovered.");
        return plan;
    }
    // Recovery asks for the same ability as launching, but the per-turn capacity is neither
    // checked nor used up. Free cargo space is the bound here.
    AbilityType const ability = *launchAbility(*type);
    if (!holder->colony && !holds(holder->abilities, ability)) {
        addReason(plan.outcome, core::format("{} has nothing that can recover {}.", holder->name, pluralOf(*type)));
        return plan;
    }
    std::int64_t space = holder->freeSpace;
    // The bound is read only together with a named group; a sweep over all groups is limited by
    // space alone.
    std::int64_t wanted = group.isSome() && most >= 0 ? most : std::numeric_limits<std::int64_t>::max();
    // The holder itself is excluded, and a group must share its owner, its location and the chosen
    // type.
    auto candidate = [&](Vehicle const& v) {
        return v.isAlive() && v.id != holderVehicle && v.owner == holder->owner && v.location == holder->location &&
               rules.vehicleType(state, v) == *type;
    };
    // Only fighters in a turn-based game are held to full movement. The check also records the
    // reason, so call it after candidate, or groups elsewhere would add theirs.
    auto passes = [&](Vehicle const& v) {
        if (!turnBased || *type != VehicleType::Fighter) return true;
        if (v.movement >= movement::currentSpeed(rules, state, v)) return true;
        addReason(plan.outcome,
                  core::format("{} has moved this turn: fighters come back aboard only with their full movement.",
                               v.name));
        return false;
    };
    // Answers the units taken from the group.
    auto take = [&](Vehicle const& v, bool allDesigns) {
        std::int64_t taken = 0;
        for (UnitStack const& stack : unitStacks(v)) {
            if (wanted <= 0) break;
            if (!allDesigns && stack.design != choice.design) continue;
            if (stack.design < 0 || static_cast<std::size_t>(stack.design) >= state.designs.size()) continue;
            // At least 1, so the division below cannot be by zero.
            std::int64_t const size =
                std::max(1, rules.hullSize(state.designs[static_cast<std::size_t>(stack.design)]));
            // Whole units only: with 50 space, size 20 and a stack of 4, two come aboard and 10
            // space remains. A following design of size 10 can still use it, which is why a stack
            // that does not fit is skipped rather than ending the loop.
            std::int64_t const n = std::min({wanted, std::int64_t{stack.count}, space / size});
            if (n <= 0) continue;
            plan.entries.push_back(TransferEntry{stack.design, n, v.id});
            space -= n * size;
            wanted -= n;
            taken += n;
        }
        plan.outcome.count = clampCount(std::int64_t{plan.outcome.count} + taken);
        return taken;
    };
    if (named != nullptr) {
        if (candidate(*named) && passes(*named)) take(*named, choice.design < 0 || choice.byType);
        return plan;
    }
    for (VehicleId const id : state.vehiclesBySlot()) {
        Vehicle const* const v = state.findVehicle(id);
        if (v == nullptr || !candidate(*v)) continue;
        // A group that is no candidate is skipped, but a candidate that has moved or gives no
        // units ends the sweep.
        if (!passes(*v) || take(*v, true) == 0) break;
    }
    return plan;
}

TransferOutcome recoverUnits(TurnContext& context, VehicleId holderVehicle, ObjectId holderObject,
                             UnitChoice choice, std::int64_t most, VehicleId group) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    TransferPlan const plan =
        planRecover(rules, state, !state.options.simultaneous, holderVehicle, holderObject, choice, most, group);
    for (TransferEntry const& entry : plan.entries) {
        // Source and cargo are looked up for each entry, since taking units in an earlier one
        // changes the state; an entry missing either is passed over.
        Vehicle* const source = state.findVehicle(entry.group);
        Cargo* cargo = nullptr;
        if (holderVehicle.isSome()) {
            Vehicle* const holder = state.findVehicle(holderVehicle);
            if (holder != nullptr) cargo = &holder->cargo;
        } else if (Colony* const colony = state.findColony(holderObject)) {
            cargo = &colony->cargo;
        }
        if (source == nullptr || cargo == nullptr) continue;
        // Units leave the group first, and the number really taken is what goes into the cargo, so
        // none are created if the group gives fewer than planned.
        std::int32_t const k = state.takeUnits(*source, entry.design, clampCount(entry.count));
        // A smaller group may store less supply, so the excess is cut. A group left without life
        // is not touched.
        if (source->isAlive()) source->supply = std::min(source->supply, rules.supplyStorage(state, *source));
        if (k <= 0) continue;
        UnitStack const added{entry.design, k};
        addUnitStacks(cargo->units, std::span<UnitStack const>(&added, 1));
    }
    return plan.outcome;
}

TransferOutcome recoverUnitsNow(TurnContext& context, VehicleId holderVehicle, ObjectId holderObject,
                                VehicleId group, std::int32_t design, std::int64_t most) {
    return recoverUnits(context, holderVehicle, holderObject, UnitChoice{design, VehicleType::Ship, false}, most,
                        group);
}

TransferOutcome previewRecover(Rules const& rules, GameState const& state, VehicleId holderVehicle,
                               ObjectId holderObject, VehicleId group, std::int32_t design, std::int64_t most) {
    return planRecover(rules, state, !state.options.simultaneous, holderVehicle, holderObject,
                       UnitChoice{design, VehicleType::Ship, false}, most, group)
        .outcome;
}

LaunchCapacities launchCapacities(Rules const& rules, GameState const& state, VehicleId holderVehicle,
                                  ObjectId holderObject) {
    LaunchCapacities result;
    result.capacity.fill(-1);
    std::optional<Holder> const holder = resolveHolder(rules, state, holderVehicle, holderObject);
    LaunchCounts const counts = launchCountsOf(state);
    // The order fixes which index of the result belongs to which type, so callers depend on it.
    std::array<VehicleType, 4> const types = {VehicleType::Fighter, VehicleType::Satellite, VehicleType::Mine,
                                              VehicleType::Drone};
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!holder) break;
        AbilityType const kind = *launchAbility(types[i]);
        if (!holder->colony && !holds(holder->abilities, kind)) continue;
        result.capacity[i] = capacityOf(*holder, kind);
        // Never negative: a capacity of 10 after 12 launches leaves 0.
        result.left[i] = std::max<std::int64_t>(
            0, result.capacity[i] - launchedSoFar(counts, keyOf(holderVehicle, holderObject, kind)));
    }
    return result;
}

std::int64_t moveUnits(UnitStacks& source, UnitStacks& destination, std::int32_t design,
                       std::int64_t amount) {
    if (amount <= 0) return 0;
    auto const from =
        std::find_if(source.begin(), source.end(), [&](UnitStack const& s) { return s.design == design; });
    if (from == source.end()) return 0;
    // Asking for 10 from a stack of 7 moves 7. This is fixed before the erase below, which
    // invalidates the iterator.
    std::int64_t const n = std::min<std::int64_t>(amount, from->count);
    if (n <= 0) return 0;
    from->count -= static_cast<std::int32_t>(n);
    // An emptied stack is removed, so no stack of zero units stays behind.
    if (from->count <= 0) source.erase(from);
    auto const to =
        std::find_if(destination.begin(), destination.end(), [&](UnitStack const& s) { return s.design == design; });
    if (to != destination.end()) {
        // The sum is formed in 64 bits and saturates, so merging two large stacks cannot overflow
        // the 32-bit count.
        to->count = clampCount(std::int64_t{to->count} + n);
    } else {
        destination.push_back(UnitStack{design, static_cast<std::int32_t>(n)});
    }
    return n;
}

}  // namespace vastrel::game
