/*
 * Pairs every tagged queue with every composed item, gives the resulting commands to a sink one by
 * one and sums up the outcome in a line of text. The tags and the last report live in
 * function-local statics, so they outlast the windows that use them. carryOutMultiAdd() does not
 * call liveQueues(), so vanished queues must be dropped beforehand.
 */
#include "client/classic/windows/colony/multi_add.h"

#include "core/format.h"

namespace vastrel::client::classic {

std::vector<QueueRef>& multiAddQueues() {
    static std::vector<QueueRef> queues;
    return queues;
}

MultiAddReport& multiAddReport() {
    static MultiAddReport report;
    return report;
}

std::vector<game::cmd::QueueAdd> multiAddCommands(std::span<QueueRef const> tagged,
                                                  std::span<game::QueueItem const> items) {
    std::vector<game::cmd::QueueAdd> commands;
    commands.reserve(tagged.size() * items.size());
    for (QueueRef const& ref : tagged) {
        // Taken by value, so clearing what was spent leaves the caller's item as it was.
        for (game::QueueItem item : items) {
            item.spent = game::Resources{};
            commands.push_back(game::cmd::QueueAdd{ref, item, -1});
        }
    }
    return commands;
}

std::vector<QueueRef> liveQueues(game::GameState const& state, game::EmpireId empire,
                                 std::span<QueueRef const> tagged) {
    std::vector<QueueRef> live;
    for (QueueRef const& ref : tagged) {
        if (findQueue(state, empire, ref) != nullptr) live.push_back(ref);
    }
    return live;
}

MultiAddReport carryOutMultiAdd(std::span<QueueRef const> tagged, std::span<game::QueueItem const> items,
                                CommandSink const& sink) {
    if (items.empty()) return {};
    std::size_t added = 0;
    std::size_t failed = 0;
    std::string firstRefusal;
    for (game::cmd::QueueAdd const& command : multiAddCommands(tagged, items)) {
        game::CommandResult const result = sink(command);
        if (result.ok) {
            ++added;
            continue;
        }
        // The old count is compared, so only the first refusal keeps its text.
        if (failed++ == 0) firstRefusal = result.text;
    }
    if (failed > 0) {
        // Commands are counted here: 3 queues, 2 items and one refusal read "Added 5 of 6 items".
        return {core::format("Added {} of {} items; {} could not be added: {}", added, added + failed, failed,
                             firstRefusal),
                true};
    }
    return {core::format("Added {} item{} to {} queue{}.", items.size(), items.size() == 1 ? "" : "s",
                         tagged.size(), tagged.size() == 1 ? "" : "s"),
            false};
}

}  // namespace vastrel::client::classic
