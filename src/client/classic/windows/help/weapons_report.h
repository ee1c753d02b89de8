#pragma once
// The texts of the Help window's weapons report that need no drawing: the
// damage cells of the table, the line above it and the message boxes that
// tell how the export went, one per file.

#include "client/classic/windows/parts/export_writing.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The ranges one page of the table shows.
inline constexpr std::int32_t kRangesPerPage = 10;

// The component's damage with the mount (-1: none) at the range, or "-"
// when it does less than 1.
[[nodiscard]] std::string damageCell(game::Rules const& rules, std::uint32_t component, std::int32_t mount,
                                     std::int32_t range);

// The first range of a page: 1 for page 0, 11 for page 1.
[[nodiscard]] constexpr std::int32_t firstRangeOf(std::int32_t page) noexcept { return page * kRangesPerPage + 1; }

// "All weapons", or the name of the weapon type the report is filtered by.
[[nodiscard]] std::string_view weaponsHeading(std::int32_t typeFilter) noexcept;

// "- {known} known, {mount}, damage at ranges {first} to {last}. Right-click
// a weapon for its report."
[[nodiscard]] std::string weaponsSummary(std::size_t known, std::string_view mountName, std::int32_t page);

// A message box's title and text.
struct ExportMessage {
    std::string title;
    std::string text;

    friend bool operator==(ExportMessage const&, ExportMessage const&) = default;
};

// One message per file, in the files' order.
[[nodiscard]] std::vector<ExportMessage> exportMessagesOf(std::span<ExportResult const> results);

}  // namespace vastrel::client::classic
