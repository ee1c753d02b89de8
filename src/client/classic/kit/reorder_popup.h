#pragma once
// The modal popup that lets the player put a list of names into a new
// order: a numbered list, the four move buttons, OK and Cancel. It never
// touches the game: it gives back the new arrangement as indices into the
// list it was given, which the window turns into its own commands. The
// windows that reorder a queue or a list keep one for their whole life.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

enum class ReorderMove : std::uint8_t { Up, Down, ToTop, ToBottom };

// Whether the move can be made with the row at `selected` highlighted in a
// list of `count` rows.
[[nodiscard]] bool reorderMoveEnabled(ReorderMove move, std::int32_t selected, std::size_t count) noexcept;
// Takes the highlighted entry out and puts it back where the move says;
// the highlight follows it. Nothing for a move that is not enabled.
void applyReorderMove(std::vector<std::size_t>& order, std::int32_t& selected, ReorderMove move);

struct ReorderPopup {
    bool openRequested = false;
    std::string title = "Reorder";  // also the popup's identity
    std::vector<std::string> items;
    std::vector<std::size_t> order;  // order[k]: the item shown at position k
    std::int32_t selected = 0;

    // Starts over on these items in their order.
    void open(std::vector<std::string> labels, std::string heading);
    // Every frame, open or not: the arrangement in the frame OK is pressed,
    // else nothing (also on Cancel or Escape).
    std::optional<std::vector<std::size_t>> draw(UiContext& ui);
};

}  // namespace vastrel::client::classic
