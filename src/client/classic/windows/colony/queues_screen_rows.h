#pragma once
// What the Construction Queues window lists: one row per queue of the
// empire with its rate, spending, planet figures, first items and time,
// the summary over them, which rows the shown kinds and the sort history
// put on screen, and the commands of Upgrade Facilities with the line that
// reports them. Pure functions of the rules and the game state; the window
// builds the rows only when the session's change counter moves.

#include "client/classic/reports/status_icons.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The value column of the list: queues_tab.
enum class QueueValue : std::uint8_t { Rate = 0, Usage = 1, PlanetValue = 2, Facilities = 3, Cargo = 4 };
inline constexpr std::uint8_t kLastQueueValue = 4;
inline constexpr std::uint8_t kAllQueueKinds = 15;

// The sortable columns of the list.
inline constexpr std::int32_t kQueueSortName = 0;
inline constexpr std::int32_t kQueueSortValue = 1;
inline constexpr std::int32_t kQueueSortQueue = 2;

struct QueueRow {
    QueueEntry entry;
    game::Resources rate;
    game::Resources usage;
    std::vector<std::string> labels;  // of the first three items at most
    std::string firstItem;            // the first item's name; empty for an empty queue
    std::string timeText;             // "({})" of the time text; empty for an empty queue
    bool stuck = false;               // on hold, or the first item never finishes
    bool onHold = false;
    bool repeat = false;
    std::string modeText;
    bool planet = false;  // a planet whose colony exists: the figures below count
    std::int32_t facilities = 0;
    std::int32_t maxFacilities = 0;
    std::int32_t values[3] = {};  // minerals, organics, radioactives of the planet
    std::int64_t cargoUsed = 0;
    std::int64_t cargoCapacity = 0;
    StatusIcons icons;  // 1-based numbers of the general sheet's 20-pixel icons

    // The Dear ImGui id of its row: planets even, vehicles odd.
    [[nodiscard]] std::int32_t rowId() const noexcept;
};

struct QueueSummary {
    std::int32_t planetYards = 0;
    std::int32_t shipYards = 0;
    std::int32_t queuesOnHold = 0;
    game::Resources usageTotal;
    game::Resources generatedTotal;

    friend bool operator==(QueueSummary const&, QueueSummary const&) = default;
};

struct QueueRows {
    std::vector<QueueRow> rows;
    QueueSummary summary;
};

// Every queue listQueues gives that findQueue still finds, in that order.
[[nodiscard]] QueueRows buildQueueRows(game::Rules const& rules, game::GameState const& state, game::EmpireId empire);

// Tagged queues whose builders are gone are dropped, the rest kept in order.
void dropVanishedQueues(game::GameState const& state, game::EmpireId empire, std::vector<QueueRef>& tagged);
// Removes the queue when tagged, else appends it.
void toggleTag(std::vector<QueueRef>& tagged, QueueRef const& ref);

// The rows whose kind is shown (bit 1 << kind), ordered stably by the sort
// columns, most recent first, until two rows differ: 0 the names ignoring
// ASCII case, 1 the value column largest first (rates and usage by their
// three amounts together, planet values likewise, facilities counting 0 for
// a vehicle, cargo by the space used), 2 the first items' names ignoring
// ASCII case. Indices into `rows`.
[[nodiscard]] std::vector<std::size_t> visibleQueueRows(std::span<QueueRow const> rows, std::uint8_t shownKinds,
                                                        std::span<std::int32_t const> sortColumns, QueueValue value);
// What the value column sorts a row by.
[[nodiscard]] std::int64_t queueSortValue(QueueRow const& row, QueueValue value) noexcept;

// The head of the value column.
[[nodiscard]] char const* queueValueHead(QueueValue value) noexcept;

// Upgrade Facilities: for each colony of the empire in state order, its
// queued facilities that a newer level replaces, and, when it has people,
// the upgrades it could add (those not yet queued), each at the end.
struct UpgradePlan {
    std::vector<game::cmd::QueueReplaceFacility> replacements;
    std::vector<game::cmd::QueueAdd> additions;

    [[nodiscard]] bool empty() const noexcept { return replacements.empty() && additions.empty(); }
};
[[nodiscard]] UpgradePlan upgradePlan(game::Rules const& rules, game::GameState const& state, game::EmpireId empire);

inline constexpr char const* kNothingToUpgrade = "No facilities can be upgraded right now.";
// "Queued {} upgrade{} on {} colon{}", and "; {} queued facilit{} moved to
// the newest level" when any were moved.
[[nodiscard]] std::string upgradeReport(std::size_t additions, std::size_t planets, std::size_t replacements);

}  // namespace vastrel::client::classic
