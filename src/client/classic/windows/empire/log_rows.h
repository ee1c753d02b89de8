#pragma once
// The rows of the Log window and what it remembers of them: the current and
// the previous turn's messages of the empire's turn log, then the orders of
// the last turn that were not carried out; the category words and labels,
// the remembered filter, row and scroll checked against the rows shown, and
// the windows a message's Goto opens.

#include "client/classic/kit/screen_id.h"
#include "game/model/empire_log.h"
#include "game/model/ids.h"
#include "game/model/message.h"
#include "game/names/model_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

class UiContext;

// The remembered position when no row is chosen: the interface options hold
// no negative position, and no turn log grows this long.
inline constexpr std::int32_t kNoLogPosition = INT32_MAX;

using LogCounts = std::array<std::size_t, game::kLogCategoryCount>;

// One row, made afresh every frame; the pointers are into the game state
// and the session of that frame.
struct LogRow {
    std::uint32_t turn = 0;
    std::uint8_t category = 0;
    std::string text;
    // The log message's index in the whole turn log, or the log's length
    // plus k for the k-th order not carried out.
    std::uint32_t position = 0;
    game::LogEntry const* message = nullptr;
    game::Message const* diplomaticMessage = nullptr;
    std::string const* orderText = nullptr;
};

// The rows of `empire` in `state`, with `orders` the texts of its orders
// not carried out. An unknown empire has none.
[[nodiscard]] std::vector<LogRow> buildLogRows(game::GameState const& state, game::EmpireId empire,
                                               std::span<std::string const> orders);
// The rows of the session's empire, with the session's orders not carried
// out; none without a game.
[[nodiscard]] std::vector<LogRow> buildLogRows(UiContext const& ui);

// A message of the current or the previous turn.
[[nodiscard]] bool isRecentLogMessage(game::GameState const& state, game::LogEntry const& message) noexcept;
// The index among the last turn's battles of the combat message's battle:
// the first in its system and sector; -1 for none or another category.
[[nodiscard]] std::int32_t battleOfLogMessage(game::GameState const& state, game::LogEntry const& message) noexcept;
// The rows of each category; a category beyond the seven counts in none.
[[nodiscard]] LogCounts countLogRows(std::span<LogRow const> rows) noexcept;
// Whether the row shows under the filter (0 all, else a category + 1).
[[nodiscard]] bool passesLogFilter(LogRow const& row, std::uint8_t filter) noexcept;

// The filter when it names a category that has rows, else 0 (All).
[[nodiscard]] std::uint8_t availableLogFilter(std::uint8_t filter, LogCounts const& counts) noexcept;
// The index of the first row at `position`; 0 when none is, -1 without rows.
[[nodiscard]] std::int32_t findRowPosition(std::int32_t position, std::span<std::int32_t const> positions) noexcept;
// The scroll kept with a row still shown (0 for a negative one); 0 when
// the row is gone.
[[nodiscard]] std::int32_t restoredLogScroll(std::int32_t position, std::int32_t scroll,
                                             std::span<std::int32_t const> positions) noexcept;
// The window a Goto of 2 to 7 opens; none for the others.
[[nodiscard]] std::optional<ScreenId> logGotoScreen(std::uint8_t goTo) noexcept;

// "Construction" ... "Combat", "Misc": the category buttons' labels.
[[nodiscard]] std::span<std::string const> logCategoryLabels();
// "construction" ... "misc": the words that open the window on a category
// and tag its buttons.
[[nodiscard]] std::string_view logCategoryWord(std::size_t category) noexcept;
// The filter a word asks for, matched exactly; 0 for any other text.
[[nodiscard]] std::uint8_t logFilterOfWord(std::string_view word) noexcept;

}  // namespace vastrel::client::classic
