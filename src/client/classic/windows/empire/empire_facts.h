#pragma once
// The small diplomacy texts and figures the Empires window shows under each
// portrait, and other windows may share: a Subjugation's or Protectorate's
// side, the line of an offer waiting from an empire, whether a message of
// it waits for our answer, and amounts drawn as numbers with their icons.
// Read from the game state as the viewer's empire knows it; main thread.

#include "game/model/ids.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
struct GameState;
struct Relation;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class UiContext;

// "(We Protect Them)", "(They Dominate Us)"...; empty but for a
// Protectorate or Subjugation.
[[nodiscard]] std::string_view dominanceText(game::Relation const& relation) noexcept;
// "Message Sent", "Proposed Treaty: {}" (a treaty other than the present
// one), "Offered Trade", "Offered Gift" or "Offered Tribute"; empty for
// ids that name no empire.
[[nodiscard]] std::string offerText(game::GameState const& state, game::EmpireId viewer, game::EmpireId empire);
// 1 when their newest recent message waits for our answer and the turn log
// of this turn or the last shows it, else 0.
[[nodiscard]] std::int32_t inboxCount(game::GameState const& state, game::EmpireId viewer, game::EmpireId empire);

// Minerals, organics and radioactives, then research and intelligence when
// given: a number in its colour and its small icon, a line each, or all on
// one line where they fit it.
struct AmountFigures {
    std::array<std::int64_t, 3> resources{};
    std::optional<std::int64_t> research;
    std::optional<std::int64_t> intelligence;
};
void amountLines(UiContext& ui, AmountFigures const& figures);

// One paging arrow at an end of the portrait strip whose top-left corner and
// width are given: true when it was clicked while enabled.
bool portraitArrow(UiContext& ui, ImVec2 strip, float width, bool next, bool enabled);

}  // namespace vastrel::client::classic
