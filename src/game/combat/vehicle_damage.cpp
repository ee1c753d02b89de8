// One hit on a ship or base: the carry, shields, shield regeneration and
// emissive armor, then whole components destroyed in a drawn order.

#include "game/abilities/ability_totals.h"
#include "game/combat/damage_types.h"
#include "game/combat/design_tables.h"
#include "game/combat/detail/carriers.h"
#include "game/combat/detail/destruction_order.h"
#include "game/combat/detail/entry_figures.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {
namespace {

using combat::DamageType;

// The plain types keep what they could not spend for the piece's next hit.
bool keepsCarry(DamageType type) noexcept { return combat::isPlainDamageType(type); }

// Shield regeneration from damage and emissive armor act on these.
bool meetsArmorEffects(DamageType type) noexcept {
    // The last test compares enum values, so it depends on the order of DamageType: a type placed
    // between these two would meet the armor effects as well. Types that fail the test go from
    // shields straight to components in damageVehicle, with no regeneration and no emissive armor.
    return type == DamageType::Normal || type == DamageType::SkipsNormalShields ||
           type == DamageType::SkipsAllShields || (type >= DamageType::QuadDamageToShields &&
                                                   type <= DamageType::QuarterDamageToShields);
}

using combat::detail::Candidate;

// What a hit reads of its target's design: the open design table's figures,
// or, with no table open, the structures worked out once for the hit and the
// rest asked of the rules as the hit needs them.
class TargetDesign {
public:
    TargetDesign(Rules const& rules, GameState const& state, std::int32_t index)
        : rules_(rules), design_(combat::detail::designOf(state, index)),
          table_(design_ != nullptr ? combat::openTable(rules, state, index) : nullptr) {
        // Structures are worked out here only when a design exists but has no open table. With no
        // design the list stays empty, and structures() returns an empty span.
        if (design_ == nullptr || table_ != nullptr) return;
        fresh_.reserve(design_->entries.size());
        for (DesignEntry const& entry : design_->entries) fresh_.push_back(rules.entryStructure(entry));
    }

    [[nodiscard]] Design const* design() const noexcept { return design_; }
    [[nodiscard]] combat::DesignTable const* table() const noexcept { return table_; }
    // One figure per design entry, in entry order. Without a table the span points into this
    // object, so it must not outlive it.
    [[nodiscard]] std::span<std::int32_t const> structures() const noexcept {
        return table_ != nullptr ? std::span<std::int32_t const>(table_->structures) : std::span<std::int32_t const>(fresh_);
    }
    // Reads design_ unchecked when there is no table, as do inCategory and destroy, so callers
    // test design() first.
    [[nodiscard]] bool armor(std::size_t entry) const {
        return table_ != nullptr ? table_->figures[entry].armor
                                 : combat::detail::isArmor(rules_, design_->entries[entry].component);
    }
    [[nodiscard]] bool inCategory(std::size_t entry, combat::ComponentCategory category) const {
        return table_ != nullptr ? table_->inCategory(entry, category)
                                 : combat::componentInCategory(rules_, design_->entries[entry].component, category);
    }
    // Rules::destroyEntry, on a damage list that already covers the design.
    void destroy(Vehicle& vehicle, std::size_t entry) const {
        if (table_ != nullptr) {
            vehicle.component_damage[entry] = table_->figures[entry].destroyedMark;
        } else {
            rules_.destroyEntry(*design_, vehicle, entry);
        }
    }

private:
    Rules const& rules_;
    // Must stay declared before table_: members are initialized in declaration order, and the
    // table is looked up only if design_ is set.
    Design const* design_;
    combat::DesignTable const* table_;
    std::vector<std::int32_t> fresh_;
};

bool everyEntryDestroyed(Vehicle const& vehicle, std::span<std::int32_t const> structures) noexcept {
    // A vehicle without entries has nothing to lose and is never reported as destroyed.
    if (structures.empty()) return false;
    for (std::size_t i = 0; i < structures.size(); ++i) {
        if (combat::detail::entryWorks(vehicle, i, structures[i])) return false;
    }
    return true;
}

// `written` is set when the damage list is widened or an entry destroyed,
// and left as it was otherwise.
std::int64_t destroyWithStructures(Rules const& rules, GameState& state, Vehicle& vehicle, TargetDesign const& target,
                                   std::int64_t damage, DamageType type, Random& random, bool& written) {
    Design const& design = *target.design();
    std::span<std::int32_t const> const structures = target.structures();
    // New places start at 0 and existing damage is kept. This has to come before the span over
    // component_damage is taken below, since resizing may move the list's storage. It happens even
    // when the damage is too small to go on.
    if (vehicle.component_damage.size() < design.entries.size()) {
        vehicle.component_damage.resize(design.entries.size(), 0);
        written = true;
    }
    if (damage < 1) return 0;
    std::optional<combat::ComponentCategory> const category = combat::damageProfile(type).componentCategory;
    combat::detail::DestructionLists& lists = combat::detail::destructionLists();
    std::vector<Candidate>& candidates = lists.candidates;
    // The lists are reused from one hit to the next, so the last hit's candidates have to go
    // first.
    candidates.clear();
    std::span<std::int32_t const> const damages = vehicle.component_damage;
    for (std::size_t i = 0; i < design.entries.size(); ++i) {
        if (!combat::detail::entryWorks(damages, i, structures[i])) continue;
        if (category && !target.inCategory(i, *category)) continue;
        candidates.push_back(Candidate{i, structures[i], target.armor(i)});
    }
    if (type == DamageType::SkipsArmor || type == DamageType::SkipsShieldsAndArmor) {
        // Armor is passed over while anything else is left to hit.
        bool const allArmor = std::all_of(candidates.begin(), candidates.end(), [](Candidate const& c) { return c.armor; });
        // With armor and an engine left, only the engine stays a candidate; once only armor is
        // left, the armor is hit after all.
        if (!allArmor) std::erase_if(candidates, [](Candidate const& c) { return c.armor; });
    }
    // Nothing left that this type can hit, for example no working component of its category: the
    // whole damage goes back to the caller.
    if (candidates.empty()) return damage;
    bool const anyArmor = std::any_of(candidates.begin(), candidates.end(), [](Candidate const& c) { return c.armor; });
    std::int32_t threshold = 0;
    bool first = true;
    // While armor is among the candidates, only armor sets the threshold. With armor of 40 and 30
    // and an engine of 10 it is 30, so a hit of 20 destroys nothing, not even the engine.
    for (Candidate const& c : candidates) {
        if (anyArmor && !c.armor) continue;
        if (first || c.structure < threshold) threshold = c.structure;
        first = false;
    }
    // Too little for even the lightest component that must fall first:
    // nothing is drawn and the whole hit waits for the next one.
    if (damage < threshold) return damage;
    std::int32_t destroyed = 0;
    combat::detail::destructionOrder(lists, random);
    // Stops at the first component the damage cannot pay for, without looking for a lighter one
    // behind it. With 50 damage and structures drawn as 30, 25, 10, the first falls, the remaining
    // 20 is short of 25, and 20 is returned while the 10 survives.
    for (std::uint32_t const place : lists.order) {
        Candidate const& c = candidates[place];
        if (damage < c.structure) break;
        target.destroy(vehicle, c.entry);
        damage -= c.structure;
        ++destroyed;
    }
    if (destroyed > 0) written = true;
    // The limits depend on what still works, so they are refreshed after losses, but not for a
    // vehicle with no working entry left.
    if (destroyed > 0 && !everyEntryDestroyed(vehicle, structures)) rules.refreshVehicleLimits(state, vehicle);
    return damage;
}

// Calls visit(component) for every carrier that may give shields from
// damage or emissive armor; with a table open only its listed entries,
// since the others hold neither.
template <typename Visit>
void visitArmorEffectCarriers(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                              TargetDesign const& target, Visit&& visit) {
    combat::DesignTable const* const table = target.table();
    if (table == nullptr) {
        combat::detail::anyCarrier(
            rules, state, vehicle,
            [&](std::int32_t component, DesignEntry const&) {
                visit(component);
                // Returning false keeps the walk going, so every carrier is visited instead of
                // stopping at the first.
                return false;
            },
            target.structures());
        return;
    }
    for (std::uint32_t const entry : table->armorEffectEntries) {
        if (combat::detail::entryWorks(vehicle, entry, table->structures[entry])) visit(table->entries[entry].component);
    }
    combat::detail::anyFurtherCarrier(state, vehicle, [&](std::int32_t component, DesignEntry const&) {
        visit(component);
        return false;
    });
}

}  // namespace

// Goes straight to the components, with no shields, emissive armor or carry, and returns the
// damage left over. For an unknown design that is all of it, with negative damage returned as 0.
std::int64_t Rules::destroyComponents(GameState& state, Vehicle& vehicle, std::int64_t damage, DamageType type,
                                      Random& random) const {
    TargetDesign const target(*this, state, vehicle.design);
    if (target.design() == nullptr) return damage < 1 ? 0 : damage;
    bool written = false;
    return destroyWithStructures(*this, state, vehicle, target, damage, type, random, written);
}

// The stages run in a fixed order: add the carry, let shields absorb, regenerate shields, subtract
// emissive armor, destroy components, store what is left as the new carry. Each stage works on
// what the one before let through, so moving one changes the result.
combat::VehicleHit Rules::damageVehicle(GameState& state, Vehicle& vehicle, combat::ShieldState& shields,
                                        std::int64_t& carry, std::int64_t damage, DamageType type,
                                        Random& random) const {
    combat::VehicleHit hit;
    combat::DamageProfile const profile = combat::damageProfile(type);
    bool const effectOnly = type == DamageType::IncreaseReloadTime || type == DamageType::DisruptReloadTime ||
                            type == DamageType::CrewConversion || combat::isPlanetDamageType(type);
    // These types leave shields, carry and components untouched. Damage of 0 goes on, since a
    // waiting carry may still make a hit of it.
    if (effectOnly || damage < 0) return hit;
    bool const keeps = keepsCarry(type);
    std::int64_t const old = keeps ? carry : 0;
    // Taken out at once, so a hit that ends early, for example wholly absorbed by shields, has
    // used up the carry unless a later branch puts it back.
    if (keeps) carry = 0;
    std::int64_t h = saturatingAdd(damage, old);
    if (h <= 0) return hit;

    if (combat::shieldsApply(profile, shields)) {
        std::int32_t const before = shields.current;
        h = shields.absorb(h, profile);
        // Measured as the points the shields lost, which need not equal the damage they stopped
        // when the profile scales it.
        hit.shieldDamage = clampTo32(std::int64_t{before} - shields.current);
    }
    if (profile.shieldsOnly || h <= 0) return hit;

    TargetDesign const target(*this, state, vehicle.design);
    Design const* const design = target.design();
    if (meetsArmorEffects(type)) {
        std::int64_t fromDamage = 0;
        std::int64_t emissive = 0;
        // A mothballed vehicle gets nothing from its components here, but the hull's own figures
        // below still count.
        if (vehicle.status != kVehicleMothballed) {
            // Both figures in one walk over the carriers.
            bool emissiveFound = false;
            visitArmorEffectCarriers(*this, state, vehicle, target, [&](std::int32_t component) {
                for (ParsedAbility const& ability : abilitiesOfComponent(static_cast<std::uint32_t>(component))) {
                    if (ability.type == AbilityType::ShieldGenerationFromDamage) {
                        fromDamage = saturatingAdd(fromDamage, ability.value1);
                    } else if (ability.type == AbilityType::EmissiveArmor) {
                        // Regeneration adds up while only the best emissive armor counts: two
                        // components of 10 each give 20 of the first but 10 of the second. The
                        // flag lets the first value found replace the initial 0 even if it is
                        // lower.
                        if (!emissiveFound || ability.value1 > emissive) emissive = ability.value1;
                        emissiveFound = true;
                    }
                }
            });
        }
        if (combat::DesignTable const* const table = target.table()) {
            fromDamage = saturatingAdd(fromDamage, table->hullShieldFromDamage);
            emissive = std::max(emissive, table->hullEmissiveArmor);
        } else if (design != nullptr) {
            AbilityList const hull = abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull));
            fromDamage = saturatingAdd(fromDamage, sumAbility(hull, AbilityType::ShieldGenerationFromDamage));
            emissive = std::max(emissive, maxAbility(hull, AbilityType::EmissiveArmor));
        }
        if (fromDamage != 0 && shields.maximum > 0) {
            // Regains no more than the damage that got past the shields, and never above the
            // maximum. With 5 of 40 left, 12 coming through and an ability of 20, shields rise to
            // 17. The hit itself is not reduced, and shields regain even if emissive armor then
            // stops it.
            std::int64_t const regained = saturatingAdd(shields.current, std::min(h, fromDamage));
            shields.current = clampTo32(std::min<std::int64_t>(regained, shields.maximum));
        }
        if (emissive != 0) {
            // A hit the armor shrugs off entirely leaves the earlier damage
            // waiting as it was.
            if (emissive >= damage) {
                carry = old;
                return hit;
            }
            // Reached when the hit was stronger than the armor but shields took much of it: of 30
            // damage 10 comes through, and armor of 15 stops that. Nothing is carried on.
            if (emissive >= h) return hit;
            h = saturatingSubtract(h, emissive);
        }
    }

    // What reaches the components, not what they lose: the part that destroys nothing is included.
    hit.componentDamage = h;
    if (design == nullptr) {
        // With no design there is nothing to destroy, so the whole remainder waits.
        if (keeps) carry = h;
        return hit;
    }
    std::int64_t const leftover =
        destroyWithStructures(*this, state, vehicle, target, h, type, random, hit.entriesWritten);
    // Replaces the carry zeroed above. If 35 reaches a ship and destroys one component of 30, the
    // next hit starts with 5 extra.
    if (keeps) carry = leftover;
    hit.destroyed = everyEntryDestroyed(vehicle, target.structures());
    return hit;
}

}  // namespace vastrel::game
