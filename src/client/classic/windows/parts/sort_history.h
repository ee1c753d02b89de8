#pragma once
// The list windows' remembered sort: up to five columns, the newest first,
// kept in the empire's interface options as column + 1 per byte (0 for an
// empty slot); and the text order those lists sort names by.

#include "game/model/interface_settings.h"

#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct SortHistory {
    game::SortSetting bytes{};

    SortHistory() = default;
    // Implicit both ways so an options field reads and stores as one.
    SortHistory(game::SortSetting stored) : bytes(stored) {}  // NOLINT(google-explicit-constructor)
    operator game::SortSetting() const { return bytes; }      // NOLINT(google-explicit-constructor)

    // Makes `column` the newest entry and returns the new history. An empty
    // history first takes `defaultColumn`, so the list keeps falling back to
    // the order it was shown in; the oldest entry drops off the end. Columns
    // outside 0..254 are clamped into a byte (a negative one stores 0).
    SortHistory push(int column, int defaultColumn);

    // The sort keys, newest first; `defaultColumn` alone for an empty
    // history. A column clicked twice stays twice.
    [[nodiscard]] std::vector<int> columns(int defaultColumn) const;

    friend bool operator==(SortHistory const&, SortHistory const&) = default;
};

// -1, 0 or 1: byte by byte with ASCII capitals read as small letters, bytes
// as unsigned values; a text that starts the other sorts first.
[[nodiscard]] int compareNoCase(std::string_view a, std::string_view b) noexcept;

}  // namespace vastrel::client::classic
