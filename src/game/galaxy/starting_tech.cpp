/*
 * Works out the technology levels an empire starts with. Areas the race may research are raised by
 * the game's setting, pass after pass until nothing changes; then the requirements of one
 * component that colonizes the race's native surface are met on top.
 */
#include "game/galaxy/starting_tech.h"

#include "datafile/names.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

std::int32_t levelFor(TechArea const& area, std::int32_t startTech) noexcept {
    // With start 1, raise 3 and maximum 5, a setting of 0 gives 1, a setting of 1 gives 3 and
    // anything higher gives 5.
    std::int32_t level = area.maximumLevel;
    if (startTech <= 0) {
        level = area.startLevel;
    } else if (startTech == 1) {
        level = std::max(area.startLevel, area.raiseLevel);
    }
    return std::min(level, area.maximumLevel);
}

bool hasAbility(Component const& component, std::string_view wanted) noexcept {
    return std::any_of(component.abilities.begin(), component.abilities.end(),
                       [&](Ability const& ability) { return datafile::sameName(ability.name, wanted); });
}

}  // namespace

std::string_view colonizeAbilityFor(std::string_view surface) noexcept {
    if (datafile::sameName(surface, "Ice")) return "Colonize Planet - Ice";
    // Both spellings of the surface are accepted; any unknown surface counts as rock.
    if (datafile::sameName(surface, "Gas Giant") || datafile::sameName(surface, "Gas"))
        return "Colonize Planet - Gas";
    return "Colonize Planet - Rock";
}

std::optional<std::uint32_t> startingColonizer(Rules const& rules, std::string_view surface) {
    std::string_view const wanted = colonizeAbilityFor(surface);
    std::optional<std::uint32_t> chosen;
    for (std::uint32_t i = 0; i < rules.components.size(); ++i) {
        Component const& candidate = rules.components[i];
        if (!hasAbility(candidate, wanted)) continue;
        if (!chosen) {
            chosen = i;
            continue;
        }
        // Deliberately a running choice, not a best-of: a later component
        // with more requirements but a smaller numeral still takes over.
        Component const& current = rules.components[*chosen];
        // Either smaller number is enough to take over, so the order of the components can decide
        // the result.
        if (candidate.requirements.size() < current.requirements.size() ||
            candidate.romanNumeral < current.romanNumeral)
            chosen = i;
    }
    return chosen;
}

std::vector<std::int32_t> startingTechLevels(Rules const& rules, GameOptions const& options, Race const& race) {
    // Research permission is asked of a stand-in empire of the race in a
    // stand-in game with these options.
    GameState game;
    game.options = options;
    Empire empire;
    empire.race = race;

    std::vector<std::int32_t> levels(rules.techAreas.size(), 0);
    for (bool changed = true; changed;) {
        changed = false;
        // Permission is judged by the levels at the start of the pass, so an area opened by
        // another is raised one pass later. Levels only rise and are capped, so the passes end.
        empire.research.tech_levels = levels;
        for (std::uint32_t area = 0; area < levels.size(); ++area) {
            if (!rules.canResearch(game, empire, area)) continue;
            std::int32_t const level = levelFor(rules.techAreas[area], options.start_tech_level);
            if (level > levels[area]) {
                levels[area] = level;
                changed = true;
            }
        }
    }

    if (auto const colonizer = startingColonizer(rules, race.native_surface)) {
        for (TechRequirement const& requirement : rules.components[*colonizer].requirements) {
            if (requirement.area >= levels.size()) continue;
            // Applies even to areas the race may not research, and never lowers a level.
            levels[requirement.area] = std::max(levels[requirement.area], requirement.level);
        }
    }
    return levels;
}

}  // namespace vastrel::game
