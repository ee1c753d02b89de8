#pragma once
// The rows of the Colonies window's list: one per colony of the current
// empire, each with the figures its nine pages of columns show and sort by,
// built when the session's change counter moves and sorted every frame by
// the empire's stored sort history. Every figure is the engine's own
// (production, blockade, spaceports, population limit, orders); nothing is
// worked out here a second time.

#include "client/classic/reports/status_icons.h"
#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/sort_history.h"
#include "game/model/cargo.h"
#include "game/model/colony.h"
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
class SystemVehicles;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class UiContext;

struct ColonyRow {
    game::ObjectId object;  // the colony's planet
    ColonySummary summary;
    std::string typeLine;  // "Blockaded", else the planet's type and size
    bool blockaded = false;
    bool outputReaches = false;  // not blockaded and served by a spaceport
    std::int64_t maxPopulation = 0;  // millions
    std::uint8_t moodLevel = 0;      // 0 jubilant to 5 rioting, by the colony's anger
    std::string conditionsText;
    std::string cargoText;
    std::int32_t queueLength = 0;
    StatusIcons statusIcons;  // numbered as status_icons.h has them
    std::vector<std::string> orderTexts;
};

inline constexpr std::uint8_t kColonyPageCount = 9;
// The highest sort id; the list skips stored keys above it.
inline constexpr int kLastColonySortId = 25;
// The sort key of an empty history: the name.
inline constexpr int kColonyDefaultSort = 1;

struct ColonyColumn {
    int sortId = 0;
    char const* head = "";
    float width = 0;          // classic pixels; 0 takes the rest of the row
    std::uint32_t colour = 0;  // 0xRRGGBB; 0 for the plain colour
};

// "Pic" and "Name", then the page's columns; a page above 8 reads as 8.
[[nodiscard]] std::span<ColonyColumn const> colonyPageColumns(std::uint8_t page) noexcept;

// The whole number when the output reaches the empire, else "({})".
[[nodiscard]] std::string outputText(bool reaches, std::int64_t amount);
// The colony's population groups, then its unit stacks, ", " between them:
// "{race} {amount}M" and "{design} x{count}"; "Empty" for neither.
[[nodiscard]] std::string colonyCargoText(game::GameState const& state, game::Cargo const& cargo);

// One colony's row; `vehicles` (may be null) indexes the state's vehicles
// for the blockade and production queries.
[[nodiscard]] ColonyRow makeColonyRow(UiContext const& ui, game::Colony const& colony,
                                      game::SystemVehicles const* vehicles);
// A row per colony slot owned by the session's empire, in slot order; the
// vehicles are indexed once for them all. Empty while no game runs.
[[nodiscard]] std::vector<ColonyRow> buildColonyRows(UiContext const& ui);

// Negative when a goes first under the sort id, 0 when equal, positive when
// b goes first.
[[nodiscard]] int compareColonySummaries(int sortId, ColonySummary const& a, ColonySummary const& b) noexcept;
// Indices 0 to n - 1 in shown order: a stable sort under the history's keys,
// the newest first; rows equal under every key keep their order. Keys above
// the last sort id are skipped.
[[nodiscard]] std::vector<std::uint32_t> sortColonySummaries(std::span<ColonySummary const> summaries,
                                                             SortHistory sort);
// The same over the rows' summaries, without copying them.
[[nodiscard]] std::vector<std::uint32_t> sortColonyRows(std::span<ColonyRow const> rows, SortHistory sort);

}  // namespace vastrel::client::classic
