/*
 * Builds the lists behind a history view from the game state, without changing it. An empire's
 * recorded statistics are copied and put in turn order, neighbouring records are compared to turn
 * rises and falls into sentences, and these are merged with the founding and the viewer's own
 * entries about that empire into one list sorted by turn. The functions share no state, so each
 * call works everything out again. An unknown viewer or subject gives an empty list of events.
 */
#include "client/classic/windows/empire/history_events.h"

#include "client/classic/reports/met_empires.h"
#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

std::string countText(std::int64_t count, char const* one, char const* many) {
    return core::format("{} {}", count, count == 1 ? one : many);
}

void change(std::vector<HistoryEvent>& events, std::int32_t turn, std::int32_t before, std::int32_t now,
            char const* verb, char const* one, char const* many) {
    // Widened to 64 bits first, so that neither the subtraction nor the negation can overflow. The
    // sign is dropped because the caller's verb carries it: 5 then 3 with "Lost" gives "Lost 2
    // planets (now 3)".
    std::int64_t const difference = static_cast<std::int64_t>(now) - before;
    std::int64_t const size = difference < 0 ? -difference : difference;
    events.push_back({turn, core::format("{} {} (now {})", verb, countText(size, one, many), now), std::nullopt});
}

}  // namespace

std::vector<game::EmpireId> historyEmpires(game::GameState const& state, game::EmpireId viewer) {
    game::Empire const* const self = state.findEmpire(viewer);
    if (self == nullptr) return {};
    // One mark per empire removes duplicates and gives ascending order without a sort. It counts
    // on an empire's number being its index in state.empires.
    std::vector<bool> marked(state.empires.size(), false);
    marked[static_cast<std::size_t>(viewer.value)] = true;
    for (game::EmpireId const id : empiresInContact(state, viewer)) marked[static_cast<std::size_t>(id.value)] = true;
    for (game::HistoryEntry const& entry : self->history) {
        // An entry may name no empire; the lookup keeps such a number from being used as an index.
        if (state.findEmpire(entry.other_empire) != nullptr) {
            marked[static_cast<std::size_t>(entry.other_empire.value)] = true;
        }
    }
    std::vector<game::EmpireId> list;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i]) list.push_back(game::EmpireId{static_cast<std::int32_t>(i)});
    }
    return list;
}

std::vector<game::EmpireStats> statisticsHistory(game::Rules const& rules, game::GameState const& state,
                                                 game::Empire const& empire, game::EmpireId viewer) {
    std::vector<game::EmpireStats> series(empire.statistics.begin(), empire.statistics.end());
    std::stable_sort(series.begin(), series.end(),
                     [](game::EmpireStats const& a, game::EmpireStats const& b) { return a.turn < b.turn; });
    if (empire.id == viewer && (series.empty() || series.back().turn < state.turn)) {
        game::EmpireStats now = rules.empireStatistics(state, empire.id);
        now.turn = state.turn;
        series.push_back(now);
    }
    return series;
}

std::vector<HistoryEvent> statisticsEvents(std::span<game::EmpireStats const> series) {
    std::vector<HistoryEvent> events;
    // Starts at the second record, so fewer than two give no events. Gains in ships and bases are
    // left out, as are falls in tech levels.
    for (std::size_t i = 1; i < series.size(); ++i) {
        game::EmpireStats const& was = series[i - 1];
        game::EmpireStats const& now = series[i];
        std::int32_t const turn = now.turn;
        if (now.planets > was.planets) change(events, turn, was.planets, now.planets, "Gained", "planet", "planets");
        if (now.planets < was.planets) change(events, turn, was.planets, now.planets, "Lost", "planet", "planets");
        if (now.systems > was.systems) {
            change(events, turn, was.systems, now.systems, "Spread to", "new system", "new systems");
        }
        if (now.systems < was.systems) {
            change(events, turn, was.systems, now.systems, "Withdrew from", "system", "systems");
        }
        if (now.tech_levels > was.tech_levels) {
            change(events, turn, was.tech_levels, now.tech_levels, "Learned", "tech level", "tech levels");
        }
        if (now.ships < was.ships) change(events, turn, was.ships, now.ships, "Lost", "ship", "ships");
        if (now.bases < was.bases) change(events, turn, was.bases, now.bases, "Lost", "base", "bases");
    }
    return events;
}

std::vector<HistoryEvent> historyEvents(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId viewer, game::EmpireId subject, bool scoreVisible) {
    game::Empire const* const self = state.findEmpire(viewer);
    if (self == nullptr) return {};
    // A subject of none is valid and skips the founding and the statistics; one that is set but
    // not found ends in an empty list.
    game::Empire const* const empire = subject.isNone() ? nullptr : state.findEmpire(subject);
    if (!subject.isNone() && empire == nullptr) return {};
    std::vector<HistoryEvent> events;
    if (empire != nullptr) {
        events.push_back({0, core::format("The {} is founded", game::empireTitle(*empire)), std::nullopt});
        if (scoreVisible) {
            std::vector<game::EmpireStats> const series = statisticsHistory(rules, state, *empire, viewer);
            std::vector<HistoryEvent> const changes = statisticsEvents(series);
            events.insert(events.end(), changes.begin(), changes.end());
        }
    }
    for (game::HistoryEntry const& entry : self->history) {
        if (entry.other_empire != subject) continue;
        std::optional<game::SystemId> system;
        if (entry.location && !entry.location->isNowhere()) system = entry.location->system;
        events.push_back({entry.turn, entry.text, system});
    }
    // The founding went in first, then the statistics, then the entries, and the stable sort keeps
    // that order within a turn.
    std::stable_sort(events.begin(), events.end(),
                     [](HistoryEvent const& a, HistoryEvent const& b) { return a.turn < b.turn; });
    return events;
}

std::string decadeHeading(std::int32_t turn) {
    // Turn 137 gives year 2413 by integer division, which is rounded down to 2410 and reads "2410
    // - 2420".
    std::int32_t const year = (turn / 10 + 2400) / 10 * 10;
    return core::format("{} - {}", year, year + 10);
}

}  // namespace vastrel::client::classic
