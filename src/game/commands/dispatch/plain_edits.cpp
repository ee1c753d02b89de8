#include "game/commands/dispatch/plain_edits.h"

#include <type_traits>
#include <variant>

namespace vastrel::game {
namespace {

template <typename Alternative, typename... Listed>
constexpr bool listedIn = (std::is_same_v<Alternative, Listed> || ...);

// Handlers that only read the state, the rules and the pure checks before
// they edit records. Messages, scrapping, retrofits, mothballs, vehicle
// actions, cloaking, units launched now, war and demand decisions, reports,
// entry answers and mod orders all run engine steps and stay off this list.
// New orders and abandoning a planet are plain edits themselves; what the
// turn-based flow then sets moving is its own business.
template <typename Alternative>
constexpr bool plainEdit =
    listedIn<Alternative, cmd::SetOrders, cmd::OrderTagged, cmd::AbandonPlanet, cmd::CreateFleet, cmd::JoinFleet, cmd::LeaveFleet, cmd::DisbandFleet, cmd::SetFleetOptions,
             cmd::SetVehicleStrategy, cmd::SetFleetLeader, cmd::Rename, cmd::SetMinister, cmd::QueueAdd,
             cmd::QueueRemove, cmd::QueueMove, cmd::QueueSetCount, cmd::QueueFlags, cmd::QueueReplaceFacility,
             cmd::SetQueueTypes, cmd::SetColonyType, cmd::TransferCargo, cmd::JettisonCargo, cmd::CreateDesign,
             cmd::SetDesignObsolete, cmd::DeleteDesign, cmd::EditDesign, cmd::SetResearch, cmd::SetIntel,
             cmd::SetWaypoint, cmd::SetSystemFlags, cmd::SetSystemNote, cmd::TagMinefield, cmd::SetStrategy,
             cmd::SetRepairPriorities, cmd::SetDesignTypes, cmd::SetColonyTypes, cmd::SetEmpireOptions,
             cmd::SetMinisters, cmd::SetEncounterOptions, cmd::SetInterfaceOptions, cmd::SetEmail>;

}  // namespace

bool isPlainEdit(cmd::Command const& command) noexcept {
    if (command.valueless_by_exception()) {
        return false;
    }
    return std::visit([](auto const& alternative) { return plainEdit<std::decay_t<decltype(alternative)>>; },
                      command);
}

}  // namespace vastrel::game
