/*
 * Turns a submitted design into its stored form and finds the first reason to refuse it; callers
 * measure the raw texts, tidy a copy, then check that copy, and the game state is only read.
 */
#include "game/commands/handlers/design_contents.h"

#include "game/commands/checks/clean_name.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game::detail {

// Leaves template_name uncleaned: CreateDesign cleans it itself, and EditDesign never copies it.
Design tidyDesignContents(Design contents) {
    contents.name = cleanName(contents.name);
    contents.design_type = cleanName(contents.design_type);
    // A mount of -7 becomes -1, while 0 and above stay as sent, even past the end of the mount
    // list; checkDesignContents refuses those.
    for (DesignEntry& entry : contents.entries) entry.mount = std::max(entry.mount, -1);
    return contents;
}

std::optional<std::string> designTextTooLong(Design const& given) {
    if (auto problem = nameTooLong(given.name, "Design name")) return problem;
    if (auto problem = nameTooLong(given.design_type, "Design type name")) return problem;
    return nameTooLong(given.template_name, "Design template name");
}

std::optional<std::string> checkDesignContents(Rules const& rules, GameState const& state, EmpireId empire,
                                               Design const& contents) {
    if (contents.name.empty()) return std::string{"A design needs a name"};
    if (contents.hull < 0 || static_cast<std::size_t>(contents.hull) >= rules.vehicleSizes.size())
        return std::string{"Unknown hull"};
    if (auto problem = checkDesignPictureName(contents.picture)) return problem;
    for (DesignEntry const& entry : contents.entries) {
        if (entry.component < 0 || static_cast<std::size_t>(entry.component) >= rules.components.size())
            return std::string{"Unknown component"};
        // Negative means no mount, so only real indexes are compared: with 4 mounts, 3 passes and
        // 4 is refused.
        if (entry.mount >= 0 && static_cast<std::size_t>(entry.mount) >= rules.mounts.size())
            return std::string{"Unknown mount"};
    }
    // Comes last, so figures are worked out only from hull, component and mount indexes the rules
    // contain.
    DesignStats const stats = designStats(rules, state.findEmpire(empire), contents.hull, contents.entries);
    if (!stats.problems.empty()) return stats.problems.front();
    return std::nullopt;
}

}  // namespace vastrel::game::detail
