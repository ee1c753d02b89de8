// The minefield pass: sweepers clear hostile mines, then each mine left
// strikes one vehicle of the group that met it, with the exact draws every
// computer repeats.

#include "game/combat/battle_check.h"
#include "game/combat/combat_settings.h"
#include "game/combat/damage_types.h"
#include "game/combat/design_tables.h"
#include "game/combat/detail/carriers.h"
#include "game/combat/minefields.h"
#include "game/diplomacy/effect_operations.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace vastrel::game {
namespace {

// Lets each group of vehicles at a location meet the mines hostile to it. Sweepers first remove
// mine units up to their capacity; then every remaining mine unit strikes one member it can hit,
// until the mines or the targets run out. Strikes damage vehicles or unit stacks, add to the
// design statistics and fill tallies, from which the owners' messages, the happiness events and a
// movement step are made at the end. Vehicles are looked up again by id after steps that may
// change the vehicle list, and the order of random draws is part of the result.
constexpr std::int32_t kCombatKind = 5;
constexpr char const* kPicture = "MineExplosion";

// Zero kills and unknown designs are ignored. The sum is formed in 64 bits and then clamped, so a
// full 32-bit counter stays at its limit instead of wrapping round.
void addLost(GameState& state, std::int32_t design, std::int64_t units) {
    if (units <= 0 || combat::detail::designOf(state, design) == nullptr) return;
    Design& record = state.designs.edit()[static_cast<std::size_t>(design)];
    record.lost = clampTo32(saturatingAdd(std::int64_t{record.lost}, units));
}

void addTonnage(GameState& state, std::int32_t design, std::int64_t tonnage) {
    if (combat::detail::designOf(state, design) == nullptr) return;
    Design& record = state.designs.edit()[static_cast<std::size_t>(design)];
    record.enemy_tonnage_destroyed = saturatingAdd(record.enemy_tonnage_destroyed, tonnage);
}

std::int32_t hullSizeOf(Rules const& rules, GameState const& state, std::int32_t design) {
    Design const* const found = combat::detail::designOf(state, design);
    return found != nullptr ? rules.hullSize(*found) : 0;
}

// What the group's sweepers can clear: a unit group's stacks each sweep as
// a vehicle of their own design, times their count; cloaked vehicles sweep
// nothing.
std::int64_t sweepingCapacity(Rules const& rules, GameState const& state, std::span<VehicleId const> group) {
    std::int64_t capacity = 0;
    for (VehicleId const id : group) {
        Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr || member->status == kVehicleCloaked) continue;
        if (isUnit(rules.vehicleType(state, *member))) {
            for (UnitStack const& stack : unitStacks(*member)) {
                std::int64_t const each =
                    rules.vehicleAbilitySum(state, stackVehicle(state, *member, stack), AbilityType::MineSweeping);
                // A stack of 4 units that sweep 3 mines each adds 12.
                capacity = saturatingAdd(capacity, saturatingMultiply(each, std::int64_t{stack.count}));
            }
        } else {
            capacity = saturatingAdd(capacity, rules.vehicleAbilitySum(state, *member, AbilityType::MineSweeping));
        }
    }
    return capacity;
}

// One group's meeting with the hostile mines of the location.
class GroupPass {
public:
    // The group must not be empty, since its front is read here and in recordStep. The owner of
    // the first member stands for the whole group in the sweeping message and the step.
    GroupPass(TurnContext& turn, combat::CombatSettings const& settings, Location location,
              std::span<VehicleId const> group, RandomState& random)
        : turn_(turn), rules_(*turn.rules), state_(*turn.state), settings_(settings), location_(location),
          group_(group), random_(random), where_(combat::locationText(state_, location)) {
        if (Vehicle const* const first = state_.findVehicle(group.front())) owner_ = first->owner;
    }

    // The order matters: swept mines must be gone before the strikes, and the reports read what
    // the strikes have tallied. The mines are passed as ids, so one that was swept away is simply
    // not found any more.
    void run(std::vector<VehicleId> const& mines) {
        sweep(mines);
        for (VehicleId const mine : mines) strikeWith(mine);
        reportStruck();
        recordStep();
    }

private:
    void sweep(std::vector<VehicleId> const& mines) {
        std::int64_t capacity = sweepingCapacity(rules_, state_, group_);
        if (capacity <= 0) return;
        // Cleared mines are summed per owner, so an owner with several fields here gets one
        // message.
        std::map<EmpireId, std::int64_t> cleared;
        for (VehicleId const id : mines) {
            if (capacity <= 0) break;
            Vehicle* const mine = state_.findVehicle(id);
            if (mine == nullptr) continue;
            for (UnitStack const& stack : unitStacks(*mine)) {
                if (capacity <= 0) break;
                // With a capacity of 5 and stacks of 3 and 4 mines, the first is taken whole, 2
                // come from the second, and 2 are left to strike.
                auto const wanted = static_cast<std::int32_t>(std::min<std::int64_t>(capacity, stack.count));
                std::int32_t const taken = state_.takeUnits(*mine, stack.design, wanted);
                cleared[mine->owner] += taken;
                capacity -= taken;
            }
        }
        std::int64_t total = 0;
        for (auto const& [empire, count] : cleared) {
            if (count <= 0) continue;
            turn_.postMessage(empire, kCombatKind, fmt::format("Mines swept at {}", where_),
                              fmt::format("{} of our mines were cleared by enemy sweepers.", count), location_,
                              kPicture);
            total += count;
        }
        if (total > 0) {
            turn_.postMessage(owner_, kCombatKind, fmt::format("Mines swept at {}", where_),
                              fmt::format("Our sweepers cleared {} enemy mines.", total), location_, kPicture);
        }
    }

    // The members a mine can hit now, in the group's order. Only a strike
    // and the vehicle-destroyed hook change them: a strike drops its target
    // when that is gone, the hook has them looked for afresh.
    void findCandidates() {
        candidates_.clear();
        for (VehicleId const id : group_) {
            Vehicle const* const member = state_.findVehicle(id);
            if (member != nullptr && member->count > 0 &&
                combat::mineCanHit(rules_.vehicleType(state_, *member), settings_))
                candidates_.push_back(id);
        }
        candidatesStale_ = false;
    }
    void dropIfGone(VehicleId id) {
        Vehicle const* const vehicle = state_.findVehicle(id);
        // Erasing keeps the order of the others, so a drawn index means the same vehicle as after
        // a fresh search.
        if (vehicle == nullptr || vehicle->count <= 0) std::erase(candidates_, id);
    }

    struct Usable {
        std::int64_t damage = 0;
        combat::DamageType type = combat::DamageType::Normal;
    };

    // The mine design's warheads that can harm the target, in entry order.
    std::vector<Usable> usableEntries(std::int32_t mineDesign, Vehicle const& target, bool unitTarget) const {
        std::vector<Usable> usable;
        Design const* const design = combat::detail::designOf(state_, mineDesign);
        if (design == nullptr) return usable;
        for (DesignEntry const& entry : design->entries) {
            if (entry.component < 0) continue;
            Component const* const component = rules_.component(static_cast<std::uint32_t>(entry.component));
            if (component == nullptr || component->weapon.type != WeaponType::Warhead) continue;
            std::int64_t const damage = rules_.weaponMaxDamage(entry);
            if (damage < 1) continue;
            combat::DamageType const type = combat::damageTypeFromName(component->weapon.damageType);
            if (!unitTarget) {
                int const number = combat::damageTypeNumber(type);
                // For a target that is not a unit, type numbers 17 to 19 and those from 23 up are
                // dropped before the rules are asked: 21 goes on to the next test, 18 does not.
                // Unit targets skip both tests.
                if (!(number < 17 || (number >= 20 && number <= 22))) continue;
                if (!rules_.damageTypeAffects(state_, target, combat::ShieldState{}, type)) continue;
            }
            usable.push_back(Usable{damage, type});
        }
        return usable;
    }

    // Each pass of the loop spends one unit of the mine, so a mine vehicle with a count of 6 can
    // strike up to six times, and may hit the same target more than once. What is left when no
    // candidate remains stays in place.
    void strikeWith(VehicleId mineId) {
        std::int32_t detonations = 0;
        std::int64_t destroyed = 0;
        std::set<VehicleId> struckHere;
        EmpireId mineOwner;
        for (;;) {
            Vehicle const* const mine = state_.findVehicle(mineId);
            if (mine == nullptr || mine->count <= 0) break;
            // Owner and design are copied now because the mine may be gone after the strike, while
            // the owner is still needed for the message.
            mineOwner = mine->owner;
            std::int32_t const mineDesign = mine->design;
            if (candidatesStale_) findCandidates();
            if (candidates_.empty()) break;
            // A single candidate is taken without a draw. Drawing here as well would shift all
            // later results from this random state.
            VehicleId const targetId = candidates_.size() == 1
                                           ? candidates_.front()
                                           : candidates_[static_cast<std::size_t>(random_.below(candidates_.size()))];
            destroyed += strike(targetId, mineDesign);
            // When the hook has made the list stale, it is rebuilt before the next strike, so
            // there is nothing to drop.
            if (!candidatesStale_) dropIfGone(targetId);

            Vehicle* const target = state_.findVehicle(targetId);
            ++struck_[targetId];
            struckHere.insert(targetId);
            Design const* const design = combat::detail::designOf(state_, mineDesign);
            // The struck empire gets to know the mine's design, unless the design is its own.
            if (target != nullptr && target->owner.isSome() && design != nullptr && target->owner != design->owner) {
                if (Empire* const empire = state_.findEmpire(target->owner))
                    empire->knowledge.markDesignSeen(mineDesign, state_.turn);
            }
            // The mine is looked up afresh, as the strike may have changed the vehicle list. The
            // detonation counts even if the mine is no longer there.
            if (Vehicle* const spent = state_.findVehicle(mineId)) state_.takeUnits(*spent, mineDesign, 1);
            ++detonations;
        }
        if (detonations <= 0) return;
        std::string const destroying = destroyed >= 1 ? fmt::format(", destroying {}", destroyed) : std::string();
        turn_.postMessage(
            mineOwner, kCombatKind, fmt::format("Mines detonated at {}", where_),
            fmt::format("{} of our mines struck {} enemy vehicles{}.", detonations, struckHere.size(), destroying),
            location_, kPicture);
        // Set by detonations alone; a pass that only swept mines leaves no movement step.
        posted_ = true;
    }

    // One mine on one target; the units it destroyed.
    std::int64_t strike(VehicleId targetId, std::int32_t mineDesign) {
        // The target is used without a null check, so the id must come from a candidate list that
        // is up to date.
        Vehicle* target = state_.findVehicle(targetId);
        bool const unitTarget = isUnit(rules_.vehicleType(state_, *target));
        // The tonnage is summed before any damage, because the stacks are empty once the group is
        // dead. It is credited only when the whole group falls, and units lost to earlier mines
        // are not in it.
        std::int64_t tonnage = 0;
        if (unitTarget) {
            for (UnitStack const& stack : unitStacks(*target))
                tonnage =
                    saturatingAdd(tonnage, saturatingMultiply(std::int64_t{hullSizeOf(rules_, state_, stack.design)},
                                                              std::int64_t{stack.count}));
        }
        std::int64_t killedTotal = 0;
        for (Usable const& hit : usableEntries(mineDesign, *target, unitTarget)) {
            // An earlier warhead of the same mine may have destroyed the target or, through the
            // hook, moved it in memory, so each hit looks for it again.
            target = state_.findVehicle(targetId);
            if (target == nullptr || target->count < 1) break;
            bool const plain = combat::isPlainDamageType(hit.type);
            if (unitTarget) {
                UnitStacks stacks = unitStacks(*target);
                // Lists the index of every stack, 0, 1, 2 for three stacks, so that the whole
                // group is open to the hit.
                std::vector<std::int32_t> all(stacks.size());
                std::iota(all.begin(), all.end(), 0);
                std::int64_t carry = plain ? carry_ : 0;
                std::int64_t shieldHits = 0;
                std::vector<std::int32_t> kills;
                std::int32_t const killed = rules_.damageUnitGroup(state_, stacks, all, carry, shieldHits, hit.damage,
                                                                   hit.type, random_, kills);
                // Damage left over from a plain hit is kept for the next target, also across
                // mines. On a unit group, a hit of another type starts from zero and wipes what
                // was kept.
                carry_ = plain ? carry : 0;
                if (killed <= 0) continue;
                // The kills run parallel to the stacks, so both are read with the same index. The
                // stacks are a copy, which setUnitStacks writes back below.
                for (std::size_t i = 0; i < stacks.size(); ++i) addLost(state_, stacks[i].design, kills[i]);
                destroyed_[targetId] += killed;
                killedTotal += killed;
                state_.setUnitStacks(*target, stacks);
                if (target->count < 1) addTonnage(state_, mineDesign, tonnage);
            } else {
                // With 4 points carried over, a plain hit of 10 strikes for 14, and what the
                // components do not absorb becomes the new carry. A hit of another type neither
                // uses nor changes the carry here.
                std::int64_t const damage = plain ? saturatingAdd(hit.damage, carry_) : hit.damage;
                std::int64_t const left = rules_.destroyComponents(state_, *target, damage, hit.type, random_);
                if (plain) carry_ = left;
                if (!rules_.allComponentsDestroyed(state_, *target)) continue;
                // Read before the hook runs, since the target pointer may not be valid after it.
                std::int32_t const hull = hullSizeOf(rules_, state_, target->design);
                turn_.vehicleDestroyedHook(*target, "mines");
                // Only installed rules hooks can alter the vehicle list at this point; without
                // them the cheaper dropIfGone is enough.
                if (turn_.rulesHooks != nullptr) candidatesStale_ = true;
                // The hook may have changed the vehicle list: look again.
                target = state_.findVehicle(targetId);
                if (target == nullptr) break;
                destroyed_[targetId] += 1;
                countVehicleLost(state_, *target, true);
                addTonnage(state_, mineDesign, hull);
                killedTotal += 1;
            }
        }
        return killedTotal;
    }

    // Posts one message per struck vehicle with the hits of all mines added up. A vehicle that is
    // no longer in the state is passed over, as its owner and name can't be read.
    void reportStruck() {
        for (auto const& [id, count] : struck_) {
            Vehicle const* const vehicle = state_.findVehicle(id);
            if (vehicle == nullptr) continue;
            turn_.postMessage(vehicle->owner, kCombatKind, fmt::format("Mines at {}", where_),
                              fmt::format("{} was struck by {} enemy mines{}.", vehicle->name, count,
                                          vehicle->count < 1 ? " and destroyed" : ""),
                              location_, kPicture);
            auto const lost = destroyed_.find(id);
            // Lost units cause no unhappiness; only vehicles of other types go on to the two
            // events, which carry the same count.
            if (lost == destroyed_.end() || lost->second <= 0 || isUnit(rules_.vehicleType(state_, *vehicle))) continue;
            std::int32_t const times = clampTo32(lost->second);
            turn_.happinessEvents.push_back(
                HappinessEvent{vehicle->owner, "Any Ship Lost", SystemId::none(), ObjectId::none(), times});
            turn_.happinessEvents.push_back(
                HappinessEvent{vehicle->owner, "Ship Lost in System", location_.system, ObjectId::none(), times});
        }
    }

    void recordStep() {
        if (!posted_) return;
        MovementStep step;
        step.day = turn_.movementDay;
        step.empire = owner_;
        step.members.assign(group_.begin(), group_.end());
        step.vehicle = group_.front();
        step.origin = location_;
        // Origin and destination are the same, because the step shows the mines and not a move.
        step.destination = location_;
        step.liveNotices = turn_.replayNotes.size();
        step.minefield = true;
        step.destroyedByMines =
            static_cast<std::int32_t>(std::count_if(group_.begin(), group_.end(), [&](VehicleId id) {
                Vehicle const* const vehicle = state_.findVehicle(id);
                // A member that has vanished counts like one with a count of zero: of three
                // vehicles, one missing and one at zero give 2.
                return vehicle == nullptr || vehicle->count <= 0;
            }));
        turn_.recordMovementStep(std::move(step));
    }

    TurnContext& turn_;
    Rules const& rules_;
    GameState& state_;
    combat::CombatSettings const& settings_;
    Location location_;
    // A view of the caller's group, which has to outlive this object.
    std::span<VehicleId const> group_;
    RandomState& random_;
    std::string where_;
    EmpireId owner_;
    // Both tallies cover all mines of the pass. For a unit group, destroyed_ counts units; for
    // another vehicle, it counts the vehicle itself.
    std::map<VehicleId, std::int32_t> struck_;
    std::map<VehicleId, std::int64_t> destroyed_;
    std::vector<VehicleId> candidates_;
    // Starts as true, so the first strike builds the list, after the sweeping is done.
    bool candidatesStale_ = true;
    // Belongs to one pass, so leftover damage does not reach the next group.
    std::int64_t carry_ = 0;
    bool posted_ = false;
};

}  // namespace

void TurnContext::runMinefields(Location location, std::span<VehicleId const> vehicles, RandomState& random) {
    combat::CombatSettings const settings = combat::combatSettings(*rules);
    // Mines strike the same few designs again and again.
    combat::DesignTableScope const tables(*rules);
    for (combat::MineTargetGroup const& group : combat::mineTargetGroups(*rules, *state, location, vehicles)) {
        // Looked up anew for each group, because earlier groups may have swept or set off some of
        // the mines. A group that meets none draws no random number.
        std::vector<VehicleId> const mines = combat::hostileMinesFor(*rules, *state, location, group);
        if (mines.empty()) continue;
        GroupPass(*this, settings, location, group, random).run(mines);
    }
}

}  // namespace vastrel::game
