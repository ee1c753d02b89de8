/*
 * Holds the constant lists of window ids, help tabs, selection kinds and window tabs, and answers
 * exact, case-sensitive lookups in them. Nothing is built at run time, so the spans and pointers
 * given out stay valid for the whole run. The tag tests in ui_tags.cpp rely on findWindow, and its
 * list of known tags takes in the window tabs.
 */
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>

namespace vastrel::learn {
namespace {

// No id may contain a colon: isKnownUiTag cuts an area such as "ships:divider" at its first colon
// and looks up the front part here. Rows beyond kWindowCount do not compile, but too few leave
// unnamed rows at the end without an error.
constexpr std::array<WindowInfo, kWindowCount> kWindows{{
    {"game-menu", true},
    {"designs", true},
    {"create-design", true},
    {"planets", true},
    {"colonies", true},
    {"ships", true},
    {"queues", true},
    {"set-queue", true},
    {"research", true},
    {"tech-tree", true},
    {"empires", true},
    {"log", true},
    {"empire-status", true},
    {"help", true},
    {"galaxy-map", true},
    {"empire-options", true},
    {"ministers", true},
    {"systems-to-avoid", true},
    {"waypoints", true},
    {"strategies", true},
    {"repair-priorities", true},
    {"fleet-transfer", true},
    {"cargo-transfer", true},
    {"launch-recover", true},
    {"scrap", true},
    {"view-orders", true},
    {"select-waypoint", true},
    {"stellar-manipulation", true},
    {"rename", true},
    {"abandon-planet", false},
    {"jettison-cargo", false},
    {"convert-resources", false},
    {"communicate", true},
    {"intelligence", true},
    {"treaty-grid", true},
    {"scores", true},
    {"comparisons", true},
    {"history", true},
    {"race-report", true},
    {"victory-conditions", true},
    {"borders", true},
    {"races-on-planet", false},
    {"combat-replay", false},
    {"tactical-combat", false},
    {"tactical-orders", false},
    {"tactical-options", false},
    {"tactical-launch", false},
    {"combat-piece-report", false},
    {"combat-replay-options", false},
    {"combat-simulator", true},
    {"strategic-combat", false},
    {"ground-combat", false},
    {"finale", false},
    {"save-game", true},
    {"load-game", true},
    {"options", true},
    {"settings", true},
    {"player-errors", false},
    {"scenario-text", false},
    {"learn", true},
    {"manual", true},
}};

// These names stand without a window in front, unlike the window tabs: isHelpTab takes "hotkeys"
// but not "help:hotkeys".
constexpr std::array<std::string_view, 11> kHelpTabs{
    "components", "weap-mount", "facilities", "ship-sizes", "unit-sizes", "tech-areas",
    "treaties", "intel-projects", "formations", "hotkeys", "weapons",
};

// A kind is matched whole, so "warp-point" is one and "warp" is not.
constexpr std::array<std::string_view, 10> kSelectionKinds{
    "planet", "colony", "ship", "base", "unit", "fleet", "star", "warp-point", "system", "sector",
};

// The part before the colon is an id from kWindows; keep it so when adding a tab. The known tags
// in ui_tags.cpp view these texts without copying them, so they must last as long as the program,
// as literals do.
constexpr std::array<std::string_view, 52> kWindowTabs{
    "planets:all",
    "planets:colonizable",
    "planets:all-colonies",
    "planets:enemy-colonies",
    "planets:ally-colonies",
    "planets:colonizable-empty",
    "planets:colonizable-breathable",
    "planets:ship-enroute",
    "planets:asteroids",
    "planets:special",
    "colonies:general",
    "colonies:value",
    "colonies:production",
    "colonies:facilities",
    "colonies:cargo",
    "colonies:construction",
    "colonies:status",
    "colonies:races",
    "colonies:orders",
    "ships:general",
    "ships:orders",
    "ships:cargo",
    "ships:fleet",
    "ships:maintenance",
    "designs:ship-designs",
    "designs:unit-designs",
    "designs:enemy-ship-designs",
    "designs:enemy-unit-designs",
    "queues:rate",
    "queues:usage",
    "queues:planet-value",
    "queues:facilities",
    "queues:cargo",
    "set-queue:ships",
    "set-queue:facilities",
    "set-queue:units",
    "set-queue:upgrades",
    "tech-tree:tech-areas",
    "tech-tree:tech-levels",
    "empires:treaty",
    "empires:trade",
    "empires:tariff",
    "log:all",
    "log:construction",
    "log:research",
    "log:intelligence",
    "log:events",
    "log:politics",
    "log:combat",
    "log:misc",
    "combat-simulator:tactical",
    "combat-simulator:strategic",
};

// Taking a span lets the three lists of different lengths share one search.
bool contains(std::span<std::string_view const> list, std::string_view text) noexcept {
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::span<WindowInfo const> windowInfos() noexcept { return kWindows; }

WindowInfo const* findWindow(std::string_view text) noexcept {
    auto const it = std::find_if(kWindows.begin(), kWindows.end(),
                                 [text](WindowInfo const& row) { return row.id == text; });
    // The address is that of the row in the constant table, so it may be kept. Null is the answer
    // for an unknown id, and the tag rules test for just that.
    return it == kWindows.end() ? nullptr : &*it;
}

std::span<std::string_view const> helpTabs() noexcept { return kHelpTabs; }
bool isHelpTab(std::string_view text) noexcept { return contains(kHelpTabs, text); }

std::span<std::string_view const> selectionKinds() noexcept { return kSelectionKinds; }
bool isSelectionKind(std::string_view text) noexcept { return contains(kSelectionKinds, text); }

std::span<std::string_view const> windowTabs() noexcept { return kWindowTabs; }
// The text must carry its window: "log:combat" is a tab, "combat" alone is not.
bool isWindowTab(std::string_view text) noexcept { return contains(kWindowTabs, text); }

}  // namespace vastrel::learn
