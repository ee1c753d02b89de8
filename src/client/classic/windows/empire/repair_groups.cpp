/*
 * Collects the group names that can still be added to a repair order. One filter takes the rules'
 * default priorities first and the components' general groups after them, so a name found in both
 * keeps its earlier place.
 */
#include "client/classic/windows/empire/repair_groups.h"

#include "datafile/names.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/records/empire_commands.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

[[nodiscard]] bool holds(std::span<std::string const> names, std::string const& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string const& each) { return datafile::sameName(each, name); });
}

}  // namespace

std::vector<std::string> availableRepairGroups(game::Rules const& rules, std::span<std::string const> list) {
    std::vector<std::string> groups;
    auto offer = [&](std::string const& name) {
        if (name.size() > game::cmd::kMaxNameListNameBytes || game::cleanName(name).empty()) return;
        // The names gathered so far are checked too, because several components can share a group.
        if (holds(list, name) || holds(groups, name)) return;
        groups.push_back(name);
    };
    for (std::string const& each : rules.repairPriorities) offer(each);
    for (game::Component const& each : rules.components) offer(each.generalGroup);
    return groups;
}

}  // namespace vastrel::client::classic
