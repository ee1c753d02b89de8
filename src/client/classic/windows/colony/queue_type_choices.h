#pragma once
// The Select Queue Type dialog's list and what its buttons do: the
// empire's own queue types (saved with the game), those kept on this
// computer and the built-in ones; the items a choice adds to the queue,
// Fill Queue, and the SetQueueTypes that add or delete one of the empire's
// types.

#include "client/classic/windows/colony/queue_actions.h"
#include "client/classic/windows/parts/queue_types.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

enum class QueueTypeSource : std::uint8_t { Empire = 0, Computer = 1, BuiltIn = 2 };

struct QueueTypeChoice {
    QueueTypeSource source = QueueTypeSource::Empire;
    std::size_t index = 0;  // within its source
    std::string name;

    friend bool operator==(QueueTypeChoice const&, QueueTypeChoice const&) = default;
};

// The three sources' types in that order.
[[nodiscard]] std::vector<QueueTypeChoice> queueTypeChoices(std::span<game::QueueType const> empireTypes,
                                                            std::span<QueueTypeSpec const> computerTypes,
                                                            std::span<QueueTypeSpec const> builtIn);
// The selection while it names a choice, else -1.
[[nodiscard]] std::int32_t keptSelection(std::int32_t selected, std::size_t choices) noexcept;
// Only a selected type that is not built in can be deleted.
[[nodiscard]] bool deleteTypeEnabled(std::span<QueueTypeChoice const> choices, std::int32_t selected) noexcept;

// Not empty and equal to none of the names, byte by byte ignoring ASCII
// case.
[[nodiscard]] bool isNewName(std::span<std::string const> names, std::string_view name) noexcept;

// What the choice adds to the builder's queue: the empire's type's items as
// they are, or the other sources' applied to this builder; none for a
// choice out of range.
[[nodiscard]] std::vector<game::QueueItem> queueTypeItems(game::Rules const& rules, game::GameState const& state,
                                                          game::EmpireId empire, QueueRef const& builder,
                                                          QueueTypeChoice const& choice,
                                                          std::span<QueueTypeSpec const> computerTypes,
                                                          std::span<QueueTypeSpec const> builtIn);

// Add Type is offered while the empire may take another type and the
// queue is short enough to become one.
[[nodiscard]] bool addTypeEnabled(std::span<game::QueueType const> empireTypes,
                                  game::ConstructionQueue const& queue) noexcept;
// The empire's list with the queue added under the name, nothing paid;
// nothing when the name is empty or the empire has it already.
[[nodiscard]] std::optional<game::cmd::SetQueueTypes> addTypeCommand(std::span<game::QueueType const> empireTypes,
                                                                     std::string_view name,
                                                                     std::span<game::QueueItem const> items);
// The empire's list without the type at the index.
[[nodiscard]] game::cmd::SetQueueTypes deleteTypeCommand(std::span<game::QueueType const> empireTypes,
                                                         std::size_t index);

struct FillResult {
    std::int32_t added = 0;
    std::vector<std::string> warnings;  // each a sentence
};
// Adds the items one by one, each after the engine's build check, and
// skips without a word what a vehicle's yard never builds (facilities and
// upgrades).
[[nodiscard]] FillResult fillQueue(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                   QueueRef const& builder, std::span<game::QueueItem const> items,
                                   CommandSink const& sink);
// "Added {} item{}".
[[nodiscard]] std::string addedItemsText(std::int32_t added);

}  // namespace vastrel::client::classic
