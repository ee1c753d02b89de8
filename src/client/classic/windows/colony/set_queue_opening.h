#pragma once
// What the Set Construction Queue window decides before it draws: the
// builder it opens on when none was named, the tab it opens on from the
// empire's saved one, the amounts its Amount picker offers and the way a
// refusal is put into a message box. Pure functions of the rules and the
// game state.

#include "client/classic/windows/parts/construction_choices.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The empire's colony the window opens on: a homeworld before any other
// colony, else the larger population; the first in the state's order keeps
// a tie. Both ids none when the empire has no colony.
[[nodiscard]] QueueRef defaultQueueBuilder(game::GameState const& state, game::EmpireId empire);

// The saved tab, at most Upgrades; Facilities becomes Ships for a vehicle,
// Ships becomes Facilities for a planet whose colony is gone or cannot
// build.
[[nodiscard]] ChoiceTab openingTab(game::Rules const& rules, game::GameState const& state, QueueRef const& builder,
                                   std::uint8_t saved);

// The queue list's count line: "Empty"; "{n} item(s)" while the last item
// is never done; else "{n} item(s), all done in {turns}".
[[nodiscard]] std::string queueCountText(std::span<ScheduleRow const> schedule);

// The Amount picker's fixed counts, after One Turn's Worth when offered.
inline constexpr std::int32_t kAmountCounts[] = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 100, 150, 200};

// The refusal as a sentence: a full stop added unless it ends in one, "!"
// or "?".
[[nodiscard]] std::string refusalSentence(std::string_view refusal);

}  // namespace vastrel::client::classic
