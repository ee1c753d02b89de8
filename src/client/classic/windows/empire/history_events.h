#pragma once
// What the History window lists: the empires it offers, an empire's dated
// events (its founding, its gains and losses as its recorded statistics
// show them, the viewer's own entries about it) and the decade headings.

#include "game/model/economy.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
class Rules;
}

namespace vastrel::client::classic {

struct HistoryEvent {
    std::int32_t turn = 0;
    std::string text;
    std::optional<game::SystemId> system;

    friend bool operator==(HistoryEvent const&, HistoryEvent const&) = default;
};

// The viewer, its contacts and every empire its history names, ascending;
// empty for no viewer.
[[nodiscard]] std::vector<game::EmpireId> historyEmpires(game::GameState const& state, game::EmpireId viewer);
// The empire's records in turn order. The viewer's own end with this
// turn's figures when the records stop before it; another empire's stop at
// its newest record, since a player's copy of a hosted game cannot work
// out another empire's figures and must read as the host's game does.
[[nodiscard]] std::vector<game::EmpireStats> statisticsHistory(game::Rules const& rules,
                                                               game::GameState const& state,
                                                               game::Empire const& empire, game::EmpireId viewer);
// The gains and losses between consecutive records, dated by the later.
[[nodiscard]] std::vector<HistoryEvent> statisticsEvents(std::span<game::EmpireStats const> series);
// The events of an empire (none: the viewer's entries that name no
// empire), oldest first; the gains and losses only when `scoreVisible`.
[[nodiscard]] std::vector<HistoryEvent> historyEvents(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId viewer, game::EmpireId subject,
                                                      bool scoreVisible);
// "2400 - 2410" for the turns of 2400.0 to 2409.9.
[[nodiscard]] std::string decadeHeading(std::int32_t turn);

}  // namespace vastrel::client::classic
