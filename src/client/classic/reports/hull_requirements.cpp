/*
 * Turns a hull's design limits into sentences by testing its fields one after another, so the
 * order of the tests is the order shown.
 */
#include "client/classic/reports/hull_requirements.h"

#include "core/format.h"
#include "ruleset/tables/hull.h"

namespace vastrel::client::classic {

std::vector<std::string> hullRequirementTexts(game::Hull const& hull) {
    std::vector<std::string> lines;
    if (hull.mustHaveBridge) lines.emplace_back("Needs a bridge");
    if (hull.canHaveAuxControl) lines.emplace_back("Auxiliary control: at most 1");
    if (hull.minLifeSupport > 0) lines.push_back(core::format("Life support: at least {}", hull.minLifeSupport));
    if (hull.minCrewQuarters > 0) lines.push_back(core::format("Crew quarters: at least {}", hull.minCrewQuarters));
    if (hull.usesEngines) {
        // A limit of 0 or below reads as no limit, so 0 gives "Engines: no limit" and 3 gives
        // "Engines: at most 3".
        lines.push_back(hull.maxEngines > 0 ? core::format("Engines: at most {}", hull.maxEngines)
                                            : std::string("Engines: no limit"));
        // One engine per point goes unmentioned, and a hull that cannot carry engines never gets
        // this line.
        if (hull.enginesPerMove >= 2)
            lines.push_back(core::format("{} engines per movement point", hull.enginesPerMove));
    } else {
        lines.emplace_back("Cannot carry engines");
    }
    // The shares are minimums in percent, and 0 means there is no such rule.
    if (hull.pctFighterBays > 0)
        lines.push_back(core::format("Fighter bays: at least {}% of the hull", hull.pctFighterBays));
    if (hull.pctColonyModules > 0)
        lines.push_back(core::format("Colony modules: at least {}% of the hull", hull.pctColonyModules));
    if (hull.pctCargo > 0) lines.push_back(core::format("Cargo space: at least {}% of the hull", hull.pctCargo));
    return lines;
}

}  // namespace vastrel::client::classic
