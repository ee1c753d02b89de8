#pragma once
// The Log window's details pane: the chosen row's picture, title and date,
// and below them the report of a newly developed item, a battle with its
// forces, a received diplomatic message with its terms, or the row's text.
// It only reads the game; the picture it keeps between frames lives in the
// window's LogDetailsPane.

#include "client/classic/windows/empire/log_rows.h"
#include "client/textures/picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
struct BattleRecord;
struct GameState;
}

namespace vastrel::client::classic {

class UiContext;

// What the pane keeps from frame to frame: the picture of the last row
// that had one, and the position of the row it was last worked out for.
struct LogDetailsPane {
    Picture picture;
    std::optional<std::uint32_t> pictureRow;
};

// One line of a battle's "Combat Forces": an empire's heading or a piece.
struct ForcesRow {
    std::int32_t empire = -1;
    bool isEmpire = false;
    std::size_t piece = 0;  // in the battle record, for a piece
    std::string name;
    std::string status;  // "{}%" damage, "Taken" or "Dead"; empty on headings

    friend bool operator==(ForcesRow const&, ForcesRow const&) = default;
};

// Each participant's heading followed by its pieces that the log lists,
// seekers and obstacles left out; a vehicle's name carries its hull's code.
[[nodiscard]] std::vector<ForcesRow> combatForcesRows(game::Rules const& rules, game::GameState const& state,
                                                      game::BattleRecord const& battle);

// The picture of what the row is about; empty when it names nothing that
// has one.
[[nodiscard]] Picture logPicture(UiContext& ui, LogRow const& row);

// Draws the pane for `row` inside the child area the window has begun.
void drawLogDetails(UiContext& ui, LogDetailsPane& pane, LogRow const& row);

}  // namespace vastrel::client::classic
