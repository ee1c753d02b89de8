// What the option pages' lists and rows show for the stored options, and
// what a choice stores: the events that may strike, the technology areas in
// their shown order, the fixed choices of the player settings and the
// autosave interval, and the victory conditions' rows.
#include "client/classic/front/game_setup_pages.h"

#include "core/format.h"
#include "game/events/random_events.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace vastrel::client::classic {
namespace {

// In these four tables the index is the row and the entry is what the row stores, so their order
// must stay that of the choices shown.
constexpr std::array<std::int64_t, 3> kStartingResources{5000, 20000, 100000};
constexpr std::array<std::int32_t, 4> kStartingPlanets{1, 3, 5, 10};
constexpr std::array<std::int32_t, 4> kRacialPoints{0, 2000, 3000, 5000};
constexpr std::array<std::int32_t, 6> kAutosaveTurns{0, 1, 2, 3, 5, 10};

// Gives the fallback for a stored value that no row has. Value is deduced from both the array and
// the argument, so the two must have exactly the same integer type.
template <typename Value, std::size_t N>
int rowOf(std::array<Value, N> const& values, Value value, int fallback) {
    auto const found = std::find(values.begin(), values.end(), value);
    return found != values.end() ? static_cast<int>(found - values.begin()) : fallback;
}

template <typename Value, std::size_t N>
Value valueOfRow(std::array<Value, N> const& values, int row) {
    // Clamping keeps the index inside the array: with four entries, row -1 gives the first and row
    // 7 the last.
    return values[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(N) - 1))];
}

// Capitals lowered, everything but letters and digits dropped.
std::string sortKey(std::string_view name) {
    std::string key;
    for (char const c : name) {
        auto const byte = static_cast<unsigned char>(c);
        // The unsigned byte matters, as std::isalnum is undefined for negative values. Bytes from
        // 0x80 up, and so all non-ASCII letters in UTF-8, are dropped: "Anti-Matter 2" becomes
        // "antimatter2".
        if (byte < 0x80 && std::isalnum(byte) != 0) key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

// Looks at the severity limit alone; whether events happen at all is for the callers to check
// through event_frequency.
bool eventPossible(game::EventType const& event, game::GameOptions const& options) {
    return game::eventSeverityLevel(event.severity) <= options.max_event_severity;
}

}  // namespace

std::vector<EventRow> eventRows(game::Rules const& rules, game::GameOptions const& options) {
    std::vector<EventRow> rows;
    rows.reserve(rules.eventTypes.size());
    for (game::EventType const& event : rules.eventTypes) {
        bool const titled = !event.messages.empty() && !event.messages.front().title.empty();
        // One row per event type, in the order of the rules. The first message's title names it,
        // or the type when there is no message or its title is empty.
        rows.push_back({titled ? event.messages.front().title : event.type, event.severity,
                        options.event_frequency >= 1 && eventPossible(event, options)});
    }
    return rows;
}

std::string possibleEventsText(game::Rules const& rules, game::GameOptions const& options) {
    if (options.event_frequency == 0) return "none: events are off";
    auto const possible = std::count_if(rules.eventTypes.begin(), rules.eventTypes.end(),
                                        [&](game::EventType const& event) { return eventPossible(event, options); });
    return core::format("{} of {}", possible, rules.eventTypes.size());
}

// Returns indices into rules.techAreas, not names: Physics, Bio-tech, Armor gives 2, 1, 0. The
// keys are made once beforehand instead of at every comparison, and the stable sort keeps areas
// with equal keys in the order of the rules.
std::vector<std::size_t> techAreaOrder(game::Rules const& rules) {
    std::vector<std::string> keys;
    keys.reserve(rules.techAreas.size());
    for (game::TechArea const& area : rules.techAreas) keys.push_back(sortKey(area.name));
    std::vector<std::size_t> order(rules.techAreas.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

// An area that cannot be removed shows as allowed whatever is stored. One past the end of the
// stored list counts as allowed too, so an empty list allows everything.
bool techAreaShownAllowed(game::Rules const& rules, game::GameOptions const& options, std::size_t area) {
    if (area < rules.techAreas.size() && !rules.techAreas[area].canBeRemoved) return true;
    return area >= options.tech_areas_allowed.size() || options.tech_areas_allowed[area] != 0;
}

// `shown` is indexed like rules.techAreas, not in the order of techAreaOrder. All areas start as
// allowed and only removable ones are cleared, so a list that is too short leaves the rest
// allowed, and the stored list gets one entry per area.
void storeTechAreas(game::Rules const& rules, game::GameOptions& options, std::vector<bool> const& shown) {
    std::vector<std::uint8_t> allowed(rules.techAreas.size(), 1);
    for (std::size_t area = 0; area < allowed.size(); ++area) {
        if (rules.techAreas[area].canBeRemoved && area < shown.size() && !shown[area]) allowed[area] = 0;
    }
    options.tech_areas_allowed = std::move(allowed);
}

void allowAllTechAreas(game::Rules const& rules, game::GameOptions& options) {
    storeTechAreas(rules, options, std::vector<bool>(rules.techAreas.size(), true));
}

// Areas that cannot be removed stay allowed, since storeTechAreas ignores their false.
void removeAllTechAreas(game::Rules const& rules, game::GameOptions& options) {
    storeTechAreas(rules, options, std::vector<bool>(rules.techAreas.size(), false));
}

// Judged by the minerals alone, which suffices for what chooseStartingResources stores, as it sets
// all three amounts alike. Anything but 5000 or 100000 shows as the middle row.
int startingResourcesRow(game::GameOptions const& options) {
    std::int64_t const minerals = options.starting_resources.minerals;
    if (minerals == kStartingResources[2]) return 2;
    return minerals == kStartingResources[0] ? 0 : 1;
}

void chooseStartingResources(game::GameOptions& options, int row) {
    std::int64_t const amount = valueOfRow(kStartingResources, row);
    options.starting_resources = {amount, amount, amount};
}

// A number without a row, such as 4, shows as the first row; the stored value changes only when a
// row is chosen.
int startingPlanetsRow(std::int32_t planets) { return rowOf(kStartingPlanets, planets, 0); }
std::int32_t startingPlanetsOfRow(int row) { return valueOfRow(kStartingPlanets, row); }
// Any value of no row shows as Low, the one of the defaults.
int racialPointsRow(std::int32_t points) { return rowOf(kRacialPoints, points, 1); }
std::int32_t racialPointsOfRow(int row) { return valueOfRow(kRacialPoints, row); }
int autosaveRow(std::int32_t turns) { return rowOf(kAutosaveTurns, turns, 0); }
std::int32_t autosaveTurnsOfRow(int row) { return valueOfRow(kAutosaveTurns, row); }

std::string yearsText(std::int64_t turns) {
    // Ten turns make a year, so 25 reads "2.5". The sign is printed apart because -5 would lose it
    // in the division and must read "-0.5". Negating as unsigned also holds for the smallest
    // 64-bit value, which has no positive counterpart.
    std::uint64_t const magnitude =
        turns < 0 ? 0 - static_cast<std::uint64_t>(turns) : static_cast<std::uint64_t>(turns);
    return core::format("{}{}.{}", turns < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

// The rows point at the on/off flags inside `victory`, so it must outlive them and stay in place.
// The values and their texts are copies, out of date once storeVictoryValue has run. A row's
// position is its number there, so both must keep the same order.
std::vector<VictoryRow> victoryRows(game::VictoryConditions& victory) {
    auto percent = [](std::int64_t value) { return core::format("{}%", value); };
    std::vector<VictoryRow> rows{
        {"An empire's score reaches this value", &victory.score, victory.score_value, {200'000, 100'000, 10'000'000},
         0, core::format("{}", victory.score_value)},
        {"This many years have passed", &victory.years, victory.years_turns, {10, 30, 5000}, 1,
         yearsText(victory.years_turns)},
        {"An empire's score is this percent of the second place's", &victory.percent_of_second,
         victory.percent_of_second_value, {20, 150, 1000}, 0, percent(victory.percent_of_second_value)},
        {"An empire has researched this percent of the tech areas", &victory.tech_percent,
         victory.tech_percent_value, {10, 10, 100}, 0, percent(victory.tech_percent_value)},
        {"The quadrant has been at peace for this many years", &victory.peace, victory.peace_turns, {2, 2, 100}, 1,
         yearsText(victory.peace_turns)},
        {"No condition applies before this many years (a qualifier)", &victory.delay, victory.delay_turns,
         {10, 10, 1000}, 1, yearsText(victory.delay_turns)},
    };
    return rows;
}

void storeVictoryValue(game::VictoryConditions& victory, std::size_t row, std::int64_t value) {
    // Every range but the score's lies within 32 bits.
    auto const small = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    // The score takes the full 64-bit value; the others take the clamped one, so that
    // 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative number. The ranges of
    // the rows are not enforced here, and an unknown row changes nothing.
    switch (row) {
    case 0: victory.score_value = value; break;
    case 1: victory.years_turns = small; break;
    case 2: victory.percent_of_second_value = small; break;
    case 3: victory.tech_percent_value = small; break;
    case 4: victory.peace_turns = small; break;
    case 5: victory.delay_turns = small; break;
    default: break;
    }
}

}  // namespace vastrel::client::classic
