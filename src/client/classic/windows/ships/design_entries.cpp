/*
 * Groups a design's entries for display and reorders them so that equal ones stand together.
 * groupEntries only reads its input, while condenseEntries rewrites the caller's list. Both
 * compare whole entries, so one component with two mounts makes two kinds.
 */
#include "client/classic/windows/ships/design_entries.h"

#include <algorithm>

namespace vastrel::client::classic {

std::vector<EntryCell> groupEntries(std::span<game::DesignEntry const> entries) {
    std::vector<EntryCell> cells;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto const position = static_cast<std::int32_t>(i);
        auto const same = std::find_if(cells.begin(), cells.end(),
                                       [&](EntryCell const& cell) { return cell.entry == entries[i]; });
        if (same == cells.end()) {
            cells.push_back(EntryCell{entries[i], 1, position});
        } else {
            ++same->count;
            // For A, B, A this yields A with count 2 and last position 2, then B with count 1 and
            // last position 1.
            same->lastPosition = position;
        }
    }
    return cells;
}

bool condenseEntries(std::vector<game::DesignEntry>& entries) {
    std::vector<game::DesignEntry> condensed;
    condensed.reserve(entries.size());
    std::vector<bool> taken(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (taken[i]) continue;
        for (std::size_t j = i; j < entries.size(); ++j) {
            // Turns A, B, A into A, A, B.
            if (taken[j] || entries[j] != entries[i]) continue;
            taken[j] = true;
            condensed.push_back(entries[j]);
        }
    }
    if (condensed == entries) return false;
    entries = std::move(condensed);
    return true;
}

}  // namespace vastrel::client::classic
