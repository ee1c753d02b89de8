// The Empires window on a Dear ImGui context without a window over a
// twelve-empire game of the sample data set: the portrait pages, the
// windows its portraits and buttons open, the diplomacy texts of its
// columns, a mod page asked for by name, and the tab kept on closing.
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/empire_facts.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/twelve_empires.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/empire_commands.h"
#include "game/diplomacy/message_types.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::Treaty;

// Each test draws the real window frame by frame: open() builds the screen and runs two frames,
// clicks feed it mouse input, and the checks read the items recorded while drawing. Windows the
// screen asks for come back through ui.opener into opened, and its orders are found in the
// session's turnCommands. Tests also change the game state directly between frames, so a frame
// must be drawn before such a change shows in the recorded items.
constexpr game::EmpireId kUs{0};

class EmpiresWindow : public testing::ShipUiFrames {
protected:
    EmpiresWindow() {
        session = testing::makeSession(testing::twelveEmpires(), kUs);
        ui.session = session.get();
        // No window is really opened: a request is only noted, in order, so a test can tell which
        // window was asked for and with which arguments.
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
    }

    [[nodiscard]] game::Empire& empire(std::int32_t id) { return *session->state.findEmpire(game::EmpireId{id}); }
    // What `from` holds about `to`; the list is indexed by the other empire's id. The two
    // directions are separate records, so relation(0, 1) and relation(1, 0) have to be set one by
    // one.
    [[nodiscard]] game::Relation& relation(std::int32_t from, std::int32_t to) {
        return empire(from).relations[static_cast<std::size_t>(to)];
    }
    // Contact with the first `count` other empires only.
    void know(std::int32_t count) {
        // The loop runs over all eleven others and writes 0 as well as 1, so a smaller count takes
        // contacts away again: know(3) after know(5) drops empires 4 and 5.
        for (std::int32_t other = 1; other < 12; ++other) {
            std::uint8_t const contact = other <= count ? 1 : 0;
            relation(0, other).contact = contact;
            relation(other, 0).contact = contact;
        }
    }
    Body body() {
        return [this] {
            // draw() answers whether the window stays open. Once it has said no, later frames draw
            // nothing until open() builds a new window.
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    void open(std::string text = {}) {
        ScreenArgs args;
        args.text = std::move(text);
        window = makeEmpiresScreen(ScreenId::Empires, std::move(args));
        isOpen = true;
        frames(2, body());
    }
    // The extra frame after the click makes the recorded items those of the window as the click
    // left it.
    void tap(std::string_view name, int button = ImGuiMouseButton_Left) {
        click(name, body(), button);
        frame(body());
    }
    [[nodiscard]] std::size_t portraits() const { return itemsCalled("##portrait").size(); }
    [[nodiscard]] std::vector<game::cmd::SetInterfaceOptions> tabCommands() const {
        std::vector<game::cmd::SetInterfaceOptions> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* set = std::get_if<game::cmd::SetInterfaceOptions>(&each)) found.push_back(*set);
        }
        return found;
    }
    [[nodiscard]] std::vector<script::UiItem> arrows() const { return itemsCalled("##arrow"); }

    std::unique_ptr<Screen> window;
    bool isOpen = false;
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;
};

TEST_F(EmpiresWindow, KnowingNobodyLeavesAnEmptyStripAndNoIntelligence) {
    know(0);
    open();
    EXPECT_EQ(portraits(), 0U);
    EXPECT_TRUE(disabled("Intelligence"));
    EXPECT_FALSE(disabled("Treaty Grid"));
    // Both arrows are drawn even when there is nothing to page through.
    ASSERT_EQ(arrows().size(), 2U);
    click(centreOf("Treaty Grid"), body());
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::TreatyGrid);
}

TEST_F(EmpiresWindow, FiveEmpiresTakeTwoPagesAndAShrinkingListFallsBack) {
    know(5);
    open();
    EXPECT_EQ(portraits(), 4U);
    std::vector<script::UiItem> const both = arrows();
    ASSERT_EQ(both.size(), 2U);
    // The two arrows share one name, so the second is clicked by its place. The point is worked
    // out once and used again after the page has turned.
    ImVec2 const next((both[1].rect.left + both[1].rect.right) / 2, (both[1].rect.top + both[1].rect.bottom) / 2);
    click(next, body());
    frame(body());
    EXPECT_EQ(portraits(), 1U) << "the second page";
    click(next, body());
    frame(body());
    EXPECT_EQ(portraits(), 1U) << "no third page";
    // Page two would begin with the fifth empire, which three contacts no longer reach, so the
    // window has to step back to page one before it draws its portraits.
    know(3);
    frame(body());
    EXPECT_EQ(portraits(), 3U) << "back on the last page in the same frame";
}

TEST_F(EmpiresWindow, PortraitsOpenCommunicateUnlessWrittenToAndTheRaceReport) {
    know(2);
    open();
    std::vector<script::UiItem> const shown = itemsCalled("##portrait");
    ASSERT_EQ(shown.size(), 2U);
    ImVec2 const first((shown[0].rect.left + shown[0].rect.right) / 2, (shown[0].rect.top + shown[0].rect.bottom) / 2);
    click(first, body());
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::Communicate);
    EXPECT_EQ(opened[0].second.empire, 1);
    // The flag stops only the left click: opened stays at one entry, while the right click below
    // still brings the race report.
    relation(0, 1).message_sent_this_turn = 1;
    click(first, body());
    EXPECT_EQ(opened.size(), 1U) << "already written to this turn";
    click(first, body(), ImGuiMouseButton_Right);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[1].first, ScreenId::RaceReport);
    EXPECT_EQ(opened[1].second.empire, 1);
    tap("Our Race");
    ASSERT_EQ(opened.size(), 3U);
    EXPECT_EQ(opened[2].second.empire, kUs.value);
}

TEST_F(EmpiresWindow, MoodWordsAndTheDominanceOfSubjugations) {
    struct Case {
        std::int32_t anger;
        char const* mood;
    };
    // The pairs 9 and 10, and 59 and 60, stand on either side of a change of word, so a limit
    // moved by one point fails here.
    for (Case const& c : {Case{9, "Brotherly"}, Case{10, "Amiable"}, Case{59, "Moderate"}, Case{60, "Cool"},
                          Case{100, "Murderous"}}) {
        EXPECT_EQ(angerMoodName(c.anger), c.mood) << c.anger;
    }
    game::Relation relation;
    relation.treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
    relation.dominant = 1;
    EXPECT_EQ(dominanceText(relation), "(We Dominate Them)");
    relation.dominant = 0;
    EXPECT_EQ(dominanceText(relation), "(They Dominate Us)");
    // The relation still has dominant 0 from the step before, which makes us the protected side.
    relation.treaty = static_cast<std::uint8_t>(Treaty::Protectorate);
    EXPECT_EQ(dominanceText(relation), "(They Protect Us)");
    relation.treaty = static_cast<std::uint8_t>(Treaty::Partnership);
    EXPECT_EQ(dominanceText(relation), "");
}

TEST_F(EmpiresWindow, OfferLinesAndTheWaitingMessage) {
    game::GameState& state = session->state;
    // An id of -1 names no empire and gives an empty line, as does an empire that has sent
    // nothing.
    EXPECT_EQ(offerText(state, kUs, game::EmpireId{-1}), "");
    EXPECT_EQ(offerText(state, kUs, game::EmpireId{1}), "");
    game::Message proposal;
    proposal.id = 900;
    proposal.from_empire = game::EmpireId{1};
    proposal.to_empire = kUs;
    proposal.type = game::kMessageProposeTreaty;
    proposal.treaty = static_cast<std::uint8_t>(Treaty::NonAggression);
    proposal.sent_turn = state.turn;
    proposal.dated = state.turn;
    proposal.delivered = 1;
    state.messages.push_back(proposal);
    EXPECT_EQ(offerText(state, kUs, game::EmpireId{1}), "") << "the treaty they already have";
    state.messages.back().treaty = static_cast<std::uint8_t>(Treaty::Partnership);
    EXPECT_EQ(offerText(state, kUs, game::EmpireId{1}), "Proposed Treaty: Partnership");
    EXPECT_EQ(inboxCount(state, kUs, game::EmpireId{1}), 0) << "not in the log";
    game::LogEntry entry;
    entry.turn = state.turn;
    // The log refers to the message by its id, 900, not by its place in state.messages. inboxCount
    // wants both the message and this entry, and stops counting it once answered is set.
    entry.message = 900;
    empire(0).turn_log.edit().push_back(entry);
    EXPECT_EQ(inboxCount(state, kUs, game::EmpireId{1}), 1);
    state.messages.back().answered = 1;
    EXPECT_EQ(inboxCount(state, kUs, game::EmpireId{1}), 0);
    relation(0, 1).message_sent_this_turn = 1;
    EXPECT_EQ(offerText(state, kUs, game::EmpireId{1}), "Message Sent");
}

TEST_F(EmpiresWindow, AnUndeclaredModPageShowsTheFacts) {
    // The page named here is not declared, so the window falls back to its usual portraits and
    // facts instead of staying blank.
    open("mod-page:nosuch:x");
    EXPECT_GT(portraits(), 0U);
    EXPECT_NE(item("Treaty"), nullptr);
}

TEST_F(EmpiresWindow, TheTabIsKeptOnClosingOnlyWhenItChanged) {
    open();
    tap("Close");
    EXPECT_FALSE(isOpen);
    EXPECT_TRUE(tabCommands().empty());
    // The second visit runs in the same session. The list of commands was still empty after the
    // first, so the single command found below belongs to the change to Tariff.
    open();
    tap("Tariff");
    tap("Close");
    std::vector<game::cmd::SetInterfaceOptions> const given = tabCommands();
    ASSERT_EQ(given.size(), 1U);
    EXPECT_EQ(given[0].options.empires_tab, 2);
}

}  // namespace
}  // namespace vastrel::client::classic
