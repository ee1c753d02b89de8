// The empire's own lists and switches: repair priorities, design and colony
// types, the Ministers settings and what ships do on meeting others.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"

#include "core/format.h"
#include "core/result.h"
#include "datafile/names.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::detail {
namespace {

constexpr std::size_t kLongestMinisterStyle = 64;

// The style names a folder of computer-player files, so it must stay one
// plain folder name: no separators, no "..", nothing a file system treats
// specially.
bool isStyleCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

std::optional<std::string> checkMinisterStyle(std::string_view style) {
    if (style.size() > kLongestMinisterStyle) return std::string{"Minister style name too long"};
    for (char const c : style) {
        if (!isStyleCharacter(c)) return std::string{"Invalid minister style"};
    }
    return std::nullopt;
}

// Every vehicle, fleet and colony of the empire, whether or not also its
// fleets' members.
void setEveryMinisterFlag(GameState& state, EmpireId empire, bool on) {
    std::uint8_t const flag = on ? 1 : 0;
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == empire) vehicle.minister = flag;
    }
    for (Fleet& fleet : state.fleets) {
        if (fleet.owner == empire) fleet.minister = flag;
    }
    for (std::optional<Colony>& colony : state.colonies) {
        if (colony && colony->owner == empire) colony->minister = flag;
    }
}

void setFleetMinisterFlags(GameState& state, EmpireId empire, bool on) {
    for (Fleet& fleet : state.fleets) {
        if (fleet.owner == empire) fleet.minister = on ? 1 : 0;
    }
}

// What the refusals of one name list call its entries.
struct ListEntry {
    std::string_view name;         // "design type"
    std::string_view capitalised;  // "Design type"
    std::string_view plural;       // "design types"
};

constexpr ListEntry kRepairPriority{"repair priority", "Repair priority", "repair priorities"};
constexpr ListEntry kDesignType{"design type", "Design type", "design types"};
constexpr ListEntry kColonyType{"colony type", "Colony type", "colony types"};

using CleanedList = core::Result<std::vector<std::string>, std::string>;

// The list as it is stored, every name cleaned, or the first refusal: more
// entries than a list holds, a name too long, one that cleans to nothing,
// or one the list already holds (as the data set's names compare).
CleanedList cleanedNameList(std::vector<std::string> const& given, ListEntry const& entry) {
    if (given.size() > cmd::kMaxNameListEntries)
        return CleanedList::failure(core::format("At most {} {}", cmd::kMaxNameListEntries, entry.plural));
    std::vector<std::string> list;
    list.reserve(given.size());
    for (std::string const& raw : given) {
        if (raw.size() > cmd::kMaxNameListNameBytes)
            return CleanedList::failure(core::format("{} name too long", entry.capitalised));
        std::string name = cleanName(raw);
        if (name.empty()) return CleanedList::failure(core::format("A {} needs a name", entry.name));
        bool const twice = std::any_of(list.begin(), list.end(),
                                       [&](std::string const& earlier) { return datafile::sameName(earlier, name); });
        if (twice) return CleanedList::failure(core::format("{} '{}' is listed twice", entry.capitalised, name));
        list.push_back(std::move(name));
    }
    return CleanedList::success(std::move(list));
}

}  // namespace

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire,
                            cmd::SetRepairPriorities const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    CleanedList list = cleanedNameList(command.priorities, kRepairPriority);
    if (!list) return CommandResult::refused(list.error());
    owner->repair_priorities = std::move(list).value();
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetDesignTypes const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    CleanedList list = cleanedNameList(command.design_types, kDesignType);
    if (!list) return CommandResult::refused(list.error());
    owner->design_types = std::move(list).value();
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetColonyTypes const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    CleanedList list = cleanedNameList(command.colony_types, kColonyType);
    if (!list) return CommandResult::refused(list.error());
    owner->colony_types = std::move(list).value();
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetMinisters const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (command.areas && *command.areas > kAllMinisterAreas) return CommandResult::refused("Unknown minister");
    if (command.style) {
        if (auto problem = checkMinisterStyle(*command.style)) return CommandResult::refused(std::move(*problem));
    }

    // In this order, so that areas and new_vehicles given beside complete_ai
    // win over what complete_ai sets.
    if (command.complete_ai) {
        bool const on = *command.complete_ai;
        owner->minister_areas = on ? kAllMinisterAreas : 0;
        owner->new_vehicles_under_minister = on ? 1 : 0;
        if (!on) owner->ministers_on = 0;
        setEveryMinisterFlag(state, empire, on);
    }
    if (command.areas) owner->minister_areas = *command.areas;
    if (command.style) owner->minister_style = *command.style;
    if (command.use_race_style) owner->use_race_style = *command.use_race_style ? 1 : 0;
    if (command.new_vehicles) owner->new_vehicles_under_minister = *command.new_vehicles ? 1 : 0;
    if (command.individual) setEveryMinisterFlag(state, empire, *command.individual);
    if (command.fleets) setFleetMinisterFlags(state, empire, *command.fleets);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire,
                            cmd::SetEncounterOptions const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (command.clear_orders_on_encounter && *command.clear_orders_on_encounter > cmd::kEncounterClearAny) {
        return CommandResult::refused("Unknown option");
    }
    if (command.clear_orders_on_encounter) owner->clear_orders_on_encounter = *command.clear_orders_on_encounter;
    if (command.avoid_tagged_minefields) owner->avoid_tagged_minefields = *command.avoid_tagged_minefields ? 1 : 0;
    if (command.avoid_restricted_systems) {
        owner->avoid_restricted_systems = *command.avoid_restricted_systems ? 1 : 0;
    }
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
