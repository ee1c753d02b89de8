/*
 * Answers the rules' questions about one vehicle: its type, structure, working parts, abilities,
 * control, to-hit modifiers and whether it may join a fleet. Most answers start from the design
 * found in the state and set each entry's structure against the damage at the same place in the
 * vehicle's list. vehicleAbilities copies the abilities out, while the narrower questions visit
 * the same lists in place and keep only what they need. Groups with stacks are answered stack by
 * stack where the designs differ.
 */
#include "game/queries/vehicle_queries.h"

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/detail/entry_structure.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

bool hasStacks(Vehicle const& vehicle) noexcept { return !vehicle.stacks.empty(); }

// sumAbilityValue over the vehicle's abilities without copying them; the
// shield kinds, whose first value the copy changes, are summed over the copy.
std::int64_t vehicleAbilityValueSum(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                    AbilityType kind, int which) {
    if (which == 0 && (kind == AbilityType::ShieldGeneration || kind == AbilityType::PhasedShieldGeneration))
        return sumAbilityValue(rules.vehicleAbilities(state, vehicle), kind, which);
    std::int64_t total = 0;
    detail::visitAbilityLists(rules, state, vehicle, kind, [&](AbilityList list) {
        for (ParsedAbility const& entry : list)
            if (entry.type == kind) total = saturatingAdd(total, which == 0 ? entry.value1 : entry.value2);
        // Answering false asks for the next list; a sum has to see them all.
        return false;
    });
    // The cap is applied once to the finished sum, so negative entries still count against
    // positive ones beyond the cap.
    return std::min(total, kAbilityTotalCap);
}

// perFamilyTotal of one kind over the entries of the lists that
// Rules::vehicleAbilities copies, fed in its order without the copy. A
// component's entries count in its family, as the copy marks them; a
// hull's keep their own mark.
class FamilyTotal {
public:
    // Abilities of one family do not add up: the best of each family counts once, and hull entries
    // without a family are added in full. Hull entries of 10 and 5 without a family and two
    // components of one family giving 20 and 30 total 10 + 5 + 30 = 45.
    explicit FamilyTotal(AbilityType kind) noexcept : kind_(kind) {}

    // A null `marking` means the list is a hull's. With a component given, its family is used for
    // every entry, whatever mark the entry itself carries.
    void add(AbilityList list, Component const* marking) {
        for (ParsedAbility const& entry : list) {
            if (entry.type != kind_) continue;
            if (marking == nullptr && !entry.hasFamily) {
                total_ = saturatingAdd(total_, entry.value1);
                continue;
            }
            std::int32_t const family = marking != nullptr ? marking->family : entry.family;
            auto const found = std::find_if(bestOfFamily_.begin(), bestOfFamily_.end(),
                                            [&](auto const& group) { return group.first == family; });
            // The first value of a family is stored as it is, not compared with 0, so a family
            // holding only negative values still lowers the total.
            if (found == bestOfFamily_.end())
                bestOfFamily_.emplace_back(family, entry.value1);
            else
                found->second = std::max(found->second, entry.value1);
        }
    }

    [[nodiscard]] std::int64_t total() const noexcept {
        std::int64_t sum = total_;
        for (auto const& group : bestOfFamily_) sum = saturatingAdd(sum, group.second);
        return std::min(sum, kAbilityTotalCap);
    }

private:
    AbilityType kind_;
    std::int64_t total_ = 0;
    std::vector<std::pair<std::int32_t, std::int64_t>> bestOfFamily_;
};

}  // namespace

std::int32_t totalDamage(Vehicle const& vehicle) noexcept {
    std::int64_t total = 0;
    for (std::int32_t const damage : vehicle.component_damage) total += damage;
    return clampTo32(total);
}

// A vehicle whose design or hull cannot be found counts as a ship, so canJoinFleet, for one, lets
// it in.
VehicleType Rules::vehicleType(GameState const& state, Vehicle const& vehicle) const noexcept {
    Design const* const design = detail::designAt(state, vehicle.design);
    Hull const* const hull = design == nullptr ? nullptr : vehicleSize(static_cast<std::uint32_t>(design->hull));
    return hull == nullptr ? VehicleType::Ship : hull->vehicleType;
}

bool Rules::componentWorks(GameState const& state, Vehicle const& vehicle, std::size_t entry) const noexcept {
    Design const* const design = detail::designAt(state, vehicle.design);
    if (design == nullptr || entry >= design->entries.size()) return false;
    std::span<std::int32_t const> const damage = vehicle.component_damage;
    // A damage list shorter than the design means no damage to the entries past its end.
    if (entry >= damage.size()) return true;
    // An entry works while its damage is below its structure: with structure 20, 19 works and 20
    // does not. One of no structure fails at damage 0.
    return damage[entry] < detail::tableEntryStructure(*this, design->entries[entry]);
}

// The structure of the undamaged design: damage is not taken off, and neither the count nor the
// stacks of a group multiply it.
std::int32_t Rules::totalStructure(GameState const& state, Vehicle const& vehicle) const noexcept {
    Design const* const design = detail::designAt(state, vehicle.design);
    if (design == nullptr) return 0;
    std::int64_t total = 0;
    for (DesignEntry const& entry : design->entries) total += detail::tableEntryStructure(*this, entry);
    return clampTo32(total);
}

bool Rules::allComponentsDestroyed(GameState const& state, Vehicle const& vehicle) const noexcept {
    Design const* const design = detail::designAt(state, vehicle.design);
    // A design without entries has nothing to destroy, so it answers false rather than passing the
    // loop below unchecked.
    if (design == nullptr || design->entries.empty()) return false;
    // Entries the damage list does not reach are undamaged, so a short list already rules out a
    // full loss.
    if (vehicle.component_damage.size() < design->entries.size()) return false;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        if (vehicle.component_damage[i] < detail::tableEntryStructure(*this, design->entries[i])) return false;
    }
    return true;
}

// The hull's abilities come first, then those of the entries in design order, and so on for each
// stack; FamilyTotal and the visiting questions rely on describing this same content. A mothballed
// vehicle has none.
std::vector<ParsedAbility> Rules::vehicleAbilities(GameState const& state, Vehicle const& vehicle) const {
    std::vector<ParsedAbility> abilities;
    if (vehicle.status == kVehicleMothballed) return abilities;
    auto appendDesign = [&](Design const& design, bool workingOnly) {
        AbilityList const hull = abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull));
        // Room for the whole design at once (battles ask this after every
        // component they destroy), growing as a vector would for the next.
        std::size_t room = abilities.size() + hull.size();
        for (DesignEntry const& entry : design.entries)
            room += abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)).size();
        // Doubling keeps a group of many stacks from moving the list at every stack: with capacity
        // 40 and 45 needed, 80 are reserved.
        if (room > abilities.capacity()) abilities.reserve(std::max(room, abilities.capacity() * 2));
        abilities.insert(abilities.end(), hull.begin(), hull.end());
        // `design` is the vehicle's own where only working entries count, so
        // this is componentWorks without finding the design again per entry.
        ComponentDamage const& damage = vehicle.component_damage;
        for (std::size_t i = 0; i < design.entries.size(); ++i) {
            if (!workingOnly || i >= damage.size() || damage[i] < entryStructure(design.entries[i]))
                appendEntryAbilities(design.entries[i], abilities);
        }
    };
    if (!hasStacks(vehicle)) {
        if (Design const* const design = detail::designAt(state, vehicle.design)) appendDesign(*design, true);
        return abilities;
    }
    // The damage list belongs to the group's own design; units of the other
    // designs fight with all their components.
    for (UnitStack const& stack : vehicle.stacks) {
        // Each stack adds its design's abilities once, whatever its count; vehicleAbilityTotal is
        // the one that multiplies by the units.
        if (Design const* const design = detail::designAt(state, stack.design)) appendDesign(*design, false);
    }
    return abilities;
}

// For units the value is per unit times the number of units; for other vehicles the count is
// ignored. Stacks of 3 units worth 10 each and 2 units worth 4 each give 30 + 8 = 38. The cap of
// the sum applies to one unit, not to the product.
std::int64_t Rules::vehicleAbilityTotal(GameState const& state, Vehicle const& vehicle, AbilityType kind,
                                        int which) const {
    bool const unit = isUnit(vehicleType(state, vehicle));
    if (!unit || !hasStacks(vehicle)) {
        std::int64_t const own = vehicleAbilityValueSum(*this, state, vehicle, kind, which);
        // A unit vehicle whose count is 0 or less is still valued as one unit.
        return unit ? saturatingMultiply(own, std::max(vehicle.count, 1)) : own;
    }
    std::int64_t total = 0;
    for (UnitStack const& stack : vehicle.stacks) {
        if (stack.count <= 0) continue;
        std::int64_t const each =
            vehicleAbilityValueSum(*this, state, stackVehicle(state, vehicle, stack), kind, which);
        total = saturatingAdd(total, saturatingMultiply(each, stack.count));
    }
    return total;
}

bool Rules::vehicleAbilitiesHold(GameState const& state, Vehicle const& vehicle, AbilityType kind) const noexcept {
    // The visit ends at the first list that holds the kind.
    return detail::visitAbilityLists(*this, state, vehicle, kind,
                                     [&](AbilityList list) { return hasAbility(list, kind); });
}

bool Rules::hasQuantumReactor(GameState const& state, Vehicle const& vehicle) const {
    return vehicleAbilitiesHold(state, vehicle, AbilityType::QuantumReactor);
}

// Units need no control parts. Other vehicles need a working master computer, or else a bridge or
// auxiliary control together with both crew quarters and life support.
bool Rules::isControlled(GameState const& state, Vehicle const& vehicle) const {
    if (isUnit(vehicleType(state, vehicle))) return true;
    static constexpr AbilityKinds kControl{AbilityType::MasterComputer, AbilityType::ShipBridge,
                                           AbilityType::ShipAuxiliaryControl, AbilityType::ShipCrewQuarters,
                                           AbilityType::ShipLifeSupport};
    // Kinds are collected across all the lists, since the parts needed may sit on different
    // components; only a master computer settles the question early.
    AbilityKinds held;
    detail::visitAbilityLists(*this, state, vehicle, kControl, [&held](AbilityList list) {
        for (ParsedAbility const& entry : list) held.add(entry.type);
        return held.holds(AbilityType::MasterComputer);
    });
    if (held.holds(AbilityType::MasterComputer)) return true;
    return (held.holds(AbilityType::ShipBridge) || held.holds(AbilityType::ShipAuxiliaryControl)) &&
           held.holds(AbilityType::ShipCrewQuarters) && held.holds(AbilityType::ShipLifeSupport);
}

// Best of each family on the plus side less the same on the minus side: two plus parts of one
// family with 20 and 30 and a minus part of 10 give 30 - 10 = 20. A group with stacks answers with
// its best stack, not a sum.
std::int64_t Rules::vehicleToHit(GameState const& state, Vehicle const& vehicle, AbilityType plus,
                                 AbilityType minus) const {
    // The totals over vehicleAbilities of the vehicle, or of each stack's
    // stackVehicle: that one has the stack's design and no damage, so that
    // only its entries of no structure are left out.
    auto modifier = [&](std::int32_t designNumber, bool undamaged) -> std::int64_t {
        FamilyTotal more(plus);
        FamilyTotal less(minus);
        AbilityKinds const read{plus, minus};
        Design const* const design = detail::designAt(state, designNumber);
        // Without a design, when mothballed, or when no part in the rules has either kind, both
        // totals stay 0 and so does the modifier.
        if (vehicle.status != kVehicleMothballed && design != nullptr && vehiclePartKinds.holdsAnyOf(read)) {
            AbilityList const hull = abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull));
            more.add(hull, nullptr);
            less.add(hull, nullptr);
            ComponentDamage const& damage = vehicle.component_damage;
            for (std::size_t i = 0; i < design->entries.size(); ++i) {
                DesignEntry const& entry = design->entries[i];
                // A part of neither kind adds nothing, working or not.
                if (!kindsOfComponent(static_cast<std::uint32_t>(entry.component)).holdsAnyOf(read)) continue;
                // A stack ignores the group's damage list, which belongs to the group's own
                // design; comparing 0 with the structure is the same test at no damage.
                bool const works = undamaged ? 0 < entryStructure(entry)
                                             : i >= damage.size() || damage[i] < entryStructure(entry);
                if (!works) continue;
                auto const position = static_cast<std::uint32_t>(entry.component);
                Component const* const part = component(position);
                if (part == nullptr) continue;
                AbilityList const own = abilitiesOfComponent(position);
                // Both totals get the same list, and each picks out its own kind, so a component
                // may count on both sides.
                more.add(own, part);
                less.add(own, part);
            }
        }
        return saturatingSubtract(more.total(), less.total());
    };
    if (!hasStacks(vehicle)) return modifier(vehicle.design, false);
    // Starts with no value instead of 0, as the modifiers may all be negative: stacks at -10 and
    // -5 must answer -5.
    std::optional<std::int64_t> best;
    for (UnitStack const& stack : vehicle.stacks) {
        std::int64_t const value = modifier(stack.design, true);
        if (!best || value > *best) best = value;
    }
    // There is a value here, because a vehicle without stacks has returned above and the loop sets
    // one on its first pass.
    return *best;
}

std::int64_t Rules::vehicleToHitOffense(GameState const& state, Vehicle const& vehicle) const {
    return vehicleToHit(state, vehicle, AbilityType::CombatToHitOffensePlus, AbilityType::CombatToHitOffenseMinus);
}

std::int64_t Rules::vehicleToHitDefense(GameState const& state, Vehicle const& vehicle) const {
    return vehicleToHit(state, vehicle, AbilityType::CombatToHitDefensePlus, AbilityType::CombatToHitDefenseMinus);
}

// Nothing means the vehicle may join; otherwise the text is the reason to show for the refusal.
std::optional<std::string> Rules::canJoinFleet(GameState const& state, Vehicle const& vehicle) const {
    switch (vehicleType(state, vehicle)) {
    case VehicleType::Ship:
    case VehicleType::Fighter: return std::nullopt;
    case VehicleType::Base:
        // Bases are the one type whose answer depends on the settings of the data set.
        if (settings.flag("Bases Can Join Fleets", false)) return std::nullopt;
        return std::string{"Bases cannot join fleets"};
    default: return core::format("{} cannot join a fleet", vehicle.name);
    }
}

}  // namespace vastrel::game
