// Whether an empire loaded from a file fits the game being set up: what its
// race costs, and what a classic file's technology is worth against what
// the game gives a new player.

#include "classicfile/empire_file.h"

#include "core/format.h"
#include "game/galaxy/races.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::classicfile {

std::optional<std::string> checkEmpireForGame(game::Rules const& rules, game::GameOptions const& options, game::EmpireSetup const& setup,
                                              std::span<std::uint16_t const> techLevels) {
    std::int32_t const spent = rules.racialPoints(game::raceOfSetup(rules, setup));
    if (spent > options.racial_points) {
        return core::format("This empire spent {} racial points, more than the {} this game allows for a new player.", spent,
                            options.racial_points);
    }
    if (!techLevels.empty() && techLevelTotal(rules, techLevels) > startingTechTotal(rules, options)) {
        return std::string("This empire's technology goes beyond what this game gives a new player.");
    }
    return std::nullopt;
}

std::int64_t techLevelTotal(game::Rules const& rules, std::span<std::uint16_t const> techLevels) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < techLevels.size() && i < rules.techAreas.size(); ++i) {
        std::int64_t const most = std::max<std::int64_t>(rules.techAreas[i].maximumLevel, 0);
        total += std::min<std::int64_t>(techLevels[i], most);
    }
    return total;
}

std::int64_t startingTechTotal(game::Rules const& rules, game::GameOptions const& options) {
    std::vector<std::uint8_t> const& allowed = options.tech_areas_allowed;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < rules.techAreas.size(); ++i) {
        game::TechArea const& area = rules.techAreas[i];
        bool const counted = allowed.empty() || !area.canBeRemoved || (i < allowed.size() && allowed[i] != 0);
        if (!counted) continue;
        std::int32_t const level = options.start_tech_level <= 0 ? area.startLevel : options.start_tech_level == 1 ? area.raiseLevel : area.maximumLevel;
        // A negative level counts as none, as it does on the empire's side:
        // at the maxima every empire within them fits.
        total += std::max<std::int32_t>(level, 0);
    }
    return total;
}

}  // namespace vastrel::classicfile
