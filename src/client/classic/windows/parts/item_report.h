#pragma once
// The item report over a window: the popup "##itemreport" that describes a
// component (on its mount), facility, hull, tech area, intelligence project,
// treaty or formation of the data set, and the race report "##racereport"
// of an empire. One body serves the popup, the Help and Log windows' panes
// and the design window's compact panel. Each window that offers reports
// owns one ItemReport and draws it every frame inside itself.

#include "client/textures/picture.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
struct Ability;
}

namespace vastrel::client::classic {

class UiContext;

enum class ItemKind : std::uint8_t {
    None = 0,
    Component = 1,
    Facility = 2,
    Hull = 3,
    TechArea = 4,
    IntelProject = 5,
    Treaty = 6,
    Formation = 7,
    Race = 8,  // opens the race report instead
};

struct ItemRef {
    ItemKind kind = ItemKind::None;
    std::uint32_t index = 0;  // in the data set's table of the kind; a treaty's value
    std::int32_t mount = -1;  // a component's mount; -1 none

    friend bool operator==(ItemRef const&, ItemRef const&) = default;
};

enum class ItemReportMode : std::uint8_t { Help = 0, Popup = 1, Compact = 2 };

// The race report asked for over the item report's owner
// (client/classic/windows/parts/race_report.h draws it).
struct RaceReportRequest {
    game::EmpireId empire;
    std::int32_t second = 0;  // the page, kept for the next opening
    bool openRequested = false;
};

struct ItemReport {
    ItemRef item;
    bool openRequested = false;
    RaceReportRequest raceReport;

    // Asks for the item's report (a race: the race report) at the next draw.
    void show(ItemRef const& shown);
    // Opens and draws the popups while asked for; a click closes them.
    void draw(UiContext& ui);
    // The item's report into the current window.
    static void drawBody(UiContext& ui, ItemRef const& shown, ItemReportMode mode);
    // The popup "##itemreport" or "##racereport" is open in the current
    // window.
    [[nodiscard]] static bool anyOpen();
};

// The one query behind ItemReport::anyOpen and itemReportShown.
[[nodiscard]] bool isItemReportOpen();
[[nodiscard]] inline bool itemReportShown() { return isItemReportOpen(); }

// The record's name ("{mount} {component}" on a mount); empty for none, a
// kind above 7 or an index out of range.
[[nodiscard]] std::string itemName(UiContext const& ui, ItemRef const& item);
// The small picture of an item in the unlock lists; empty for a treaty or
// anything out of range.
[[nodiscard]] Picture itemIcon(UiContext& ui, ItemRef const& item);
// The body's "Abilities" block: each ability but the computer players'
// tags, with the percent its shield values are scaled by; nothing at all
// when none is left.
void abilityLines(UiContext& ui, std::vector<game::Ability> const& abilities, int percent);

// The popup's greatest height in classic pixels on a screen layout of this
// height.
[[nodiscard]] float itemReportMaxHeight(float layoutHeight) noexcept;
// The widths of the blocks a damage table over ranges 1 to `range` is cut
// into, `columns` a block; none for a range below 1.
[[nodiscard]] std::vector<std::int32_t> damageBlockWidths(std::int32_t range, std::int32_t columns);
// The mark of a formation's i-th position (from 0): '1' to '9', 'A' to
// 'Z', 'a' to 'z', then '*'.
[[nodiscard]] char formationMark(std::size_t position) noexcept;
// Whether ships under the treaty (its value) fight when they meet.
[[nodiscard]] bool treatyFightsOnContact(std::uint32_t treaty) noexcept;

}  // namespace vastrel::client::classic
