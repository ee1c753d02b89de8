#pragma once
// Queue types: named recipes of construction items a player applies to a
// queue in one step. The six built-in ones fill a colony's free facility
// slots; the ones kept on this computer name designs and facilities by name
// so that they work in every game (their file is queue_types_file.h). The
// empire's own types are the game's (game::QueueType), by id, and travel
// through SetQueueTypes; nothing here applies to them.

#include "client/classic/windows/parts/queue_texts.h"
#include "game/abilities/ability.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The counts a kept item holds.
inline constexpr std::int32_t kMaxQueueTypeItemCount = 9999;
// The most types of the empire's list and the longest name of a type, as
// SetQueueTypes takes them, so that a name the window accepts never makes
// the game refuse the whole list.
inline constexpr std::size_t kMaxEmpireQueueTypes = game::cmd::kMaxQueueTypes;
inline constexpr std::size_t kMaxQueueTypeNameBytes = game::cmd::kMaxQueueTypeNameBytes;

struct QueueTypeItem {
    std::uint8_t kind = game::kQueueItemFacility;  // kQueueItemVehicle, kQueueItemFacility, kQueueItemUpgrade
    std::string name;                              // of a design or a facility
    std::int32_t count = 1;

    friend bool operator==(QueueTypeItem const&, QueueTypeItem const&) = default;
};

struct QueueTypeSpec {
    std::string name;
    std::vector<QueueTypeItem> items;
    // Only the built-in types have fill kinds, and they have no items.
    std::vector<game::AbilityType> fillKinds;

    friend bool operator==(QueueTypeSpec const&, QueueTypeSpec const&) = default;
};

// "Fill free slots: minerals", organics, radioactives, research,
// intelligence and balanced (the first four in turn).
[[nodiscard]] std::vector<QueueTypeSpec> builtInQueueTypes();

// The queue items applying the type to the builder adds, in order; whether
// the builder may take them is the caller's to ask. Names match by the data
// set's comparison; a facility item stands for the best facility of its
// family the empire can build now, a design item for the last of the
// empire's designs of that name that is not obsolete (the first when all
// are). A fill type adds the best facility of each kind in turn to every
// free slot of the empire's colony, and nothing elsewhere.
[[nodiscard]] std::vector<game::QueueItem> applyQueueType(game::Rules const& rules, game::GameState const& state,
                                                          game::EmpireId empire, QueueRef const& builder,
                                                          QueueTypeSpec const& type);

// A type of that name with the queue's items by name, a run of one facility
// made one item with its count; items that name nothing are left out.
[[nodiscard]] QueueTypeSpec queueTypeFromQueue(game::Rules const& rules, game::GameState const& state,
                                               std::string name, std::span<game::QueueItem const> items);

// Whether a new type of that name may join the list: not empty, at most
// kMaxQueueTypeNameBytes bytes, fewer than `limit` names there and none
// equal to it byte for byte.
[[nodiscard]] bool nameAvailable(std::span<std::string const> names, std::string_view name,
                                 std::size_t limit) noexcept;
// The same over the names of a list of types.
[[nodiscard]] bool nameAvailable(std::span<QueueTypeSpec const> types, std::string_view name,
                                 std::size_t limit);

}  // namespace vastrel::client::classic
