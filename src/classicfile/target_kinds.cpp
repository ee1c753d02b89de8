/*
 * Sorts events and intelligence projects by what their target number counts. Events are judged by
 * how the type text of their data-set record begins; projects go through the engine's effect list
 * first, and the effect's own name decides. An index beyond the table or an unknown type falls
 * back to Empire or None rather than failing.
 */
#include "classicfile/target_kinds.h"

#include "datafile/names.h"
#include "game/diplomacy/effect_kinds.h"
#include "game/rules/rules.h"

#include <string_view>

namespace vastrel::classicfile {

namespace {

// The type begins with the word, case and surrounding blanks aside; a type
// shorter than the word does not.
bool beginsWith(std::string_view type, std::string_view word) {
    return type.size() >= word.size() && datafile::sameName(type.substr(0, word.size()), word);
}

}  // namespace

EventTarget eventTargetKind(game::Rules const& rules, std::size_t event) {
    if (event >= rules.eventTypes.size()) return EventTarget::Empire;
    std::string_view const type = rules.eventTypes[event].type;
    // Four letters is the length of the shortest words tested below, so no shorter type could
    // match any of them.
    if (type.size() < 4) return EventTarget::Empire;
    if (beginsWith(type, "Ship")) return EventTarget::Vehicle;
    // These three share one answer because their targets are all counted as space objects.
    if (beginsWith(type, "Planet") || beginsWith(type, "Star") || beginsWith(type, "Warp Point")) return EventTarget::SpaceObject;
    if (beginsWith(type, "System")) return EventTarget::System;
    return EventTarget::Empire;
}

IntelTarget intelTargetKind(game::Rules const& rules, std::size_t project) {
    if (project >= rules.intelProjects.size()) return IntelTarget::None;
    std::optional<game::EffectKind> const effect = game::eventEffectId(rules.intelProjects[project].type);
    if (!effect) return IntelTarget::None;
    // Comparing the engine's name rather than the data file's text lets the tests below be exact
    // about case and spacing.
    std::string_view const name = game::eventEffectName(*effect);
    // Needs the whole name: another effect that begins with "Research -" falls through to None.
    if (name == "Research - Steal") return IntelTarget::TechArea;
    if (name.starts_with("Ship -")) return IntelTarget::Vehicle;
    if (name.starts_with("Planet -")) return IntelTarget::Planet;
    if (name.starts_with("Politics -")) return IntelTarget::ThirdEmpire;
    if (name.starts_with("System -")) return IntelTarget::System;
    return IntelTarget::None;
}

}  // namespace vastrel::classicfile
