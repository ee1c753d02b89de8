// The fleet planner: fleets kept at the size and number the race wants,
// their strategies, and the orders of the idle ones: defence, attack, the
// rally point or a warp point still to explore. Then one fleet founded, or
// the surplus disbanded.

#include "game/ai/fleets/fleet_orders.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "datafile/names.h"
#include "game/actions/order_kind.h"
#include "game/movement/route_planning.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <memory>

namespace vastrel::game::ai {
namespace {

// Runs the fleet planner as one pass over the empire's fleets, started by planFleets with a
// FleetPlanning object that lives for that call. The pass counts ships, reviews each fleet
// (disband, recruit, pick a strategy) and collects those whose lead has no orders. These idle
// fleets are then offered defence, attack and the remaining choices in turn, and `used` keeps a
// fleet from being ordered twice. Founding or disbanding comes last, when the number of standing
// fleets is known. Changes go through commands, so code here looks fleets and vehicles up again by
// id instead of holding pointers across them.
constexpr std::string_view kDropTroops = "Drop Troops";
constexpr std::string_view kPrimaryMovement = "Primary Movement Strategy";

constexpr std::int32_t roleOf(DesignRole role) noexcept { return static_cast<std::int32_t>(role); }

bool inState(AiContext const& context, AiState wanted) noexcept {
    return context.aiState == static_cast<std::uint8_t>(wanted);
}

bool hasJoinFleetOrder(Vehicle const& vehicle) {
    return std::any_of(vehicle.orders.begin(), vehicle.orders.end(),
                       [](Order const& order) { return order.kind == kOrderJoinFleet; });
}

// Tells memberCount which ships are already on their way; a join order carries the fleet's id in
// its amount.
bool firstOrderJoins(Vehicle const& vehicle, FleetId fleet) {
    return !vehicle.orders.empty() && vehicle.orders.front().kind == kOrderJoinFleet &&
           vehicle.orders.front().amount == fleet.value;
}

// A system outside the distance table reads as unreachable instead of indexing past its end.
std::uint32_t jumpsTo(std::vector<std::uint32_t> const& jumps, SystemId system) {
    return system.value >= 0 && static_cast<std::size_t>(system.value) < jumps.size()
               ? jumps[static_cast<std::size_t>(system.value)]
               : kUnreachable;
}

// The last strategy that drops troops (the later ones are the race's own).
std::optional<std::uint32_t> troopStrategy(Empire const& empire) {
    std::optional<std::uint32_t> found;
    for (std::size_t i = 0; i < empire.strategies.size(); ++i) {
        for (StrategySetting const& setting : empire.strategies[i].settings) {
            if (!datafile::sameName(setting.name, kPrimaryMovement)) continue;
            if (datafile::sameName(setting.value, kDropTroops)) found = static_cast<std::uint32_t>(i);
            // The first movement setting decides for its strategy, whatever its value; later
            // settings of the same name are not read.
            break;
        }
    }
    return found;
}

// Made by review for a fleet whose lead has no orders. `attack` is false for a home fleet, and
// `used` turns true once an order has been accepted.
struct IdleFleet {
    FleetId id;
    bool attack = false;
    bool used = false;
};

// One call of the planner: the fleet list with its disbanded marks and the
// idle fleets, in fleet-list order.
class FleetPlanning {
public:
    explicit FleetPlanning(AiContext& context) : c_(context), state_(context.state) {}

    void run() {
        // Must come before the reviews, because targetSize divides ships_ among the fleets.
        countShips();
        // Ids are collected first because the reviews below submit commands that can disband
        // fleets.
        for (Fleet const& fleet : state_.fleets) {
            if (c_.mayControlFleet(fleet, MinisterArea::Fleets)) fleets_.push_back(fleet.id);
        }
        disbanded_.assign(fleets_.size(), false);
        standing_ = static_cast<std::int64_t>(fleets_.size());
        // The fleet total passed here still includes fleets disbanded earlier in this loop, so the
        // split between attack and home fleets does not shift midway.
        for (std::size_t position = 0; position < fleets_.size(); ++position)
            review(position, isAttackFleet(position, fleets_.size(), c_.aiData->fleets.defensePercent));
        // Shares are indexed by threat, so the list must cover the threats before defend adds to
        // it. Shares already booked are kept, and new ones start at 0.
        if (c_.threatShares.size() < c_.situation.threats.size())
            c_.threatShares.resize(c_.situation.threats.size(), 0);
        // Defence goes first because it books its weight in threatShares, which
        // threatResponseOrders reads when orderIdle asks for the fleets left over.
        defend();
        if (attackStepRuns()) attack();
        for (IdleFleet& idle : idle_) {
            if (!idle.used) orderIdle(idle);
        }
        foundOrDisband();
    }

private:
    void countShips() {
        for (Vehicle const& vehicle : c_.ourVehicles()) {
            // A stack of several vehicles adds one, not its count.
            if (vehicle.count > 0) ++ships_;
        }
        FleetRules const& wish = c_.aiData->fleets;
        // The first division that fits wins, so their order matters. With limits of 10 and 30
        // ships, an empire of 12 passes over the first and takes the second. A division with a
        // ship limit below 1 can also fit by its number of colonies. If none fits, wanted_ stays
        // 0.
        for (FleetDivision const& division : wish.divisions) {
            bool const fits = division.maxShips >= ships_ ||
                              (division.maxShips < 1 && division.maxPlanets >= c_.colonyCount());
            if (!fits) continue;
            wanted_ = std::max<std::int64_t>(division.fleetCount, 0);
            break;
        }
        if (static_cast<std::int64_t>(c_.planTurn) < wish.dontUseForTurns) wanted_ = 0;
    }

    void review(std::size_t position, bool attack) {
        FleetId const id = fleets_[position];
        Fleet const* const fleet = state_.fleet(id);
        Vehicle const* const lead = fleet != nullptr ? fleetLeadVehicle(state_, *fleet) : nullptr;
        // The lead alone decides here; another member being unfit does not break up the fleet.
        if (lead == nullptr || c_.unfitForFleet(*lead)) {
            if (fleet != nullptr) c_.submitCommand(cmd::DisbandFleet{id});
            disbanded_[position] = true;
            // Later reviews divide the ships among fewer fleets, so their target size grows.
            --standing_;
            return;
        }
        // The id and role are copied because recruit and chooseStrategy submit commands; the lead
        // is found again by id afterwards.
        VehicleId const leadId = lead->id;
        std::int32_t const leadRole = c_.designInfo(lead->design).role;
        // Recruiting precedes the choice of strategy so that troops aboard a ship that has just
        // joined are seen.
        recruit(id, leadRole);
        chooseStrategy(id);
        Vehicle const* const leader = state_.findVehicle(leadId);
        if (leader != nullptr && leader->orders.empty()) {
            idle_.push_back(IdleFleet{id, attack, false});
        } else {
            c_.orderedFleets.insert(id);
        }
    }

    // Ships under way count as members, or recruit would call up more each turn until they
    // arrived: 3 in the fleet and 2 heading for it make 5. Requiring no fleet of their own keeps
    // arrived ships from counting twice.
    std::int64_t memberCount(FleetId id) const {
        Fleet const* const fleet = state_.fleet(id);
        if (fleet == nullptr) return 0;
        auto count = static_cast<std::int64_t>(fleetVehicles(state_, *fleet).size());
        for (Vehicle const& vehicle : c_.ourVehicles()) {
            if (vehicle.count > 0 && vehicle.fleet.isNone() && firstOrderJoins(vehicle, id)) ++count;
        }
        return count;
    }

    // Defence ships and the other warships do not mix: a defence lead takes defence ships alone,
    // and any other lead refuses them. Carriers and transports must have units aboard to be taken.
    bool roleFits(std::int32_t leadRole, Vehicle const& vehicle) {
        std::int32_t const role = c_.designInfo(vehicle.design).role;
        if (leadRole == roleOf(DesignRole::DefenseShip)) return role == roleOf(DesignRole::DefenseShip);
        if (role == roleOf(DesignRole::AttackShip) || role == roleOf(DesignRole::BoardingShip) ||
            role == roleOf(DesignRole::Kamikaze))
            return true;
        bool const carrier = role == roleOf(DesignRole::TroopTransport) || role == roleOf(DesignRole::Carrier) ||
                             role == roleOf(DesignRole::DroneCarrier);
        return carrier && !vehicle.cargo.units.empty();
    }

    void recruit(FleetId id, std::int32_t leadRole) {
        std::int64_t const target = targetSize();
        std::int64_t members = memberCount(id);
        if (members >= target) return;
        Fleet const* fleet = state_.fleet(id);
        if (fleet == nullptr) return;
        std::vector<std::uint32_t> const& jumps = c_.jumpDistances(fleet->location.system);
        for (VehicleId const candidate : c_.ministerVehicles(MinisterArea::Fleets)) {
            // Looked up afresh for each candidate, since the command for the one before may have
            // changed the state.
            fleet = state_.fleet(id);
            Vehicle const* const vehicle = state_.findVehicle(candidate);
            // A true result from canJoinFleet rules the ship out, here as in mayFound. The
            // distance limit admits ships in the fleet's own system or one jump away.
            if (fleet == nullptr || vehicle == nullptr || !vehicle->fleet.isNone() || hasJoinFleetOrder(*vehicle) ||
                jumpsTo(jumps, vehicle->location.system) > 1 || !roleFits(leadRole, *vehicle) ||
                c_.rules->canJoinFleet(state_, *vehicle) || c_.unfitForFleet(*vehicle))
                continue;
            // A ship at the fleet's exact location joins at once; one elsewhere gets an order to
            // travel and join. Refused attempts do not count towards the target.
            bool const joined = vehicle->location == fleet->location
                                    ? c_.submitCommand(cmd::JoinFleet{id, candidate})
                                    : c_.orderVehicle(candidate, {joinFleetOrder(id)}, false);
            if (joined && ++members >= target) return;
        }
    }

    // Of the ships for fleets, the share of each fleet still standing.
    std::int64_t targetSize() const {
        // Keeps the division below from dividing by zero.
        if (standing_ <= 0) return 0;
        Extended const percent = Extended::fromInteger(c_.aiData->fleets.shipsForFleetsPercent);
        // At 50 percent, 4 fleets and 40 ships the share is 0.125 and the target 5. The fraction
        // is dropped, so with 7 ships the result is 0 and recruit adds nobody.
        Extended const share = percent / Extended::fromInteger(standing_) / Extended::fromInteger(100);
        return Extended::truncate(share * Extended::fromInteger(ships_));
    }

    void chooseStrategy(FleetId id) {
        Fleet const* const fleet = state_.fleet(id);
        Empire const* const own = c_.self();
        if (fleet == nullptr || own == nullptr) return;
        bool troops = false;
        for (Vehicle const& member : fleetVehicles(state_, *fleet)) {
            // One member with troops is enough to make the whole fleet use a troop strategy.
            troops = troops || firstUnitsOfType(*c_.rules, state_, member.cargo.units, VehicleType::Troop) != nullptr;
        }
        std::string const& fallback = c_.aiData->fleets.defaultStrategy;
        std::optional<std::uint32_t> const wanted =
            troops ? troopStrategy(*own) : fallback.empty() ? std::nullopt : namedStrategy(*own, fallback);
        // Without a matching strategy the fleet keeps its present one; a troop fleet does not fall
        // back to the default. An unchanged choice sends no command.
        if (!wanted || static_cast<std::int64_t>(*wanted) == fleet->strategy) return;
        // The command sets both options, so the present formation is handed back unchanged.
        auto const formation = static_cast<std::uint32_t>(fleet->formation);
        c_.submitCommand(cmd::SetFleetOptions{id, formation, *wanted});
    }

    std::int64_t fleetWeight(Fleet const& fleet) const {
        std::int64_t sum = 0;
        for (Vehicle const& member : fleetVehicles(state_, fleet)) sum = saturatingAdd(sum, c_.vehicleWeight(member));
        return sum;
    }

    // Home fleets to the threats against the defended systems, the nearest
    // first.
    void defend() {
        if (!inState(c_, AiState::DefendShortTerm) || c_.situation.hostilePresences.empty()) return;
        std::vector<std::int32_t> const& defended = c_.situation.defendSystems;
        for (Threat const& threat : c_.situation.threats) {
            if (std::find(defended.begin(), defended.end(), static_cast<std::int32_t>(threat.system)) == defended.end())
                continue;
            IdleFleet* nearest = nullptr;
            std::uint32_t fewest = 0;
            for (IdleFleet& idle : idle_) {
                Fleet const* const fleet = state_.fleet(idle.id);
                // Attack fleets are left out even when nearer.
                if (idle.used || idle.attack || fleet == nullptr || fleetVehicles(state_, *fleet).empty()) continue;
                std::uint32_t const jumps = jumpsTo(c_.jumpDistances(fleet->location.system),
                                                    SystemId{static_cast<std::int32_t>(threat.system)});
                // On equal distance the fleet earlier in the list keeps the task.
                if (nearest != nullptr && jumps >= fewest) continue;
                nearest = &idle;
                fewest = jumps;
            }
            // No home fleet is left for this threat, so none is left for later ones either. A
            // refused order below merely moves on, and its fleet stays free for the next threat.
            if (nearest == nullptr) return;
            Fleet const& fleet = *state_.fleet(nearest->id);
            std::int64_t const weight = fleetWeight(fleet);
            if (!c_.orderFleet(nearest->id, {c_.orderAgainstThreat(fleet.location, threat)})) continue;
            nearest->used = true;
            if (threat.index >= 0 && static_cast<std::size_t>(threat.index) < c_.threatShares.size()) {
                // Booking the weight lets later answers see how much is already on its way to this
                // threat.
                std::int64_t& share = c_.threatShares[static_cast<std::size_t>(threat.index)];
                share = saturatingAdd(share, weight);
            }
        }
    }

    // Each state needs its own target: a staging system, an attack target where a foreign colony
    // still stands, or a secured system. If that test fails, control drops to the last line, which
    // applies in any state.
    bool attackStepRuns() const {
        Empire const* const own = c_.self();
        if (own == nullptr) return false;
        AiMemory const& memory = own->ai_memory;
        std::vector<ForeignColony> const& foreign = c_.situation.foreignColonies;
        if (inState(c_, AiState::PrepareForAttack) && !memory.staging_system.isNone()) return true;
        if (inState(c_, AiState::Attack)) {
            bool const held = std::any_of(memory.attack_targets.begin(), memory.attack_targets.end(), [&](SystemId s) {
                return std::any_of(foreign.begin(), foreign.end(), [&](ForeignColony const& colony) {
                    return static_cast<std::int32_t>(colony.system) == s.value;
                });
            });
            if (held) return true;
        }
        if (inState(c_, AiState::SecureHoldings) && !memory.secured_system.isNone()) return true;
        // Looks at the owner of the first foreign colony alone; war with the owner of a later one
        // does not count.
        return !foreign.empty() && c_.atWarWith(EmpireId{static_cast<std::int32_t>(foreign.front().owner)});
    }

    // The idle fleet's lead when it has no orders yet.
    Vehicle const* idleLead(IdleFleet const& idle) const {
        // Null also when the fleet is gone or its lead has received orders, so a repeat call
        // doubles as a check that the fleet is still idle.
        Fleet const* const fleet = state_.fleet(idle.id);
        Vehicle const* const lead = fleet != nullptr ? fleetLeadVehicle(state_, *fleet) : nullptr;
        return lead != nullptr && lead->orders.empty() ? lead : nullptr;
    }

    // The fleet must exist, as its pointer is not tested; callers ensure this by getting the lead
    // from idleLead just before. On false the fleet stays unused and can be given something else.
    bool attackWith(IdleFleet& idle, Vehicle const& lead) {
        Location const from = lead.location;
        OrderList orders = c_.attackOrders(from, fleetWeight(*state_.fleet(idle.id)));
        if (orders.empty() || !c_.orderFleet(idle.id, std::move(orders))) return false;
        idle.used = true;
        return true;
    }

    void attack() {
        // Home fleets not used by defend are sent too, as `attack` is not consulted here.
        for (IdleFleet& idle : idle_) {
            if (idle.used) continue;
            if (Vehicle const* const lead = idleLead(idle)) attackWith(idle, *lead);
        }
    }

    void orderIdle(IdleFleet& idle) {
        Vehicle const* const lead = idleLead(idle);
        if (lead == nullptr) return;
        Location const from = lead->location;
        if (!idle.attack) {
            // The lead's strength alone is booked against the threat, whereas defend books the
            // weight of the whole fleet.
            std::int64_t const strength = plannerSeams().vehicleStrength(*c_.rules, state_, *lead);
            OrderList answer = c_.threatResponseOrders(from, strength, true);
            if (!answer.empty() && c_.orderFleet(idle.id, std::move(answer))) {
                idle.used = true;
                return;
            }
            // A fleet led by this type ends here whether or not it moves: at the rally point, or
            // with none known, it gets no order and does not go on to attack or explore.
            if (c_.designInfo(lead->design).typeName == "Defense Ship") {
                std::optional<Location> const rally = c_.defenseRallyPoint();
                if (rally && *rally != from && c_.orderFleet(idle.id, {seekOrder(*rally)})) idle.used = true;
                return;
            }
        }
        // The refused orders above changed nothing, but the lead is looked
        // up again rather than held across commands.
        Vehicle const* const still = idleLead(idle);
        // Attack fleets come straight here. An attack is tried even when attackStepRuns said no,
        // and exploring is the last resort.
        if (still == nullptr || attackWith(idle, *still)) return;
        if (!c_.neutral) explore(idle, from);
    }

    // Through the nearest warp point no fleet has taken yet.
    void explore(IdleFleet& idle, Location const& from) {
        // A reference to the shared list, so a point removed here is gone for whoever reads the
        // list next.
        std::vector<std::uint32_t>& unvisited = c_.situation.unvisitedWarpPoints;
        if (unvisited.empty()) return;
        // The two lists run in step: `listed` leads from a goal back to its place in `unvisited`.
        // With points 7, 9 and 12 and no object for 9, `listed` holds 0 and 2, so goal 1 means
        // point 12.
        std::vector<Location> goals;
        std::vector<std::size_t> listed;
        for (std::size_t i = 0; i < unvisited.size(); ++i) {
            if (Object const* const point = state_.findObject(ObjectId{static_cast<std::int32_t>(unvisited[i])})) {
                goals.push_back(point->location());
                listed.push_back(i);
            }
        }
        if (goals.empty()) return;
        // Built for the first fleet that explores and reused by the others in this pass.
        if (!routes_) routes_ = std::make_unique<movement::RoutePlanCache>(state_, c_.empire);
        std::optional<movement::Route> const route =
            movement::planRoute(*routes_, from, goals, movement::kRouteWarpPoints);
        if (!route || route->goalIndex < 0 || static_cast<std::size_t>(route->goalIndex) >= goals.size()) return;
        auto const reached = static_cast<std::size_t>(route->goalIndex);
        // Must be read before the erase, which moves the later entries.
        std::int32_t const point = static_cast<std::int32_t>(unvisited[listed[reached]]);
        unvisited.erase(unvisited.begin() + static_cast<std::ptrdiff_t>(listed[reached]));
        if (c_.orderFleet(idle.id, {moveToOrder(goals[reached]), warpThroughOrder(state_, ObjectId{point})}))
            idle.used = true;
    }

    // Stricter than roleFits: boarding ships and troop transports may join a fleet but not found
    // one, and the founder must be able to move.
    bool mayFound(Vehicle const& vehicle) {
        if (!vehicle.fleet.isNone() || vehicle.status == kVehicleMothballed) return false;
        std::int32_t const role = c_.designInfo(vehicle.design).role;
        bool const warship = role == roleOf(DesignRole::AttackShip) || role == roleOf(DesignRole::DefenseShip) ||
                             role == roleOf(DesignRole::Kamikaze);
        bool const carrier = (role == roleOf(DesignRole::Carrier) || role == roleOf(DesignRole::DroneCarrier)) &&
                             !vehicle.cargo.units.empty();
        return (warship || carrier) && !c_.rules->canJoinFleet(state_, vehicle) &&
               c_.rules->vehicleSpeed(state_, vehicle) > 0 && !c_.unfitForFleet(vehicle);
    }

    void foundOrDisband() {
        auto const standing = static_cast<std::size_t>(std::max<std::int64_t>(standing_, 0));
        // One call founds at most one fleet, so a larger shortfall is made up over several calls.
        if (standing_ < wanted_) {
            std::vector<VehicleId> candidates = c_.ministerVehicles(MinisterArea::Fleets);
            // Ids are given out as vehicles are built: the newest ship leads.
            std::reverse(candidates.begin(), candidates.end());
            for (VehicleId const id : candidates) {
                Vehicle const* const vehicle = state_.findVehicle(id);
                if (vehicle == nullptr || !mayFound(*vehicle)) continue;
                found(id);
                return;
            }
            return;
        }
        for (std::size_t position = static_cast<std::size_t>(wanted_); position < standing && position < fleets_.size();
             ++position) {
            if (disbanded_[position] || state_.fleet(fleets_[position]) == nullptr) continue;
            c_.submitCommand(cmd::DisbandFleet{fleets_[position]});
        }
    }

    void found(VehicleId first) {
        cmd::CreateFleet command;
        command.members = {first};
        command.location = Location{SystemId::none(), Sector{}};
        if (!c_.submitCommand(std::move(command)) || state_.fleets.empty()) return;
        // Relies on a new fleet being added at the end of the list.
        FleetId const made = state_.fleets.back().id;
        FleetRules const& wish = c_.aiData->fleets;
        std::uint32_t const formation = c_.rules->formationIndex(wish.defaultFormation);
        std::uint32_t const strategy = strategyIndex(state_, c_.empire, wish.defaultStrategy);
        // Unknown names give 0, and two zeros send nothing. If either is set, both are sent.
        if (formation != 0 || strategy != 0) c_.submitCommand(cmd::SetFleetOptions{made, formation, strategy});
    }

    AiContext& c_;
    GameState const& state_;
    std::int64_t ships_ = 0;
    std::int64_t wanted_ = 0;
    std::vector<FleetId> fleets_;
    std::vector<bool> disbanded_;
    std::int64_t standing_ = 0;
    std::vector<IdleFleet> idle_;
    std::unique_ptr<movement::RoutePlanCache> routes_;
};

}  // namespace

// With 6 fleets and 50 percent for defence, 3 is the bound: positions 0 and 2 give 1 and 2 and
// attack, while position 4 gives 3, which is not below it, and stays home.
bool isAttackFleet(std::size_t position, std::size_t fleets, std::int64_t defensePercent) {
    if (defensePercent == 100 || position % 2 != 0) return false;
    Extended const share = roundToSingle(Extended::fromInteger(100 - defensePercent) / Extended::fromInteger(100));
    Extended const attacking = roundToSingle(share * Extended::fromInteger(static_cast<std::int64_t>(fleets)));
    return Extended::fromInteger(static_cast<std::int64_t>(position / 2 + 1)) < attacking;
}

// The tests here guard the whole pass, which reads aiData without checking it again.
void AiContext::planFleets() {
    if (!ministerOn(MinisterArea::Fleets) || aiData == nullptr || self() == nullptr) return;
    FleetPlanning(*this).run();
}

}  // namespace vastrel::game::ai
