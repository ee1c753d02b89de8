#pragma once
// The packages of diplomatic messages as the Communicate window edits and
// lists them: grouped entries that count the "any" items of a kind and stack
// resources by the thousand, what each package editor tab offers to add,
// and the lines the lists show. Free functions over the game state as the
// writer's empire knows it; they never touch a message of the game, only
// the lists they are given. Main thread.

#include "client/classic/windows/empire/message_texts.h"
#include "game/model/game_options.h"
#include "game/model/ids.h"
#include "game/model/message.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client::classic {

// At most this many thousands of a resource, or "any" items of a kind, in
// one entry; more take further entries.
inline constexpr std::int32_t kMaxEntryCount = 250;

// One line of a package list. A resources entry holds one resource, `count`
// thousands of it; an "any" entry stands for `count` identical items; any
// other entry for its one item.
struct PackageEntry {
    game::PackageItem item;
    std::int32_t count = 1;

    friend bool operator==(PackageEntry const&, PackageEntry const&) = default;
};

// The thousands one click adds: 10 with "x10000" ticked, else 100 with
// "x100000" ticked, else 10 while Shift is held, else 1.
[[nodiscard]] std::int32_t clickAmount(bool times10, bool times100, bool shift) noexcept;
// The Technology tab only while the game allows technology trades.
[[nodiscard]] bool categoryAllowed(game::GameOptions const& options, PackageCategory category) noexcept;

// A resources item of 1000 of the resource (0 minerals, 1 organics, 2
// radioactives).
[[nodiscard]] game::PackageItem resourcesItem(std::int32_t resource);

// What a tab offers to add: the writer's own when giving, the talked-to
// empire's when asking (an "any" item of the tab's kind first, where it has
// one). Nothing for ids that name no empire or the same one, nor on the
// Resources tab.
[[nodiscard]] std::vector<game::PackageItem> availableItems(game::Rules const& rules, game::GameState const& state,
                                                            game::EmpireId writer, game::EmpireId other,
                                                            PackageCategory category, bool giving);
// An available item's row on that tab; `writer` is whose tech levels show.
[[nodiscard]] std::string availableItemText(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId writer, PackageCategory category, bool giving,
                                            game::PackageItem const& item);
// The item is in the entries already: the same kind and id, the same
// treaty; "any" items never are.
[[nodiscard]] bool holdsItem(std::span<PackageEntry const> entries, game::PackageItem const& item) noexcept;

void addToGroup(std::vector<PackageEntry>& entries, game::PackageItem const& item, std::int32_t amount);
// An index past the end does nothing.
void removeFromGroup(std::vector<PackageEntry>& entries, std::size_t index, std::int32_t amount);
[[nodiscard]] std::vector<PackageEntry> groupItems(std::span<game::PackageItem const> items);
[[nodiscard]] std::vector<game::PackageItem> ungroupItems(std::span<PackageEntry const> entries);
[[nodiscard]] bool sameItems(std::span<game::PackageItem const> a, std::span<game::PackageItem const> b) noexcept;
// The cache as it stands while it still ungroups to the items (so resources
// keep the split the player added them in), else rebuilt from them.
std::vector<PackageEntry> const& groupedPackage(std::vector<PackageEntry>& cache,
                                                std::span<game::PackageItem const> items);

// "Minerals - 5000", "Any Planet - 3", else packageItemText of the item.
[[nodiscard]] std::string packageEntryText(game::Rules const& rules, game::GameState const& state,
                                           PackageEntry const& entry);

}  // namespace vastrel::client::classic
