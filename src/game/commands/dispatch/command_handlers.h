#pragma once
// One handler per command alternative, called by applyCommand once the giving
// empire is known to exist and to be alive. Every handler makes all of its
// checks before it changes anything, so a refusal leaves the state as it was.
// The handlers live under src/game/commands/, grouped by what they touch; a
// missing one is a link error, never a silent success.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::detail {

#define VASTREL_DECLARE_HANDLER(Alternative)                                                  \
    [[nodiscard]] CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, \
                                              cmd::Alternative const& command)

VASTREL_DECLARE_HANDLER(SetOrders);
VASTREL_DECLARE_HANDLER(CreateFleet);
VASTREL_DECLARE_HANDLER(JoinFleet);
VASTREL_DECLARE_HANDLER(LeaveFleet);
VASTREL_DECLARE_HANDLER(DisbandFleet);
VASTREL_DECLARE_HANDLER(SetFleetOptions);
VASTREL_DECLARE_HANDLER(SetVehicleStrategy);
VASTREL_DECLARE_HANDLER(Rename);
VASTREL_DECLARE_HANDLER(Scrap);
VASTREL_DECLARE_HANDLER(Mothball);
VASTREL_DECLARE_HANDLER(SetMinister);
VASTREL_DECLARE_HANDLER(QueueAdd);
VASTREL_DECLARE_HANDLER(QueueRemove);
VASTREL_DECLARE_HANDLER(QueueMove);
VASTREL_DECLARE_HANDLER(QueueSetCount);
VASTREL_DECLARE_HANDLER(QueueFlags);
VASTREL_DECLARE_HANDLER(Retrofit);
VASTREL_DECLARE_HANDLER(SetColonyType);
VASTREL_DECLARE_HANDLER(AbandonPlanet);
VASTREL_DECLARE_HANDLER(TransferCargo);
VASTREL_DECLARE_HANDLER(CreateDesign);
VASTREL_DECLARE_HANDLER(SetDesignObsolete);
VASTREL_DECLARE_HANDLER(DeleteDesign);
VASTREL_DECLARE_HANDLER(SetResearch);
VASTREL_DECLARE_HANDLER(SetIntel);
VASTREL_DECLARE_HANDLER(SendMessage);
VASTREL_DECLARE_HANDLER(AnswerMessage);
VASTREL_DECLARE_HANDLER(SetWaypoint);
VASTREL_DECLARE_HANDLER(SetSystemFlags);
VASTREL_DECLARE_HANDLER(SetSystemNote);
VASTREL_DECLARE_HANDLER(TagMinefield);
VASTREL_DECLARE_HANDLER(SetStrategy);
VASTREL_DECLARE_HANDLER(SetRepairPriorities);
VASTREL_DECLARE_HANDLER(SetDesignTypes);
VASTREL_DECLARE_HANDLER(SetColonyTypes);
VASTREL_DECLARE_HANDLER(SetEmpireOptions);
VASTREL_DECLARE_HANDLER(SetMinisters);
VASTREL_DECLARE_HANDLER(SetEncounterOptions);
VASTREL_DECLARE_HANDLER(EnterSector);
VASTREL_DECLARE_HANDLER(EditDesign);
VASTREL_DECLARE_HANDLER(OpenVehicleReport);
VASTREL_DECLARE_HANDLER(QueueReplaceFacility);
VASTREL_DECLARE_HANDLER(DecideWar);
VASTREL_DECLARE_HANDLER(SetInterfaceOptions);
VASTREL_DECLARE_HANDLER(CarryOutDemand);
VASTREL_DECLARE_HANDLER(UseDemandEntry);
VASTREL_DECLARE_HANDLER(JettisonCargo);
VASTREL_DECLARE_HANDLER(CloakColony);
VASTREL_DECLARE_HANDLER(Analyze);
VASTREL_DECLARE_HANDLER(SelfDestruct);
VASTREL_DECLARE_HANDLER(FireOn);
VASTREL_DECLARE_HANDLER(SetEmail);
VASTREL_DECLARE_HANDLER(OrderTagged);
VASTREL_DECLARE_HANDLER(SetFleetLeader);
VASTREL_DECLARE_HANDLER(ModCommand);
VASTREL_DECLARE_HANDLER(CloakVehicles);
VASTREL_DECLARE_HANDLER(LaunchUnitsNow);
VASTREL_DECLARE_HANDLER(RecoverUnitsNow);
VASTREL_DECLARE_HANDLER(SetQueueTypes);

#undef VASTREL_DECLARE_HANDLER

}  // namespace vastrel::game::detail
