/*
 * Splits a list of empires into pages of kEmpiresPerPage and draws the toggles that choose between
 * them.
 */
#include "client/classic/windows/empire/empire_pages.h"

#include "client/classic/kit/dialog.h"
#include "core/format.h"

#include <algorithm>
#include <string>

namespace vastrel::client::classic {

// With 23 empires, page 2 gives first 20 and shown 3, while page 3 starts at 30 and shows none.
EmpirePageSlice empirePageSlice(std::int32_t page, std::size_t count) noexcept {
    if (page < 0) return {};
    std::size_t const first = static_cast<std::size_t>(page) * kEmpiresPerPage;
    if (first >= count) return {first, 0};
    return {first, std::min<std::size_t>(kEmpiresPerPage, count - first)};
}

void empirePageButtons(Dialog& dialog, std::int32_t& page, std::size_t count) {
    auto const perPage = static_cast<std::size_t>(kEmpiresPerPage);
    // Rounded up: 20 empires make 2 pages, 21 make 3.
    auto const pages = static_cast<std::int32_t>((count + perPage - 1) / perPage);
    if (pages <= 1) {
        page = 0;
        return;
    }
    page = std::clamp(page, 0, pages - 1);
    for (std::int32_t i = 0; i < pages; ++i) {
        std::size_t const from = static_cast<std::size_t>(i) * perPage;
        // Labels count from 1: the last of 23 empires' pages reads "Empires 21-23".
        std::string const label = core::format("Empires {}-{}", from + 1, std::min(from + perPage, count));
        if (dialog.toggleButton(label, i == page)) page = i;
    }
    dialog.emptySlot();
}

}  // namespace vastrel::client::classic
