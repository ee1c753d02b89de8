// The Set Construction Queue window: which builder and tab it opens on, its
// count line and message texts over small games of the sample data set,
// and its frames on a Dear ImGui context without a window: the tags lessons
// name, removing items, and the Note and Warning boxes in turn.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/queue_type_choices.h"
#include "client/classic/windows/colony/set_queue_opening.h"
#include "client/classic/windows/colony/set_queue_screen.h"
#include "client/classic/windows/colony_game.h"
#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/queue_types.h"
#include "client/script/ui_items.h"
#include "learn/ui_tags.h"
#include "screen_frames.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::ColonyGame;

// One case's own game.
struct CaseGame : ColonyGame {
    // GoogleTest leaves TestBody pure virtual in its Test class; this empty body lets a case
    // create the fixture as a plain local object.
    void TestBody() override {}
};

// Another empire's colony made the human's, with the given flag and people.
game::ObjectId giveColony(ColonyGame& game, bool homeworld, std::int64_t people) {
    // The colony changes hands in place, so its object id stays the same. Population is emptied
    // before one human group goes in, which makes the total exactly `people`.
    game::ObjectId const other = testing::firstColonyOf(game.state, testing::firstOfKind(game.state, testing::kComputer));
    game::Colony& colony = *game.state.findColony(other);
    colony.owner = game.human;
    colony.homeworld = homeworld ? 1 : 0;
    colony.population.clear();
    colony.population.push_back(game::PopulationGroup{game.human, people});
    return other;
}

void setHome(ColonyGame& game, bool homeworld, std::int64_t people) {
    game::Colony& colony = game.colony();
    colony.homeworld = homeworld ? 1 : 0;
    colony.population.clear();
    colony.population.push_back(game::PopulationGroup{game.human, people});
}

class SetQueueOpening : public ColonyGame {};

TEST_F(SetQueueOpening, TheBuilderIsTheHomeworldThenTheMorePopulous) {
    struct Case {
        char const* name;
        bool homeHomeworld;
        std::int64_t homePeople;
        bool otherHomeworld;
        std::int64_t otherPeople;
        bool otherWins;
    };
    // The homeworld flag is weighed before the people: in the first row home wins with 100 against
    // 900 because it alone is a homeworld. People decide when the flags are equal.
    Case const cases[] = {
        {"a homeworld beats a larger colony", true, 100, false, 900, false},
        {"the other homeworld beats a larger plain colony", false, 900, true, 100, true},
        {"of two homeworlds the more populous", true, 100, true, 200, true},
        {"of two plain colonies the more populous", false, 300, false, 200, false},
        {"a tie keeps the first in the state's order", false, 300, false, 300, false},
    };
    for (Case const& each : cases) {
        CaseGame game;
        setHome(game, each.homeHomeworld, each.homePeople);
        game::ObjectId const other = giveColony(game, each.otherHomeworld, each.otherPeople);
        // Colonies sit in the state by object id, so the smaller id is the one met first. The tie
        // row expects that colony whichever of the two it is, and otherWins is overridden for it.
        game::ObjectId const first = std::min(game.home.value, other.value) == game.home.value ? game.home : other;
        game::ObjectId expected = each.otherWins ? other : game.home;
        if (std::string_view(each.name).starts_with("a tie")) expected = first;
        QueueRef const chosen = defaultQueueBuilder(game.state, game.human);
        EXPECT_EQ(chosen.planet, expected) << each.name;
        EXPECT_TRUE(chosen.vehicle.isNone()) << each.name;
    }
}

TEST_F(SetQueueOpening, AnEmpireWithoutColoniesHasNoBuilder) {
    // Owner 99 is not the human, so no builder is left. Both ids come back none, and findQueue
    // must answer such a reference with a null pointer.
    colony().owner = game::EmpireId{99};
    QueueRef const chosen = defaultQueueBuilder(state, human);
    EXPECT_TRUE(chosen.planet.isNone());
    EXPECT_TRUE(chosen.vehicle.isNone());
    EXPECT_EQ(findQueue(state, human, chosen), nullptr);
}

TEST_F(SetQueueOpening, TheSavedTabFallsBackWhereTheBuilderCannotUseIt) {
    ASSERT_TRUE(rules.colonyCanBuild(colony()));
    // A saved 0 stands for Ships and 2 for Units. A ship given a saved 1 lands on Ships, and 9,
    // beyond the tabs, opens Upgrades.
    EXPECT_EQ(openingTab(rules, state, shipRef(), 1), ChoiceTab::Ships);
    EXPECT_EQ(openingTab(rules, state, homeRef(), 0), ChoiceTab::Ships);
    EXPECT_EQ(openingTab(rules, state, homeRef(), 9), ChoiceTab::Upgrades);
    EXPECT_EQ(openingTab(rules, state, shipRef(), 2), ChoiceTab::Units);
    // With no facilities left colonyCanBuild turns false, and the same saved 0 that opened Ships a
    // moment ago now opens Facilities.
    colony().facilities.clear();
    ASSERT_FALSE(rules.colonyCanBuild(colony()));
    EXPECT_EQ(openingTab(rules, state, homeRef(), 0), ChoiceTab::Facilities);
    EXPECT_EQ(openingTab(rules, state, QueueRef{game::ObjectId{999999}, game::VehicleId::none()}, 0),
              ChoiceTab::Facilities);
}

TEST_F(SetQueueOpening, ANeverPayableItemLeavesTheTotalOut) {
    freeSlots(0);
    game::ConstructionQueue& queue = colony().queue;
    queue.items = {facilityItem("Mineral Silo"), designItem(firstDesign())};
    // With 1000 of each resource both items finish, so the last row's doneIn is the time for the
    // whole queue. An empty Resources makes every row read "never", and the count text then stops
    // after the number of items.
    std::vector<ScheduleRow> const paid = queueSchedule(rules, state, queue, game::Resources{1000, 1000, 1000});
    ASSERT_EQ(paid.size(), 2U);
    EXPECT_EQ(queueCountText(paid), "2 items, all done in " + turnsText(paid.back().doneIn));
    std::vector<ScheduleRow> const never = queueSchedule(rules, state, queue, game::Resources{});
    for (ScheduleRow const& row : never) EXPECT_EQ(turnsText(row.doneIn), "never");
    EXPECT_EQ(queueCountText(never), "2 items");
    EXPECT_EQ(queueCountText({}), "Empty");
    EXPECT_EQ(queueCountText(std::span(paid).first(1)).substr(0, 7), "1 item,");
}

TEST(SetQueueTexts, ARefusalEndsInOneStop) {
    EXPECT_EQ(refusalSentence("No room for more facilities"), "No room for more facilities.");
    EXPECT_EQ(refusalSentence("Already one."), "Already one.");
    EXPECT_EQ(refusalSentence("Build it anyway?"), "Build it anyway?");
    EXPECT_EQ(refusalSentence("Never!"), "Never!");
}

// The window drawn as the classic mode draws it, one frame at a time.
class SetQueueFrames : public testing::ScreenFrames {
protected:
    SetQueueFrames() : ScreenFrames(ScreenId::SetQueue) {}

    game::Colony& home() { return *session->state.findColony(homePlanet); }

    [[nodiscard]] std::vector<std::string> tagTexts() const {
        std::vector<std::string> texts;
        for (TagRecord const& tag : ui.tags) texts.push_back(tag.text);
        return texts;
    }

    // Declaration order matters: homePlanet's initialiser uses human, and both need the session
    // that the base class has already set up.
    game::EmpireId human = testing::firstOfKind(session->state, testing::kHuman);
    game::ObjectId homePlanet = testing::firstColonyOf(session->state, human);
};

TEST_F(SetQueueFrames, AFrameHoldsTheTagsLessonsName) {
    SetQueueScreen window{ScreenArgs{}};
    frame(window);
    frame(window);
    EXPECT_EQ(window.builder().planet, homePlanet);
    std::vector<std::string> const texts = tagTexts();
    for (char const* tag : {"set-queue:available", "set-queue:queue", "set-queue:rate", "set-queue:ships",
                            "set-queue:facilities", "set-queue:units", "set-queue:upgrades"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), tag), texts.end()) << tag;
    }
    // The check runs both ways: the seven listed tags must be drawn, and every tag drawn must be
    // one that isKnownUiTag accepts, so a tag added to the window alone fails here.
    for (std::string const& text : texts) EXPECT_TRUE(learn::isKnownUiTag(text)) << text;
}

TEST_F(SetQueueFrames, OnlyTheFirstItemAsksAndOnlyWithTheOptionOn) {
    game::ConstructionQueue& queue = home().queue;
    queue.items.resize(3);
    for (game::QueueItem& item : queue.items) {
        item = game::QueueItem{};
        item.kind = game::kQueueItemVehicle;
        item.design = session->state.findEmpire(human)->designs.at(0);
    }
    SetQueueScreen window{ScreenArgs{}};
    frame(window);
    frame(window);
    // The second item goes at once, leaving two. The first stays until Yes is pressed, so the
    // count is still two while the question is shown and one after it. This half relies on the
    // option being on in the sample game.
    click(window, "Queue item 2");
    EXPECT_EQ(home().queue.items.size(), 2U);
    click(window, "Queue item 1");
    frame(window);
    EXPECT_EQ(home().queue.items.size(), 2U);
    EXPECT_TRUE(shown("Yes"));
    click(window, "Yes");
    EXPECT_EQ(home().queue.items.size(), 1U);

    session->state.findEmpire(human)->interface_settings.confirm_delete_first_queue_item = 0;
    frame(window);
    click(window, "Queue item 1");
    EXPECT_TRUE(home().queue.items.empty());
}

TEST_F(SetQueueFrames, ARepeatedSystemAbilityNotesThenWarns) {
    game::Rules const& rules = *session->rules;
    std::optional<std::uint32_t> repeated;
    // The first facility with a system-wide ability, built at home.
    for (std::uint32_t i = 0; i < rules.facilities.size() && !repeated; ++i) {
        home().facilities.push_back(static_cast<std::int32_t>(i));
        if (!systemWideAbilitiesPresent(rules, session->state, human, homePlanet, i).empty()) repeated = i;
        else home().facilities.pop_back();
    }
    ASSERT_TRUE(repeated.has_value()) << "no facility has a system-wide ability";
    SetQueueScreen window{ScreenArgs{}};
    frame(window);
    AvailableRow row;
    row.item.kind = game::kQueueItemFacility;
    row.item.facility = static_cast<std::int32_t>(*repeated);
    // The expected warning is asked of the rules for the window's own builder, so the case follows
    // their wording. If it were empty there would be no second message to wait for.
    std::string const refusal = rules.checkBuild(session->state, human, window.builder(), row.item);
    ASSERT_FALSE(refusal.empty()) << "the sample's home colony starts full";
    window.addItem(ui, row, 1);
    ASSERT_EQ(window.pendingMessages().size(), 2U);
    EXPECT_EQ(window.pendingMessages()[0],
              (PendingMessage{"Note", "A facility with similar system-wide abilities already exists in this system."}));
    EXPECT_EQ(window.pendingMessages()[1], (PendingMessage{"Warning", refusalSentence(refusal)}));
    frame(window);
    frame(window);
    // OK dismisses the front message alone: two pending become one, and the Warning then needs its
    // own frames and its own OK.
    click(window, "OK");
    ASSERT_EQ(window.pendingMessages().size(), 1U);
    frame(window);
    frame(window);
    EXPECT_TRUE(shown("OK"));
    click(window, "OK");
    EXPECT_TRUE(window.pendingMessages().empty());
}

TEST_F(SetQueueFrames, ABuilderGoneWhileOpenShowsNoQueueAndCloses) {
    SetQueueScreen window{ScreenArgs{}};
    frame(window);
    // Colonies are stored in slots indexed by object id; reset empties this slot and leaves the
    // others in place, as when the colony is lost while the window is open.
    session->state.colonies[static_cast<std::size_t>(homePlanet.value)].reset();
    EXPECT_TRUE(frame(window));
    EXPECT_EQ(tagTexts(), (std::vector<std::string>{"window:set-queue", "set-queue:close"}));
    click(window, "Close");
}

TEST_F(SetQueueFrames, CloseKeepsTheTabInTheOptions) {
    SetQueueScreen window{ScreenArgs{}};
    frame(window);
    frame(window);
    click(window, "Units");
    EXPECT_EQ(window.currentTab(), ChoiceTab::Units);
    // The click returns false once the window asks to close. Closing writes the tab to the
    // empire's settings, and 2 is the value openingTab turns back into Units.
    EXPECT_FALSE(click(window, "Close"));
    EXPECT_EQ(session->state.findEmpire(human)->interface_settings.set_queue_tab, 2);
}


// The button column over the window's own queue: a switch, the reorder
// popup with its question and the Select Queue Type dialog's fill.
TEST_F(SetQueueFrames, TheColumnSwitchesReordersAndFills) {
    game::Empire& empire = *session->state.findEmpire(human);
    empire.research.tech_levels.assign(session->rules->techAreas.size(), 20);
    empire.interface_settings.confirm_delete_first_queue_item = 1;
    game::Colony& colony = home();
    // The free slots make room for facilities from the fill. A colony exactly at its limit loses
    // six from the end; the empty check ends the loop if the limit itself is below six.
    while (!colony.facilities.empty() &&
           session->rules->maxFacilities(session->state, colony) - static_cast<std::int32_t>(colony.facilities.size()) <
               6) {
        colony.facilities.pop_back();
    }
    colony.queue = game::ConstructionQueue{};
    colony.queue.slow_turns = 2;
    for (std::int32_t const design : {empire.designs.at(0), empire.designs.at(1), empire.designs.at(0)}) {
        game::QueueItem& item = colony.queue.items.emplace_back();
        item.kind = game::kQueueItemVehicle;
        item.design = design;
    }
    // The first and third entries share a design, so the count of 2 is what tells them apart once
    // the order changes.
    colony.queue.items[0].count = 2;
    std::string const third = queueItemLabel(*session->rules, session->state, colony.queue.items[2]);
    SetQueueScreen window{ScreenArgs{}};
    frame(window);
    frame(window);

    click(window, "Repeat Build");
    EXPECT_EQ(home().queue.repeat, 1);
    EXPECT_EQ(home().queue.slow_turns, 2);
    // The yard recovers: Emergency Build cannot be pressed.
    click(window, "Emergency Build");
    EXPECT_EQ(home().queue.emergency, 0);
    EXPECT_TRUE(window.statusText().text.empty()) << window.statusText().text;

    click(window, "Reorder Queue");
    frame(window);
    // The position shown counts from 1 and the id after ## from 0, so the third entry is r2.
    click(window, " 3. " + third + "##r2");
    click(window, "Move To Top");
    // OK would displace the first item, so with the option on it asks and leaves the queue
    // untouched. After Yes the counts run 1, 2: the third item leads and the old first follows.
    click(window, "OK");
    frame(window);
    EXPECT_EQ(home().queue.items[0].count, 2);  // asked first
    // The question becomes the front popup a frame after it opens.
    frame(window);
    frame(window);
    click(window, "Yes");
    ASSERT_EQ(home().queue.items.size(), 3U);
    EXPECT_EQ(home().queue.items[0].count, 1);
    EXPECT_EQ(home().queue.items[1].count, 2);
    EXPECT_EQ(home().queue.repeat, 1);

    click(window, "Fill Queue");
    frame(window);
    click(window, builtInQueueTypes().at(0).name + "##t0");
    click(window, "Fill Queue##fill");
    EXPECT_GT(home().queue.items.size(), 3U);
    // Three entries were there before, so the status must report the rest: a queue of eight after
    // the fill would read as five added.
    EXPECT_EQ(window.statusText().text,
              addedItemsText(static_cast<std::int32_t>(home().queue.items.size() - 3)));
    EXPECT_EQ(home().queue.repeat, 1);
}

}  // namespace
}  // namespace vastrel::client::classic
