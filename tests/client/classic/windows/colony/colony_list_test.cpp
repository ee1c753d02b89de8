// The colony list's rows, columns and sort over a small game of the sample
// data set: one row per colony of the empire in slot order, a blockaded
// colony's and an unserved colony's figures the engine's own, the cargo
// words, and the order every column sorts in.

#include "client/classic/windows/colony/colonies_screen.h"
#include "client/classic/windows/colony/colony_list.h"
#include "client/classic/windows/colony/planets_list.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "colony_rows.h"
#include "core/format.h"
#include "game/economy/colony_output.h"
#include "game/model/design.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::addColonies;

// Every field but the name keeps its default, so two of these differ in name alone. A comparison
// of them that gives 0 therefore shows that the column does not look at the name.
ColonySummary named(std::string name) {
    ColonySummary summary;
    summary.name = std::move(name);
    return summary;
}

// The history holding the columns, the first newest.
SortHistory historyOf(std::vector<int> const& columns) {
    // Each byte holds the column plus one, so {4, 6} is stored as 5, 7 and column 0 as 1. Columns
    // beyond the size of the byte array are dropped, and bytes beyond the list keep their default.
    SortHistory history;
    for (std::size_t i = 0; i < columns.size() && i < history.bytes.size(); ++i) {
        history.bytes[i] = static_cast<std::uint8_t>(columns[i] + 1);
    }
    return history;
}

// The order 0, 1, 2 and so on up to count - 1: what a sort returns when no row moves.
std::vector<std::uint32_t> identity(std::size_t count) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    return order;
}

// One pair of summaries for one sort id. The pair must differ under that id, since the test
// demands a strict order in both directions.
struct CompareCase {
    char const* what;
    int sortId;
    ColonySummary first;   // goes first
    ColonySummary second;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. The summary
// starts from its defaults, which leaves the field that is set as the one difference between the
// two sides of a case.
ColonySummary with(void (*set)(ColonySummary&)) {
    ColonySummary summary;
    set(summary);
    return summary;
}

TEST(ColonyListSort, EveryColumnOrdersAsItsTableSays) {
    // Text columns differ in their rule. Names ignore case, so "alpha" precedes "Beta";
    // atmosphere, mood and type go by bytes, so "Oxygen" precedes "hydrogen" because capitals have
    // lower codes. Queue and time run downwards: "None" precedes "Armor Plant", and "3.0 years"
    // precedes "1.5 years".
    std::vector<CompareCase> const cases{
        {"size smallest first", 0, with([](ColonySummary& s) { s.planetSize = 1; }),
         with([](ColonySummary& s) { s.planetSize = 3; })},
        {"names ignore case", 1, named("alpha"), named("Beta")},
        {"atmosphere by bytes: capitals first", 2, with([](ColonySummary& s) { s.atmosphere = "Oxygen"; }),
         with([](ColonySummary& s) { s.atmosphere = "hydrogen"; })},
        {"conditions highest first", 3, with([](ColonySummary& s) { s.conditions = 0.9; }),
         with([](ColonySummary& s) { s.conditions = 0.2; })},
        {"population highest first", 4, with([](ColonySummary& s) { s.population = 900; }),
         with([](ColonySummary& s) { s.population = 20; })},
        {"races by population", 24, with([](ColonySummary& s) { s.population = 900; }),
         with([](ColonySummary& s) { s.population = 20; })},
        {"mood by bytes", 5, with([](ColonySummary& s) { s.mood = "Unhappy"; }),
         with([](ColonySummary& s) { s.mood = "happy"; })},
        {"type by bytes", 6, with([](ColonySummary& s) { s.colonyType = "Zeta"; }),
         with([](ColonySummary& s) { s.colonyType = "alpha"; })},
        {"organic value highest first", 8, with([](ColonySummary& s) { s.values[1] = 140; }),
         with([](ColonySummary& s) { s.values[1] = 60; })},
        {"intelligence highest first", 14, with([](ColonySummary& s) { s.outputs[4] = 7; }),
         with([](ColonySummary& s) { s.outputs[4] = 3; })},
        {"slots highest first", 16, with([](ColonySummary& s) { s.facilitySlots = 30; }),
         with([](ColonySummary& s) { s.facilitySlots = 12; })},
        {"cargo capacity highest first", 19, with([](ColonySummary& s) { s.cargoCapacity = 500; }),
         with([](ColonySummary& s) { s.cargoCapacity = 0; })},
        {"an empty queue's None before A to M", 21, with([](ColonySummary& s) { s.queueLabel = "None"; }),
         with([](ColonySummary& s) { s.queueLabel = "Armor Plant"; })},
        {"time Z to A", 22, with([](ColonySummary& s) { s.timeText = "3.0 years"; }),
         with([](ColonySummary& s) { s.timeText = "1.5 years"; })},
    };
    for (CompareCase const& c : cases) {
        SCOPED_TRACE(c.what);
        // The sign must flip when the sides are swapped, and a summary must equal itself. A sort
        // relies on both; a comparison that broke them would give no dependable order.
        EXPECT_LT(compareColonySummaries(c.sortId, c.first, c.second), 0);
        EXPECT_GT(compareColonySummaries(c.sortId, c.second, c.first), 0);
        EXPECT_EQ(compareColonySummaries(c.sortId, c.first, c.first), 0);
    }
    // These ids have no order of their own, so even different names compare equal. The id is
    // streamed into the message because no trace names the case here.
    for (int const none : {17, 20, 23, 25}) {
        EXPECT_EQ(compareColonySummaries(none, named("a"), named("b")), 0) << none;
    }
}

TEST(ColonyListSort, ColumnsWithoutAnOrderLeaveItToOlderKeysOrToTheStatesOrder) {
    std::vector<ColonySummary> const summaries{named("Delta"), named("alpha"), named("Charlie"), named("bravo")};
    // The values are positions in summaries, not ranks: alpha is at 1, bravo at 3, Charlie at 2,
    // Delta at 0. A sort by bytes would put the capitals first and give 2, 0, 1, 3 instead.
    std::vector<std::uint32_t> const byName{1, 3, 2, 0};
    // An empty history sorts by name.
    EXPECT_EQ(sortColonySummaries(summaries, SortHistory{}), byName);
    // A click on Facilities is recorded but the name still decides.
    SortHistory clicked;
    // push returns the new history, so its result has to be assigned back. The default sort passed
    // along ends up behind the clicked column, giving 17 and then 1.
    clicked = clicked.push(17, kColonyDefaultSort);
    EXPECT_EQ(clicked.columns(kColonyDefaultSort), (std::vector<int>{17, 1}));
    EXPECT_EQ(sortColonySummaries(summaries, clicked), byName);
    // With only such keys, and keys past the last column, nothing moves.
    EXPECT_EQ(sortColonySummaries(summaries, historyOf({17, 20, 23, 25, 40})), identity(summaries.size()));
}

TEST(ColonyListSort, TheNewestKeyDecidesFirstAndEqualRowsKeepTheirOrder) {
    std::vector<ColonySummary> summaries{named("b"), named("a"), named("c"), named("d")};
    summaries[0].population = 5;
    summaries[1].population = 9;
    summaries[2].population = 5;
    summaries[3].population = 5;
    // Rows 0 and 3 now tie on both keys, and row 2 differs from them by its type alone. Row 1
    // leads with population 9, so the expected order is 1, 0, 3, 2; a sort that is not stable
    // could swap 0 and 3.
    summaries[2].colonyType = "X";
    // Population, then type: the three of 5M by type, "" before "X",
    // the two without a type in their own order.
    EXPECT_EQ(sortColonySummaries(summaries, historyOf({4, 6})), (std::vector<std::uint32_t>{1, 0, 3, 2}));
    // Rows wrap the same summaries in the same positions, so both sorts must return identical
    // indices.
    std::vector<ColonyRow> rows(summaries.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].summary = summaries[i];
    EXPECT_EQ(sortColonyRows(rows, historyOf({4, 6})), sortColonySummaries(summaries, historyOf({4, 6})));
}

TEST(ColonyListTexts, OutputsInBracketsWhenTheyDoNotReachTheEmpire) {
    // The flag alone decides the brackets, not the amount: a zero that does not reach the empire
    // is still shown as (0).
    EXPECT_EQ(outputText(true, 1250), "1250");
    EXPECT_EQ(outputText(false, 1250), "(1250)");
    EXPECT_EQ(outputText(false, 0), "(0)");
}

TEST(ColonyListTexts, StorageAmountsShortenToThousandsAndMillionsRoundedUp) {
    struct Case {
        std::int64_t amount;
        char const* shown;
    };
    // Amounts below 10000, negative ones included, stay in full. 12345 rounds up to 13kT, and
    // 99999999 still counts in thousands. In millions the odd units below a thousand do not count:
    // 100000999 behaves as 100000 thousands and gives 100mT, while 100001000 gives 101mT. The
    // largest int64 guards against overflow, which adding to the amount before dividing would
    // cause.
    for (Case const c : {Case{12'345, "13kT"}, Case{123'456'789, "124mT"}, Case{9'999, "9999"}, Case{0, "0"},
                         Case{-250'000, "-250000"}, Case{10'000, "10kT"}, Case{99'999'999, "100000kT"},
                         Case{100'000'999, "100mT"}, Case{100'001'000, "101mT"},
                         Case{std::numeric_limits<std::int64_t>::max(), "9223372036855mT"}}) {
        EXPECT_EQ(formatResourceAmount(c.amount), c.shown) << c.amount;
    }
}

TEST(ColonyListTexts, PagesStartWithPictureAndNameAndAboveTheLastReadAsOrders) {
    for (std::uint8_t page = 0; page < kColonyPageCount; ++page) {
        std::span<ColonyColumn const> const columns = colonyPageColumns(page);
        // An assertion rather than an expectation, because the lines below index the span and take
        // its last element.
        ASSERT_GE(columns.size(), 3U);
        EXPECT_STREQ(columns[0].head, "Pic");
        EXPECT_STREQ(columns[1].head, "Name");
        EXPECT_EQ(columns.back().width, 0) << "the last column takes the rest";
    }
    EXPECT_EQ(colonyPageColumns(1)[3].colour, 0x4665ccU);
    EXPECT_STREQ(colonyPageColumns(5)[2].head, "Under Construction");
    // Comparing the data pointers shows that page 12 yields the very table of page 8, not an equal
    // copy.
    EXPECT_EQ(colonyPageColumns(12).data(), colonyPageColumns(8).data());
}

// Tests arrange the game in state first, then call start(), and from there read it through
// session->state. Changes that the session must show, such as a new colony or a blockade,
// therefore come before start().
class ColonyRows : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so state already holds the game here. The
    // home colony is looked up by human, which must be set first.
    ColonyRows() {
        human = testing::firstOfKind(state, testing::kHuman);
        computer = testing::firstOfKind(state, testing::kComputer);
        home = testing::firstColonyOf(state, human);
    }
    void start() {
        session = testing::makeSession(state, human);
        // The context gets a bare pointer while the fixture's unique_ptr keeps ownership, so the
        // session has to outlive its use through ui.
        ui.session = session.get();
    }
    [[nodiscard]] game::Colony const& colonyIn(game::ObjectId planet) const {
        // The result is dereferenced unchecked, so the planet must hold a colony.
        return *session->state.findColony(planet);
    }

    std::shared_ptr<game::Rules const> rules = testing::sharedSampleRules();
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId human;
    game::EmpireId computer;
    game::ObjectId home;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
};

TEST_F(ColonyRows, OneRowPerColonyOfTheEmpireInSlotOrder) {
    std::vector<game::ObjectId> planets = addColonies(state, human, 3);
    planets.push_back(home);
    // Colonies are stored at the index of their planet's id, so sorting by id gives slot order.
    // The home planet was appended last and may belong anywhere among the others.
    std::sort(planets.begin(), planets.end(), [](game::ObjectId a, game::ObjectId b) { return a.value < b.value; });
    // Added after the human colonies, so it takes a planet that they left free.
    game::ObjectId const foreign = addColonies(state, computer, 1).front();
    start();
    std::vector<ColonyRow> const rows = buildColonyRows(ui);
    // Stops the test on a different count, since the loop indexes both vectors with the same i.
    ASSERT_EQ(rows.size(), planets.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].object, planets[i]);
        EXPECT_NE(rows[i].object, foreign);
    }
    // Without a session there is no game to list, and the result must be empty rather than a
    // crash.
    ui.session = nullptr;
    EXPECT_TRUE(buildColonyRows(ui).empty());
}

TEST_F(ColonyRows, ABlockadedColonyShowsTheEnginesFiguresInBrackets) {
    // Hands one of the human's own ships to the computer and puts it over the home planet.
    testing::blockade(state, human, computer, home);
    // A precondition: the test means nothing unless the two empires are enemies, so it stops here
    // if they are not.
    ASSERT_TRUE(state.hostile(human, computer));
    start();
    game::Colony const& colony = colonyIn(home);
    ASSERT_TRUE(rules->isBlockaded(session->state, colony));
    // The expected figures are worked out from the same session state as the row, so the test
    // holds no fixed numbers that a change to the sample data would break.
    game::ColonyOutput const output = rules->colonyProduction(session->state, colony);
    ColonyRow const row = makeColonyRow(ui, colony, nullptr);
    EXPECT_TRUE(row.blockaded);
    EXPECT_FALSE(row.outputReaches);
    EXPECT_EQ(row.typeLine, "Blockaded");
    // The outputs array runs minerals, organics, radioactives, research, intelligence, from index
    // 0 to 4.
    EXPECT_EQ(row.summary.outputs[0], output.production.minerals);
    EXPECT_EQ(row.summary.outputs[1], output.production.organics);
    EXPECT_EQ(row.summary.outputs[2], output.production.radioactives);
    EXPECT_EQ(row.summary.outputs[3], output.research);
    EXPECT_EQ(row.summary.outputs[4], output.intelligence);
    EXPECT_EQ(outputText(row.outputReaches, row.summary.outputs[0]),
              core::format("({})", output.production.minerals));
    // The index of the vehicles gives the same row.
    game::SystemVehicles const vehicles(session->state);
    EXPECT_EQ(makeColonyRow(ui, colony, &vehicles).summary.outputs[0], row.summary.outputs[0]);
    EXPECT_TRUE(makeColonyRow(ui, colony, &vehicles).blockaded);
}

TEST_F(ColonyRows, AColonyWithoutASpaceportKeepsItsTypeLineButBracketsItsOutput) {
    game::ObjectId far;
    game::SystemId const homeSystem = state.galaxy.objects[static_cast<std::size_t>(home.value)].system;
    for (game::ObjectId const planet : testing::freePlanets(state)) {
        // Spaceports are asked for by system, so a planet beside the home world could be served by
        // the port there. One in another system is needed.
        if (state.galaxy.objects[static_cast<std::size_t>(planet.value)].system != homeSystem) {
            far = planet;
            break;
        }
    }
    // The loop leaves far unset when every free planet shares the home system, and settling there
    // would index the colonies with a none id.
    ASSERT_FALSE(far.isNone());
    // The new colony is a copy of the home colony with its facilities cleared, so it brings no
    // spaceport along.
    testing::settle(state, human, far);
    start();
    game::Colony const& colony = colonyIn(far);
    ASSERT_FALSE(rules->hasSpaceport(session->state, human, session->state.findObject(far)->system));
    ColonyRow const row = makeColonyRow(ui, colony, nullptr);
    EXPECT_FALSE(row.blockaded);
    EXPECT_FALSE(row.outputReaches);
    // The missing port shows in outputReaches alone; the line still gives the planet's type and
    // size, which a blockade would replace.
    EXPECT_EQ(row.typeLine, planetTypeAndSize(*session->state.findObject(far)));
    EXPECT_NE(row.typeLine, "Blockaded");
    // The contrast: the home colony of the same game does reach the empire.
    EXPECT_TRUE(makeColonyRow(ui, colonyIn(home), nullptr).outputReaches);
}

TEST_F(ColonyRows, CargoListsPeopleThenUnitsAndAnEmptyHoldSaysSo) {
    std::int32_t const design = state.findEmpire(human)->designs.at(0);
    game::Colony& colony = *state.findColony(home);
    // Emptied before start(), so that the session's colony begins with nothing in its hold.
    colony.cargo = game::Cargo{};
    start();
    EXPECT_EQ(makeColonyRow(ui, colonyIn(home), nullptr).cargoText, "Empty");
    game::Cargo cargo;
    cargo.population.push_back(game::PopulationGroup{human, 40});
    // No empire has the id -1, so the group has no race name to show and reads as Unknown.
    cargo.population.push_back(game::PopulationGroup{game::EmpireId{-1}, 5});
    cargo.units.push_back(game::UnitStack{design, 3});
    std::string const race = session->state.findEmpire(human)->race.name;
    // A design number is an index into the designs of the whole game; the empire's own list holds
    // such numbers.
    std::string const designName = session->state.designs[static_cast<std::size_t>(design)].name;
    // People show in millions as 40M and units as a count, x3, in the order the cargo holds them,
    // parted by commas.
    EXPECT_EQ(colonyCargoText(session->state, cargo), race + " 40M, Unknown 5M, " + designName + " x3");
}

}  // namespace
}  // namespace vastrel::client::classic
