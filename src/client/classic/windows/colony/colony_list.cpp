/*
 * Builds, words and sorts the rows of a colony list. A row is made by asking the rules for the
 * colony's production once and deriving the summary, blockade state, texts and icons from that
 * result. Sorting leaves the rows where they are and returns indices, comparing summaries key by
 * key from the sort history. The sort ids tie the parts together: the column tables hand them out,
 * the history stores them, and the comparison switch gives each its meaning.
 */
#include "client/classic/windows/colony/colony_list.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/cargo_holders.h"
#include "client/classic/windows/colony/planets_list.h"
#include "client/classic/windows/parts/ship_texts.h"
#include "core/format.h"
#include "game/economy/colony_output.h"
#include "game/names/model_names.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace vastrel::client::classic {
namespace {

constexpr std::uint32_t kMineralsRgb = 0x4665cc;
constexpr std::uint32_t kOrganicsRgb = 0x008000;
constexpr std::uint32_t kRadioactivesRgb = 0xff0000;

// Every page starts with these two.
constexpr ColonyColumn kPic{0, "Pic", 40, 0};
// The first number in each entry is the sort id, which must match its case in
// compareColonySummaries. Ids run on across the pages, so one stored history can mix keys from
// different pages. The last column of each page has width 0 and fills the row.
constexpr ColonyColumn kName{1, "Name", 150, 0};
constexpr std::array<ColonyColumn, 6> kGeneral{
    {kPic, kName, {2, "Atmosphere", 90, 0}, {3, "Conditions", 90, 0}, {4, "Pop", 65, 0}, {5, "Mood", 0, 0}}};
constexpr std::array<ColonyColumn, 6> kValue{{kPic, kName,
                                              {6, "Type", 120, 0},
                                              {7, "Min.", 70, kMineralsRgb},
                                              {8, "Org.", 70, kOrganicsRgb},
                                              {9, "Rad.", 0, kRadioactivesRgb}}};
constexpr std::array<ColonyColumn, 7> kProduction{{kPic, kName,
                                                   {10, "Min.", 60, 0},
                                                   {11, "Org.", 60, 0},
                                                   {12, "Rad.", 60, 0},
                                                   {13, "Res", 60, 0},
                                                   {14, "Intel", 0, 0}}};
constexpr std::array<ColonyColumn, 5> kFacilities{
    {kPic, kName, {15, "Num", 50, 0}, {16, "Max", 50, 0}, {17, "Facilities", 0, 0}}};
constexpr std::array<ColonyColumn, 5> kCargo{
    {kPic, kName, {18, "Space", 65, 0}, {19, "Max", 65, 0}, {20, "Cargo Items", 0, 0}}};
constexpr std::array<ColonyColumn, 4> kConstruction{
    {kPic, kName, {21, "Under Construction", 200, 0}, {22, "Time Remaining", 0, 0}}};
constexpr std::array<ColonyColumn, 3> kStatus{{kPic, kName, {23, "Status", 0, 0}}};
constexpr std::array<ColonyColumn, 3> kRaces{{kPic, kName, {24, "Population", 0, 0}}};
constexpr std::array<ColonyColumn, 3> kOrders{{kPic, kName, {25, "Orders", 0, 0}}};

// Byte by byte, bytes as unsigned values: capitals before small letters.
int compareBytes(std::string_view a, std::string_view b) noexcept {
    int const order = a.compare(b);
    // Reduced to -1, 0 or 1 so that callers can negate the result to reverse an order.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Highest first.
template <typename T>
int highestFirst(T a, T b) noexcept {
    // Compares rather than subtracts, so large 64-bit figures can neither overflow nor be cut down
    // to int.
    return a > b ? -1 : (a < b ? 1 : 0);
}

template <typename T>
int smallestFirst(T a, T b) noexcept {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Shared by both public sorts; `summaryOf` maps an index to its summary. With keys 4 then 1 and
// rows Beta 500, Alpha 800, Acre 500, the larger population puts index 1 first, the tie at 500
// falls to the name, and the result is 1, 2, 0.
template <typename SummaryOf>
std::vector<std::uint32_t> sortedIndices(std::size_t count, SortHistory sort, SummaryOf const& summaryOf) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    std::vector<int> keys;
    for (int const key : sort.columns(kColonyDefaultSort)) {
        // Drops ids outside 0 to 25 before sorting, which spares the comparator the check on each
        // call.
        if (key >= 0 && key <= kLastColonySortId) keys.push_back(key);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        ColonySummary const& left = summaryOf(a);
        ColonySummary const& right = summaryOf(b);
        for (int const key : keys) {
            int const decided = compareColonySummaries(key, left, right);
            if (decided != 0) return decided < 0;
        }
        // Equal rows must compare as false both ways, as the sort's ordering demands; the stable
        // sort then keeps them in their incoming order.
        return false;
    });
    return order;
}

}  // namespace

// The spans view constants that last for the whole program, so callers may keep them.
std::span<ColonyColumn const> colonyPageColumns(std::uint8_t page) noexcept {
    switch (page) {
    case 0: return kGeneral;
    case 1: return kValue;
    case 2: return kProduction;
    case 3: return kFacilities;
    case 4: return kCargo;
    case 5: return kConstruction;
    case 6: return kStatus;
    case 7: return kRaces;
    default: return kOrders;
    }
}

std::string outputText(bool reaches, std::int64_t amount) {
    // An amount of 120 shows as "120" when it reaches the empire and as "(120)" when it does not.
    return reaches ? core::format("{}", amount) : core::format("({})", amount);
}

std::string colonyCargoText(game::GameState const& state, game::Cargo const& cargo) {
    std::string text;
    for (game::PopulationGroup const& group : cargo.population) {
        text += core::format("{}{} {}M", text.empty() ? "" : ", ", raceName(state, group.race.value), group.amount);
    }
    for (game::UnitStack const& stack : cargo.units) {
        // The separator depends on the whole text so far, so the first unit stack after a
        // population group also gets its comma, as in "Humans 250M, Mine x3".
        text += core::format("{}{} x{}", text.empty() ? "" : ", ", designName(state, stack.design), stack.count);
    }
    return text.empty() ? std::string("Empty") : text;
}

// Reads ui.session without a null test, so the caller must have a running session; buildColonyRows
// checks that first.
ColonyRow makeColonyRow(UiContext const& ui, game::Colony const& colony, game::SystemVehicles const* vehicles) {
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::ColonyOutput const output = rules.colonyProduction(state, colony, vehicles);
    ColonyRow row;
    row.object = colony.planet;
    row.summary = colonySummary(rules, state, colony, output);
    row.blockaded = output.blockaded;
    // Blockade and missing connection both stop the output, yet the status icons below are given
    // the connection alone.
    row.outputReaches = !output.blockaded && output.connected;
    game::Object const* const planet = state.findObject(colony.planet);
    // A blockade takes the place of the planet's type. If the state lacks the planet, the line
    // stays empty.
    if (row.blockaded) {
        row.typeLine = "Blockaded";
    } else if (planet != nullptr) {
        row.typeLine = planetTypeAndSize(*planet);
    }
    row.maxPopulation = rules.maxPopulation(state, colony);
    row.moodLevel = static_cast<std::uint8_t>(game::moodLevelOf(colony.anger));
    row.conditionsText = std::string(game::conditionsName(game::conditionsLevel(row.summary.conditions)));
    row.cargoText = colonyCargoText(state, colony.cargo);
    row.queueLength = static_cast<std::int32_t>(colony.queue.items.size());
    row.statusIcons = colonyStatusIcons(rules, state, colony, output.connected);
    // The vehicle and fleet ids are none, so the orders asked for are those of the planet.
    row.orderTexts = orderTexts(ui, game::VehicleId::none(), game::FleetId::none(), colony.planet);
    return row;
}

std::vector<ColonyRow> buildColonyRows(UiContext const& ui) {
    std::vector<ColonyRow> rows;
    if (ui.session == nullptr) return rows;
    game::GameState const& state = ui.session->state;
    // Built once before the loop and lent to each row by pointer, so the vehicles are not indexed
    // again for each colony.
    game::SystemVehicles const vehicles(state);
    for (std::optional<game::Colony> const& slot : state.colonies) {
        // Slots may be empty, hence the test before the owner is read.
        if (slot && slot->owner == ui.session->empire) rows.push_back(makeColonyRow(ui, *slot, &vehicles));
    }
    return rows;
}

int compareColonySummaries(int sortId, ColonySummary const& a, ColonySummary const& b) noexcept {
    switch (sortId) {
    case 0: return smallestFirst(a.planetSize, b.planetSize);
    case 1: return compareNoCase(a.name, b.name);
    case 2: return compareBytes(a.atmosphere, b.atmosphere);
    case 3: return highestFirst(a.conditions, b.conditions);
    case 4:
    // The Population column of the races page sorts by the same total as Pop on the general page.
    case 24: return highestFirst(a.population, b.population);
    case 5: return compareBytes(a.mood, b.mood);
    case 6: return compareBytes(a.colonyType, b.colonyType);
    case 7:
    case 8:
    // The offset turns the id into an array index: 7, 8 and 9 read values 0, 1 and 2. The outputs
    // below work alike, 10 to 14 reading 0 to 4, so renumbering these columns means changing the
    // offsets too.
    case 9: return highestFirst(a.values[sortId - 7], b.values[sortId - 7]);
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return highestFirst(a.outputs[sortId - 10], b.outputs[sortId - 10]);
    case 15: return highestFirst(a.facilities, b.facilities);
    case 16: return highestFirst(a.facilitySlots, b.facilitySlots);
    case 18: return highestFirst(a.cargoUsed, b.cargoUsed);
    case 19: return highestFirst(a.cargoCapacity, b.cargoCapacity);
    // Z to A.
    case 21: return -compareBytes(a.queueLabel, b.queueLabel);
    case 22: return -compareBytes(a.timeText, b.timeText);
    // A 0 here leaves the decision to the next key in the history, or to the incoming order when
    // there is none.
    default: return 0;  // the facilities, cargo items, status and orders columns
    }
}

std::vector<std::uint32_t> sortColonySummaries(std::span<ColonySummary const> summaries, SortHistory sort) {
    // The spelled-out reference return type matters here and below: without it the lambda would
    // return a copy of the summary, strings included, for each comparison.
    return sortedIndices(summaries.size(), sort, [&](std::uint32_t i) -> ColonySummary const& { return summaries[i]; });
}

std::vector<std::uint32_t> sortColonyRows(std::span<ColonyRow const> rows, SortHistory sort) {
    return sortedIndices(rows.size(), sort, [&](std::uint32_t i) -> ColonySummary const& { return rows[i].summary; });
}

}  // namespace vastrel::client::classic
