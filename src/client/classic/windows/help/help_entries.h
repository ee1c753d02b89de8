#pragma once
// What the Help window lists: its ten topics, each a list of what the
// current empire knows, rebuilt every frame; the text it is opened with;
// and which entry of a topic is chosen while the find text hides others.

#include "client/classic/windows/parts/item_report.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client::classic {

inline constexpr int kHelpTopicCount = 10;
inline constexpr int kMountsTopic = 1;
inline constexpr int kHotkeysTopic = 9;

inline constexpr std::array<std::string_view, kHelpTopicCount> kHelpTopicLabels{
    "Components", "Weap Mount", "Facilities",     "Ship Sizes", "Unit Sizes",
    "Tech Areas", "Treaties",   "Intel Projects", "Formations", "Hotkeys",
};

// One list entry. Mounts and hotkey groups have no report (kind None) and
// are told apart by `position`; the name takes no part in sameness.
struct HelpItem {
    ItemKind kind = ItemKind::None;
    std::uint32_t index = 0;    // in the data set's table; a treaty's value
    std::int32_t mount = -1;
    std::int32_t position = -1;  // a mount index or hotkey group; else -1
    std::string name;

    [[nodiscard]] bool sameEntry(HelpItem const& other) const noexcept {
        return kind == other.kind && index == other.index && mount == other.mount && position == other.position;
    }
};

// The text reduced to its ASCII letters and digits, lower-cased.
[[nodiscard]] std::string reducedText(std::string_view text);

// Where the window opens for its arguments' text and index (-1: none).
struct HelpOpening {
    int topic = 0;
    bool weaponsMode = false;
    std::optional<std::uint32_t> hull;  // the weapons report's hull
    std::int32_t requestedIndex = -1;
    bool selectPending = false;
};
[[nodiscard]] HelpOpening helpOpening(std::string_view text, std::int32_t index);

// The topic's entries for the empire, in name order (the hotkey groups in
// their own order); none for a topic out of range.
[[nodiscard]] std::vector<HelpItem> helpEntries(game::Rules const& rules, game::GameState const& state,
                                                game::Empire const& empire, int topic);

// The entries shown under the find text, as places in `entries`.
[[nodiscard]] std::vector<std::size_t> shownEntries(std::vector<HelpItem> const& entries, std::string_view findText);

// Settles the topic's selection for this frame: the entry asked for at the
// opening (its index, or position for entries without a report) once,
// then the first shown entry when the selection is not shown; unchanged
// with nothing shown.
void settleSelection(std::vector<HelpItem> const& entries, std::vector<std::size_t> const& shown,
                     HelpItem& selection, std::int32_t requestedIndex, bool& selectPending);

}  // namespace vastrel::client::classic
