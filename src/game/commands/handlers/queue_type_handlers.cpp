// QueueReplaceFacility and SetQueueTypes: switching a queued facility to
// another of its family, and the empire's named queue templates.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/handlers/own_holders.h"
#include "game/commands/handlers/queue_access.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <cstddef>
#include <string>

namespace vastrel::game::detail {
namespace {

// Returns 0 both for a facility index the rules don't know and for a record whose family is 0, so
// callers must read 0 as "no family". The sign is tested before the cast, since a negative index
// would turn into a huge unsigned one.
std::int32_t familyOf(Rules const& rules, std::int32_t facility) noexcept {
    Facility const* const found = facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(facility));
    return found == nullptr ? 0 : found->family;
}

// The kind decides which index field counts: a vehicle item is looked up by design, a facility or
// upgrade item by facility, and the other field is ignored. A kind outside these three counts as
// missing.
bool itemExists(Rules const& rules, GameState const& state, QueueItem const& item) noexcept {
    switch (item.kind) {
    case kQueueItemVehicle:
        return item.design >= 0 && static_cast<std::size_t>(item.design) < state.designs.size();
    case kQueueItemFacility:
    case kQueueItemUpgrade:
        return item.facility >= 0 && static_cast<std::size_t>(item.facility) < rules.facilities.size();
    default:
        return false;
    }
}

// Returns the first problem found, or nothing when the template is acceptable. The name is
// measured in bytes as it was sent, before SetQueueTypes tidies it.
std::optional<std::string> checkQueueType(Rules const& rules, GameState const& state, QueueType const& type) {
    if (type.name.size() > cmd::kMaxQueueTypeNameBytes) return std::string{"Queue type name too long"};
    if (type.items.size() > cmd::kMaxQueueTypeItems)
        return core::format("At most {} items in a queue type", cmd::kMaxQueueTypeItems);
    for (QueueItem const& item : type.items) {
        if (item.count < 1 || item.count > cmd::kMaxInQueueTypeItem)
            return std::string{"Invalid count in a queue type"};
        if (!itemExists(rules, state, item)) return std::string{"Unknown item in a queue type"};
    }
    return std::nullopt;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::QueueReplaceFacility const& command) {
    if (command.target.vehicle.isSome()) return CommandResult::refused("Only planets build facilities");
    Colony* const colony = ownColonyOn(state, empire, command.target.planet);
    if (colony == nullptr) return CommandResult::refused(std::string{kNoSuchQueue});
    // Must come before the reference below is taken, as the index arrives straight from the
    // command.
    if (command.index >= colony->queue.items.size()) return CommandResult::refused(std::string{kNoSuchItem});
    QueueItem& item = colony->queue.items[command.index];
    // Upgrade items carry a facility index too, but they are refused here along with vehicles.
    if (item.kind != kQueueItemFacility) return CommandResult::refused("Only a queued facility can be switched");
    if (command.facility >= rules.facilities.size()) return CommandResult::refused("Unknown facility");
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr || !rules.meetsFacilityRequirements(*owner, command.facility))
        return CommandResult::refused("Facility not yet researched");
    std::int32_t const family = familyOf(rules, item.facility);
    // Family 0 is refused outright; otherwise two unrelated facilities without a family would
    // compare equal (0 == 0) and could be swapped for each other.
    if (family == 0 || family != rules.facilities[command.facility].family)
        return CommandResult::refused("Not a facility of the same family");

    // Only the facility index changes: the item keeps its place in the queue, its count and what
    // has been spent on it.
    item.facility = static_cast<std::int32_t>(command.facility);
    return CommandResult::success();
}

// The command replaces the whole list, so an empty one clears the templates. Every template is
// checked before the empire is touched; one bad entry refuses the command and leaves the old list
// as it was.
CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::SetQueueTypes const& command) {
    if (command.queue_types.size() > cmd::kMaxQueueTypes)
        return CommandResult::refused(core::format("At most {} queue types", cmd::kMaxQueueTypes));
    for (QueueType const& type : command.queue_types) {
        if (auto problem = checkQueueType(rules, state, type)) return CommandResult::refused(std::move(*problem));
    }
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");

    // The command is const, so the list is copied first and the names and spent amounts are then
    // put right in the empire's own copy.
    owner->queue_types = command.queue_types;
    for (QueueType& type : owner->queue_types) {
        type.name = cleanName(type.name);
        // Nothing has been paid into a template.
        for (QueueItem& item : type.items) item.spent = Resources{};
    }
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
