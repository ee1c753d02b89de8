/*
 * Pays out the ruins on a planet once and strips them from it, so that a later colony finds
 * nothing there. discoverRuins reads the planet's abilities, reports the find to the empire,
 * grants the gain and only then removes the ability. Ordinary ruins are tried first and end the
 * search; unique ones are looked at only when those have no value of at least 1.
 */
#include "game/colonies/ruins.h"

#include "core/format.h"
#include "game/abilities/ability_totals.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kMiscMessages = static_cast<std::int32_t>(LogCategory::Miscellaneous);
// No ruins grant more advances than this, whatever the map says.
constexpr std::int64_t kMostRuinAdvances = 1000;

Object* objectAt(GameState& state, ObjectId id) {
    if (id.value < 0 || static_cast<std::size_t>(id.value) >= state.galaxy.objects.size()) return nullptr;
    return &state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
}

FoundAbility ruinsOf(Object const& object, AbilityType type) {
    std::vector<ParsedAbility> const abilities = parseAbilities(object.abilities);
    return maxAbilityFound(abilities, type);
}

void removeFrom(GameState& state, ObjectId planet, AbilityType type) {
    // Looked up again: the hooks that ran for the advances may have changed
    // the galaxy.
    if (Object* const object = objectAt(state, planet)) removeAbilitiesOfType(*object, type);
}

}  // namespace

// Every entry of the type goes, not just one: ruinsOf boils them down to a single result, so an
// entry left behind would be found again by the next colony.
void removeAbilitiesOfType(Object& object, AbilityType type) {
    std::erase_if(object.abilities,
                  [type](Ability const& ability) { return abilityTypeFromName(ability.name) == type; });
}

void TurnContext::reportRuins(EmpireId empire, ObjectId planet) {
    Object const* const object = state->findObject(planet);
    if (object == nullptr) return;
    System const* const system = state->findSystem(object->system);
    std::string const systemName = system != nullptr ? system->name : std::string();
    postMessage(empire, kMiscMessages, "Ruins Discovered",
                core::format("Our colonists on {} in the {} system have found the ruins of an ancient civilization.",
                             object->name, systemName),
                object->location(), "Ruins");
    state->addHistory(empire, empire, core::format("Found ancient ruins on {}", object->name), object->location());
}

namespace colonies {

void discoverRuins(TurnContext& context, EmpireId empire, ObjectId planet) {
    GameState& state = *context.state;
    Object const* const object = state.findObject(planet);
    if (object == nullptr || state.findEmpire(empire) == nullptr) return;

    FoundAbility const ruins = ruinsOf(*object, AbilityType::AncientRuins);
    if (ruins.value >= 1) {
        context.reportRuins(empire, planet);
        // The cap comes before the narrowing, so the count always fits 32 bits: a value of 5000
        // grants 1000 advances.
        auto const advances = static_cast<std::int32_t>(std::min(ruins.value, kMostRuinAdvances));
        context.grantRandomTechLevels(empire, advances, state.random_state, "ruins");
        removeFrom(state, planet, AbilityType::AncientRuins);
        return;
    }

    FoundAbility const unique = ruinsOf(*object, AbilityType::AncientRuinsUnique);
    // Presence decides here, not the value: unique ruins of value 0 are still reported and
    // removed, but open no area.
    if (!unique.found) return;
    context.reportRuins(empire, planet);
    if (unique.value > 0) {
        // A value too large for 32 bits is held at the largest one, since a plain cast could turn
        // it into another area's number.
        auto const area =
            static_cast<std::int32_t>(std::min<std::int64_t>(unique.value, std::numeric_limits<std::int32_t>::max()));
        if (Empire* const owner = state.findEmpire(empire)) {
            std::vector<std::int32_t>& held = owner->research.unique_areas;
            // An area the empire already holds is not listed twice, yet its techs below still
            // rise.
            if (std::find(held.begin(), held.end(), area) == held.end()) held.push_back(area);
        }
        Rules const& rules = *context.rules;
        for (std::size_t index = 0; index < rules.techAreas.size(); ++index) {
            TechArea const& tech = rules.techAreas[index];
            if (tech.uniqueArea != area) continue;
            // Read afresh for each area: an earlier gain's hook may have
            // changed the empire.
            Empire const* const owner = state.findEmpire(empire);
            if (owner == nullptr) break;
            std::int32_t const level = owner->research.level(index);
            // One level per matching tech, never past its maximum: with a maximum of 5, level 4
            // becomes 5 and level 5 stays.
            if (level < tech.maximumLevel) {
                context.raiseTechLevel(empire, static_cast<std::uint32_t>(index), level + 1, "ruins");
            }
        }
    }
    removeFrom(state, planet, AbilityType::AncientRuinsUnique);
}

}  // namespace colonies
}  // namespace vastrel::game
