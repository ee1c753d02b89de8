/*
 * Builds the Help window's rows and decides which of them is chosen. helpOpening turns the
 * caller's text and index into a starting state, with a pending request if an index came along.
 * After that, helpEntries makes the topic's rows from the rules, shownEntries narrows them to
 * places in that same vector, and settleSelection uses both to fix the choice. Nothing is cached
 * here, so those places are good only for the vector they were made from.
 */
#include "client/classic/windows/help/help_entries.h"

#include "client/classic/reports/hotkey_page.h"
#include "client/classic/reports/item_texts.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cctype>

namespace vastrel::client::classic {
namespace {

// Changes only A to Z, so the result does not depend on the locale, and bytes outside ASCII, which
// may be negative as char, pass through unchanged.
char lowered(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A strict order, as the sort needs: names that differ only in case compare as equal, false both
// ways round.
bool nameBefore(HelpItem const& a, HelpItem const& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return lowered(x) < lowered(y); });
}

HelpItem entry(ItemKind kind, std::uint32_t index, std::string name) {
    return HelpItem{kind, index, -1, -1, std::move(name)};
}

bool isShipHull(game::VehicleType type) noexcept {
    return type == game::VehicleType::Ship || type == game::VehicleType::Base;
}

}  // namespace

// Lets labels match however they are spaced or punctuated: "Weap Mount" and "weap-mount" both give
// "weapmount". Text without ASCII letters or digits gives an empty string.
std::string reducedText(std::string_view text) {
    std::string reduced;
    for (char const c : text) {
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || (c >= '0' && c <= '9')) reduced += lowered(c);
    }
    return reduced;
}

// Unknown or empty text gives the default opening, topic 0 with nothing requested, and the index
// is then ignored.
HelpOpening helpOpening(std::string_view text, std::int32_t index) {
    HelpOpening opening;
    std::string const reduced = reducedText(text);
    if (reduced.empty()) return opening;
    if (reduced == reducedText("Weapons Report") || reduced == "weapons") {
        opening.weaponsMode = true;
        // In weapons mode the index means a hull, not a list entry, so no selection is left
        // pending.
        if (index >= 0) opening.hull = static_cast<std::uint32_t>(index);
        return opening;
    }
    for (int topic = 0; topic < kHelpTopicCount; ++topic) {
        if (reducedText(kHelpTopicLabels[static_cast<std::size_t>(topic)]) != reduced) continue;
        opening.topic = topic;
        if (index >= 0) {
            opening.requestedIndex = index;
            opening.selectPending = true;
        }
        return opening;
    }
    return opening;
}

// A row's index is its place in the rules table, not in the list, so it still finds the right
// record after filtering and sorting.
std::vector<HelpItem> helpEntries(game::Rules const& rules, game::GameState const& state,
                                  game::Empire const& empire, int topic) {
    std::vector<HelpItem> entries;
    auto const count = [](auto const& table) { return static_cast<std::uint32_t>(table.size()); };
    switch (topic) {
    case 0:
        for (std::uint32_t i = 0; i < count(rules.components); ++i) {
            if (rules.meetsRequirements(empire, rules.components[i].requirements))
                entries.push_back(entry(ItemKind::Component, i, rules.components[i].name));
        }
        break;
    case kMountsTopic:
        for (std::uint32_t i = 0; i < count(rules.mounts); ++i) {
            if (!rules.mountAvailable(empire, i)) continue;
            // Every mount row has kind None and index 0, so without its position sameEntry would
            // take all mounts for one.
            HelpItem mount = entry(ItemKind::None, 0, rules.mounts[i].longName);
            mount.position = static_cast<std::int32_t>(i);
            entries.push_back(std::move(mount));
        }
        break;
    case 2:
        for (std::uint32_t i = 0; i < count(rules.facilities); ++i) {
            if (rules.meetsRequirements(empire, rules.facilities[i].requirements))
                entries.push_back(entry(ItemKind::Facility, i, rules.facilities[i].name));
        }
        break;
    case 3:
    case 4:
        for (std::uint32_t i = 0; i < count(rules.vehicleSizes); ++i) {
            game::Hull const& hull = rules.vehicleSizes[i];
            // Topics 3 and 4 split one table: a Ship or Base hull passes only under 3, any other
            // hull only under 4.
            if (isShipHull(hull.vehicleType) != (topic == 3)) continue;
            if (rules.meetsRequirements(empire, hull.requirements))
                entries.push_back(entry(ItemKind::Hull, i, hull.name));
        }
        break;
    case 5:
        for (std::uint32_t i = 0; i < count(rules.techAreas); ++i) {
            if (rules.canResearch(state, empire, i))
                entries.push_back(entry(ItemKind::TechArea, i, rules.techAreas[i].name));
        }
        break;
    case 6:
        for (std::uint32_t value = 0; value < static_cast<std::uint32_t>(game::kTreatyCount); ++value) {
            auto const treaty = static_cast<game::Treaty>(value);
            if (treaty == game::Treaty::None) continue;
            entries.push_back(entry(ItemKind::Treaty, value, std::string(game::treatyName(treaty))));
        }
        break;
    case 7:
        for (std::uint32_t i = 0; i < count(rules.intelProjects); ++i) {
            if (rules.meetsRequirements(empire, rules.intelProjects[i].requirements))
                entries.push_back(entry(ItemKind::IntelProject, i, rules.intelProjects[i].name));
        }
        break;
    case 8:
        for (std::uint32_t i = 0; i < count(rules.formations); ++i) {
            entries.push_back(entry(ItemKind::Formation, i, rules.formations[i].name));
        }
        break;
    case kHotkeysTopic:
        for (std::size_t group = 0; group < kHotkeyGroups.size(); ++group) {
            HelpItem item = entry(ItemKind::None, 0, std::string(kHotkeyGroups[group]));
            item.position = static_cast<std::int32_t>(group);
            entries.push_back(std::move(item));
        }
        // Returns before the sort below, which would break the groups' own order.
        return entries;
    default:
        return entries;
    }
    // Stable, so entries with equal names keep their table order from frame to frame and rows do
    // not swap places.
    std::stable_sort(entries.begin(), entries.end(), nameBefore);
    return entries;
}

std::vector<std::size_t> shownEntries(std::vector<HelpItem> const& entries, std::string_view findText) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (containsNoCase(entries[i].name, findText)) shown.push_back(i);
    }
    return shown;
}

// Run this after filtering and before anything reads the selection. When something is shown, the
// selection afterwards is one of the shown entries.
void settleSelection(std::vector<HelpItem> const& entries, std::vector<std::size_t> const& shown,
                     HelpItem& selection, std::int32_t requestedIndex, bool& selectPending) {
    if (selectPending) {
        for (HelpItem const& item : entries) {
            // A request for 3 means position 3 among mounts but table index 3 among components,
            // wherever sorting put that row.
            std::int64_t const key = item.kind == ItemKind::None ? item.position : static_cast<std::int64_t>(item.index);
            if (key == requestedIndex) {
                selection = item;
                break;
            }
        }
        // Cleared even when nothing matched; otherwise the request would override the user's later
        // clicks.
        selectPending = false;
    }
    // Keeping the old selection here lets it come back when the find text is changed to show it
    // again.
    if (shown.empty()) return;
    bool const isShown = std::any_of(shown.begin(), shown.end(),
                                     [&](std::size_t place) { return entries[place].sameEntry(selection); });
    if (!isShown) selection = entries[shown.front()];
}

}  // namespace vastrel::client::classic
