// The Log window's rows and remembered place, and the window itself on a
// Dear ImGui context without a window over a small game of the sample data
// set: which messages are listed and how, the category asked for at
// opening against the remembered one, the choice kept over reopening, and
// where Send Reply, Combat Replay and Goto lead.
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/log_rows.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Two layers are exercised here: free functions that build, count and filter rows or translate
// words and goto codes, and the Log window itself, drawn frame by frame through the fixture. A
// window test puts entries in the empire's turn_log, may write a remembered place, then opens the
// window and taps items by name. Outcomes are read from the recorded openings, the places left in
// ui, and the empire's interface settings. Those settings outlive a window, so opening again
// within one test shows what was remembered.
constexpr std::uint8_t kResearch = static_cast<std::uint8_t>(game::LogCategory::Research);
constexpr std::uint8_t kCombat = static_cast<std::uint8_t>(game::LogCategory::Combat);
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(game::LogCategory::Miscellaneous);
constexpr std::uint8_t kEvents = static_cast<std::uint8_t>(game::LogCategory::Events);

// The goto starts as none, and the message and location keep their defaults, so a test that needs
// one of them sets it on the returned entry.
game::LogEntry entry(std::int32_t turn, std::uint8_t category, std::string title) {
    game::LogEntry made;
    made.turn = turn;
    made.category = category;
    made.title = std::move(title);
    made.go_to = game::kGoToNone;
    return made;
}

game::Location place(std::int32_t system, std::uint8_t x, std::uint8_t y) {
    return game::Location{game::SystemId{system}, game::Sector{x, y}};
}

// One call of ui.opener as the window made it, kept so that a test can check both the target and
// its arguments.
struct Opened {
    ScreenId id;
    ScreenArgs args;
};

class LogWindow : public testing::ShipUiFrames {
protected:
    // The opener only records, so no second window appears over the Log. Turn 5 is what the
    // entries of turns 3 to 6 are measured against, and the emptied log makes the first added
    // entry position 0.
    LogWindow() {
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.push_back({id, std::move(args)}); };
        session->state.turn = 5;
        empire().turn_log = std::vector<game::LogEntry>{};
    }

    [[nodiscard]] game::Empire& empire() { return *session->state.findEmpire(session->empire); }
    // Reads the same settings that remember() writes and the window updates, so it shows the
    // current place without a Close.
    [[nodiscard]] game::InterfaceOptions const& kept() { return empire().interface_settings; }
    // The reference points into the log's vector, so it must not be used after another add, which
    // may move the entries.
    game::LogEntry& add(game::LogEntry made) {
        std::vector<game::LogEntry>& log = empire().turn_log.edit();
        log.push_back(std::move(made));
        return log.back();
    }
    // Writes the settings directly and not through a command, so optionCommands() does not count
    // this setup.
    void remember(std::uint8_t filter, std::int32_t position, std::int32_t scroll) {
        empire().interface_settings.log_filter = filter;
        empire().interface_settings.log_position = position;
        empire().interface_settings.log_scroll = scroll;
    }
    // Counts over the whole turn's command list, so the number adds up across every window a test
    // has opened.
    [[nodiscard]] std::size_t optionCommands() const {
        std::size_t count = 0;
        for (game::cmd::Command const& each : session->turnCommands) {
            count += std::holds_alternative<game::cmd::SetInterfaceOptions>(each) ? 1 : 0;
        }
        return count;
    }
    // draw returns whether the window stays open. Once it has returned false, later frames draw
    // nothing until open() is called again.
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // Replaces any earlier window without closing it first, then draws two frames so that its
    // items can be looked up on return. The text is the category word; empty means none was asked
    // for.
    void open(std::string text = {}) {
        ScreenArgs args;
        args.text = std::move(text);
        window = makeLogScreen(ScreenId::Log, std::move(args));
        isOpen = true;
        frames(2, body());
    }
    // A click and the frame that draws what it changed.
    void tap(std::string_view name) {
        click(name, body());
        frame(body());
    }
    // A row's item is named by its title behind "log:", so "Comet" is looked up as "log:Comet".
    [[nodiscard]] static bool listed(std::string const& title) { return item("log:" + title) != nullptr; }

    std::unique_ptr<Screen> window;
    bool isOpen = false;
    std::vector<Opened> opened;
};

TEST_F(LogWindow, RowsAreThisAndThePreviousTurnsMessagesThenTheOrdersNotCarriedOut) {
    // With the turn at 5, only turns 4 and later are listed: this entry is dropped but still takes
    // position 0, which puts "Last turn" at position 1. The entry of turn 6 is listed too.
    add(entry(3, kResearch, "Two turns old"));
    add(entry(4, kResearch, "Last turn"));
    add(entry(5, kEvents, ""));
    // Category 9 has no label to stand in for the empty title, so the row reads "?". The next
    // entry has the same category but keeps its own title.
    add(entry(5, 9, ""));
    add(entry(6, 9, "Titled"));
    std::vector<std::string> const orders{"Move failed"};
    std::vector<LogRow> const rows = buildLogRows(session->state, session->empire, orders);
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[0].text, "Last turn");
    EXPECT_EQ(rows[0].position, 1U) << "positions count every message of the log";
    EXPECT_EQ(rows[1].text, "Events") << "an empty title reads as the category";
    EXPECT_EQ(rows[2].text, "?");
    EXPECT_EQ(rows[3].text, "Titled");
    EXPECT_EQ(rows[4].text, "Order not carried out");
    EXPECT_EQ(rows[4].category, kMisc);
    // Orders are numbered on from the log: five entries take 0 to 4, so the first order gets 5.
    EXPECT_EQ(rows[4].position, 5U + 0U);
    // An order belongs to the turn before the current one, here 5 - 1 = 4.
    EXPECT_EQ(rows[4].turn, 4U);
    ASSERT_NE(rows[4].orderText, nullptr);
    EXPECT_EQ(*rows[4].orderText, "Move failed");

    LogCounts const counts = countLogRows(rows);
    EXPECT_EQ(counts[kResearch], 1U);
    EXPECT_EQ(counts[kMisc], 1U);
    EXPECT_EQ(counts[kEvents], 1U) << "category 9 counts in none";
    // Filter 0 is All and lets through even a category that none of the filters 1 to 7 shows.
    EXPECT_TRUE(passesLogFilter(rows[2], 0));
    for (std::uint8_t filter = 1; filter <= 7; ++filter) EXPECT_FALSE(passesLogFilter(rows[2], filter));
    EXPECT_TRUE(passesLogFilter(rows[4], 7)) << "Misc shows the orders";

    // On turn 0 there is no previous turn, so the order's turn stays 0 and does not go below it.
    session->state.turn = 0;
    std::vector<LogRow> const first = buildLogRows(session->state, session->empire, orders);
    EXPECT_EQ(first.back().turn, 0U);
    EXPECT_EQ(gameDate(static_cast<std::int32_t>(first.back().turn)), "2400.0");
}

TEST_F(LogWindow, ARowsDiplomaticMessageIsTheLastOneToUsFromAKnownSender) {
    auto message = [](std::int32_t id, std::int32_t from, std::int32_t to, std::string text) {
        game::Message made;
        made.id = id;
        made.from_empire = game::EmpireId{from};
        made.to_empire = game::EmpireId{to};
        made.text = std::move(text);
        return made;
    };
    // Id 40 occurs three times: the two addressed to empire 0 match and the later one wins, while
    // the third goes to empire 1 and is passed over. Empire 9 is the unknown sender.
    session->state.messages = {message(40, 1, 0, "first"), message(40, 1, 0, "second"), message(40, 1, 1, "theirs"),
                               message(41, 1, 1, "to them"), message(42, 9, 0, "unknown sender")};
    struct Case {
        std::int32_t id;
        char const* text;  // null: none
    };
    for (Case const& c : {Case{40, "second"}, Case{41, nullptr}, Case{42, nullptr}, Case{-1, nullptr}}) {
        game::LogEntry made = entry(5, 4, "Message");
        made.message = c.id;
        // The log is replaced for each case, so rows[0] belongs to the case at hand.
        empire().turn_log = std::vector<game::LogEntry>{made};
        std::vector<LogRow> const rows = buildLogRows(session->state, session->empire, {});
        ASSERT_EQ(rows.size(), 1U);
        if (c.text == nullptr) {
            EXPECT_EQ(rows[0].diplomaticMessage, nullptr) << c.id;
        } else {
            ASSERT_NE(rows[0].diplomaticMessage, nullptr) << c.id;
            EXPECT_EQ(rows[0].diplomaticMessage->text, c.text);
        }
    }
}

TEST(LogPlace, RememberedFilterRowAndScroll) {
    LogCounts counts{};
    // Research alone has rows, so filter 2 is kept and 6 falls back to 0. 8 and 255 lie outside
    // the categories and give 0 as well.
    counts[kResearch] = 2;
    struct FilterCase {
        std::uint8_t filter;
        std::uint8_t shown;
    };
    for (FilterCase const& c : {FilterCase{0, 0}, FilterCase{2, 2}, FilterCase{6, 0}, FilterCase{8, 0},
                                FilterCase{255, 0}}) {
        EXPECT_EQ(availableLogFilter(c.filter, counts), c.shown) << int{c.filter};
    }
    // Position 7 appears twice to show that the first match, row 1, is taken.
    std::vector<std::int32_t> const positions{4, 7, 7, 9};
    struct RowCase {
        std::int32_t position;
        std::int32_t scroll;
        std::int32_t row;
        std::int32_t restored;
    };
    // A found position keeps its scroll, with a negative one raised to 0 (9 with -2 gives row 3,
    // scroll 0). A position that is not in the list, such as 5, gives row 0 and drops the scroll
    // of 3.
    for (RowCase const& c : {RowCase{7, 3, 1, 3}, RowCase{9, -2, 3, 0}, RowCase{5, 3, 0, 0}, RowCase{-1, 4, 0, 0}}) {
        EXPECT_EQ(findRowPosition(c.position, positions), c.row) << c.position;
        EXPECT_EQ(restoredLogScroll(c.position, c.scroll, positions), c.restored) << c.position;
    }
    // An empty list has no row to fall back on, so the result is -1 and not 0.
    EXPECT_EQ(findRowPosition(7, {}), -1);
    EXPECT_EQ(restoredLogScroll(7, 3, {}), 0);
}

TEST(LogPlace, WordsLabelsAndGotoWindows) {
    struct WordCase {
        char const* word;
        std::uint8_t filter;
    };
    // Words must match exactly: a capital, a leading space or a longer form gives 0, the same as
    // no word.
    for (WordCase const& c : {WordCase{"construction", 1}, WordCase{"research", 2}, WordCase{"combat", 6},
                              WordCase{"misc", 7}, WordCase{"Combat", 0}, WordCase{"miscellaneous", 0},
                              WordCase{"", 0}, WordCase{" research", 0}}) {
        EXPECT_EQ(logFilterOfWord(c.word), c.filter) << c.word;
    }
    std::span<std::string const> const labels = logCategoryLabels();
    ASSERT_EQ(labels.size(), 7U);
    // Labels start at filter 1, so a label's index is its filter less one: Combat is filter 6 at
    // index 5.
    EXPECT_EQ(labels[0], "Construction");
    EXPECT_EQ(labels[5], "Combat");
    EXPECT_EQ(labels[6], "Misc");
    EXPECT_EQ(logCategoryLabels().data(), labels.data()) << "made once";

    struct GotoCase {
        std::uint8_t goTo;
        std::optional<ScreenId> screen;
    };
    // Codes 2 to 7 each name a window; 0, 1 and 8 name none.
    for (GotoCase const& c : {GotoCase{0, std::nullopt}, GotoCase{1, std::nullopt}, GotoCase{2, ScreenId::Research},
                              GotoCase{3, ScreenId::Intelligence}, GotoCase{4, ScreenId::Empires},
                              GotoCase{5, ScreenId::Queues}, GotoCase{6, ScreenId::EmpireOptions},
                              GotoCase{7, ScreenId::Designs}, GotoCase{8, std::nullopt}}) {
        EXPECT_EQ(logGotoScreen(c.goTo), c.screen) << int{c.goTo};
    }
}

TEST_F(LogWindow, ACombatMessageNamesTheFirstBattleAtItsPlace) {
    game::BattleRecord elsewhere;
    elsewhere.location = place(1, 3, 3);
    game::BattleRecord here;
    here.location = place(0, 4, 7);
    // The place is held by two battles, at indexes 1 and 2, so a result of 1 shows that the first
    // is taken and that the index counts the whole battle list.
    session->state.battles = {elsewhere, here, here};
    game::LogEntry combat = entry(5, kCombat, "Battle");
    combat.location = place(0, 4, 7);
    EXPECT_EQ(battleOfLogMessage(session->state, combat), 1);
    combat.location = place(0, 4, 8);
    EXPECT_EQ(battleOfLogMessage(session->state, combat), -1);
    combat.location.reset();
    EXPECT_EQ(battleOfLogMessage(session->state, combat), -1);
    // The place matches a battle, but the category is not Combat, so no battle is named.
    game::LogEntry events = entry(5, kEvents, "Not a battle");
    events.location = place(0, 4, 7);
    EXPECT_EQ(battleOfLogMessage(session->state, events), -1);

    // The location was reset above and must be back before add, which stores a copy of the entry.
    combat.location = place(0, 4, 7);
    add(entry(5, kEvents, "Quiet"));
    add(combat);
    open();
    EXPECT_TRUE(disabled("Combat Replay")) << "the first row is no battle";
    tap("log:Battle");
    ASSERT_FALSE(disabled("Combat Replay"));
    tap("Combat Replay");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].id, ScreenId::CombatReplay);
    // The argument is the battle's index in state.battles, not the row or the log position.
    EXPECT_EQ(opened[0].args.index, 1);
    EXPECT_EQ(opened[0].args.location, place(0, 4, 7));
    EXPECT_TRUE(isOpen);
}

TEST_F(LogWindow, AWordAskedForAtOpeningWinsOnlyWhenItsCategoryHasRows) {
    add(entry(5, kResearch, "Lasers"));
    add(entry(5, kEvents, "Comet"));
    // Research is remembered together with position 1, which is Comet, a row Research does not
    // show.
    remember(2, 1, 0);
    // "combat" is a known word whose category is empty, so All is shown. The other two are not
    // known words, so the remembered Research applies. "combat" runs first, while the command
    // count is still 0.
    for (char const* word : {"combat", "Combat", "nonsense"}) {
        SCOPED_TRACE(word);
        open(word);
        EXPECT_TRUE(listed("Lasers"));
        if (std::string(word) == "combat") {
            EXPECT_TRUE(listed("Comet")) << "no combat row: All";
            EXPECT_EQ(optionCommands(), 0U) << "the remembered category stays";
            EXPECT_EQ(kept().log_filter, 2);
        } else {
            EXPECT_FALSE(listed("Comet")) << "no word: the remembered Research";
        }
    }
    open("events");
    EXPECT_TRUE(listed("Comet"));
    EXPECT_FALSE(listed("Lasers"));
    tap("Close");
    EXPECT_FALSE(isOpen);
    EXPECT_EQ(kept().log_filter, 4);
    EXPECT_EQ(kept().log_position, 1) << "a word chooses the first row";
}

TEST_F(LogWindow, ARememberedCategoryWithoutRowsBecomesAllAtOnce) {
    add(entry(5, kEvents, "Comet"));
    // Unlike a word asked for at opening, a remembered category that has no rows is replaced in
    // the settings too, with one command and before any Close.
    remember(6, 0, 0);
    open();
    EXPECT_TRUE(listed("Comet"));
    EXPECT_EQ(optionCommands(), 1U);
    EXPECT_EQ(kept().log_filter, 0);
}

TEST_F(LogWindow, ARememberedRowThatIsGoneGivesTheFirstRowAndTheTop) {
    add(entry(3, kEvents, "Old"));
    add(entry(5, kEvents, "First"));
    add(entry(5, kEvents, "Second"));
    // Position 0 is "Old", still in the log but of turn 3 and so not listed. The choice falls to
    // "First" at position 1, and the scroll of 4 is dropped with the lost row.
    remember(0, 0, 4);
    open();
    EXPECT_FALSE(listed("Old"));
    tap("Close");
    EXPECT_EQ(kept().log_position, 1);
    EXPECT_EQ(kept().log_scroll, 0);

    empire().turn_log = std::vector<game::LogEntry>{};
    open();
    tap("Close");
    EXPECT_EQ(kept().log_position, kNoLogPosition) << "no rows, nothing chosen";
}

TEST_F(LogWindow, TheChoiceSurvivesReopening) {
    // Even rows are Research and odd ones Events, and each row's number is also its log position.
    // Under Research, "Row 6" is therefore position 6 although it is the fourth row shown.
    for (int i = 0; i < 60; ++i) add(entry(5, i % 2 == 0 ? kResearch : kEvents, "Row " + std::to_string(i)));
    remember(0, 0, 0);
    open();
    tap("Research");
    EXPECT_EQ(kept().log_filter, 2) << "a category button is kept at once";
    EXPECT_FALSE(listed("Row 1"));
    // Row 6 is the fourth research row.
    tap("log:Row 6");
    tap("Close");
    EXPECT_EQ(kept().log_position, 6);

    // Position 20 is the eleventh of thirty research rows, so the test fails if a row index is
    // stored in place of a log position.
    remember(2, 20, 5);
    open();
    // Two more frames beyond those of open() let the restored scroll settle before Close stores
    // it.
    frames(2, body());
    tap("Close");
    EXPECT_EQ(kept().log_filter, 2);
    EXPECT_EQ(kept().log_position, 20);
    EXPECT_EQ(kept().log_scroll, 5) << "the scroll was applied and read back";
}

TEST_F(LogWindow, ACategoryButtonWithoutRowsIsDisabledEvenWhenChosen) {
    add(entry(5, kResearch, "Lasers"));
    add(entry(5, kEvents, "Comet"));
    open("research");
    EXPECT_FALSE(disabled("Research"));
    EXPECT_TRUE(disabled("Combat"));
    EXPECT_FALSE(disabled("All"));
    // The log changes under the open window, which must follow it: the chosen Research loses its
    // last row and its button goes dead.
    empire().turn_log = std::vector<game::LogEntry>{entry(5, kEvents, "Comet")};
    frames(2, body());
    EXPECT_TRUE(disabled("Research"));
}

TEST_F(LogWindow, SendReplyOpensCommunicateUnlessAMessageWentThisTurn) {
    game::Message received;
    received.id = 12;
    received.from_empire = game::EmpireId{1};
    received.to_empire = session->empire;
    session->state.messages = {received};
    game::LogEntry made = entry(5, 4, "Greetings");
    made.message = 12;
    add(made);
    add(entry(5, kEvents, "Comet"));
    open();
    tap("Send Reply");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].id, ScreenId::Communicate);
    EXPECT_EQ(opened[0].args.empire, 1);
    // The reply carries the id of the message, 12, and the sender's empire, 1.
    EXPECT_EQ(opened[0].args.index, 12);
    EXPECT_TRUE(isOpen);

    opened.clear();
    // Relations are indexed by the other empire's number, so this marks a message already sent to
    // the sender, empire 1. Send Reply then shows a box and opens nothing.
    empire().relations[1].message_sent_this_turn = 1;
    tap("Send Reply");
    frames(2, body());
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(item("OK"), nullptr) << "the box is open";
    // Enter must close only the box and leave the Log beneath it open.
    press(ImGuiKey_Enter, body());
    frames(2, body());
    EXPECT_EQ(item("OK"), nullptr);
    EXPECT_TRUE(isOpen);

    tap("log:Comet");
    EXPECT_TRUE(disabled("Send Reply")) << "a row without a message";
}

TEST_F(LogWindow, GotoShowsTheSystemOrTheSectorAndCloses) {
    struct Case {
        std::optional<game::Location> where;
        bool system;
        bool sector;
    };
    // Sector 13,2 leads to the system view and 4,7 to the sector itself. A missing location, or a
    // system number the game does not have, leads nowhere.
    for (Case const& c : {Case{place(0, 13, 2), true, false}, Case{place(0, 4, 7), false, true},
                          Case{std::nullopt, false, false}, Case{place(1'000'000, 4, 7), false, false}}) {
        game::LogEntry made = entry(5, kEvents, "There");
        made.go_to = game::kGoToLocation;
        made.location = c.where;
        empire().turn_log = std::vector<game::LogEntry>{made};
        // ui is shared by all the cases, so a place left by the one before would pass for this
        // one's result.
        ui.showSystem.reset();
        ui.showSector.reset();
        open();
        tap("Goto");
        EXPECT_EQ(ui.showSystem.has_value(), c.system);
        if (c.system) {
            EXPECT_EQ(ui.showSystem->system, game::SystemId{0});
            EXPECT_TRUE(ui.showSystem->reset);
        }
        EXPECT_EQ(ui.showSector.has_value(), c.sector);
        if (c.sector) {
            EXPECT_EQ(*ui.showSector, place(0, 4, 7));
        }
        // The window closes only when Goto had somewhere to lead; otherwise it stays open.
        EXPECT_EQ(isOpen, !c.system && !c.sector);
    }
}

TEST_F(LogWindow, GotoOpensTheNamedWindowAndStaysOpen) {
    game::LogEntry made = entry(5, kResearch, "Lasers");
    made.go_to = game::kGoToResearch;
    add(made);
    add(entry(5, kEvents, "Comet"));
    add(entry(5, kEvents, "Far"));
    // Code 9 names no window. It differs from none: the button stays enabled, yet pressing it
    // opens nothing, so the count below stays at 1.
    empire().turn_log.edit().back().go_to = 9;
    open();
    tap("Goto");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].id, ScreenId::Research);
    EXPECT_TRUE(isOpen);
    // The choice is stored by Goto itself, since the window has not been closed.
    EXPECT_EQ(kept().log_position, 0) << "Goto keeps the choice";

    tap("log:Comet");
    EXPECT_TRUE(disabled("Goto"));
    tap("log:Far");
    EXPECT_FALSE(disabled("Goto")) << "an unknown goto is enabled";
    tap("Goto");
    EXPECT_EQ(opened.size(), 1U);
    EXPECT_TRUE(isOpen);
}

TEST_F(LogWindow, AnEmptyListKeepsGotoEnabledAndDoesNothing) {
    open();
    // With no row chosen Goto stays enabled, whereas a chosen row whose goto is none disables it.
    EXPECT_FALSE(disabled("Goto"));
    tap("Goto");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(isOpen);
    EXPECT_FALSE(ui.showSystem.has_value());
}

}  // namespace
}  // namespace vastrel::client::classic
