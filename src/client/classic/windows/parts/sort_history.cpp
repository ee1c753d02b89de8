/*
 * Keeps a list's recent sort columns in a fixed row of bytes. push shifts the row back one place
 * and writes the new column in front; columns turns the filled bytes back into column numbers.
 */
#include "client/classic/windows/parts/sort_history.h"

#include "client/classic/windows/parts/name_order.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::client::classic {
namespace {

// Column 3 is stored as 4, which leaves 0 free to mean an empty slot.
std::uint8_t storedColumn(int column) { return static_cast<std::uint8_t>(std::clamp(column + 1, 1, 255)); }

}  // namespace

SortHistory SortHistory::push(int column, int defaultColumn) {
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }))
        bytes[0] = storedColumn(defaultColumn);
    // The two ranges overlap, so the copy runs from the back; a forward copy would overwrite bytes
    // before they were read.
    std::copy_backward(bytes.begin(), bytes.end() - 1, bytes.end());
    bytes[0] = storedColumn(column);
    return *this;
}

std::vector<int> SortHistory::columns(int defaultColumn) const {
    std::vector<int> out;
    for (std::uint8_t b : bytes)
        if (b != 0) out.push_back(b - 1);
    if (out.empty()) out.push_back(defaultColumn);
    return out;
}

// The ship windows' name order: one order for every list's names.
int compareNoCase(std::string_view a, std::string_view b) noexcept { return compareNames(a, b); }

}  // namespace vastrel::client::classic
