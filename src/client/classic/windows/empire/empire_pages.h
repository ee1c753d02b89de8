#pragma once
// The pages of ten empire columns that the Treaty Grid, Scores and Victory
// Conditions windows share: an "Empires {}-{}" toggle per group of ten at
// the top of the button column, and the slice of the list a page shows.

#include <cstddef>
#include <cstdint>

namespace vastrel::client::classic {

class Dialog;

inline constexpr std::int32_t kEmpiresPerPage = 10;

// The columns a page shows of `count` empires: from `first`, `shown` of
// them; none for a page that no longer exists.
struct EmpirePageSlice {
    std::size_t first = 0;
    std::size_t shown = 0;
};
[[nodiscard]] EmpirePageSlice empirePageSlice(std::int32_t page, std::size_t count) noexcept;

// After Dialog::buttons and before the window's other buttons: one toggle
// per page and an empty slot after them, nothing for one page or none.
// Keeps `page` within the pages (the last one when the list shrank) and
// sets it when a toggle is pressed. A window cuts its slice with the page
// of the frame's start, so a change shows from the next frame.
void empirePageButtons(Dialog& dialog, std::int32_t& page, std::size_t count);

}  // namespace vastrel::client::classic
