#pragma once
// What the combat piece report says of one piece of a live battle: its
// column of labelled facts, worked out apart from the drawing so the
// window only places them.

#include "game/turn/piece_view.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client::classic {

struct PieceFact {
    std::string label;
    std::string value;

    friend bool operator==(PieceFact const&, PieceFact const&) = default;
};

// The label of the fact that stands apart, below the picture.
inline constexpr std::string_view kConditionsFact = "Conditions";

// A supply amount: the number up to 100000, above it the thousands and "K".
[[nodiscard]] std::string supplyText(std::int64_t amount);

// The facts of `pieces[index]`, in the report's order; the state gives the
// colony of a planet, the rules the formations' names. Indices that lie
// outside their lists are shown as "None", never read.
[[nodiscard]] std::vector<PieceFact> pieceDetailLines(std::vector<game::combat::PieceView> const& pieces,
                                                      std::size_t index, game::GameState const& state,
                                                      game::Rules const& rules);

}  // namespace vastrel::client::classic
