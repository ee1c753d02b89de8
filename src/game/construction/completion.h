#pragma once
// The completion of a paid queue item, one kind per file: ships and bases,
// units stowed in cargo, facilities and upgrades. The construction step
// reaches them only through TurnContext::completeQueueItem; they share the
// builder's name and the way construction reports to the empire's log.

#include "game/model/construction_queue.h"
#include "game/model/design.h"
#include "game/model/empire_log.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/rules/construction.h"
#include "game/turn/turn_context.h"

#include <cstdint>
#include <string>

namespace vastrel::game::construction {

using ItemOutcome = TurnContext::ItemOutcome;

// Log category of every construction report.
inline constexpr std::int32_t kConstructionCategory = 0;

// The most vehicles, units or facilities one item makes. The queue commands
// accept no larger count; a state read from a file or a peer may hold any
// 32-bit count, and completing one must not ask for billions of records.
inline constexpr std::int32_t kMostBuiltPerItem = 10'000;

// A vehicle builder's own name, a colony builder's planet name, or "a space
// yard ship" for a builder vehicle that is gone.
[[nodiscard]] std::string builderName(GameState const& state, Builder const& builder);

// A construction report to the empire, placed at the builder.
LogEntry* postConstructionReport(TurnContext& context, EmpireId empire, Builder const& builder, std::string title,
                                 std::string text, std::string subject);

// Ships or bases of the design (count already at least 1): all of them, or
// none when the empire is at its ship limit.
ItemOutcome completeShips(TurnContext& context, EmpireId empire, Builder const& builder, std::int32_t design,
                          std::int32_t count, std::int32_t autoWaypoint, bool& shipLimitReported);
// Units of the design, each stowed in the first cargo of the sector with
// room for it.
ItemOutcome completeUnits(TurnContext& context, EmpireId empire, Builder const& builder, std::int32_t design,
                          std::int32_t count);
ItemOutcome completeFacilities(TurnContext& context, EmpireId empire, Builder const& builder, QueueItem const& item);
ItemOutcome completeUpgrade(TurnContext& context, EmpireId empire, Builder const& builder, QueueItem const& item);

}  // namespace vastrel::game::construction
