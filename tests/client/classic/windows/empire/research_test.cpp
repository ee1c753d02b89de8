// The Research window over a small game of the sample data set: the areas
// it offers, the queue and its limits, cancelling with and without the
// question, the points each project is planned, the tech-tree button, and
// refusals kept until a later success.
#include "client/app/no_boxes.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/reports/tech_unlocks.h"
#include "client/classic/windows/empire/research_rows.h"
#include "empire_window_frames.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Queue = std::vector<game::ResearchItem>;

// Every test starts with an empty queue and the window open, then acts by clicks or by a submitted
// SetResearch. Results are read from three places: the empire's queue, the commands given, and the
// items recorded while drawing. A queued area's name is drawn twice, in the area table and in its
// project cell, and many of the counts below rest on that.
class Research : public testing::EmpireWindowFrames {
protected:
    void SetUp() override {
        // The queue and the confirm setting are put in order before the window opens, so its first
        // frame already sees them. With the setting at 0, a click on a project cancels it at once.
        empire().research.queue.clear();
        empire().interface_settings.confirm_delete_research = 0;
        open(makeResearchScreen, ScreenId::Research);
    }
    // The switch is not part of the fixture and would outlast the test. TearDown also runs after a
    // failed assertion, so the next test can open its question again.
    void TearDown() override { setNoBoxes(false); }

    [[nodiscard]] std::vector<std::uint32_t> researchable() {
        return session->rules->researchableAreas(session->state, empire());
    }
    // The researchable areas whose rows are in sight, in list order.
    [[nodiscard]] std::vector<std::uint32_t> inSight() {
        // The names are matched against the items recorded in the last frame drawn. A queued area
        // would be found twice, by its row and its cell, so call this while the queue is empty.
        frames(2, body());
        std::vector<std::uint32_t> shown;
        for (script::UiItem const& each : script::recordedItems()) {
            for (std::uint32_t const area : researchable()) {
                if (each.text == name(area)) shown.push_back(area);
            }
        }
        return shown;
    }
    [[nodiscard]] std::string name(std::uint32_t area) const { return session->rules->techArea(area)->name; }
    void queueAreas(std::size_t count) {
        std::vector<std::uint32_t> const areas = researchable();
        // A failed assertion here leaves this helper and not the test that called it.
        ASSERT_GE(areas.size(), count);
        Queue queue;
        for (std::size_t i = 0; i < count; ++i) queue.push_back({static_cast<std::int32_t>(areas[i]), 0});
        // The whole queue is replaced by one command, which counts among those given, so a test's
        // own commands come after it. The two flags are divide evenly and repeat, in that order.
        ASSERT_TRUE(session->submit(game::cmd::SetResearch{queue, true, false}).ok);
        frames(2, body());
    }
    // The project cell's item: drawn after the area table's row of that name.
    void clickProject(std::string const& title, int button = ImGuiMouseButton_Left) {
        // The table's row bears the same name, so the last match is taken and clicked by its
        // position, not by its name.
        std::vector<script::UiItem> const found = itemsCalled(title);
        ASSERT_FALSE(found.empty()) << title;
        script::UiItem const& cell = found.back();
        click(ImVec2((cell.rect.left + cell.rect.right) / 2, (cell.rect.top + cell.rect.bottom) / 2), body(), button);
    }
    [[nodiscard]] static bool tagged(std::string_view text) {
        return std::any_of(script::recordedTags().begin(), script::recordedTags().end(),
                           [&](script::UiItem const& tag) { return tag.text == text; });
    }
    [[nodiscard]] static bool refusalShown() {
        return std::any_of(script::recordedItems().begin(), script::recordedItems().end(),
                           [](script::UiItem const& each) { return each.text.starts_with("error:"); });
    }
};

TEST_F(Research, ClickingAnAreaQueuesItOnceAndNeverAThirteenth) {
    std::vector<std::uint32_t> const areas = researchable();
    // Twelve to fill the queue and one more to be turned away.
    ASSERT_GE(areas.size(), 13U) << "the sample data set offers enough areas";
    std::vector<std::uint32_t> const shown = inSight();
    ASSERT_FALSE(shown.empty());
    click(name(shown[0]), body());
    ASSERT_EQ(given<game::cmd::SetResearch>().size(), 1U);
    EXPECT_EQ(empire().research.queue, (Queue{{static_cast<std::int32_t>(shown[0]), 0}}));
    frames(2, body());
    click(name(shown[0]), body());
    EXPECT_EQ(given<game::cmd::SetResearch>().size(), 1U) << "an area already queued";

    queueAreas(12);
    // Counted after queueAreas, which gives a command of its own.
    std::size_t const before = given<game::cmd::SetResearch>().size();
    // The thirteenth area may lie outside the rows in sight, where a click could not reach it.
    scrollTo(name(areas[12]), name(shown[0]));
    click(name(areas[12]), body());
    EXPECT_EQ(given<game::cmd::SetResearch>().size(), before) << "a thirteenth";
    EXPECT_EQ(empire().research.queue.size(), 12U);
    // The click is ignored by the window itself; no command goes out to be refused.
    EXPECT_FALSE(refusalShown());
}

TEST_F(Research, AnAreaTheRulesLeaveOutIsNotListed) {
    std::vector<std::uint32_t> const areas = inSight();
    ASSERT_GE(areas.size(), 2U);
    std::vector<std::uint8_t>& allowed = session->state.options.tech_areas_allowed;
    // One flag per tech area, all allowed at first. Sizing the list to the rules keeps the index
    // on the next line in range.
    allowed.assign(session->rules->techAreas.size(), 1);
    allowed[areas[1]] = 0;
    frames(2, body());
    EXPECT_NE(item(name(areas[0])), nullptr);
    EXPECT_EQ(item(name(areas[1])), nullptr);
    // The rows are checked as data too, since an area missing from the screen might only be
    // scrolled out of sight.
    for (AreaRow const& row : areaRows(*session->rules, session->state, empire())) EXPECT_NE(row.area, areas[1]);

    allowed.assign(allowed.size(), 0);
    frames(2, body());
    EXPECT_NE(item("No technology area is known."), nullptr);
}

TEST_F(Research, AFinishedAreaIsGreyCompleteAndCannotBeQueued) {
    std::vector<std::uint32_t> const areas = inSight();
    ASSERT_FALSE(areas.empty());
    std::uint32_t const area = areas[0];
    std::int32_t const maximum = session->rules->techArea(area)->maximumLevel;
    ASSERT_GE(maximum, 1);
    std::vector<std::int32_t>& levels = empire().research.tech_levels;
    // The list of levels may be shorter than the area's index. It is grown with zeros so that the
    // write below stays in range.
    if (levels.size() <= area) levels.resize(area + 1, 0);
    levels[area] = maximum;
    std::vector<AreaRow> const rows = areaRows(*session->rules, session->state, empire());
    // A finished area keeps its row, with the flag set that marks it as done.
    EXPECT_NE(std::find(rows.begin(), rows.end(), AreaRow{area, true}), rows.end());
    frames(2, body());
    click(name(area), body());
    EXPECT_TRUE(given<game::cmd::SetResearch>().empty());
    EXPECT_NE(item("Complete"), nullptr);
}

TEST_F(Research, CancellingAskSkipsWithoutBoxesAndGoesWithoutTheQuestion) {
    queueAreas(2);
    Queue const two = empire().research.queue;
    empire().interface_settings.confirm_delete_research = 1;
    setNoBoxes(true);
    clickProject(name(static_cast<std::uint32_t>(two[0].area)));
    frames(2, body());
    EXPECT_EQ(empire().research.queue, two) << "no box: answered no";
    // The one command is from queueAreas; the unanswered question added none.
    EXPECT_EQ(given<game::cmd::SetResearch>().size(), 1U);

    setNoBoxes(false);
    empire().interface_settings.confirm_delete_research = 0;
    clickProject(name(static_cast<std::uint32_t>(two[0].area)));
    EXPECT_EQ(empire().research.queue, (Queue{two[1]}));
}

TEST_F(Research, ACancellationWhoseEntryWentSendsNothing) {
    queueAreas(1);
    // A copy, because the queue is cleared below while the entry's area is still wanted.
    game::ResearchItem const entry = empire().research.queue.front();
    empire().interface_settings.confirm_delete_research = 1;
    clickProject(name(static_cast<std::uint32_t>(entry.area)));
    frames(2, body());
    ASSERT_NE(item("Yes"), nullptr) << "the question is open";
    // The project goes while its question is still open, so the Yes that follows has nothing left
    // to cancel.
    empire().research.queue.clear();
    std::size_t const before = given<game::cmd::SetResearch>().size();
    click("Yes", body());
    EXPECT_EQ(given<game::cmd::SetResearch>().size(), before);
}

TEST_F(Research, AYesCancelsAndARightClickOnAProjectOpensItsReport) {
    queueAreas(2);
    Queue const two = empire().research.queue;
    empire().interface_settings.confirm_delete_research = 1;
    clickProject(name(static_cast<std::uint32_t>(two[0].area)));
    frames(2, body());
    ASSERT_NE(item("Yes"), nullptr) << "the question is open";
    EXPECT_EQ(empire().research.queue, two);
    click("Yes", body());
    EXPECT_EQ(empire().research.queue, (Queue{two[1]}));

    bool popupOpen = false;
    Body const watched = [&] {
        body()();
        // Asked inside the frame, right after the window is drawn. The empty name with both flags
        // matches a popup of any id at any level.
        popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    };
    frames(2, watched);
    // The question box must be gone first, or it would be taken for the report looked for below.
    ASSERT_FALSE(popupOpen);
    std::size_t const sent = given<game::cmd::SetResearch>().size();
    clickProject(name(static_cast<std::uint32_t>(two[1].area)), ImGuiMouseButton_Right);
    frames(2, watched);
    EXPECT_TRUE(popupOpen) << "the tech area's report";
    EXPECT_EQ(given<game::cmd::SetResearch>().size(), sent) << "a right click cancels nothing";
}

TEST_F(Research, DivideEvenlySharesAsTheResearchPhase) {
    queueAreas(3);
    empire().research.points = 10;
    for (bool const evenly : {true, false}) {
        empire().research.spend_evenly = evenly ? 1 : 0;
        std::vector<PlannedProject> const plan = researchPlan(*session->rules, session->state, empire());
        // The plan has an entry for each queued project, in queue order, so shares[0] belongs to
        // the first.
        ASSERT_EQ(plan.size(), 3U);
        std::vector<std::int64_t> remaining;
        std::vector<std::int64_t> shares;
        for (PlannedProject const& project : plan) {
            remaining.push_back(project.remaining);
            shares.push_back(project.perTurn);
        }
        // The window's figures are held against the shared function that divides points, so the
        // two cannot drift apart unnoticed.
        EXPECT_EQ(shares, game::distributePoints(10, remaining, evenly));
        if (evenly) {
            // Ten points over three projects give 3 each; the odd point is not in the plan.
            EXPECT_EQ(shares, (std::vector<std::int64_t>{3, 3, 3}));
        } else {
            // In queue order the first project takes all ten, or less if it needs less: with 4
            // remaining it would take 4.
            EXPECT_EQ(shares[0], std::min<std::int64_t>(10, remaining[0])) << "the first takes what it needs";
        }
    }
}

// The manual lists the button: it is there in every game; without the
// complete-tree option the tree shows the empire's own view.
TEST_F(Research, TheTechTreeButtonInEveryGame) {
    for (bool const complete : {false, true}) {
        SCOPED_TRACE(complete);
        session->state.options.complete_tech_tree = complete;
        frames(2, body());
        EXPECT_NE(item("Tech Tree"), nullptr);
        EXPECT_TRUE(tagged("research:tech-tree"));
        EXPECT_TRUE(tagged("research:queue"));
    }
}

TEST_F(Research, ARefusalKeepsTheListAndShowsUntilALaterSuccess) {
    std::vector<std::uint32_t> const areas = inSight();
    ASSERT_GE(areas.size(), 2U);
    session->turnOver = true;
    click(name(areas[0]), body());
    session->turnOver = false;
    frames(2, body());
    EXPECT_TRUE(empire().research.queue.empty());
    EXPECT_TRUE(refusalShown());
    // More frames without a click: the message must not fade by itself.
    frames(2, body());
    EXPECT_TRUE(refusalShown()) << "it stays";
    click(name(areas[1]), body());
    frames(2, body());
    EXPECT_FALSE(refusalShown());
    EXPECT_EQ(empire().research.queue.size(), 1U);
}

TEST_F(Research, TheSettingsFlipWithTheQueueKept) {
    queueAreas(2);
    Queue const queue = empire().research.queue;
    bool const repeat = empire().research.repeat != 0;
    bool const evenly = empire().research.spend_evenly != 0;
    click("Repeat Projects", body());
    click("Divide Pts Evenly", body());
    std::vector<game::cmd::SetResearch> const sent = given<game::cmd::SetResearch>();
    ASSERT_EQ(sent.size(), 3U);
    // Each command carries the queue and both flags, so the second holds the first one's flip as
    // well. If evenly is on and repeat off, they send on with on, then off with on.
    EXPECT_EQ(sent[1], (game::cmd::SetResearch{queue, evenly, !repeat}));
    EXPECT_EQ(sent[2], (game::cmd::SetResearch{queue, !evenly, !repeat}));
}

TEST_F(Research, AddingTheFifthProjectTurnsToItsPage) {
    std::vector<std::uint32_t> const shown = inSight();
    ASSERT_GE(shown.size(), 5U);
    Queue four;
    // Taken from the rows in sight, so the fifth can be clicked without scrolling.
    for (std::size_t i = 0; i < 4; ++i) four.push_back({static_cast<std::int32_t>(shown[i]), 0});
    ASSERT_TRUE(session->submit(game::cmd::SetResearch{four, true, false}).ok);
    frames(2, body());
    // Two items mean the table's row and the project cell; one means that the project's page is
    // not shown.
    EXPECT_EQ(itemsCalled(name(shown[0])).size(), 2U) << "the first page shows the first project";
    // A page holds four projects, so the fifth is the first on page two, and the window must turn
    // there unasked.
    click(name(shown[4]), body());
    frames(2, body());
    EXPECT_EQ(itemsCalled(name(shown[4])).size(), 2U) << "the second page shows the fifth";
    EXPECT_EQ(itemsCalled(name(shown[0])).size(), 1U);
    click("Projects 1-4", body());
    frames(2, body());
    EXPECT_EQ(itemsCalled(name(shown[0])).size(), 2U);
}

TEST_F(Research, TheTooltipNamesWhatTheNextLevelUnlocks) {
    std::vector<std::uint32_t> const shown = inSight();
    ASSERT_FALSE(shown.empty());
    std::uint32_t const area = shown[0];
    std::int32_t const level = empire().research.level(area);
    std::string joined;
    // Builds the expected text in the order of unlockNames: two names A and B give "A, B". The
    // level asked for is the one after the empire's present level.
    for (std::string const& each : unlockNames(*session->rules, static_cast<std::int32_t>(area), level + 1)) {
        joined += (joined.empty() ? "" : ", ") + each;
    }
    if (joined.empty()) joined = "Nothing new by itself (later levels or other areas may need it).";
    ImVec2 const at = centreOf(name(area));
    ImGui::GetIO().AddMousePosEvent(at.x, at.y);
    // The mouse rests on the row for 60 frames, leaving time for a tooltip that waits before it
    // appears.
    frames(60, body());
    EXPECT_NE(item(joined), nullptr) << joined;
}

TEST_F(Research, AHoveredProjectCellHasTheTooltipToo) {
    std::vector<std::uint32_t> const shown = inSight();
    ASSERT_FALSE(shown.empty());
    std::uint32_t const area = shown[0];
    std::int32_t const level = empire().research.level(area);
    ASSERT_TRUE(session->submit(game::cmd::SetResearch{{{static_cast<std::int32_t>(area), 0}}, false, false}).ok);
    frames(2, body());
    std::vector<script::UiItem> const found = itemsCalled(name(area));
    ASSERT_EQ(found.size(), 2U) << "the area's row and its project cell";
    // ImGui's vertical axis grows downwards, so the larger top is the lower item, here the project
    // cell.
    script::UiItem const& cell = found[0].rect.top > found[1].rect.top ? found[0] : found[1];
    std::string joined;
    for (std::string const& each : unlockNames(*session->rules, static_cast<std::int32_t>(area), level + 1)) {
        joined += (joined.empty() ? "" : ", ") + each;
    }
    if (joined.empty()) joined = "Nothing new by itself (later levels or other areas may need it).";
    ImGui::GetIO().AddMousePosEvent((cell.rect.left + cell.rect.right) / 2, (cell.rect.top + cell.rect.bottom) / 2);
    frames(60, body());
    EXPECT_NE(item(joined), nullptr) << joined;
}

TEST(ResearchRows, CurrentProjectsLine) {
    // Zero takes the plural; one is the single case without the "s".
    EXPECT_EQ(currentProjectsLine(0), "0 Current Projects");
    EXPECT_EQ(currentProjectsLine(1), "1 Current Project");
    EXPECT_EQ(currentProjectsLine(2), "2 Current Projects");
}

}  // namespace
}  // namespace vastrel::client::classic
