#include "netgame/host/empire_setup_check.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/ai/race_ai_load.h"
#include "game/commands/checks/clean_name.h"
#include "netgame/events/peer_text.h"

#include <algorithm>

namespace vastrel::net {

namespace {

constexpr std::size_t kTextLimit = 64;
constexpr std::size_t kListLimit = 250;

void cleanList(std::vector<std::string>& list) {
    if (list.size() > kListLimit) list.resize(kListLimit);
    for (std::string& entry : list) entry = cleanText(entry, kTextLimit);
}

}  // namespace

std::string checkMinisterStyle(game::Rules const& rules, std::string& style) {
    if (style.empty()) return {};
    for (std::string const& installed : game::ai::installedMinisterStyles(rules)) {
        if (datafile::sameName(installed, style)) {
            style = installed;
            return {};
        }
    }
    return core::format("Unknown minister style '{}'.", style);
}

void cleanEmpireSetup(game::EmpireSetup& setup) {
    for (std::string* text :
         {&setup.name, &setup.empireType, &setup.leaderTitle, &setup.leaderName, &setup.preset, &setup.ministerStyle}) {
        *text = cleanText(*text, kTextLimit);
    }
    setup.email = game::cleanName(setup.email);
    cleanList(setup.designTypes);
    cleanList(setup.colonyTypes);
    cleanList(setup.repairPriorities);
    setup.presetTier = std::min<std::uint32_t>(setup.presetTier, 2);
}

std::string checkEmpireSetup(game::Rules const& rules, game::GameOptions const& options, game::EmpireSetup& setup) {
    cleanEmpireSetup(setup);
    setup.password.clear();
    setup.kind = game::kEmpireHuman;
    if (!setup.preset.empty() && rules.findRacePreset(setup.preset) == nullptr) {
        return core::format("Unknown race '{}'.", setup.preset);
    }
    if (std::string problem = checkMinisterStyle(rules, setup.ministerStyle); !problem.empty()) return problem;
    if (setup.race) {
        std::int32_t const price = rules.racialPoints(*setup.race);
        if (price > options.racial_points) {
            return core::format("The custom race costs {} racial points; this game allows {}.", price,
                                options.racial_points);
        }
    }
    return {};
}

}  // namespace vastrel::net
