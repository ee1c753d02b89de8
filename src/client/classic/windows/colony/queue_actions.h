#pragma once
// What the Set Construction Queue window's button column does to a queue as
// a whole: its three switches, the Move To waypoint for new ships, clearing
// it and putting its items into a new order. The commands go out through a
// sink the window gives (its status text, or the session itself), so that
// a refusal stops what follows and shows where the window shows refusals.
// Every rule stays the engine's: these only compose its commands.

#include "client/classic/windows/parts/queue_flags.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// Gives one command to the game and answers as the engine did.
using CommandSink = std::function<game::CommandResult(game::cmd::Command const&)>;

class UiContext;
struct StatusText;

// Gives through the window's status text, which keeps a refusal as its error.
[[nodiscard]] CommandSink statusSink(UiContext& ui, StatusText& status);

// currentFlags, flippedFlags and moveToFlags come from
// client/classic/windows/parts/queue_flags.h.

// Emergency Build can be switched on, or off while it runs; not while the
// yard recovers from an earlier emergency.
[[nodiscard]] bool emergencyClickable(game::ConstructionQueue const& queue) noexcept;
// "Build at {}% for up to {} turns; afterwards the yard runs slow for as
// long" while clickable, else the engine's own reason.
[[nodiscard]] std::string emergencyTooltip(game::ConstructionQueue const& queue, std::int64_t ratePercent,
                                           std::int64_t maxTurns);
inline constexpr char const* kRecoveringYard = "The yard is recovering from emergency construction";

// Clear Queue has something to do: items, a switch that is on (other than
// the emergency, which clearing keeps) or a Move To waypoint.
[[nodiscard]] bool clearQueueEnabled(game::ConstructionQueue const& queue) noexcept;
// Clearing asks first when the empire wants removing the item being built
// confirmed and there is one.
[[nodiscard]] bool clearQueueAsks(game::ConstructionQueue const& queue, bool confirmFirstItem) noexcept;
// A new order asks first when the empire wants it and another item would
// be built first.
[[nodiscard]] bool reorderAsks(std::span<std::size_t const> order, bool confirmFirstItem) noexcept;

// Removes the items last to first, then turns off On Hold, Repeat and Move
// To (the emergency and its turn counts stay); the first refusal ends it.
// Reads the queue from the state, which the sink changes. True when
// everything it gave was taken.
bool clearQueue(game::GameState const& state, game::EmpireId empire, QueueRef const& ref, CommandSink const& sink);

// Puts the queue into the order (order[i] is the old index of the item to
// stand at i) with one QueueMove each of reorderMoves; when the old first
// item moved away and had been paid into, it is taken out and put back at
// its new place, so that it starts again from nothing there rather than
// keep progress no item at its place may hold. An order that does not fit
// the queue (items came or went meanwhile) is ignored. The first refusal
// ends it; true when everything it gave was taken.
bool reorderQueue(game::GameState const& state, game::EmpireId empire, QueueRef const& ref,
                  std::span<std::size_t const> order, CommandSink const& sink);
// A list of the window's own (Multi-Add) in the new order; nothing when the
// order does not fit it.
[[nodiscard]] std::optional<std::vector<game::QueueItem>> reorderedItems(std::span<game::QueueItem const> items,
                                                                         std::span<std::size_t const> order);

// One line of the waypoint picker.
struct WaypointLine {
    std::string text;  // "{}. {} - {}" or "{}. (not set)"
    bool selectable = false;
};
// The empire's ten waypoints in order; none when the empire is unknown.
[[nodiscard]] std::vector<WaypointLine> waypointLines(game::GameState const& state, game::EmpireId empire);
// "New ships will move to waypoint {}" with the waypoint's number.
[[nodiscard]] std::string waypointSetText(std::int32_t waypoint);
inline constexpr char const* kNoWaypoints = "No waypoints are set. Set them in Empire Status > Waypoints.";

}  // namespace vastrel::client::classic
