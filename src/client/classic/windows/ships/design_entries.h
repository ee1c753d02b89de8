#pragma once
// A design's components as the designer's strip shows them: one cell per
// entry, or in the condensed view one cell per distinct entry with its
// count, and the reordering that keeps equal entries together.

#include "game/model/design.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::client::classic {

struct EntryCell {
    game::DesignEntry entry;
    std::int32_t count = 1;
    std::int32_t lastPosition = 0;  // of the entry's last appearance, from 0

    friend bool operator==(EntryCell const&, EntryCell const&) = default;
};

// One cell per distinct entry (component and mount) in the order of first
// appearance.
[[nodiscard]] std::vector<EntryCell> groupEntries(std::span<game::DesignEntry const> entries);

// Equal entries moved up behind the first of their kind, the first kinds
// first; true when that changed the order (the list is left alone
// otherwise).
bool condenseEntries(std::vector<game::DesignEntry>& entries);

}  // namespace vastrel::client::classic
