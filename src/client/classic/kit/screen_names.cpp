/*
 * Translates window kinds to slugs and display names and back. The number of a ScreenId is the
 * index into both the learning content's window table and kDisplayNames, so all three must keep
 * the same order. Free names are normalised on both sides before they are compared, and the short
 * names are tried ahead of the display names.
 */
#include "client/classic/kit/screen_id.h"

#include "learn/window_vocabulary.h"
#include "ruleset/ascii.h"

#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

// The slugs are the learning content's window words: one table, so that a
// lesson's window and the client's cannot part.
static_assert(kScreenCount == learn::kWindowCount, "one window kind for each window word");

// Entries follow the order of ScreenId. The compiler rejects a surplus entry but not a lacking
// one: the last places would then hold null pointers, which screenIdByName would read as text.
constexpr std::array<char const*, kScreenCount> kDisplayNames{
    "Game Menu",
    "Designs",
    "Create Design",
    "Planets",
    "Colonies",
    "Ships\\Units",
    "Construction Queues",
    "Set Construction Queue",
    "Research",
    "Tech Tree",
    "Empires",
    "Log",
    "Empire Status",
    "Help",
    "Galaxy Map",
    "Empire Options",
    "Ministers",
    "Systems To Avoid",
    "Waypoints",
    "Strategies",
    "Repair Priorities",
    "Fleet Transfer",
    "Transfer Cargo",
    "Launch \\ Recover Units",
    "Scrap",
    "View Orders",
    "Select Waypoint",
    "Stellar Manipulation",
    "Change Name",
    "Abandon Planet",
    "Jettison Cargo",
    "Convert Resources",
    "Communicate",
    "Intelligence",
    "Treaty Grid",
    "Scores",
    "Comparisons",
    "History",
    "Race Report",
    "Victory Conditions",
    "Borders",
    "Races On Planet",
    "Combat Replay",
    "Tactical Combat",
    "Tactical Combat Orders",
    "Combat Options",
    "Launch \\ Recover Units",
    "Combat Piece Report",
    "Combat Replay Options",
    "Combat Simulator",
    "Strategic Combat",
    "Ground Combat",
    "Finale",
    "Save Game",
    "Load Game",
    "Options",
    "Settings",
    "Computer Player Errors",
    "Scenario Text",
    "Learn",
    "Manual",
};

// The name may be written in readable case, since findAlias normalises it at each search.
struct Alias {
    std::string_view name;
    ScreenId id;
};

// Tried before the display names, in this order.
constexpr std::array<Alias, 13> kAliases{{
    {"ShipsUnits", ScreenId::Ships},
    {"TacticalOptions", ScreenId::TacticalOptions},
    {"ReplayOptions", ScreenId::CombatReplayOptions},
    {"Ships", ScreenId::Ships},
    {"Queues", ScreenId::Queues},
    {"SetQueue", ScreenId::SetQueue},
    {"ConstructionQueues", ScreenId::Queues},
    {"Status", ScreenId::EmpireStatus},
    {"Replay", ScreenId::CombatReplay},
    {"Tactical", ScreenId::TacticalCombat},
    {"Simulator", ScreenId::CombatSimulator},
    {"Strategic", ScreenId::StrategicCombat},
    {"Ground", ScreenId::GroundCombat},
}};

// ASCII letters and digits only, lower-cased: blanks, dashes, backslashes
// and every other character drop out.
std::string normalised(std::string_view text) {
    // "Ships\Units" and "ships units" both become "shipsunits".
    std::string kept;
    kept.reserve(text.size());
    for (char const c : text) {
        char const lower = ruleset::asciiLower(c);
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) kept.push_back(lower);
    }
    return kept;
}

// An enum value cast from a number can lie outside the list, so this has to come before any table
// lookup by kind.
bool isKind(ScreenId id) noexcept { return static_cast<std::uint32_t>(id) < kScreenCount; }

// The wanted text must already be normalised: "Ships" with its capital would match nothing. The
// result points into the constant table and stays valid.
Alias const* findAlias(std::string_view wanted) {
    for (Alias const& alias : kAliases) {
        if (normalised(alias.name) == wanted) return &alias;
    }
    return nullptr;
}

}  // namespace

std::string_view screenSlug(ScreenId id) noexcept {
    if (!isKind(id)) return {};
    return learn::windowInfos()[static_cast<std::uint32_t>(id)].id;
}

std::optional<ScreenId> screenIdFromSlug(std::string_view slug) noexcept {
    learn::WindowInfo const* found = learn::findWindow(slug);
    if (found == nullptr) return std::nullopt;
    // The distance from the start of the table is the kind's number, which relies on findWindow
    // returning an element of that same table.
    return static_cast<ScreenId>(found - learn::windowInfos().data());
}

char const* screenDisplayName(ScreenId id) noexcept {
    if (!isKind(id)) return "";
    return kDisplayNames[static_cast<std::uint32_t>(id)];
}

std::optional<ScreenId> screenIdByName(std::string_view name) {
    std::string const wanted = normalised(name);
    // A name such as "--" has nothing left to compare and names no kind.
    if (wanted.empty()) return std::nullopt;
    if (Alias const* const alias = findAlias(wanted)) return alias->id;
    for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
        if (normalised(kDisplayNames[kind]) == wanted) return static_cast<ScreenId>(kind);
    }
    return std::nullopt;
}

bool isShortScreenName(std::string_view name) {
    std::string const wanted = normalised(name);
    return !wanted.empty() && findAlias(wanted) != nullptr;
}

}  // namespace vastrel::client::classic
