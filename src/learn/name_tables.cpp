/*
 * Answers id lookups from fixed tables by linear search. Order kinds, vehicle types and tactical
 * orders carry their number only as their row position, so moving a row there changes what an id
 * means. Toggles instead pair an id with a function that reads the setting from an empire, and
 * treaties pair one with an enum value. Command names are copied from the engine on the first
 * request. An unknown id gives nothing or false, and a number outside its table gives an empty
 * view.
 */
#include "learn/name_tables.h"

#include "game/commands/records/command.h"
#include "game/model/orders.h"

#include <algorithm>
#include <array>

namespace vastrel::learn {
namespace {

using game::Empire;

// One setting's id beside the way to read it. The lambdas in the table capture nothing, so each
// converts to a plain function pointer and the table can be constexpr.
struct OptionToggle {
    std::string_view name;
    // Gives the setting as a byte; optionToggleValue takes 0 as off and any other value as on.
    std::uint8_t (*read)(Empire const&);
};

// Each row reads the setting of its own name, "_" written for "-".
constexpr std::array<OptionToggle, kOptionToggleCount> kToggles{{
    {"research-evenly", [](Empire const& e) { return e.research.spend_evenly; }},
    {"research-repeat", [](Empire const& e) { return e.research.repeat; }},
    {"intel-evenly", [](Empire const& e) { return e.intelligence.spend_evenly; }},
    {"intel-repeat", [](Empire const& e) { return e.intelligence.repeat; }},
    {"avoid-tagged-minefields", [](Empire const& e) { return e.avoid_tagged_minefields; }},
    {"avoid-restricted-systems", [](Empire const& e) { return e.avoid_restricted_systems; }},
    {"choose-colony-type", [](Empire const& e) { return e.choose_colony_type; }},
    {"show-log-at-turn-start", [](Empire const& e) { return e.interface_settings.show_log_at_turn_start; }},
    {"confirm-end-turn", [](Empire const& e) { return e.interface_settings.confirm_end_turn; }},
    {"confirm-scrap", [](Empire const& e) { return e.interface_settings.confirm_scrap; }},
    {"confirm-stellar-manipulation", [](Empire const& e) { return e.interface_settings.confirm_stellar_manipulation; }},
    {"confirm-delete-research", [](Empire const& e) { return e.interface_settings.confirm_delete_research; }},
    {"confirm-delete-intel", [](Empire const& e) { return e.interface_settings.confirm_delete_intel; }},
    {"confirm-delete-first-queue-item", [](Empire const& e) { return e.interface_settings.confirm_delete_first_queue_item; }},
    {"note-similar-abilities", [](Empire const& e) { return e.interface_settings.note_similar_abilities; }},
    {"skip-under-construction", [](Empire const& e) { return e.interface_settings.skip_under_construction; }},
    {"skip-damaged", [](Empire const& e) { return e.interface_settings.skip_damaged; }},
    {"stop-once-per-location", [](Empire const& e) { return e.interface_settings.stop_once_per_location; }},
    {"skip-in-fleets", [](Empire const& e) { return e.interface_settings.skip_in_fleets; }},
    {"warp-point-names", [](Empire const& e) { return e.interface_settings.warp_point_names; }},
    {"planet-names", [](Empire const& e) { return e.interface_settings.planet_names; }},
    {"colonizable-markers", [](Empire const& e) { return e.interface_settings.colonizable_markers; }},
    {"system-grid", [](Empire const& e) { return e.interface_settings.system_grid; }},
    {"coordinate-location", [](Empire const& e) { return e.interface_settings.coordinate_location; }},
    {"galaxy-grid-lines", [](Empire const& e) { return e.interface_settings.galaxy_grid_lines; }},
    {"galaxy-warp-lines", [](Empire const& e) { return e.interface_settings.galaxy_warp_lines; }},
    {"latest-construction-only", [](Empire const& e) { return e.interface_settings.latest_construction_only; }},
    {"latest-components-only", [](Empire const& e) { return e.interface_settings.latest_components_only; }},
    {"auto-claim-colonized", [](Empire const& e) { return e.interface_settings.auto_claim_colonized; }},
    {"planets-no-sys-to-avoid", [](Empire const& e) { return e.interface_settings.planets_no_sys_to_avoid; }},
    {"simulator-no-obsolete", [](Empire const& e) { return e.interface_settings.simulator_no_obsolete; }},
    {"replay-animate", [](Empire const& e) { return e.interface_settings.replay_animate; }},
    {"replay-fast", [](Empire const& e) { return e.interface_settings.replay_fast; }},
    {"replay-view-rect", [](Empire const& e) { return e.interface_settings.replay_view_rect; }},
    {"replay-grid", [](Empire const& e) { return e.interface_settings.replay_grid; }},
    {"design-to-hit", [](Empire const& e) { return e.interface_settings.design_to_hit; }},
    {"design-condensed", [](Empire const& e) { return e.interface_settings.design_condensed; }},
    {"designs-hide-obsolete", [](Empire const& e) { return e.interface_settings.designs_hide_obsolete; }},
    {"designs-stats-view", [](Empire const& e) { return e.interface_settings.designs_stats_view; }},
}};

// The ids alone, copied from kToggles at compile time, because indexIn and the span handed to
// callers both need an array of plain views. Row i here is row i of kToggles, and
// optionToggleValue relies on that to get from a found name to its reader.
constexpr std::array<std::string_view, kOptionToggleCount> kToggleNames = [] {
    std::array<std::string_view, kOptionToggleCount> names{};
    for (std::size_t i = 0; i < kToggles.size(); ++i) names[i] = kToggles[i].name;
    return names;
}();

// Row n is the engine's order kind n.
constexpr std::array<std::string_view, game::kOrderKindCount> kOrderKinds{
    "move-to",
    "warp",
    "attack",
    "resupply",
    "repair",
    "explore",
    "colonize",
    "sentry",
    "load-cargo",
    "drop-cargo",
    "launch-units",
    "recover-units",
    "cloak",
    "decloak",
    "sweep-mines",
    "use-component",
    "stellar-manipulation",
    "move-to-waypoint",
    "self-destruct",
    "use-facility",
    "convert-resources",
    "scrap",
    "analyze",
    "mothball",
    "unmothball",
    "retrofit",
    "fire-on",
    "seek",
    "join-fleet",
    "abandon-planet",
};

// The position is the vehicle type's number: "ship" is 0, "mine" is 4 and "weapon-platform" is 7.
constexpr std::array<std::string_view, game::kVehicleTypeCount> kVehicleTypes{
    "ship", "base", "fighter", "satellite", "mine", "troop", "drone", "weapon-platform",
};

// Numbered by position across the lines, so "ram" is 6 and "recover" 16. The size is written out:
// a new name needs it raised, and a size too large would leave empty names at the end that match
// empty text.
constexpr std::array<std::string_view, 17> kTacticalOrders{
    "move",      "fire",        "toggle-weapon", "launch",         "launch-fighters", "drop-troops",
    "ram",       "capture",     "set-leader",    "set-member",     "clear-group",     "clear-all-groups",
    "auto",      "auto-phase",  "end-turn",      "resolve-combat", "recover",
};

// Ties an id to its enum value outright, so the table's order need not follow the enum's numbers.
struct TreatyId {
    game::Treaty treaty;
    std::string_view id;
};

// The row order is the order in which treatyIds lists the ids. None has no row, so findTreaty does
// not know it.
constexpr std::array<TreatyId, 9> kTreaties{{
    {game::Treaty::War, "war"},
    {game::Treaty::NonIntercourse, "non-intercourse"},
    {game::Treaty::NonAggression, "non-aggression"},
    {game::Treaty::Subjugation, "subjugation"},
    {game::Treaty::Protectorate, "protectorate"},
    {game::Treaty::TradeAlliance, "trade-alliance"},
    {game::Treaty::TradeAndResearchAlliance, "trade-research-alliance"},
    {game::Treaty::MilitaryAlliance, "military-alliance"},
    {game::Treaty::Partnership, "partnership"},
}};

// The row of the first exact match, or -1 when there is none; "attack" in kOrderKinds gives 2. The
// -1 is why the result is a signed int, and callers must test it before using it as an index.
template <std::size_t N>
int indexIn(std::array<std::string_view, N> const& list, std::string_view text) noexcept {
    auto const it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The bounds-checked reverse of indexIn. With the 17 tactical orders, 16 gives "recover", while 17
// and -1 both give an empty view.
template <std::size_t N>
std::string_view at(std::array<std::string_view, N> const& list, int index) noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < N ? list[static_cast<std::size_t>(index)] : std::string_view{};
}

}  // namespace

// The span points into a constexpr array at namespace scope, so it stays valid for the whole run.
std::span<std::string_view const> optionToggleNames() noexcept { return kToggleNames; }

bool isOptionToggle(std::string_view text) noexcept { return indexIn(kToggleNames, text) >= 0; }

// "research-repeat" is found in row 1 of kToggleNames, and row 1 of kToggles then reads that
// setting from the empire. An unknown name returns before any reader is called, which keeps it
// apart from a setting that is off.
std::optional<bool> optionToggleValue(Empire const& empire, std::string_view text) noexcept {
    int const row = indexIn(kToggleNames, text);
    if (row < 0) return std::nullopt;
    return kToggles[static_cast<std::size_t>(row)].read(empire) != 0;
}

std::string_view orderKindSlug(int kind) noexcept { return at(kOrderKinds, kind); }

std::optional<std::uint8_t> findOrderKind(std::string_view text) noexcept {
    int const kind = indexIn(kOrderKinds, text);
    if (kind < 0) return std::nullopt;
    // The row fits a byte, as the last one, "abandon-planet", is 29.
    return static_cast<std::uint8_t>(kind);
}

std::string_view vehicleTypeSlug(int type) noexcept { return at(kVehicleTypes, type); }
std::span<std::string_view const> vehicleTypeSlugs() noexcept { return kVehicleTypes; }

std::span<std::string_view const> commandNames() {
    // Filled once, on the first call, and shared by later ones; the language makes that first fill
    // safe between threads. Only views are stored, so the text behind commandNameAt has to last as
    // long as the program.
    static std::array<std::string_view, game::cmd::kCommandCount> const names = [] {
        std::array<std::string_view, game::cmd::kCommandCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = game::cmd::commandNameAt(i);
        return list;
    }();
    return names;
}

// Goes through commandNames, so the first check may be what builds the list.
bool isCommandName(std::string_view text) {
    auto const names = commandNames();
    return std::find(names.begin(), names.end(), text) != names.end();
}

std::span<std::string_view const> tacticalOrderNames() noexcept { return kTacticalOrders; }
std::string_view tacticalOrderName(int kind) noexcept { return at(kTacticalOrders, kind); }
bool isTacticalOrder(std::string_view text) noexcept { return indexIn(kTacticalOrders, text) >= 0; }

// Builds a new vector on each call, since the ids sit between enum values in kTreaties and cannot
// be handed out as one span. The views point to string literals and outlive the vector.
std::vector<std::string_view> treatyIds() {
    std::vector<std::string_view> ids;
    ids.reserve(kTreaties.size());
    for (TreatyId const& row : kTreaties) ids.push_back(row.id);
    return ids;
}

// "none" gives nothing here, just as a misspelt id does, so a caller that offers None has to
// handle that word itself.
std::optional<game::Treaty> findTreaty(std::string_view text) noexcept {
    for (TreatyId const& row : kTreaties) {
        if (row.id == text) return row.treaty;
    }
    return std::nullopt;
}

}  // namespace vastrel::learn
