// The Intelligence window over a small game of the sample data set with the
// other empire in contact: the one or two steps that aim a project and the
// ways out of them, the list's limit and the grid's pages, cancelling with
// and without the question, the game without intelligence projects, the
// points each project is planned, the names of queued projects, and
// refusals kept until a later success.
#include "client/app/no_boxes.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/intel_rows.h"
#include "client/classic/windows/empire/intel_targets.h"
#include "empire_window_frames.h"
#include "met_at_home.h"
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

using Queue = std::vector<game::IntelProjectOrder>;

// The window is played through its rows, cells, pickers and popups, and each change it makes is
// sent as one SetIntel command holding the whole queue and both switches. The checks compare the
// empire's queue after the command, the number of commands sent, and the items and tags recorded
// while drawing. Many tests first submit a queue of their own, then draw frames so that the window
// shows it. The IntelRows tests at the end need no window: they call the planning, grouping and
// queue functions on small hand-made rules and orders.
constexpr std::int32_t kThem = 1;

class Intelligence : public testing::EmpireWindowFrames {
protected:
    // The state is prepared before the window opens, so its first frames already show it. Every
    // tech area gets level 10 so that projects with requirements can be offered, and the question
    // before cancelling is off; tests that want it switch it on.
    void SetUp() override {
        for (game::Empire& each : session->state.empires) {
            for (std::size_t j = 0; j < each.relations.size(); ++j) {
                if (j != static_cast<std::size_t>(each.id.value)) each.relations[j].contact = 1;
            }
        }
        empire().research.tech_levels.assign(session->rules->techAreas.size(), 10);
        empire().intelligence.queue.clear();
        empire().intelligence.points = 600;
        empire().interface_settings.confirm_delete_intel = 0;
        open(makeIntelligenceScreen, ScreenId::Intelligence);
    }
    // The switch belongs to no fixture, so a test that stopped while it was on would otherwise
    // pass it on to the next one.
    void TearDown() override { setNoBoxes(false); }

    [[nodiscard]] game::Rules const& rules() const { return *session->rules; }
    // The first sample project of that kind.
    [[nodiscard]] std::int32_t projectOf(IntelTargetKind kind) const {
        for (std::size_t i = 0; i < rules().intelProjects.size(); ++i) {
            if (intelTargetKind(rules().intelProjects[i]) == kind) return static_cast<std::int32_t>(i);
        }
        ADD_FAILURE() << "no sample project of kind " << targetKindTag(kind);
        // The failure is already noted; 0 is returned because name() uses the result as an index
        // right away.
        return 0;
    }
    [[nodiscard]] std::string name(IntelTargetKind kind) const {
        return rules().intelProjects[static_cast<std::size_t>(projectOf(kind))].name;
    }
    // The list's row of the project (its cells are called by the name alone).
    [[nodiscard]] std::string row(IntelTargetKind kind) const { return name(kind) + "##row"; }
    // The order the window is expected to queue when a second target, if there is one, is left at
    // "any". A defence keeps its default target, as no empire is chosen for it.
    [[nodiscard]] game::IntelProjectOrder entryOf(IntelTargetKind kind) const {
        game::IntelProjectOrder entry;
        entry.project = projectOf(kind);
        if (kind != IntelTargetKind::None) entry.target_empire = kThem;
        return entry;
    }
    // Goes past the window straight to the session and replaces the queue rather than adding to
    // it. It counts as one command in sent(). In SetIntel the first flag is the even division of
    // points and the second the repeating of projects.
    void queueDefences(std::size_t count) {
        Queue const queue(count, entryOf(IntelTargetKind::None));
        ASSERT_TRUE(session->submit(game::cmd::SetIntel{queue, true, false}).ok);
        frames(2, body());
    }
    // Counts every SetIntel of the session, those a test submits itself included, so after one
    // submit of its own a test expects 1 when the window has sent nothing.
    [[nodiscard]] std::size_t sent() const { return given<game::cmd::SetIntel>().size(); }
    // The project cell's item: drawn after the list's row of that name.
    void clickProject(std::string const& title, int button = ImGuiMouseButton_Left) {
        std::vector<script::UiItem> const found = itemsCalled(title);
        // An ASSERT leaves only this helper, not the test that called it, but the test is still
        // marked as failed.
        ASSERT_FALSE(found.empty()) << title;
        script::UiItem const& cell = found.back();
        click(ImVec2((cell.rect.left + cell.rect.right) / 2, (cell.rect.top + cell.rect.bottom) / 2), body(), button);
    }
    [[nodiscard]] static bool tagged(std::string_view text) {
        return std::any_of(script::recordedTags().begin(), script::recordedTags().end(),
                           [&](script::UiItem const& tag) { return tag.text == text; });
    }
    // The text of the refusal on show, or an empty one. The six characters cut off are the prefix
    // "error:", so that the rest can be held against the engine's own text.
    [[nodiscard]] static std::string refusal() {
        for (script::UiItem const& each : script::recordedItems()) {
            if (each.text.starts_with("error:")) return each.text.substr(6);
        }
        return {};
    }
    [[nodiscard]] static std::size_t taggedCount(std::string_view text) {
        return static_cast<std::size_t>(
            std::count_if(script::recordedTags().begin(), script::recordedTags().end(),
                          [&](script::UiItem const& tag) { return tag.text == text; }));
    }
};

TEST_F(Intelligence, ProjectsTakeNoneOneOrTwoChoicesOfTarget) {
    click(row(IntelTargetKind::None), body());
    EXPECT_EQ(empire().intelligence.queue, (Queue{entryOf(IntelTargetKind::None)})) << "a defence at once";

    click(row(IntelTargetKind::Empire), body());
    frames(2, body());
    EXPECT_TRUE(tagged("intelligence:pick:1"));
    // The one command is that of the defence above, which went out with the first click.
    EXPECT_EQ(sent(), 1U) << "nothing before the empire is chosen";
    click(session->state.findEmpire(game::EmpireId{kThem})->name, body());
    frames(2, body());
    ASSERT_EQ(empire().intelligence.queue.size(), 2U);
    EXPECT_EQ(empire().intelligence.queue[1], entryOf(IntelTargetKind::Empire));
    EXPECT_FALSE(tagged("intelligence:pick:1")) << "the picker closed";

    click(row(IntelTargetKind::ThirdEmpire), body());
    frames(2, body());
    click(session->state.findEmpire(game::EmpireId{kThem})->name, body());
    frames(2, body());
    // Choosing the empire only leads on to the second list here; the count rises to 3 once a row
    // of that list is taken.
    EXPECT_EQ(sent(), 2U) << "a second list follows";
    EXPECT_NE(item("Any Empire"), nullptr);
    click("Any Empire", body());
    frames(2, body());
    ASSERT_EQ(empire().intelligence.queue.size(), 3U);
    // "Any Empire" leaves the third empire unset, so the result equals an order with nothing but
    // its target empire chosen.
    EXPECT_EQ(empire().intelligence.queue[2], entryOf(IntelTargetKind::ThirdEmpire));
    EXPECT_EQ(sent(), 3U);
}

TEST_F(Intelligence, CancelOrEscapeAtEitherStepAddsNothing) {
    std::string const them = session->state.findEmpire(game::EmpireId{kThem})->name;
    // Four rounds: each of the two lists is left once by the button and once by the key. No
    // command may have been sent after all of them, so a choice made in the first list is dropped
    // when the second is left.
    for (int step = 0; step < 2; ++step) {
        for (bool const byKey : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "step " << step << (byKey ? " Escape" : " Cancel"));
            click(row(IntelTargetKind::Planet), body());
            frames(2, body());
            if (step == 1) {
                click(them, body());
                frames(2, body());
                // This row belongs to the second list alone, so it proves that the first choice
                // was taken before the way out is tried.
                ASSERT_NE(item("Any Planet"), nullptr);
            }
            if (byKey) {
                press(ImGuiKey_Escape, body());
            } else {
                click("Cancel", body());
            }
            frames(2, body());
            EXPECT_FALSE(tagged("intelligence:pick:1"));
            // Escape closes only the picker; the window under it must not take the same key press
            // as its own.
            EXPECT_TRUE(isOpen) << "the window stays";
        }
    }
    EXPECT_EQ(sent(), 0U);
    EXPECT_TRUE(empire().intelligence.queue.empty());
}

TEST_F(Intelligence, ThirteenthProjectIsIgnoredWithoutAMessage) {
    queueDefences(12);
    // Both ways into the queue are tried on a full one: a defence, which would be sent at once,
    // and a project that would first open its picker. The single command counted below is the one
    // that filled the queue.
    click(row(IntelTargetKind::None), body());
    click(row(IntelTargetKind::Empire), body());
    frames(2, body());
    EXPECT_EQ(sent(), 1U);
    EXPECT_EQ(empire().intelligence.queue.size(), 12U);
    EXPECT_FALSE(tagged("intelligence:pick:1")) << "no picker for a thirteenth";
    EXPECT_EQ(refusal(), "");
}

TEST_F(Intelligence, TheFifthTurnsToPageTwoAndTheTenthKeepsPageThree) {
    std::string const defence = name(IntelTargetKind::None);
    queueDefences(4);
    // The cells of the grid carry the bare name while the list's row ends in "##row", so this
    // counts cells only.
    EXPECT_EQ(itemsCalled(defence).size(), 4U) << "four cells";
    click(row(IntelTargetKind::None), body());
    frames(2, body());
    EXPECT_EQ(empire().intelligence.queue.size(), 5U);
    // A page holds four cells, so the fifth project is the first of page two and the window turns
    // there by itself: 5 - 4 = 1 cell.
    EXPECT_EQ(itemsCalled(defence).size(), 1U) << "page 2 shows the fifth alone";

    // The five are replaced by nine, of which 9 - 8 = 1 falls on page three. Adding the tenth from
    // there must not turn the page, and the count grows to 2.
    queueDefences(9);
    click("Projects 9-12", body());
    frames(2, body());
    EXPECT_EQ(itemsCalled(defence).size(), 1U);
    click(row(IntelTargetKind::None), body());
    frames(2, body());
    EXPECT_EQ(itemsCalled(defence).size(), 2U) << "page 3 with the ninth and tenth";
    EXPECT_EQ(taggedCount("intelligence:queue"), 1U);
}

TEST_F(Intelligence, CancellingAsksSkipsWithoutBoxesAndGoesWithoutTheQuestion) {
    Queue const two{entryOf(IntelTargetKind::None), entryOf(IntelTargetKind::Empire)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{two, true, false}).ok);
    frames(2, body());
    empire().interface_settings.confirm_delete_intel = 1;
    // With the question wanted but boxes switched off, the answer is taken as no: the project
    // stays and nothing is sent.
    setNoBoxes(true);
    clickProject(name(IntelTargetKind::Empire));
    frames(2, body());
    EXPECT_EQ(empire().intelligence.queue, two) << "no box: answered no";
    EXPECT_EQ(sent(), 1U);

    setNoBoxes(false);
    // The same click now opens the question, and the queue must be untouched until "Yes" is
    // clicked.
    clickProject(name(IntelTargetKind::Empire));
    frames(2, body());
    EXPECT_EQ(empire().intelligence.queue, two) << "not before the answer";
    click("Yes", body());
    EXPECT_EQ(empire().intelligence.queue, (Queue{two[0]}));

    empire().interface_settings.confirm_delete_intel = 0;
    clickProject(name(IntelTargetKind::None));
    EXPECT_TRUE(empire().intelligence.queue.empty()) << "at once without the question";
}

TEST_F(Intelligence, ACancellationWhoseEntryMovedSendsNothing) {
    Queue const two{entryOf(IntelTargetKind::None), entryOf(IntelTargetKind::Empire)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{two, true, false}).ok);
    frames(2, body());
    empire().interface_settings.confirm_delete_intel = 1;
    clickProject(name(IntelTargetKind::Empire));
    frames(2, body());
    ASSERT_NE(item("Yes"), nullptr) << "the question is open";
    // The queue is turned round behind the open question, so the place it was asked about now
    // holds the defence. Going by the place alone would cancel the wrong project; the window must
    // find that the entry has changed and send nothing.
    empire().intelligence.queue = {two[1], two[0]};
    click("Yes", body());
    EXPECT_EQ(sent(), 1U);
    EXPECT_EQ(empire().intelligence.queue, (Queue{two[1], two[0]}));
}

TEST_F(Intelligence, WithoutIntelligenceTheListIsEmptyAndTheSwitchesOff) {
    Queue const two{entryOf(IntelTargetKind::None), entryOf(IntelTargetKind::Empire)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{two, true, false}).ok);
    // The option is switched off only after the queue was accepted, so there are still two
    // projects for the grid to show while the list above is empty.
    session->state.options.allow_intel = false;
    frames(2, body());
    EXPECT_NE(item("Intelligence projects are disabled in this game (Allow Intelligence Projects)."), nullptr);
    EXPECT_FALSE(tagged("intelligence:projects:defense"));
    EXPECT_FALSE(tagged("intelligence:projects:other"));
    EXPECT_EQ(item(row(IntelTargetKind::None)), nullptr);
    EXPECT_EQ(itemsCalled(name(IntelTargetKind::None)).size(), 1U) << "the grid still shows it";
    EXPECT_EQ(itemsCalled(name(IntelTargetKind::Empire)).size(), 1U);
    EXPECT_TRUE(disabled("Repeat Projects"));
    EXPECT_TRUE(disabled("Divide Pts Evenly"));
    EXPECT_TRUE(disabled("Reorder Projects"));
    // A click on a switched-off box must not reach the session; the one command is the test's own.
    click("Repeat Projects", body());
    EXPECT_EQ(sent(), 1U);
}

TEST_F(Intelligence, RowsAreTaggedByTheirTargets) {
    frames(2, body());
    EXPECT_TRUE(tagged("intelligence:projects:defense"));
    EXPECT_TRUE(tagged("intelligence:projects:other"));
    // Each kind needs at least one project among the rows on offer, which the tech levels given in
    // SetUp allow for.
    for (IntelTargetKind const kind : {IntelTargetKind::None, IntelTargetKind::Empire, IntelTargetKind::Planet,
                                       IntelTargetKind::Ship, IntelTargetKind::Technology,
                                       IntelTargetKind::ThirdEmpire}) {
        EXPECT_TRUE(tagged("intelligence:target:" + std::string(targetKindTag(kind)))) << targetKindTag(kind);
    }
    EXPECT_TRUE(tagged("intelligence:projects"));
    EXPECT_TRUE(tagged("intelligence:queue"));
}

TEST_F(Intelligence, ANegativeTotalShowsItsSignAndNeverCompletes) {
    Queue const two{entryOf(IntelTargetKind::None), entryOf(IntelTargetKind::Empire)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{two, true, false}).ok);
    // Written straight into the state after the queue was accepted. The total is shown with its
    // sign, each of the two projects reads "Never", and the plan gives out 0 points rather than a
    // negative share.
    empire().intelligence.points = -40;
    frames(2, body());
    EXPECT_TRUE(tagged("-40"));
    EXPECT_EQ(taggedCount("Never"), 2U);
    for (PlannedIntel const& planned : intelPlan(rules(), empire())) EXPECT_EQ(planned.perTurn, 0);
}

TEST_F(Intelligence, ARefusalKeepsTheListAndShowsTheEnginesText) {
    Queue const two{entryOf(IntelTargetKind::None), entryOf(IntelTargetKind::Empire)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{two, true, false}).ok);
    std::vector<std::int32_t> const levels = empire().research.tech_levels;
    // With all levels at 0 the engine no longer accepts the queue it took before, so the next
    // SetIntel is refused whichever switch it was meant to flip.
    empire().research.tech_levels.assign(levels.size(), 0);
    frames(2, body());
    click("Repeat Projects", body());
    frames(2, body());
    EXPECT_EQ(empire().intelligence.queue, two);
    EXPECT_EQ(empire().intelligence.repeat, 0);
    // The very command the window sent is submitted again, only to learn the engine's wording; the
    // queue and the repeat setting have not changed.
    game::CommandResult const again = session->submit(game::cmd::SetIntel{two, true, true});
    ASSERT_FALSE(again.ok);
    EXPECT_EQ(refusal(), again.text) << "the engine's own words";
    frames(2, body());
    EXPECT_EQ(refusal(), again.text) << "it stays";

    // Once the levels are back, the next command goes through, and that success is what clears the
    // old text.
    empire().research.tech_levels = levels;
    click("Divide Pts Evenly", body());
    frames(2, body());
    EXPECT_EQ(refusal(), "");
    EXPECT_EQ(empire().intelligence.spend_evenly, 0);
}

TEST_F(Intelligence, TheSettingsFlipAndReorderingKeepsTheEntries) {
    Queue const two{entryOf(IntelTargetKind::None), entryOf(IntelTargetKind::Empire)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{two, true, false}).ok);
    frames(2, body());
    click("Repeat Projects", body());
    click("Divide Pts Evenly", body());
    // The first command is the test's own, so the window's two flips are at 1 and 2. The second
    // carries the repeat flag set by the first: each click starts from the settings as they are,
    // not as they were when the window opened.
    std::vector<game::cmd::SetIntel> const flips = given<game::cmd::SetIntel>();
    ASSERT_EQ(flips.size(), 3U);
    EXPECT_EQ(flips[1], (game::cmd::SetIntel{two, true, true}));
    EXPECT_EQ(flips[2], (game::cmd::SetIntel{two, false, true}));

    click("Reorder Projects", body());
    frames(2, body());
    click("Move To Bottom", body());
    click("OK", body());
    frames(2, body());
    // Of two entries the upper one is sent to the bottom, which swaps them. The command that does
    // it keeps both switches as they were, false and true.
    EXPECT_EQ(empire().intelligence.queue, (Queue{two[1], two[0]}));
    EXPECT_EQ(given<game::cmd::SetIntel>().back(), (game::cmd::SetIntel{{two[1], two[0]}, false, true}));
}

TEST_F(Intelligence, ARightClickOnARowOpensItsReport) {
    bool popupOpen = false;
    Body const watched = [&] {
        body()();
        // Asked inside the frame, right after the window is drawn. The two flags make the id and
        // the depth of the popup irrelevant: whichever popup is open counts.
        popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    };
    frames(2, watched);
    // Nothing may be open before the click, or the check after it would prove nothing.
    ASSERT_FALSE(popupOpen);
    click(row(IntelTargetKind::None), watched, ImGuiMouseButton_Right);
    frames(2, watched);
    EXPECT_TRUE(popupOpen);
    EXPECT_EQ(sent(), 0U) << "a right click queues nothing";
}

TEST_F(Intelligence, RowsAndCellsShowTheProjectsTargetKindWhenHovered) {
    Queue const one{entryOf(IntelTargetKind::Planet)};
    ASSERT_TRUE(session->submit(game::cmd::SetIntel{one, true, false}).ok);
    frames(2, body());
    ImVec2 const at = centreOf(row(IntelTargetKind::Ship));
    // The pointer is moved without a click and left to rest for several frames before the tooltip
    // is looked for.
    ImGui::GetIO().AddMousePosEvent(at.x, at.y);
    frames(10, body());
    EXPECT_NE(item(targetKindDescription(IntelTargetKind::Ship)), nullptr);
    std::vector<script::UiItem> const cells = itemsCalled(name(IntelTargetKind::Planet));
    ASSERT_EQ(cells.size(), 1U);
    ImGui::GetIO().AddMousePosEvent((cells[0].rect.left + cells[0].rect.right) / 2,
                                    (cells[0].rect.top + cells[0].rect.bottom) / 2);
    frames(10, body());
    EXPECT_NE(item(targetKindDescription(IntelTargetKind::Planet)), nullptr) << "a cell's tooltip";
    // The row's own tooltip must be gone once the pointer has moved on to the cell.
    EXPECT_EQ(item(targetKindDescription(IntelTargetKind::Ship)), nullptr);
}

// Whatever kind of target a project takes, what the window queues from the
// first rows of its lists (a named second target where there is one) is
// what the engine runs.
TEST_F(Intelligence, EveryProjectTheWindowAimsPassesTheEnginesCheck) {
    testing::meetAtTheirHome(rules(), session->state, session->empire, game::EmpireId{kThem}, 10);
    for (game::Vehicle const& vehicle : session->state.vehicles) {
        // Puts their ships in view of the viewer, so that the ship list has named rows besides
        // "Any Ship".
        if (vehicle.owner == game::EmpireId{kThem}) empire().knowledge.seen_vehicles.push_back(vehicle.id.value);
    }
    frames(2, body());
    auto const clickTag = [&](std::string const& text) {
        for (script::UiItem const& tag : script::recordedTags()) {
            if (tag.text != text) continue;
            click(ImVec2((tag.rect.left + tag.rect.right) / 2, (tag.rect.top + tag.rect.bottom) / 2), body());
            frames(2, body());
            // The loop must end here: the frames just drawn have recorded the tags anew, so it
            // cannot go on over the old list.
            return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < rules().intelProjects.size(); ++i) {
        game::IntelProject const& project = rules().intelProjects[i];
        SCOPED_TRACE(project.name);
        // Emptied for each project, so that the limit of twelve is never met and the new order is
        // always at place 0.
        empire().intelligence.queue.clear();
        frames(2, body());
        click(project.name + "##row", body());
        frames(2, body());
        if (intelTargetKind(project) != IntelTargetKind::None) {
            ASSERT_TRUE(clickTag("intelligence:pick:1")) << "the empire";
            // A first row still on show after the empire was chosen means that a second list has
            // followed. Its row 1 is the "any" row, so row 2, the first named target, is taken
            // when there is one.
            if (tagged("intelligence:pick:1")) {
                ASSERT_TRUE(clickTag(tagged("intelligence:pick:2") ? "intelligence:pick:2" : "intelligence:pick:1"));
            }
        }
        ASSERT_EQ(empire().intelligence.queue.size(), 1U);
        game::IntelProjectOrder const& queued = empire().intelligence.queue[0];
        if (intelTargetKind(project) == IntelTargetKind::Planet) {
            EXPECT_GE(queued.target_planet, 0) << "named";
        }
        if (intelTargetKind(project) == IntelTargetKind::Ship && !empire().knowledge.seen_vehicles.empty()) {
            EXPECT_GE(queued.target_vehicle, 0) << "named";
        }
        // An empty text means that the engine has no objection to the order.
        EXPECT_EQ(rules().intelProjectProblem(session->state, session->empire, empire().intelligence.queue[0]), "");
        EXPECT_EQ(empire().intelligence.queue[0].project, static_cast<std::int32_t>(i));
    }
}

TEST(IntelRows, PlannedAsThePhaseSharesWithNoPercentForAFreeProject) {
    ruleset::Ruleset set;
    set.intelProjects.resize(3);
    set.intelProjects[0].cost = 0;
    set.intelProjects[1].cost = 100;
    set.intelProjects[2].cost = 300;
    game::Rules const rules(std::move(set), {});
    game::Empire empire;
    // In each order the first number is the project and the last its progress. With costs of 0,
    // 100 and 300 that leaves 0, 100 - 40 = 60 and, as 500 is more than 300, again 0 points to
    // pay.
    empire.intelligence.queue = {{0, -1, -1, -1, -1, -1, 0}, {1, -1, -1, -1, -1, -1, 40}, {2, -1, -1, -1, -1, -1, 500}};
    empire.intelligence.points = 100;
    empire.intelligence.spend_evenly = 0;
    std::vector<PlannedIntel> const plan = intelPlan(rules, empire);
    ASSERT_EQ(plan.size(), 3U);
    EXPECT_EQ(plan[0], (PlannedIntel{0, 0, 0, 0})) << "a cost of 0 is 0 percent";
    // The project takes the 60 it still needs of the 100 points and not more. Its last number is
    // the percentage done, 40 of 100; for the third project 500 of 300 stops at 100.
    EXPECT_EQ(plan[1], (PlannedIntel{100, 60, 60, 40}));
    EXPECT_EQ(plan[2], (PlannedIntel{300, 0, 0, 100}));
    // The same remaining costs as above, given to the engine's own division, so that the window's
    // plan cannot drift from what the turn does.
    std::vector<std::int64_t> const remaining{0, 60, 0};
    empire.intelligence.spend_evenly = 1;
    std::vector<std::int64_t> const evenly = game::distributePoints(100, remaining, true);
    std::vector<PlannedIntel> const shared = intelPlan(rules, empire);
    for (std::size_t i = 0; i < shared.size(); ++i) EXPECT_EQ(shared[i].perTurn, evenly[i]);
}

TEST(IntelRows, GroupsAreDistinctInByteOrder) {
    ruleset::Ruleset set;
    set.intelProjects.resize(4);
    set.intelProjects[0].group = "espionage";
    set.intelProjects[1].group = "Sabotage";
    set.intelProjects[2].group = "Espionage";
    set.intelProjects[3].group = "Sabotage";
    game::Rules const rules(std::move(set), {});
    std::vector<std::uint32_t> const all{0, 1, 2, 3};
    // Case matters and capital letters come before small ones in byte order, so "espionage" is a
    // group of its own and stands last.
    EXPECT_EQ(intelGroups(rules, all), (std::vector<std::string>{"Espionage", "Sabotage", "espionage"}));
    // There are only four projects, so 9 is passed over; 1 and 3 share one group, which is listed
    // once.
    std::vector<std::uint32_t> const some{1, 3, 9};
    EXPECT_EQ(intelGroups(rules, some), (std::vector<std::string>{"Sabotage"}));
}

TEST(IntelRows, ACancellationOnlyOfTheSameEntryAtItsPlace) {
    game::IntelProjectOrder const a{0, 1, -1, -1, -1, -1, 10};
    game::IntelProjectOrder const b{2, 1, -1, -1, -1, -1, 0};
    Queue const queue{a, b};
    EXPECT_EQ(intelQueueWithout(queue, 1, b), (Queue{a}));
    game::IntelProjectOrder progressed = a;
    // The stored order has progress 10 and the one passed in 99, yet they count as the same:
    // points gained in the meantime must not block a cancellation.
    progressed.progress = 99;
    EXPECT_EQ(intelQueueWithout(queue, 0, progressed), (Queue{b})) << "progress is no move";
    // Place 0 holds a, not b, so nothing is removed, although b is in the queue at place 1. The
    // next check asks for place 2, one past the end of a queue of two.
    EXPECT_EQ(intelQueueWithout(queue, 0, b), std::nullopt);
    EXPECT_EQ(intelQueueWithout(queue, 2, b), std::nullopt);
    // A queue of twelve takes no more. Below that limit the same order may stand in the queue
    // twice, and the new one goes to the end.
    EXPECT_EQ(intelQueueWith(Queue(12, a), b), std::nullopt);
    EXPECT_EQ(intelQueueWith(queue, a), (Queue{a, b, a}));
}

}  // namespace
}  // namespace vastrel::client::classic
