// The windows of one column per empire on a Dear ImGui context without a
// window: the pages of ten columns, the Treaty Grid's cells and rows, and
// the Scores window's columns, figures and ranks, over games of the sample
// data set whose contacts and treaties the tests set.
#include "client/classic/kit/dialog.h"
#include "client/classic/windows/empire/empire_columns.h"
#include "client/classic/windows/empire/empire_pages.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/score_texts.h"
#include "client/classic/windows/empire/treaty_cells.h"
#include "client/classic/windows/empire/twelve_empires.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;
using game::Treaty;

using testing::twelveEmpires;
constexpr auto const& kNames = testing::kTwelveNames;

// Writes one direction only: what `from` holds toward `to`. A treaty between two empires takes a
// second call with the indices swapped, and `dominant` then differs between the two sides. It also
// marks the contact, so a pair that has a treaty value but never met has to be written by hand.
void setTreaty(game::GameState& state, int from, int to, Treaty treaty, bool dominant = false) {
    game::Relation& relation = state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(to)];
    relation.contact = 1;
    relation.treaty = static_cast<std::uint8_t>(treaty);
    relation.dominant = dominant ? 1 : 0;
}

class EmpireColumns : public testing::ShipUiFrames {
protected:
    // The function that draws one frame. It reads the fixture's window at each call, so it goes on
    // working after another open(), and once draw() has returned false it draws nothing more.
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // Puts a new game under a new window; a test may call it more than once. The session pointer
    // in `ui` is set before the window is made and drawn, and must be set again here because the
    // session is replaced. Any id but TreatyGrid gives the Scores window. Three frames run before
    // it returns, so the tests can look at the tags at once.
    void open(ScreenId id, game::GameState state) {
        session = testing::makeSession(std::move(state), EmpireId{0});
        ui.session = session.get();
        window = id == ScreenId::TreatyGrid ? makeTreatyGridScreen(id, ScreenArgs{})
                                            : makeScoresScreen(id, ScreenArgs{});
        isOpen = true;
        frames(3, body());
    }
    // Compares the whole text, so "Sol" is not found in "Solo". That is what lets the tests tell a
    // column's head from a row's full name.
    [[nodiscard]] static bool tagged(std::string_view text) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& each) { return each.text == text; });
    }
    // The heads come back in the order of kNames, whatever their order on the screen. An empire
    // that a test renames is missed, since only the heads of the twelve stock names are looked
    // for.
    [[nodiscard]] static std::vector<std::string> headsShown() {
        std::vector<std::string> found;
        for (char const* name : kNames) {
            std::string const head(leadingCharacters(name, 3));
            if (tagged(head)) found.push_back(head);
        }
        return found;
    }
    // The game the open window is drawing: a change made here shows from the next frame on.
    [[nodiscard]] game::GameState& state() { return session->state; }

    // Null until open() has run, so body() must not be played before it.
    std::unique_ptr<Screen> window;
    bool isOpen = true;
};

TEST_F(EmpireColumns, ThePageButtonsByTheNumberOfEmpires) {
    struct Case {
        std::size_t count;
        std::vector<char const*> buttons;
        std::int32_t slots;  // the page buttons and the empty slot after them
    };
    // Ten empires still fit one page and get no buttons. Eleven is the first count with two pages,
    // and its last label names the same number twice; two buttons and the empty slot make 3.
    std::vector<Case> const cases{
        {0, {}, 0},
        {10, {}, 0},
        {11, {"Empires 1-10", "Empires 11-11"}, 3},
        {20, {"Empires 1-10", "Empires 11-20"}, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.count);
        // Starts on the second page, so that the check below sees it put back to 0 where there is
        // only one page and left alone where there are two.
        std::int32_t page = 1;
        // No case expects -1, so a dialog that was never visible fails the check instead of
        // passing unseen.
        std::int32_t slots = -1;
        frames(2, [&] {
            Dialog dialog(ui, "Pages###pages", DialogSize::Standard, 190);
            if (!dialog.visible) return;
            dialog.content();
            dialog.buttons();
            empirePageButtons(dialog, page, c.count);
            // Read before the Close button is added, so that only the page buttons and their gap
            // are counted.
            slots = dialog.slot;
            (void)dialog.closeButton();
        });
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(page, c.buttons.empty() ? 0 : 1);
        for (char const* button : c.buttons) EXPECT_NE(item(button), nullptr) << button;
        if (c.buttons.empty()) {
            EXPECT_EQ(item("Empires 1-10"), nullptr);
        }
    }
}

TEST(EmpirePages, TheSliceOfAPage) {
    struct Case {
        std::int32_t page;
        std::size_t count;
        std::size_t first;
        std::size_t shown;
    };
    // A page holds ten: page 1 of 12 starts at index 10 and shows 2. A page past the end, such as
    // page 2 of 20, and a negative page show nothing.
    for (Case const& c : {Case{0, 0, 0, 0}, Case{0, 7, 0, 7}, Case{0, 12, 0, 10}, Case{1, 12, 10, 2},
                          Case{1, 20, 10, 10}, Case{2, 20, 20, 0}, Case{1, 10, 10, 0}, Case{-1, 12, 0, 0}}) {
        EmpirePageSlice const slice = empirePageSlice(c.page, c.count);
        EXPECT_EQ(slice.shown, c.shown) << c.page << " of " << c.count;
        // Where an empty page would start is left open: only its count of 0 matters.
        if (c.shown > 0) {
            EXPECT_EQ(slice.first, c.first) << c.page << " of " << c.count;
        }
    }
}

TEST(EmpireColumnHeads, TheFirstThreeCharactersNeverCutACharacter) {
    struct Case {
        char const* name;
        char const* head;
    };
    // The limit counts characters, not bytes. Three two-byte UTF-8 characters keep six bytes, and
    // the last case keeps 3 + 4 + 1 = 8 bytes and drops the "!". A name shorter than three
    // characters comes back whole.
    for (Case const& c : {Case{"", ""}, Case{"Al", "Al"}, Case{"Abc", "Abc"}, Case{"Alpha", "Alp"},
                          Case{"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xCE\xA9\xCE\xBC\xCE\xAD"},
                          Case{"\xE2\x98\x85\xF0\x9F\x9A\x80z!", "\xE2\x98\x85\xF0\x9F\x9A\x80z"}}) {
        EXPECT_EQ(leadingCharacters(c.name, 3), c.head) << c.name;
    }
}

TEST(TreatyCells, WhatTheViewerMaySee) {
    game::GameState state = twelveEmpires();
    // The twelve start out knowing each other. Clearing every relation leaves only the pairs set
    // below to put text in a cell.
    for (game::Empire& empire : state.empires) {
        for (game::Relation& relation : empire.relations) relation = game::Relation{};
    }
    EmpireId const viewer{0};
    // This treaty opens empire 1's dealings to the viewer. One party is enough: 2 and 3 have no
    // treaty with the viewer, yet their cells toward 1 show as well.
    setTreaty(state, 0, 1, Treaty::NonAggression);
    setTreaty(state, 1, 0, Treaty::NonAggression);
    // The row's own side is written first: 1 dominates 2, so row 1 reads "Sub (D, S)" and row 2
    // reads "Sub (S, D)". The Protectorate below is the other way round, with 3 dominant.
    setTreaty(state, 1, 2, Treaty::Subjugation, true);
    setTreaty(state, 2, 1, Treaty::Subjugation, false);
    setTreaty(state, 1, 3, Treaty::Protectorate, false);
    setTreaty(state, 3, 1, Treaty::Protectorate, true);
    setTreaty(state, 4, 5, Treaty::War);  // neither holds a treaty with the viewer
    setTreaty(state, 1, 6, Treaty::None);
    setTreaty(state, 0, 7, Treaty::War);
    // Set directly, because setTreaty would mark the contact too.
    state.empires[1].relations[8].treaty = static_cast<std::uint8_t>(Treaty::Partnership);  // never met
    // Called for the contact it sets; the next line replaces the treaty with a number outside the
    // known ones, which must read as blank.
    setTreaty(state, 1, 9, Treaty::TradeAlliance);
    state.empires[1].relations[9].treaty = 12;  // no treaty at all
    struct Case {
        int row;
        int column;
        char const* text;
    };
    // An empire toward itself is blank, and so are ids outside the twelve, such as -1 and 40.
    for (Case const& c : {Case{0, 0, ""}, Case{1, 1, ""}, Case{0, 1, "NA"}, Case{1, 0, "NA"}, Case{1, 2, "Sub (D, S)"},
                          Case{2, 1, "Sub (S, D)"}, Case{1, 3, "Pro (S, D)"}, Case{3, 1, "Pro (D, S)"},
                          Case{4, 5, ""}, Case{1, 6, ""}, Case{0, 7, "War"}, Case{1, 8, ""}, Case{1, 9, ""},
                          Case{-1, 1, ""}, Case{1, -1, ""}, Case{1, 40, ""}, Case{40, 1, ""}}) {
        EXPECT_EQ(treatyCellText(state, viewer, EmpireId{c.row}, EmpireId{c.column}), c.text)
            << c.row << " toward " << c.column;
    }
    // Once the viewer holds Non-Aggression with one of them, their war shows.
    setTreaty(state, 0, 4, Treaty::NonAggression);
    // Only the viewer's side of the new treaty was written, and that is enough.
    EXPECT_EQ(treatyCellText(state, viewer, EmpireId{4}, EmpireId{5}), "War");
    // The same pair reads "Sub (D, S)" for empire 0; with no viewer nothing is shown.
    EXPECT_EQ(treatyCellText(state, EmpireId::none(), EmpireId{1}, EmpireId{2}), "");
}

TEST_F(EmpireColumns, AViewerThatKnowsNobodyHasOneRowAndOneColumn) {
    game::GameState alone = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    // Contact is cleared on both sides, so the other empire is in the game but unknown to the
    // viewer.
    for (game::Empire& empire : alone.empires) {
        for (game::Relation& relation : empire.relations) relation.contact = 0;
    }
    alone.empires[0].name = "Solo";
    alone.empires[1].name = "Other";
    open(ScreenId::TreatyGrid, std::move(alone));
    EXPECT_TRUE(tagged("Solo")) << "the viewer's row";
    EXPECT_TRUE(tagged("Sol")) << "the viewer's column";
    EXPECT_FALSE(tagged("Other"));
    EXPECT_FALSE(tagged("Oth"));
    EXPECT_EQ(item("Empires 1-1"), nullptr);
    for (char const* code : {"War", "NI", "NA", "Sub", "Pro", "TA", "TR", "MA", "P"}) {
        // Each code is in the legend and nowhere else ("War" names itself).
        std::vector<script::UiItem> const& tags = script::recordedTags();
        std::string_view const text = code;
        EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [text](auto const& each) { return each.text == text; }),
                  text == "War" ? 2 : 1)
            << code;
    }
}

TEST_F(EmpireColumns, TwelveEmpiresKeepTheirRowsOnBothPagesOfTheGrid) {
    game::GameState game = twelveEmpires();
    setTreaty(game, 1, 2, Treaty::Subjugation, true);
    setTreaty(game, 2, 1, Treaty::Subjugation, false);
    // The fourth empire's name no longer matches kNames, so headsShown() skips its column. Its
    // head is checked apart, which also shows that a drawn head is cut between characters.
    game.empires[3].name = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";
    open(ScreenId::TreatyGrid, std::move(game));
    std::vector<std::string> const first{"Alp", "Bra", "Cha", "Ech", "Fox", "Gol", "Hot", "Ind", "Jul"};
    EXPECT_EQ(headsShown(), first);
    EXPECT_TRUE(tagged("\xCE\xA9\xCE\xBC\xCE\xAD"));
    EXPECT_TRUE(tagged("Sub (D, S)"));
    EXPECT_TRUE(tagged("Sub (S, D)"));
    // All the rows are there on the first page, Kilo and Lima included: only the columns are
    // paged.
    for (char const* name : kNames) {
        if (std::string_view(name) != "Delta") {
            EXPECT_TRUE(tagged(name)) << name;
        }
    }

    click("Empires 11-12", body());
    frames(2, body());
    EXPECT_EQ(headsShown(), (std::vector<std::string>{"Kil", "Lim"}));
    for (char const* name : {"Alpha", "Juliet", "Kilo", "Lima"}) EXPECT_TRUE(tagged(name)) << name;
    EXPECT_FALSE(tagged("Sub (D, S)")) << "the pair's columns are on the first page";

    // Two empires fall: the second page is gone for one frame, then the
    // first shows.
    state().empires[10].alive = 0;
    // Ten living empires need one page. The window is still on page 1, whose slice of ten is
    // empty, and the return to page 0 shows in the frame after.
    state().empires[11].alive = 0;
    frame(body());
    EXPECT_TRUE(headsShown().empty());
    EXPECT_EQ(item("Empires 1-10"), nullptr);
    frame(body());
    EXPECT_EQ(headsShown(), first);
}

TEST(ScoreTexts, FiguresRanksAndNames) {
    struct Figure {
        std::int64_t value;
        char const* thousands;
    };
    // The unit is chosen before rounding: 999'999 is below a million, so it stays in thousands and
    // rounds up to "1000.0K". Halves round away from zero, so -50 gives "-0.1K", while -49 rounds
    // to zero and loses its minus sign.
    for (Figure const& c : {Figure{12'345, "12.3K"}, Figure{999'999, "1000.0K"}, Figure{1'234'567, "1.2M"},
                            Figure{-49, "0.0K"}, Figure{-50, "-0.1K"}, Figure{0, "0.0K"}, Figure{-1'000'000, "-1.0M"},
                            Figure{-999'999, "-1000.0K"}}) {
        EXPECT_EQ(thousandsText(c.value), c.thousands) << c.value;
    }
    // The argument is in millions: 2'500 of them are 2.5 billion.
    EXPECT_EQ(billionsText(2'500), "2.5B");
    EXPECT_EQ(billionsText(1'500'000), "1.5T");
    EXPECT_EQ(billionsText(0), "0.0B");

    struct Ordinal {
        std::int32_t rank;
        char const* text;
    };
    // 11, 12 and 13 take "th" in spite of their last digit.
    for (Ordinal const& c : {Ordinal{1, "1st"}, Ordinal{2, "2nd"}, Ordinal{3, "3rd"}, Ordinal{4, "4th"},
                             Ordinal{11, "11th"}, Ordinal{12, "12th"}, Ordinal{13, "13th"}, Ordinal{20, "20th"}}) {
        EXPECT_EQ(ordinalText(c.rank), c.text);
    }
    // Equal scores share a rank and leave no gap after it: both 9'000s are 1st, 5'000 is 2nd and
    // 1'000 is 3rd.
    EXPECT_EQ(denseRanks({5'000, 9'000, 9'000, 1'000}), (std::vector<std::int32_t>{2, 1, 1, 3}));
    EXPECT_EQ(denseRanks({}), std::vector<std::int32_t>{});
    EXPECT_EQ(denseRanks({0, -5, 0}), (std::vector<std::int32_t>{1, 2, 1}));

    // Names and values share one index, 0 to 10. Outside it the name is "?" and the value 0.
    EXPECT_EQ(statisticName(0), "Score");
    EXPECT_EQ(statisticName(7), "Population");
    EXPECT_EQ(statisticName(10), "Bases");
    EXPECT_EQ(statisticName(11), "?");
    EXPECT_EQ(statisticName(-1), "?");
    game::EmpireStats stats;
    stats.score = 1;
    stats.production = {2, 3, 4};
    stats.population = 2'500;
    stats.bases = 6;
    EXPECT_EQ(statisticValue(stats, 0), 1);
    // The three parts of production are added up: 2 + 3 + 4 = 9.
    EXPECT_EQ(statisticValue(stats, 1), 9);
    EXPECT_EQ(statisticValue(stats, 7), 2'500);
    EXPECT_EQ(statisticValue(stats, 10), 6);
    EXPECT_EQ(statisticValue(stats, 11), 0);

    EXPECT_EQ(shortCountForms(999), std::vector<std::string>{});
    EXPECT_EQ(shortCountForms(12'345), std::vector<std::string>{"12k"});
    // Whole thousands are cut toward zero, so -1'500 ends as "-1k" and not "-2k".
    EXPECT_EQ(shortCountForms(-1'500), (std::vector<std::string>{"-1.5k", "-1k"}));
    // The forms are in order of preference, not strictly of length: "1500k" comes after "1M".
    EXPECT_EQ(shortCountForms(1'500'000), (std::vector<std::string>{"1.5M", "1M", "1500k"}));
}

TEST_F(EmpireColumns, ANarrowColumnShortensACount) {
    std::string wide;
    std::string narrow;
    std::string tiny;
    // Text is measured inside a frame, where ImGui has a current font.
    frame([&] {
        float const digits = ImGui::CalcTextSize("12345").x;
        wide = shortenedCount(12'345, digits);
        // A text exactly as wide as its column still fits; one pixel less makes it fall back to a
        // short form.
        narrow = shortenedCount(12'345, digits - 1);
        tiny = shortenedCount(12'345, 1);
    });
    EXPECT_EQ(wide, "12345");
    EXPECT_EQ(narrow, "12k");
    EXPECT_EQ(tiny, "12k") << "the last form when none fits";
}

TEST_F(EmpireColumns, TheScoresColumnsFollowTheScoreDisplay) {
    game::GameState game = twelveEmpires();
    game.options.score_display = 0;
    // Passes a copy, so the same game can be changed and opened again below.
    open(ScreenId::Scores, game);
    EXPECT_EQ(headsShown(), std::vector<std::string>{"Alp"});
    EXPECT_TRUE(tagged("Only our own statistics are shown in this game."));
    EXPECT_EQ(item("Empires 1-10"), nullptr);

    // The score display is still 0: the end of the game alone brings out the other columns.
    game.last_turn = 1;
    // The fallen empire's column closes up: "Fox" is gone, Kilo moves into the tenth place and
    // Lima is left alone on the second page.
    game.empires[5].alive = 0;
    open(ScreenId::Scores, game);
    std::vector<std::string> const living{"Alp", "Bra", "Cha", "Del", "Ech", "Gol", "Hot", "Ind", "Jul", "Kil"};
    EXPECT_EQ(headsShown(), living);
    EXPECT_TRUE(tagged("The game is complete: every score is shown."));
    click("Empires 11-11", body());
    frames(2, body());
    EXPECT_EQ(headsShown(), std::vector<std::string>{"Lim"});
}

TEST_F(EmpireColumns, AHiddenScoreLeavesTheRankUnknown) {
    game::GameState game = testing::sampleGame({testing::kHuman, testing::kComputer, testing::kComputer}, true);
    game.options.score_display = 0;
    // The hidden second empire knows every area to its end.
    auto const& rules = *testing::sharedSampleRules();
    game.empires[1].research.tech_levels.assign(rules.techAreas.size(), 0);
    for (std::size_t area = 0; area < rules.techAreas.size(); ++area) {
        // An area whose maximum is negative counts as level 0.
        game.empires[1].research.tech_levels[area] = std::max(rules.techAreas[area].maximumLevel, 0);
    }
    game.empires[2].alive = 0;
    std::vector<std::int64_t> scores;
    for (game::Empire const& empire : game.empires) scores.push_back(rules.empireScore(game, empire.id));
    // The test means something only if the hidden empire really is ahead, which puts the viewer's
    // true rank at 2 or lower.
    ASSERT_GT(scores[1], scores[0]);
    open(ScreenId::Scores, game);
    EXPECT_TRUE(tagged(thousandsText(scores[0])));
    // A player's copy of a hosted game holds no hidden score to rank by:
    // the whole game on this computer does not rank by one either.
    EXPECT_TRUE(tagged("?"));
    // "1st" would mean that the viewer was ranked among the visible scores alone; the true rank,
    // checked next, would give away that a hidden score is higher.
    EXPECT_FALSE(tagged(ordinalText(1)));
    EXPECT_FALSE(tagged(ordinalText(denseRanks(scores)[0])));
    for (char const* row : {"Score", "Resources", "Research", "Intelligence", "Tech Levels", "Systems", "Planets",
                            "Population", "Units", "Ships", "Bases", "Rank"}) {
        EXPECT_TRUE(tagged(row)) << row;
    }
}

TEST_F(EmpireColumns, AnotherEmpireNotYetToldReadsUnknown) {
    open(ScreenId::Scores, twelveEmpires());
    // Nothing recorded before the first turn: every row of the nine other
    // columns of the page and every rank reads "?", not a blank 0.
    std::vector<script::UiItem> const& tags = script::recordedTags();
    auto const unknown = std::count_if(tags.begin(), tags.end(), [](script::UiItem const& each) { return each.text == "?"; });
    // The viewer's own column shows its figures without a record, which leaves nine columns of
    // unknown statistics. The 10 are the ranks of all ten columns, the viewer's included, since it
    // cannot be ranked against unknown scores.
    EXPECT_EQ(unknown, 9 * kStatisticCount + 10);
}

TEST_F(EmpireColumns, AScoreTooWideForItsColumnLosesItsTenths) {
    std::string wide;
    std::string narrow;
    frame([&] {
        float const whole = ImGui::CalcTextSize("74.3K").x;
        wide = fittedThousands(74'287, whole);
        // One pixel short of "74.3K", the tenths go and the unit stays.
        narrow = fittedThousands(74'287, whole - 1);
    });
    EXPECT_EQ(wide, "74.3K");
    EXPECT_EQ(narrow, "74K");
}

TEST_F(EmpireColumns, ComparisonsOpensFromTheScores) {
    std::vector<ScreenId> opened;
    // Stands in for the program's opener: it notes the id asked for and opens nothing, so the
    // click can be checked without a Comparisons window.
    ui.opener = [&opened](ScreenId id, ScreenArgs) { opened.push_back(id); };
    open(ScreenId::Scores, twelveEmpires());
    click("Comparisons", body());
    EXPECT_EQ(opened, std::vector<ScreenId>{ScreenId::Comparisons});
    EXPECT_TRUE(isOpen) << "the scores stay open";
}

}  // namespace
}  // namespace vastrel::client::classic
