// The Log window's rows and remembered place. The rows are rebuilt every
// frame from the turn log: one pass over it, a search of the diplomatic
// messages for each recent message that names one, one pass over the
// orders not carried out.
#include "client/classic/windows/empire/log_rows.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <algorithm>
#include <iterator>

namespace vastrel::client::classic {
namespace {

// The index of a word is its category number, since logCategoryWord indexes this array directly
// and logFilterOfWord turns the index found into a filter by adding 1. Reordering the words would
// therefore open and tag the wrong categories.
constexpr std::array<std::string_view, game::kLogCategoryCount> kWords{
    "construction", "research", "intelligence", "events", "politics", "combat", "misc"};
constexpr std::uint8_t kMiscellaneous = static_cast<std::uint8_t>(game::LogCategory::Miscellaneous);
constexpr std::uint8_t kCombat = static_cast<std::uint8_t>(game::LogCategory::Combat);

// The last message to `empire` with the log message's id from a known
// sender; the log's -1 never matches, as no message keeps that id.
game::Message const* deliveredMessage(game::GameState const& state, game::EmpireId empire, std::int32_t id) {
    if (id < 0) return nullptr;
    // Searching from the back makes the latest stored message win when several share the id. The
    // sender check means the result's sender can index state.empires.
    auto const found = std::find_if(state.messages.rbegin(), state.messages.rend(), [&](game::Message const& each) {
        return each.id == id && each.to_empire == empire && each.from_empire.value >= 0 &&
               static_cast<std::size_t>(each.from_empire.value) < state.empires.size();
    });
    return found == state.messages.rend() ? nullptr : &*found;
}

// An entry without a title still gets a readable row: its category's name stands in.
std::string rowTitle(game::LogEntry const& message) {
    if (!message.title.empty()) return message.title;
    return std::string(game::logCategoryName(static_cast<game::LogCategory>(message.category)));
}

}  // namespace

std::vector<LogRow> buildLogRows(game::GameState const& state, game::EmpireId empire,
                                 std::span<std::string const> orders) {
    std::vector<LogRow> rows;
    game::Empire const* const viewer = state.findEmpire(empire);
    if (viewer == nullptr) return rows;
    auto const& log = viewer->turn_log;
    for (std::size_t i = 0; i < log.size(); ++i) {
        game::LogEntry const& message = log[i];
        if (!isRecentLogMessage(state, message)) continue;
        LogRow row;
        row.turn = static_cast<std::uint32_t>(message.turn);
        row.category = message.category;
        row.text = rowTitle(message);
        // The index counts skipped old messages too, so a message has the same position under any
        // filter, and the remembered row can be found again.
        row.position = static_cast<std::uint32_t>(i);
        row.message = &message;
        row.diplomaticMessage = deliveredMessage(state, empire, message.message);
        rows.push_back(std::move(row));
    }
    // Failed orders belong to the turn just played. Turn 0 is kept at 0, because subtracting 1
    // would end up as a huge unsigned date.
    std::uint32_t const date = state.turn > 0 ? static_cast<std::uint32_t>(state.turn - 1) : 0;
    for (std::size_t k = 0; k < orders.size(); ++k) {
        LogRow row;
        row.turn = date;
        row.category = kMiscellaneous;
        row.text = "Order not carried out";
        // Numbering goes on from the full log length, so an order can't share a position with a
        // message: with 40 log entries, the second order (k = 1) gets 41.
        row.position = static_cast<std::uint32_t>(log.size() + k);
        row.orderText = &orders[k];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LogRow> buildLogRows(UiContext const& ui) {
    if (ui.session == nullptr) return {};
    return buildLogRows(ui.session->state, ui.session->empire, ui.session->messages);
}

bool isRecentLogMessage(game::GameState const& state, game::LogEntry const& message) noexcept {
    // Adding 1 to the message's turn avoids subtracting from a turn of 0. In turn 10 a message of
    // turn 9 passes (10 >= 10) and one of turn 8 does not (9 >= 10).
    return static_cast<std::uint32_t>(message.turn) + 1U >= static_cast<std::uint32_t>(state.turn);
}

std::int32_t battleOfLogMessage(game::GameState const& state, game::LogEntry const& message) noexcept {
    // Entries without a place must leave here, as the next line dereferences the optional
    // location.
    if (message.category != kCombat || !message.location) return -1;
    game::Location const& place = *message.location;
    auto const found = std::find_if(state.battles.begin(), state.battles.end(), [&](game::BattleRecord const& each) {
        return each.location.system == place.system && each.location.sector == place.sector;
    });
    return found == state.battles.end() ? -1 : static_cast<std::int32_t>(std::distance(state.battles.begin(), found));
}

LogCounts countLogRows(std::span<LogRow const> rows) noexcept {
    LogCounts counts{};
    for (LogRow const& row : rows) {
        // The category is a raw byte from the log, so it is checked before it is used as an index.
        if (row.category < counts.size()) ++counts[row.category];
    }
    return counts;
}

bool passesLogFilter(LogRow const& row, std::uint8_t filter) noexcept {
    // The sum is an int, so even category 255 becomes 256 and cannot wrap round to filter 0.
    return filter == 0 || filter == row.category + 1;
}

std::uint8_t availableLogFilter(std::uint8_t filter, LogCounts const& counts) noexcept {
    // The test for 1 comes first because 0 - 1U would wrap. Filter 6 looks at counts[5]; if that
    // is 0, the result is All.
    if (filter >= 1 && filter <= counts.size() && counts[filter - 1U] > 0) return filter;
    return 0;
}

std::int32_t findRowPosition(std::int32_t position, std::span<std::int32_t const> positions) noexcept {
    if (positions.empty()) return -1;
    auto const found = std::find(positions.begin(), positions.end(), position);
    // Falling back to row 0 lets a caller ask for the first row by passing a position that no row
    // has.
    return found == positions.end() ? 0 : static_cast<std::int32_t>(std::distance(positions.begin(), found));
}

std::int32_t restoredLogScroll(std::int32_t position, std::int32_t scroll,
                               std::span<std::int32_t const> positions) noexcept {
    // The search is repeated here because findRowPosition's 0 may mean either the first row or no
    // match.
    if (std::find(positions.begin(), positions.end(), position) == positions.end()) return 0;
    return scroll < 1 ? 0 : scroll;
}

std::optional<ScreenId> logGotoScreen(std::uint8_t goTo) noexcept {
    switch (goTo) {
        case game::kGoToResearch: return ScreenId::Research;
        case game::kGoToIntelligence: return ScreenId::Intelligence;
        case game::kGoToEmpires: return ScreenId::Empires;
        case game::kGoToConstructionQueues: return ScreenId::Queues;
        case game::kGoToEmpireOptions: return ScreenId::EmpireOptions;
        case game::kGoToDesigns: return ScreenId::Designs;
        // A Goto to a location also ends here; LogScreen::goTo deals with that one before asking.
        default: return std::nullopt;
    }
}

std::span<std::string const> logCategoryLabels() {
    // The labels are built once and have static storage, so the returned span stays valid after
    // the call.
    static std::array<std::string, game::kLogCategoryCount> const labels = [] {
        std::array<std::string, game::kLogCategoryCount> made;
        // The loop stops one short of the end, leaving the last slot for the shorter label set
        // below.
        for (std::size_t i = 0; i + 1 < made.size(); ++i) {
            made[i] = std::string(game::logCategoryName(static_cast<game::LogCategory>(i)));
        }
        made.back() = "Misc";
        return made;
    }();
    return labels;
}

std::string_view logCategoryWord(std::size_t category) noexcept {
    return category < kWords.size() ? kWords[category] : std::string_view{};
}

std::uint8_t logFilterOfWord(std::string_view word) noexcept {
    auto const found = std::find(kWords.begin(), kWords.end(), word);
    // The +1 leaves 0 free for All: "construction" gives 1 and "misc" gives 7.
    return found == kWords.end() ? 0 : static_cast<std::uint8_t>(std::distance(kWords.begin(), found) + 1);
}

}  // namespace vastrel::client::classic
