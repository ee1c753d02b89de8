#pragma once
// Multi-Add: one list of items composed in the Set Construction Queue
// window and added, with its counts, to every queue the player tagged in
// the Construction Queues window when the window closes; the one-line
// report goes back to the Construction Queues window.

#include "client/classic/windows/colony/queue_actions.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

struct MultiAddReport {
    std::string text;  // empty: nothing to show
    bool error = false;

    friend bool operator==(MultiAddReport const&, MultiAddReport const&) = default;
};

// The queues the Construction Queues window tagged last, for the next
// Multi-Add window to copy; made on first use, freed at exit.
[[nodiscard]] std::vector<QueueRef>& multiAddQueues();
// The report of the last Multi-Add carried out, until the Construction
// Queues window shows and empties it.
[[nodiscard]] MultiAddReport& multiAddReport();

// For each tagged queue in tag order, each item in list order, appended
// with its count and nothing paid.
[[nodiscard]] std::vector<game::cmd::QueueAdd> multiAddCommands(std::span<QueueRef const> tagged,
                                                                std::span<game::QueueItem const> items);
// The tagged queues whose builders are still there and the empire's.
[[nodiscard]] std::vector<QueueRef> liveQueues(game::GameState const& state, game::EmpireId empire,
                                               std::span<QueueRef const> tagged);

// Gives every command of multiAddCommands; refused ones only count. The
// report: "Added {} item{} to {} queue{}." or, with refusals, "Added {} of {}
// items; {} could not be added: {}" with the first refusal, flagged as an
// error. An empty list gives nothing and an empty report.
[[nodiscard]] MultiAddReport carryOutMultiAdd(std::span<QueueRef const> tagged,
                                              std::span<game::QueueItem const> items, CommandSink const& sink);

}  // namespace vastrel::client::classic
