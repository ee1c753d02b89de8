// The Set Construction Queue window's queue-wide actions, Multi-Add and the
// Select Queue Type dialog's list and buttons over a small game of the
// sample data set; every command goes through the engine, as the window's
// sink gives it, and is recorded.

#include "client/classic/windows/colony_game.h"

#include "client/classic/windows/colony/multi_add.h"
#include "client/classic/windows/colony/queue_actions.h"
#include "client/classic/windows/colony/queue_type_choices.h"
#include "client/classic/windows/parts/queue_types.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::ColonyGame;
namespace cmd = game::cmd;

// Gives every command to the engine and keeps it; the command numbered
// `refuseAt` (from 0) is refused without reaching the engine.
struct Sink {
    // Held by reference: accepted commands change this game's own state, which the tests then look
    // at.
    ColonyGame& game;
    std::vector<cmd::Command> given;
    // No real command number reaches SIZE_MAX, so by default nothing is refused here.
    std::size_t refuseAt = SIZE_MAX;

    // The returned function holds a pointer to this Sink, which must therefore stay in place and
    // outlive it.
    CommandSink sink() {
        return [this](cmd::Command const& command) {
            // Recorded before the refusal check, so a refused command is counted too. The number
            // is the size less one: with refuseAt 1, the second command is recorded and then
            // refused.
            given.push_back(command);
            if (given.size() - 1 == refuseAt) return game::CommandResult::refused("Refused here");
            return game::applyCommand(game.rules, game.state, game.human, command);
        };
    }
};

// Every test starts from three queued items, of which the first and third are the same facility.
// Only the count of 2 on the third tells them apart once they have been moved.
class QueueActions : public ColonyGame {
protected:
    QueueActions() {
        freeSlots(4);
        researchEverything();
        queue().items = {facilityItem("Mineral Bore I"), facilityItem("Hydroponic Garden I"),
                         facilityItem("Mineral Bore I", 2)};
    }
    game::ConstructionQueue& queue() { return colony().queue; }
    // A member of the fixture, so it outlives the sinks that a test body takes from it.
    Sink recorder{*this, {}, SIZE_MAX};
};

// A flags command carries all four settings at once, so flippedFlags has to copy the three it does
// not flip. From on hold with waypoint 4, flipping Emergency must give on hold, no repeat,
// emergency and still 4; a value left out would be reset in the queue.
TEST_F(QueueActions, EachSwitchKeepsTheOtherThree) {
    struct Case {
        QueueSwitch which;
        bool onHold, repeat, emergency;
    } const cases[] = {
        {QueueSwitch::Emergency, true, false, true},
        {QueueSwitch::Repeat, true, true, false},
        {QueueSwitch::OnHold, false, false, false},
    };
    for (Case const& c : cases) {
        // Names the switch in a failure message, as all three cases share the same lines.
        SCOPED_TRACE(static_cast<int>(c.which));
        game::ConstructionQueue shown;
        shown.on_hold = 1;
        shown.auto_waypoint = 4;
        cmd::QueueFlags const on = flippedFlags(homeRef(), shown, c.which);
        EXPECT_EQ(on, (cmd::QueueFlags{homeRef(), c.onHold, c.repeat, c.emergency, 4}));
        // And back: the flipped switch off again, the others as the queue has them.
        shown.on_hold = on.on_hold ? 1 : 0;
        // The command's values are written back into the queue, so the second flip starts from the
        // flipped state and has to land on the starting one.
        shown.repeat = on.repeat ? 1 : 0;
        shown.emergency = on.emergency ? 1 : 0;
        EXPECT_EQ(flippedFlags(homeRef(), shown, c.which), (cmd::QueueFlags{homeRef(), true, false, false, 4}));
    }
    game::ConstructionQueue shown;
    shown.repeat = 1;
    // Changing the waypoint follows the same rule: Repeat stays on and only the waypoint becomes
    // 7.
    EXPECT_EQ(moveToFlags(homeRef(), shown, 7), (cmd::QueueFlags{homeRef(), false, true, false, 7}));
}

TEST_F(QueueActions, EmergencyIsClosedWhileTheYardRecovers) {
    game::ConstructionQueue shown;
    EXPECT_TRUE(emergencyClickable(shown));
    // A negative number of turns is shown as 0, hence -3 reads as up to 0 turns.
    EXPECT_EQ(emergencyTooltip(shown, 150, -3),
              "Build at 150% for up to 0 turns; afterwards the yard runs slow for as long");
    shown.slow_turns = 2;
    EXPECT_FALSE(emergencyClickable(shown));
    EXPECT_EQ(emergencyTooltip(shown, 150, 10), "The yard is recovering from emergency construction");
    // Slow turns close the switch only while it is off. An emergency already running can still be
    // switched off, even with slow_turns at 2.
    shown.emergency = 1;
    shown.emergency_turns = 3;
    EXPECT_TRUE(emergencyClickable(shown));
    // The engine gives the same answer the window shows.
    queue().slow_turns = 2;
    // The command is sent although the window would have closed the switch, which shows that the
    // engine refuses it by itself and with the same text.
    game::CommandResult const refused =
        recorder.sink()(flippedFlags(homeRef(), queue(), QueueSwitch::Emergency));
    EXPECT_EQ(refused.text, kRecoveringYard);
}

// Repeat alone is enough to make Clear Queue available on an empty queue. With no items there is
// no removal and no question, just one flags command that drops hold and repeat and hands
// emergency and waypoint back as they were.
TEST_F(QueueActions, ClearingARepeatOnlyQueueKeepsTheEmergency) {
    queue().items.clear();
    queue().repeat = 1;
    queue().emergency = 1;
    queue().emergency_turns = 2;
    queue().auto_waypoint = -1;
    EXPECT_TRUE(clearQueueEnabled(queue()));
    EXPECT_FALSE(clearQueueAsks(queue(), true));
    EXPECT_TRUE(clearQueue(state, human, homeRef(), recorder.sink()));
    ASSERT_EQ(recorder.given.size(), 1U);
    EXPECT_EQ(recorder.given[0], cmd::Command{(cmd::QueueFlags{homeRef(), false, false, true, -1})});
    EXPECT_EQ(queue().repeat, 0);
    EXPECT_EQ(queue().emergency, 1);
    EXPECT_EQ(queue().emergency_turns, 2);
    // Emergency is still on at this point, so it does not count as something to clear.
    EXPECT_FALSE(clearQueueEnabled(queue()));
}

// Removing from the end keeps the remaining indices valid. Taking index 0 first would shift the
// others down, and a later removal at 2 would miss. The flags come last, after the items are gone.
TEST_F(QueueActions, ClearingRemovesLastToFirstAndStopsAtARefusal) {
    EXPECT_TRUE(clearQueueAsks(queue(), true));
    EXPECT_FALSE(clearQueueAsks(queue(), false));
    queue().on_hold = 1;
    EXPECT_TRUE(clearQueue(state, human, homeRef(), recorder.sink()));
    std::vector<cmd::Command> const expected = {cmd::QueueRemove{homeRef(), 2}, cmd::QueueRemove{homeRef(), 1},
                                                cmd::QueueRemove{homeRef(), 0},
                                                cmd::QueueFlags{homeRef(), false, false, false, -1}};
    EXPECT_EQ(recorder.given, expected);
    EXPECT_TRUE(queue().items.empty());
    EXPECT_EQ(queue().on_hold, 0);

    // Again with the second removal refused: nothing after it is given.
    queue().items = {facilityItem("Mineral Bore I"), facilityItem("Hydroponic Garden I"),
                     facilityItem("Mineral Bore I", 2)};
    queue().on_hold = 1;
    // Command numbers follow from the size of this list, so emptying it restarts the count for
    // refuseAt.
    recorder.given.clear();
    recorder.refuseAt = 1;
    EXPECT_FALSE(clearQueue(state, human, homeRef(), recorder.sink()));
    EXPECT_EQ(recorder.given.size(), 2U);
    // The removal at index 2 went through and the one at 1 was refused, so two items remain. The
    // hold stays as well, because the flags command would have come after them.
    EXPECT_EQ(queue().items.size(), 2U);
    EXPECT_EQ(queue().on_hold, 1);
}

TEST_F(QueueActions, MovingAnItemOverPaidProgressRestartsTheOldFirst) {
    // Each entry is the old index of the item that goes to that place: {1, 0, 2} puts the second
    // item first and the first one second.
    std::vector<std::size_t> const secondFirst = {1, 0, 2};
    EXPECT_TRUE(reorderAsks(secondFirst, true));
    EXPECT_FALSE(reorderAsks(secondFirst, false));
    // Item 0 keeps its place, so the swap behind it raises no question even with the setting on.
    EXPECT_FALSE(reorderAsks(std::vector<std::size_t>{0, 2, 1}, true));
    // An empty order has no first entry to look at and must answer no.
    EXPECT_FALSE(reorderAsks({}, true));

    queue().items[0].spent = game::Resources{30, 0, 0};
    // A copy, since the reorder shifts the items and a reference would then show a different one.
    game::QueueItem const oldFirst = queue().items[0];
    EXPECT_TRUE(reorderQueue(state, human, homeRef(), secondFirst, recorder.sink()));
    ASSERT_EQ(queue().items.size(), 3U);
    EXPECT_EQ(queue().items[0].facility, facility("Hydroponic Garden I"));
    EXPECT_EQ(queue().items[1].facility, oldFirst.facility);
    EXPECT_EQ(queue().items[1].spent, game::Resources{});
    // The second and third commands take the old first item out and add it again, which is how its
    // spent resources of 30 return to zero. A plain move would have carried them along.
    ASSERT_EQ(recorder.given.size(), 3U);
    EXPECT_TRUE(std::holds_alternative<cmd::QueueRemove>(recorder.given[1]));
    EXPECT_TRUE(std::holds_alternative<cmd::QueueAdd>(recorder.given[2]));
}

// The counterpart with nothing spent: no item has progress to lose, so moves are enough and none
// is removed and added again.
TEST_F(QueueActions, ReorderingWithoutProgressOnlyMoves) {
    std::vector<std::size_t> const order = {2, 0, 1};
    EXPECT_TRUE(reorderQueue(state, human, homeRef(), order, recorder.sink()));
    for (cmd::Command const& given : recorder.given) EXPECT_TRUE(std::holds_alternative<cmd::QueueMove>(given));
    // The count identifies the old third item, as its facility is the same as the old first one's.
    EXPECT_EQ(queue().items[0].count, 2);
    EXPECT_EQ(queue().items[1].facility, facility("Mineral Bore I"));
    EXPECT_EQ(queue().items[2].facility, facility("Hydroponic Garden I"));
    // An answer that no longer fits the queue is ignored.
    recorder.given.clear();
    // An order of the wrong length and one naming index 1 twice both return true without a
    // command: ignoring an outdated answer does not count as a refusal.
    EXPECT_TRUE(reorderQueue(state, human, homeRef(), std::vector<std::size_t>{1, 0}, recorder.sink()));
    EXPECT_TRUE(reorderQueue(state, human, homeRef(), std::vector<std::size_t>{1, 1, 0}, recorder.sink()));
    EXPECT_TRUE(recorder.given.empty());
}

// The Multi-Add list is no queue in the game, so it is rearranged directly, without commands. An
// order that does not fit gives an empty optional instead of a partial list.
TEST_F(QueueActions, AMultiAddListIsOnlyPermuted) {
    std::vector<game::QueueItem> const items = queue().items;
    auto const reordered = reorderedItems(items, std::vector<std::size_t>{2, 0, 1});
    ASSERT_TRUE(reordered.has_value());
    EXPECT_EQ(*reordered, (std::vector<game::QueueItem>{items[2], items[0], items[1]}));
    EXPECT_FALSE(reorderedItems(items, std::vector<std::size_t>{0, 1}).has_value());
}

TEST_F(QueueActions, TheWaypointPickerListsTenLines) {
    game::Empire& owner = empire();
    // Waypoints of the sample game are wiped first, so the two set below are the only ones.
    for (game::Waypoint& waypoint : owner.waypoints) waypoint = game::Waypoint{};
    game::Location const here = firstShip().location;
    owner.waypoints[2] = game::Waypoint{"", here, 1};
    owner.waypoints[9] = game::Waypoint{"Gate", here, 1};
    std::vector<WaypointLine> const lines = waypointLines(state, human);
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(lines[0].text, "1. (not set)");
    EXPECT_FALSE(lines[0].selectable);
    EXPECT_TRUE(lines[2].text.starts_with("3. Waypoint - "));
    EXPECT_TRUE(lines[2].selectable);
    EXPECT_TRUE(lines[9].text.starts_with("10. Gate - "));
    EXPECT_EQ(waypointSetText(9), "New ships will move to waypoint 10");
}

TEST_F(QueueActions, MultiAddGivesEveryItemToEveryQueueInTagOrder) {
    QueueRef const ship = shipRef();
    std::vector<QueueRef> const tagged = {homeRef(), ship};
    std::vector<game::QueueItem> items = queue().items;
    // Progress on a listed item must not reach the commands; otherwise each queue would be given
    // paid work for free.
    items[0].spent = game::Resources{5, 5, 5};
    std::vector<cmd::QueueAdd> const commands = multiAddCommands(tagged, items);
    ASSERT_EQ(commands.size(), 6U);
    // The commands run through the items within each queue: command 4 goes to queue 4 / 3 = 1 with
    // item 4 % 3 = 1.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(commands[i].target, tagged[i / 3]);
        EXPECT_EQ(commands[i].item.facility, items[i % 3].facility);
        EXPECT_EQ(commands[i].item.spent, game::Resources{});
        EXPECT_EQ(commands[i].position, -1);
    }

    std::size_t calls = 0;
    // Accepts without touching the game, so the report and the number of calls are checked apart
    // from the engine's rules.
    CommandSink const accepting = [&](cmd::Command const&) {
        ++calls;
        return game::CommandResult::success();
    };
    EXPECT_EQ(carryOutMultiAdd(tagged, items, accepting), (MultiAddReport{"Added 3 items to 2 queues.", false}));
    EXPECT_EQ(calls, 6U);
    EXPECT_EQ(carryOutMultiAdd(std::vector<QueueRef>{ship}, std::span(items).first(1), accepting),
              (MultiAddReport{"Added 1 item to 1 queue.", false}));
    EXPECT_EQ(carryOutMultiAdd(tagged, {}, accepting), MultiAddReport{});

    std::size_t given = 0;
    CommandSink const oneRefused = [&](cmd::Command const&) {
        // Only the fifth call, number 4, is refused. The sixth is still made, so five of six
        // succeed: unlike clearing a queue, Multi-Add carries on after a refusal.
        return given++ == 4 ? game::CommandResult::refused("No free slot") : game::CommandResult::success();
    };
    EXPECT_EQ(carryOutMultiAdd(tagged, items, oneRefused),
              (MultiAddReport{"Added 5 of 6 items; 1 could not be added: No free slot", true}));
}

TEST_F(QueueActions, ADestroyedBuilderIsDroppedFromMultiAdd) {
    std::vector<QueueRef> const tagged = {shipRef(), homeRef()};
    // A count of 0 marks the ship as destroyed and the next call takes it out of the state, so its
    // ref no longer finds a queue.
    firstShip().count = 0;
    state.removeDestroyedVehicles();
    EXPECT_EQ(liveQueues(state, human, tagged), (std::vector<QueueRef>{homeRef()}));
    // Both functions return references to storage outside the fixture: what is assigned here is
    // seen by later calls, in other tests too.
    multiAddQueues() = tagged;
    multiAddReport() = {"Earlier", true};
    EXPECT_EQ(multiAddQueues().size(), 2U);
    EXPECT_EQ(multiAddReport().text, "Earlier");
}

TEST_F(QueueActions, TheTypeListAndItsButtons) {
    empire().queue_types = {game::QueueType{"Mines", {facilityItem("Mineral Bore I")}}};
    std::vector<QueueTypeSpec> const computer = {QueueTypeSpec{"Kept", {}, {}}};
    std::vector<QueueTypeSpec> const builtIn = builtInQueueTypes();
    // The empire's types come first, then the computer's, then the built-in ones. Each choice
    // keeps its index within its own source, so Kept is entry 1 of the list but index 0 of the
    // computer's.
    std::vector<QueueTypeChoice> const choices = queueTypeChoices(empire().queue_types, computer, builtIn);
    ASSERT_EQ(choices.size(), 2 + builtIn.size());
    EXPECT_EQ(choices[0], (QueueTypeChoice{QueueTypeSource::Empire, 0, "Mines"}));
    EXPECT_EQ(choices[1], (QueueTypeChoice{QueueTypeSource::Computer, 0, "Kept"}));
    EXPECT_EQ(choices[2].source, QueueTypeSource::BuiltIn);
    EXPECT_TRUE(deleteTypeEnabled(choices, 0));
    EXPECT_TRUE(deleteTypeEnabled(choices, 1));
    // Built-in types cannot be deleted, and neither can anything when the selection is -1.
    EXPECT_FALSE(deleteTypeEnabled(choices, 2));
    EXPECT_FALSE(deleteTypeEnabled(choices, -1));
    // A selection survives while it is inside the list; an index equal to the size is one past the
    // end and becomes -1.
    EXPECT_EQ(keptSelection(3, choices.size()), 3);
    EXPECT_EQ(keptSelection(static_cast<std::int32_t>(choices.size()), choices.size()), -1);

    // Add Type ignores ASCII case only.
    std::vector<std::string> const names = {"Mines", "Ünter"};
    EXPECT_FALSE(isNewName(names, "mINES"));
    EXPECT_FALSE(isNewName(names, ""));
    EXPECT_TRUE(isNewName(names, "ünter"));
    EXPECT_FALSE(addTypeCommand(empire().queue_types, "MINES", queue().items).has_value());
    // Progress is put on the queued item to show below that a stored type keeps none of it.
    queue().items[0].spent = game::Resources{1, 2, 3};
    auto const added = addTypeCommand(empire().queue_types, "Farms", queue().items);
    ASSERT_TRUE(added.has_value());
    // The command carries the whole new list, the old type and the added one, because it replaces
    // the empire's list.
    ASSERT_EQ(added->queue_types.size(), 2U);
    EXPECT_EQ(added->queue_types[1].name, "Farms");
    EXPECT_EQ(added->queue_types[1].items[0].spent, game::Resources{});
    EXPECT_TRUE(addTypeEnabled(empire().queue_types, queue()));
    // Building these commands applies nothing, so Mines is still in the empire's list for the
    // checks that follow.
    EXPECT_TRUE(deleteTypeCommand(empire().queue_types, 0).queue_types.empty());

    // The empire's own type adds its items as they are.
    EXPECT_EQ(queueTypeItems(rules, state, human, homeRef(), choices[0], computer, builtIn),
              empire().queue_types[0].items);
    // Index 5 is beyond the empire's single type, as after a deletion; the answer is an empty
    // list, not a read past the end.
    EXPECT_TRUE(queueTypeItems(rules, state, human, homeRef(), QueueTypeChoice{QueueTypeSource::Empire, 5, ""},
                               computer, builtIn)
                    .empty());
}

TEST_F(QueueActions, FillingAddsWhatTheBuilderTakes) {
    queue().items.clear();
    std::vector<game::QueueItem> const items = {facilityItem("Mineral Bore I"), facilityItem("Hydroponic Garden I")};
    // A ship skips facilities without a word.
    FillResult const onShip = fillQueue(rules, state, human, shipRef(), items, recorder.sink());
    // The ship's items are left out before the sink is called, so there is no refusal that could
    // become a warning.
    EXPECT_EQ(onShip.added, 0);
    EXPECT_TRUE(onShip.warnings.empty());
    EXPECT_TRUE(recorder.given.empty());

    FillResult const onColony = fillQueue(rules, state, human, homeRef(), items, recorder.sink());
    EXPECT_EQ(onColony.added, 2);
    EXPECT_TRUE(onColony.warnings.empty());
    EXPECT_EQ(queue().items.size(), 2U);
    EXPECT_EQ(addedItemsText(onColony.added), "Added 2 items");
    EXPECT_EQ(addedItemsText(1), "Added 1 item");

    // A refusal becomes a sentence of its own.
    recorder.refuseAt = recorder.given.size();
    // refuseAt equals the number of commands given so far, so the very next one, the first of this
    // fill, is refused.
    FillResult const refused =
        fillQueue(rules, state, human, homeRef(), std::span(items).first(1), recorder.sink());
    EXPECT_EQ(refused.added, 0);
    // The engine's text has no full stop; the fill adds it, so several warnings can stand one
    // after another.
    EXPECT_EQ(refused.warnings, (std::vector<std::string>{"Refused here."}));
}

}  // namespace
}  // namespace vastrel::client::classic
