// The handlers whose rules are not built yet. Each refuses with a text that
// names the command, so a player, a script or a test sees at once which
// command the engine does not carry out yet instead of a silent success.

#include "game/command_handlers.h"

#include "core/format.h"

namespace vastrel::game::detail {
namespace {

template <typename Alternative>
CommandResult notAvailableYet() {
    return CommandResult::refused(
        core::format("{} is not available yet", cmd::commandNameAt(cmd::kCommandIndex<Alternative>)));
}

}  // namespace

#define VASTREL_PENDING_HANDLER(Alternative)                                                     \
    CommandResult handleCommand(Rules const&, GameState&, EmpireId, cmd::Alternative const&) { \
        return notAvailableYet<cmd::Alternative>();                                             \
    }

VASTREL_PENDING_HANDLER(SetOrders)
VASTREL_PENDING_HANDLER(CreateFleet)
VASTREL_PENDING_HANDLER(JoinFleet)
VASTREL_PENDING_HANDLER(LeaveFleet)
VASTREL_PENDING_HANDLER(DisbandFleet)
VASTREL_PENDING_HANDLER(SetFleetOptions)
VASTREL_PENDING_HANDLER(SetVehicleStrategy)
VASTREL_PENDING_HANDLER(Rename)
VASTREL_PENDING_HANDLER(Scrap)
VASTREL_PENDING_HANDLER(Mothball)
VASTREL_PENDING_HANDLER(SetMinister)
VASTREL_PENDING_HANDLER(QueueAdd)
VASTREL_PENDING_HANDLER(QueueRemove)
VASTREL_PENDING_HANDLER(QueueMove)
VASTREL_PENDING_HANDLER(QueueSetCount)
VASTREL_PENDING_HANDLER(QueueFlags)
VASTREL_PENDING_HANDLER(Retrofit)
VASTREL_PENDING_HANDLER(SetColonyType)
VASTREL_PENDING_HANDLER(AbandonPlanet)
VASTREL_PENDING_HANDLER(TransferCargo)
VASTREL_PENDING_HANDLER(CreateDesign)
VASTREL_PENDING_HANDLER(SetDesignObsolete)
VASTREL_PENDING_HANDLER(DeleteDesign)
VASTREL_PENDING_HANDLER(SetResearch)
VASTREL_PENDING_HANDLER(SetIntel)
VASTREL_PENDING_HANDLER(SendMessage)
VASTREL_PENDING_HANDLER(AnswerMessage)
VASTREL_PENDING_HANDLER(SetWaypoint)
VASTREL_PENDING_HANDLER(SetSystemFlags)
VASTREL_PENDING_HANDLER(SetSystemNote)
VASTREL_PENDING_HANDLER(TagMinefield)
VASTREL_PENDING_HANDLER(SetStrategy)
VASTREL_PENDING_HANDLER(SetRepairPriorities)
VASTREL_PENDING_HANDLER(SetDesignTypes)
VASTREL_PENDING_HANDLER(SetColonyTypes)
VASTREL_PENDING_HANDLER(SetMinisters)
VASTREL_PENDING_HANDLER(SetEncounterOptions)
VASTREL_PENDING_HANDLER(EnterSector)
VASTREL_PENDING_HANDLER(EditDesign)
VASTREL_PENDING_HANDLER(OpenVehicleReport)
VASTREL_PENDING_HANDLER(QueueReplaceFacility)
VASTREL_PENDING_HANDLER(DecideWar)
VASTREL_PENDING_HANDLER(SetInterfaceOptions)
VASTREL_PENDING_HANDLER(CarryOutDemand)
VASTREL_PENDING_HANDLER(UseDemandEntry)
VASTREL_PENDING_HANDLER(JettisonCargo)
VASTREL_PENDING_HANDLER(CloakColony)
VASTREL_PENDING_HANDLER(Analyze)
VASTREL_PENDING_HANDLER(SelfDestruct)
VASTREL_PENDING_HANDLER(FireOn)
VASTREL_PENDING_HANDLER(SetEmail)
VASTREL_PENDING_HANDLER(OrderTagged)
VASTREL_PENDING_HANDLER(SetFleetLeader)
VASTREL_PENDING_HANDLER(ModCommand)
VASTREL_PENDING_HANDLER(CloakVehicles)
VASTREL_PENDING_HANDLER(LaunchUnitsNow)
VASTREL_PENDING_HANDLER(RecoverUnitsNow)
VASTREL_PENDING_HANDLER(SetQueueTypes)

#undef VASTREL_PENDING_HANDLER

}  // namespace vastrel::game::detail
