// A colony's mood and anger, its yearly growth, and the best system-wide
// ability its empire has around it.

#include "game/economy/colony_modifiers.h"

#include "game/abilities/ability_kinds.h"
#include "game/economy/racial_modifiers.h"
#include "game/economy/system_bests.h"
#include "game/economy/system_colonies.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// The race's modifier of the empire; 0 for an empire the state lacks.
std::int64_t empireModifier(Rules const& rules, GameState const& state, EmpireId empire, RacialModifierKind kind) {
    Empire const* const owner = state.findEmpire(empire);
    return owner != nullptr ? rules.racialModifier(owner->race, kind) : 0;
}

}  // namespace

// An empire the state lacks counts as having moods, so callers take the ordinary anger path for
// it.
bool Rules::isEmotionless(GameState const& state, EmpireId empire) const noexcept {
    Empire const* const owner = state.findEmpire(empire);
    return owner != nullptr && hasTrait(owner->race, kEmotionlessTrait);
}

// An emotionless colony still stores a number as its anger, so the trait is asked before that
// number is read as a mood.
std::string_view Rules::colonyMoodName(GameState const& state, Colony const& colony) const noexcept {
    if (isEmotionless(state, colony.owner)) return "Emotionless";
    return moodName(moodLevelOf(colony.anger));
}

// For an emotionless owner the anger passed in is ignored. For the rest it is held between 0 and
// the cap: 95 is stored as 80 on a homeworld and as 95 elsewhere, 120 elsewhere as 100, and -5 as
// 0.
void Rules::setAnger(GameState const& state, Colony& colony, std::int64_t anger) const noexcept {
    if (isEmotionless(state, colony.owner)) {
        colony.anger = kEmotionlessAnger;
        return;
    }
    std::int64_t const cap = colony.homeworld != 0 ? kHomeworldAngerCap : kAngerCap;
    // Clamping happens in 64 bits, before the narrowing, so a huge value ends at the cap and
    // cannot wrap.
    colony.anger = static_cast<std::int32_t>(std::clamp<std::int64_t>(anger, 0, cap));
}

namespace {

// The best of each kind among the empire's facilities in the system and,
// unless colonies only, its working vehicles there, in one walk. With memos
// (one per kind), a design whose components hold none of a kind gives its
// hull's best alone, as the walk over its entries would find.
void bestsInSystem(Rules const& rules, GameState const& state, EmpireId empire, SystemId system,
                   std::span<AbilityType const> kinds, bool coloniesOnly, SystemVehicles const* vehicles,
                   DesignKindMemo* memos, std::span<std::int64_t> bests) {
    // Cleared before the system is looked up, so an unknown system answers 0 for each kind and
    // nothing the caller left in the span survives.
    std::fill(bests.begin(), bests.end(), 0);
    if (state.findSystem(system) == nullptr) return;
    // Facilities only: a planet's own abilities work on that planet alone.
    economy::anyEmpireColonyIn(state, empire, system, [&](Colony const& colony) {
        for (std::int32_t const facility : colony.facilities) {
            auto const position = static_cast<std::uint32_t>(facility);
            // A list without the kind has a best of 0, which raises no best.
            AbilityKinds const held = rules.kindsOfFacility(position);
            AbilityList const own = rules.abilitiesOfFacility(position);
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (held.holds(kinds[k])) bests[k] = std::max(bests[k], maxAbilityValue(own, kinds[k], 0));
        }
        // The best needs the facilities of each colony there, so this relies on false letting the
        // walk go on.
        return false;
    });
    if (coloniesOnly) return;

    anyVehicleIn(state, vehicles, system, [&](Vehicle const& vehicle) {
        // Such a vehicle gives nothing at all, not even its hull's ability.
        if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.status == kVehicleMothballed) return false;
        Design const* const design = detail::designAt(state, vehicle.design);
        if (design == nullptr) return false;
        AbilityList const hull = rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull));
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            AbilityType const kind = kinds[k];
            std::int64_t& best = bests[k];
            // Null without memos or for a design number out of range; the entries are then read
            // for each vehicle. The pointer is used up before the same memo is asked for another
            // design, which may add to its storage.
            DesignKindMemo::Design* const known =
                memos != nullptr ? memos[k].at(vehicle.design, state.designs.size()) : nullptr;
            // Filled when the first vehicle of a design comes by. Whether a component works is not
            // asked here, so what is stored depends on the design alone and serves its other
            // vehicles, damaged or not.
            if (known != nullptr && !known->known) {
                known->known = true;
                known->hull = maxAbilityValue(hull, kind, 0);
                for (DesignEntry const& entry : design->entries) {
                    auto const component = static_cast<std::uint32_t>(entry.component);
                    if (!rules.kindsOfComponent(component).holds(kind)) continue;
                    known->components = true;
                    known->componentsBest = std::max(known->componentsBest,
                                                     maxAbilityValue(rules.abilitiesOfComponent(component), kind, 0));
                }
            }
            // The hull always counts; a component only while it works, and
            // none can raise a best already at what the best of them holds.
            best = std::max(best, known != nullptr ? known->hull : maxAbilityValue(hull, kind, 0));
            // With a hull of 5 and components of at most 10, the first vehicle has its entries
            // checked. If its 10 works, the next vehicle of that design stops here, since 10 >=
            // 10; if it was broken, best is still below 10 and the next one is checked too.
            if (known != nullptr && (!known->components || best >= known->componentsBest)) continue;
            for (std::size_t i = 0; i < design->entries.size(); ++i) {
                auto const component = static_cast<std::uint32_t>(design->entries[i].component);
                if (rules.kindsOfComponent(component).holds(kind) && rules.componentWorks(state, vehicle, i))
                    best = std::max(best, maxAbilityValue(rules.abilitiesOfComponent(component), kind, 0));
            }
        }
        return false;
    });
}

// Rules::reproductionPercent, its system's best found with the memo when
// there is one.
std::int64_t reproductionWith(Rules const& rules, GameState const& state, Colony const& colony,
                              SystemVehicles const* vehicles, DesignKindMemo* memo) {
    Mood const mood = moodLevelOf(colony.anger);
    if (colony.totalPopulation() <= 0 || mood == Mood::Rioting || colony.plague_level > 0) return 0;
    // A colony on an object the state lacks has no conditions to grow in.
    Object const* const planet = state.findObject(colony.planet);
    if (planet == nullptr) return 0;

    std::int64_t base = saturatingAdd(rules.settings.integer("Empire Starting Percent Reproduction", 10),
                                      empireModifier(rules, state, colony.owner, RacialModifierKind::Reproduction));
    // Floored before the mood bonus is added, so a poor race cannot eat into that bonus: 10 with a
    // racial -15 gives -5, which becomes 0.
    base = std::max<std::int64_t>(base, 0);
    if (!rules.isEmotionless(state, colony.owner)) base += moodReproductionBonus(mood);
    // Integer division drops the remainder toward zero: 12 adds 2, -12 takes 2, and -4 changes
    // nothing.
    std::int64_t const tolerance = empireModifier(rules, state, colony.owner, RacialModifierKind::Tolerance) / 5;

    std::int64_t result = conditionsReproductionBonus(conditionsLevel(planet->conditions));
    AbilityType const kind = AbilityType::ModifyReproductionSystem;
    std::int64_t best = 0;
    // When the rules hold the kind nowhere, the walk could only find 0, which best already is.
    if (memo == nullptr || memo->heldByRules(rules))
        bestsInSystem(rules, state, colony.owner, planet->system, std::span(&kind, 1), false, vehicles, memo,
                      std::span(&best, 1));
    result = saturatingAdd(result, best);
    result = saturatingAdd(saturatingAdd(result, tolerance), base);
    return std::clamp<std::int64_t>(result, 0, 100);
}

}  // namespace

std::int64_t Rules::reproductionPercent(GameState const& state, Colony const& colony,
                                        SystemVehicles const* vehicles) const {
    return reproductionWith(*this, state, colony, vehicles, nullptr);
}

// A memo made for another kind would answer with that kind's values, so it is set aside and the
// result is found without one.
std::int64_t reproductionPercent(Rules const& rules, GameState const& state, Colony const& colony,
                                 SystemVehicles const* vehicles, DesignKindMemo& memo) {
    return reproductionWith(rules, state, colony, vehicles,
                            memo.kind() == AbilityType::ModifyReproductionSystem ? &memo : nullptr);
}

std::int64_t Rules::bestSystemAbility(GameState const& state, EmpireId empire, SystemId system, AbilityType kind,
                                      bool coloniesOnly, SystemVehicles const* vehicles) const {
    std::int64_t best = 0;
    bestsInSystem(*this, state, empire, system, std::span(&kind, 1), coloniesOnly, vehicles, nullptr,
                  std::span(&best, 1));
    return best;
}

// Finds the entry of a design, adding a blank one for the caller to fill on first sight. Entries
// are kept by design number alone, so a memo holds good only while the designs at those numbers
// stay the same.
DesignKindMemo::Design* DesignKindMemo::at(std::int32_t design, std::size_t designs) {
    if (design < 0 || static_cast<std::size_t>(design) >= designs) return nullptr;
    auto const find = [&](std::int32_t wanted) -> Slot& {
        // The table starts at 32 slots and only doubles, so its size is a power of two and the
        // mask can stand in for a remainder.
        std::size_t const mask = slots_.size() - 1;
        // In a table of 32, design 1 starts at slot 17 and design 2 at slot 2. Design 33 also
        // starts at 17, finds it taken by design 1 and tries 18. The search ends because the table
        // always keeps empty slots, marked -1.
        std::size_t i = (static_cast<std::size_t>(wanted) * 0x9E3779B1u) & mask;
        while (slots_[i].design != -1 && slots_[i].design != wanted) i = (i + 1) & mask;
        return slots_[i];
    };
    // Must come before the first find, whose mask makes no sense for an empty table.
    if (slots_.empty()) slots_.resize(32);
    Slot* slot = &find(design);
    if (slot->design == design) return &designs_[slot->place];
    // Keeps the table at most half full: the 16th design still fits in 32 slots (32 > 32 fails),
    // the 17th makes it 64 (34 > 32).
    if ((designs_.size() + 1) * 2 > slots_.size()) {
        // A slot's position depends on the mask, so each used one is placed anew. Their places in
        // designs_ stay as they were.
        std::vector<Slot> const old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
        for (Slot const& each : old)
            if (each.design != -1) find(each.design) = each;
        // The earlier pointer leads into the old table, so the free slot is looked up again.
        slot = &find(design);
    }
    *slot = Slot{design, static_cast<std::uint32_t>(designs_.size())};
    designs_.emplace_back();
    return &designs_.back();
}

// A negative held_ means not yet asked; afterwards the first answer stands, so one memo must be
// used with one set of rules.
bool DesignKindMemo::heldByRules(Rules const& rules) noexcept {
    if (held_ < 0) {
        // A system's best reads the kinds of facilities, hulls and components
        // only, and each list's kinds are all of its entries'.
        bool held = rules.vehiclePartKinds.holds(kind_);
        for (AbilityKinds const& kinds : rules.facilityKinds) held = held || kinds.holds(kind_);
        held_ = held ? 1 : 0;
    }
    return held_ == 1;
}

std::int64_t bestSystemAbility(Rules const& rules, GameState const& state, EmpireId empire, SystemId system,
                               bool coloniesOnly, SystemVehicles const* vehicles, DesignKindMemo& memo) {
    std::int64_t best = 0;
    if (!memo.heldByRules(rules)) return best;
    AbilityType const kind = memo.kind();
    bestsInSystem(rules, state, empire, system, std::span(&kind, 1), coloniesOnly, vehicles, &memo,
                  std::span(&best, 1));
    return best;
}

// Fills as many bests as there are memos to match; any beyond that are left untouched.
void bestSystemAbilities(Rules const& rules, GameState const& state, EmpireId empire, SystemId system,
                         bool coloniesOnly, SystemVehicles const* vehicles, std::span<DesignKindMemo> memos,
                         std::span<std::int64_t> bests) {
    std::size_t const count = std::min(bests.size(), memos.size());
    // One held kind is enough for the walk to be made, and the kinds not held come out of it as 0.
    if (std::none_of(memos.begin(), memos.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](DesignKindMemo& memo) { return memo.heldByRules(rules); })) {
        std::fill(bests.begin(), bests.begin() + static_cast<std::ptrdiff_t>(count), 0);
        return;
    }
    std::vector<AbilityType> kinds(count);
    for (std::size_t k = 0; k < count; ++k) kinds[k] = memos[k].kind();
    bestsInSystem(rules, state, empire, system, kinds, coloniesOnly, vehicles, memos.data(), bests.first(count));
}

}  // namespace vastrel::game
