/*
 * Walks the race's design templates in list order and, for one that warrants it, submits a new
 * design and marks older designs of the same type obsolete. createDesigns decides once whether the
 * whole run is due; designFor then takes a template through its tests and returns quietly at the
 * first that fails. RedesignCheck stands between the cheap tests and the building, and compares
 * the template's current design with what the empire could use now. The commands change the
 * context's state as they go, so names, ids and the empire's design list are read again for the
 * next template.
 */
#include "game/ai/designs/design_planner.h"

#include "datafile/names.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/designs/component_picker.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <unordered_map>

namespace vastrel::game::ai {
namespace {

// An id is the design's index in state.designs; a negative id or one past the end gives null. The
// pointer leads into that container, so look the design up again after a command that adds one.
Design const* designAt(GameState const& state, std::int32_t id) noexcept {
    return id >= 0 && static_cast<std::size_t>(id) < state.designs.size() ? &state.designs[static_cast<std::size_t>(id)]
                                                                           : nullptr;
}

// A research report of the previous turn may have brought better parts.
bool designsDue(AiContext const& context, Empire const& own) noexcept {
    if (own.designs.empty() || context.planTurn % 10 == 0) return true;
    return std::any_of(own.turn_log.begin(), own.turn_log.end(), [&](LogEntry const& entry) {
        // The turn is widened before one is added, so the sum cannot overflow. An entry of turn 41
        // makes designs due when the state's turn is 42.
        return entry.category == static_cast<std::uint8_t>(LogCategory::Research) &&
               static_cast<std::int64_t>(entry.turn) + 1 == context.state.turn;
    });
}

// The empire's newest design of the template still in use; the higher id
// on equal turns.
Design const* currentDesignOf(GameState const& state, Empire const& own, DesignTemplate const& wanted) {
    Design const* newest = nullptr;
    for (std::int32_t const id : own.designs) {
        Design const* const design = designAt(state, id);
        // Obsolete designs are passed over, so a template whose designs are all obsolete counts as
        // having none, and designFor then builds without a RedesignCheck.
        if (design == nullptr || design->obsolete != 0 || !datafile::sameName(design->template_name, wanted.name))
            continue;
        // Comparing turn and then id makes the answer independent of the order of the empire's
        // list.
        if (newest == nullptr || design->created_turn > newest->created_turn ||
            (design->created_turn == newest->created_turn && design->id > newest->id))
            newest = design;
    }
    return newest;
}

// Whether a new design would beat the current one: better versions of its
// parts, a more advanced weapon, a larger hull, better engines, shields it
// lacks, or a quantum reactor it lacks.
class RedesignCheck {
public:
    // Keeps references alone, so all four arguments must outlive the check; designFor uses it as a
    // temporary within one condition.
    RedesignCheck(Rules const& rules, ComponentPicker const& picker, DesignTemplate const& wanted,
                  Design const& current)
        : rules_(rules), picker_(picker), wanted_(wanted), current_(current) {}

    // The tests are joined by "or" and stop at the first that holds; the order affects the cost,
    // not the answer.
    [[nodiscard]] bool wanted(std::vector<std::uint32_t> const& hulls) const {
        return newerVersion() || betterWeapon(false) || betterWeapon(true) || largerHull(hulls) ||
               otherEngine() || missingShields() || missingReactor();
    }

private:
    // Null for an entry without a component; callers also skip an entry whose record is null.
    [[nodiscard]] Component const* part(DesignEntry const& entry) const noexcept {
        return entry.component < 0 ? nullptr : rules_.component(static_cast<std::uint32_t>(entry.component));
    }

    [[nodiscard]] bool holds(AbilityType kind) const noexcept {
        return std::any_of(current_.entries.begin(), current_.entries.end(), [&](DesignEntry const& entry) {
            return entry.component >= 0 &&
                   hasAbility(rules_.abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)), kind);
        });
    }

    // Compares version numbers within a family. If versions 1 and 3 of a family are usable and the
    // design carries version 2, then 3 > 2 asks for a redesign.
    [[nodiscard]] bool newerVersion() const {
        // The highest version of each family the vehicle type may carry now.
        std::unordered_map<std::int32_t, std::int32_t> highest;
        for (std::uint32_t index = 0; index < rules_.components.size(); ++index) {
            Component const& record = rules_.components[index];
            // Family 0 is treated as no family, so such parts are never compared with one another.
            if (record.family == 0 || !picker_.usable(index)) continue;
            // try_emplace leaves an existing entry alone, so a later version of a known family
            // must be merged by the maximum.
            auto [slot, added] = highest.try_emplace(record.family, record.romanNumeral);
            if (!added) slot->second = std::max(slot->second, record.romanNumeral);
        }
        return std::any_of(current_.entries.begin(), current_.entries.end(), [&](DesignEntry const& entry) {
            Component const* const record = part(entry);
            if (record == nullptr || record->family == 0) return false;
            auto const found = highest.find(record->family);
            // A carried family with no usable part now is absent from the map and gives no reason
            // to redesign.
            return found != highest.end() && found->second > record->romanNumeral;
        });
    }

    // Takes the picker's best weapon for the template's main or secondary families and compares
    // its total tech level with the highest the design carries in that same weapon family. A best
    // of 7 beats a carried 5, but not a carried 7.
    [[nodiscard]] bool betterWeapon(bool secondary) const {
        if (!meansAnyWeapon(secondary ? wanted_.secondaryCompAbility : wanted_.majorityCompAbility)) return false;
        std::optional<std::uint32_t> const best =
            picker_.bestWeapon(secondary ? wanted_.secondaryWeaponFamilies : wanted_.majorityWeaponFamilies);
        if (!best) return false;
        std::int32_t const family = rules_.components[*best].weapon.family;
        // Stays at -1 when the design has no weapon of the best one's family, so even a best
        // weapon of total level 0 counts as better.
        std::int64_t carried = -1;
        for (DesignEntry const& entry : current_.entries) {
            Component const* const record = part(entry);
            if (record == nullptr || record->weapon.type == WeaponType::None || record->weapon.family != family)
                continue;
            carried = std::max(carried, totalTechLevel(rules_, static_cast<std::uint32_t>(entry.component)));
        }
        return totalTechLevel(rules_, *best) > carried;
    }

    [[nodiscard]] bool largerHull(std::vector<std::uint32_t> const& hulls) const {
        Hull const* const now =
            current_.hull < 0 ? nullptr : rules_.vehicleSize(static_cast<std::uint32_t>(current_.hull));
        // A design without a known hull gets -1, so a candidate of any tonnage from 0 up is
        // larger. The comparison is strict: at 400 now, a candidate of 400 changes nothing and one
        // of 500 does.
        std::int64_t const tonnage = now == nullptr ? std::int64_t{-1} : now->tonnage;
        return std::any_of(hulls.begin(), hulls.end(),
                           [&](std::uint32_t hull) { return rules_.vehicleSizes[hull].tonnage > tonnage; });
    }

    // Tests for a difference, not a rank: one movement part other than the picker's best choice is
    // enough. A design with no such part gives false.
    [[nodiscard]] bool otherEngine() const {
        std::optional<std::uint32_t> const engine = picker_.bestFor("Standard Ship Movement");
        if (!engine) return false;
        return std::any_of(current_.entries.begin(), current_.entries.end(), [&](DesignEntry const& entry) {
            return entry.component >= 0 && static_cast<std::uint32_t>(entry.component) != *engine &&
                   hasAbility(rules_.abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)),
                              AbilityType::StandardShipMovement);
        });
    }

    // Either kind of shield aboard is enough; having plain shields while phased ones are available
    // is no reason here.
    [[nodiscard]] bool missingShields() const {
        if (wanted_.shieldsSpacesPerOne <= 0) return false;
        if (!picker_.bestFor("Shield Generation") && !picker_.bestFor("Phased Shield Generation")) return false;
        return !holds(AbilityType::ShieldGeneration) && !holds(AbilityType::PhasedShieldGeneration);
    }

    [[nodiscard]] bool missingReactor() const {
        bool const asked =
            std::any_of(wanted_.miscAbilities.begin(), wanted_.miscAbilities.end(),
                        [](MiscAbility const& misc) { return datafile::sameName(misc.name, "Quantum Reactor"); });
        return asked && picker_.bestFor("Quantum Reactor") && !holds(AbilityType::QuantumReactor);
    }

    Rules const& rules_;
    ComponentPicker const& picker_;
    DesignTemplate const& wanted_;
    Design const& current_;
};

// One template's turn; the context's state already holds what the earlier
// templates made.
void designFor(AiContext& context, DesignTemplate const& wanted) {
    Rules const& rules = *context.rules;
    Empire const* const own = context.self();
    if (own == nullptr) return;
    Design const* const current = currentDesignOf(context.state, *own, wanted);
    // A template gets at most one new design a turn, even if the planner runs again in that turn.
    if (current != nullptr && current->created_turn == context.state.turn) return;

    ComponentPicker const picker(rules, *own, wanted.vehicleType);
    // A required ability that no part can supply ends the template before hulls are weighed.
    for (std::string const& must : wanted.mustHaveAbilities) {
        if (!picker.forTemplate(wanted, must, false)) return;
    }
    AiSettings const& settings = context.aiData->settings;
    std::vector<std::uint32_t> const hulls = candidateHulls(rules, context.planTurn, *own, wanted, settings);
    if (hulls.empty()) return;
    if (current != nullptr && !RedesignCheck(rules, picker, wanted, *current).wanted(hulls)) return;

    std::optional<Design> made = designFromTemplate(rules, *own, wanted, context.planTurn, settings);
    if (!made) return;
    // The builder can arrive at the same hull and entries although the check saw a reason;
    // submitting them would add a duplicate under a new name.
    if (current != nullptr && made->hull == current->hull && made->entries == current->entries) return;

    // Named from the current state, so names taken by earlier templates' designs in this run are
    // already seen as used.
    made->name = computerDesignName(rules, context.state, *own);
    made->template_name = wanted.name;
    // Read before the command: with 12 designs, ids 0 to 11 are taken and the new one gets 12. The
    // loop below needs this id to leave the new design in service.
    auto const createdId = static_cast<std::int32_t>(context.state.designs.size());
    // If the command is refused, the older designs stay in use. Do not read `made` after this, as
    // its contents have been moved out.
    if (!context.submitCommand(cmd::CreateDesign{std::move(*made)})) return;

    // A copy: the list is the empire's, and the commands below change it.
    std::vector<std::int32_t> const designs = context.self()->designs;
    for (std::int32_t const id : designs) {
        Design const* const design = designAt(context.state, id);
        // The match is on design type, not template, so designs from other templates of this type
        // are marked too. Those already obsolete need no command.
        if (id == createdId || design == nullptr || design->obsolete != 0 ||
            !datafile::sameName(design->design_type, wanted.designType))
            continue;
        cmd::SetDesignObsolete obsolete;
        obsolete.design = static_cast<std::uint32_t>(id);
        obsolete.obsolete = true;
        context.submitCommand(obsolete);
    }
}

}  // namespace

void createDesigns(AiContext& context) {
    Empire const* const own = context.self();
    // The null test on `own` must come before designsDue, which takes a reference. Due is settled
    // once for the run: an empire with no designs still gets all its templates tried after the
    // first one has made a design.
    if (own == nullptr || context.aiData == nullptr || !designsDue(context, *own)) return;
    for (DesignTemplate const& wanted : context.aiData->designTemplates) designFor(context, wanted);
}

}  // namespace vastrel::game::ai
