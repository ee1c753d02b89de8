// The Repair Priorities window over a small game: the groups it offers (each
// once, never one the engine would refuse), the selection's buttons, and
// the whole list given as one command at every change.
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/repair_groups.h"
#include "empire_window_frames.h"
#include "game/commands/records/empire_commands.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Names = std::vector<std::string>;

// The sample data set with these default priorities and, in the first
// components, these groups (the others without any).
std::shared_ptr<game::Rules const> rulesWith(Names defaults, Names const& groups) {
    // Loads the data set anew at each call, so the edits below stay in this copy and reach no
    // other test's rules.
    ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    loaded.ruleset->repairPriorities = std::move(defaults);
    std::vector<game::Component>& components = loaded.ruleset->components;
    // With fewer components than groups, the loop below would drop the extra groups without a
    // word.
    if (components.size() < groups.size()) throw std::runtime_error("too few components");
    // Components past the given groups get an empty group, so none of the data set's own groups
    // can turn up in an expected list. With nine groups, components 0 to 8 carry them and the rest
    // have none.
    for (std::size_t i = 0; i < components.size(); ++i) components[i].generalGroup = i < groups.size() ? groups[i] : "";
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
}

TEST(RepairGroups, EachOnceAndNeverOneTheEngineRefuses) {
    // One character over the longest name accepted; the 64 characters of the next string are just
    // within it.
    std::string const tooLong(65, 'x');
    std::string const longest(64, 'y');
    std::shared_ptr<game::Rules const> const rules =
        rulesWith({"Weapons", tooLong, "armor", "Engines"},
                  {"Weapons", "", "   ", "Armor", longest, "Engines", "Troops", "Weapons", "  Troops "});
    // The defaults come first, without the name of 65 characters, then the components' groups in
    // order. Empty and blank names are skipped, "Armor" is already there as "armor", and "  Troops
    // " equals "Troops" once its spaces are trimmed. The spelling met first is the one shown.
    EXPECT_EQ(availableRepairGroups(*rules, Names{}), (Names{"Weapons", "armor", "Engines", longest, "Troops"}));
    // What the list holds is left out, as the engine compares names.
    EXPECT_EQ(availableRepairGroups(*rules, Names{"ENGINES", "Weapons"}), (Names{"armor", longest, "Troops"}));
    EXPECT_TRUE(availableRepairGroups(*rules, Names{"weapons", "Armor", "engines", longest, "troops"}).empty());
}

// list() reads what the empire holds and lastGiven() what the last command asked for, so a test
// can tell a change that was sent from one that took effect.
class RepairPriorities : public testing::EmpireWindowFrames {
protected:
    void SetUp() override { reopen(); }
    void reopen() { open(makeRepairPrioritiesScreen, ScreenId::RepairPriorities); }
    [[nodiscard]] Names list() { return empire().repair_priorities.list(); }
    [[nodiscard]] Names lastGiven() const {
        std::vector<game::cmd::SetRepairPriorities> const changes = given<game::cmd::SetRepairPriorities>();
        // An empty result has two meanings: no command was given, or the last one emptied the
        // list. Count the commands where that matters.
        return changes.empty() ? Names{} : changes.back().priorities;
    }
};

TEST_F(RepairPriorities, AGroupOfBothSourcesIsOfferedOnceAndAddedAtTheEnd) {
    // The window is already open from SetUp, so it has to take up the new rules in the frames that
    // follow.
    session->rules = rulesWith({"Weapons", "Armor"}, {"Armor", "", "Troops", "Weapons"});
    // Written straight into the state, so no command is recorded for it.
    empire().repair_priorities = Names{};
    frames(2, body());
    EXPECT_EQ(itemsCalled("Weapons").size(), 1U);
    EXPECT_EQ(itemsCalled("Armor").size(), 1U);
    ASSERT_NE(item("Empty: components are repaired in design order."), nullptr);
    EXPECT_TRUE(disabled("Remove All"));

    click("Troops", body());
    EXPECT_EQ(lastGiven(), (Names{"Troops"}));
    // Each click takes the group out of the left list: the rows below move up.
    frame(body());
    click("Weapons", body());
    frame(body());
    click("Armor", body());
    EXPECT_EQ(list(), (Names{"Troops", "Weapons", "Armor"}));
    frames(2, body());
    EXPECT_NE(item("Every group is in the list."), nullptr);
    // A row on the right reads as its position, a dot, two spaces and the name. A lookup of plain
    // "Armor" therefore finds the left list's entry and not this one.
    EXPECT_NE(item("3.  Armor"), nullptr);
    // The added group is the selected row: the last one.
    EXPECT_TRUE(disabled("Move Down"));
    EXPECT_FALSE(disabled("Move Up"));
}

TEST_F(RepairPriorities, WithNoSelectionTheRowButtonsAreDisabled) {
    ASSERT_FALSE(list().empty());
    for (char const* button : {"Move Up", "Move Down", "Remove"}) EXPECT_TRUE(disabled(button)) << button;
    // These two buttons work on the whole list and need no selected row.
    EXPECT_FALSE(disabled("Remove All"));
    EXPECT_FALSE(disabled("Default Order"));
    // Opening and drawing the window must give no command by themselves.
    EXPECT_TRUE(session->turnCommands.empty());
}

TEST_F(RepairPriorities, DefaultOrderIsGivenEvenWhenTheListIsInIt) {
    Names const defaults = session->rules->repairPriorities;
    ASSERT_EQ(list(), defaults) << "a new game starts in the default order";
    click("Default Order", body());
    // The click gives a command although the list already equals the defaults and nothing changes.
    ASSERT_EQ(given<game::cmd::SetRepairPriorities>().size(), 1U);
    EXPECT_EQ(lastGiven(), defaults);

    click("Remove All", body());
    EXPECT_TRUE(list().empty());
    click("Default Order", body());
    EXPECT_EQ(list(), defaults);
}

TEST_F(RepairPriorities, RemovingTheLastRowMovesTheSelectionUpNextFrame) {
    empire().repair_priorities = Names{"Weapons First", "Engines First", "Shields First"};
    frames(2, body());
    click("3.  Shields First", body());
    EXPECT_TRUE(disabled("Move Down"));
    // The selection is the third of three rows. Once two are left it points past the end, and a
    // later frame brings it back to the second.
    click("Remove", body());
    EXPECT_EQ(list(), (Names{"Weapons First", "Engines First"}));
    frames(2, body());
    // The second row is selected now: it moves up.
    EXPECT_FALSE(disabled("Remove"));
    EXPECT_TRUE(disabled("Move Down"));
    click("Move Up", body());
    EXPECT_EQ(list(), (Names{"Engines First", "Weapons First"}));
    // This works only if the selection followed the moved row to the top. Had it stayed on the
    // second row, Move Down would be disabled.
    click("Move Down", body());
    EXPECT_EQ(list(), (Names{"Weapons First", "Engines First"}));
    // Remove, Move Up and Move Down make three; selecting a row gives no command.
    EXPECT_EQ(given<game::cmd::SetRepairPriorities>().size(), 3U) << "one command a change";
}

TEST_F(RepairPriorities, ARefusalShowsUnderTheListAndTheListStays) {
    Names const before = list();
    // The command is refused while this is set. It is cleared before the next frames, so the
    // message seen there must have been kept by the window.
    session->turnOver = true;
    click("Remove All", body());
    session->turnOver = false;
    frames(2, body());
    EXPECT_EQ(list(), before);
    bool shown = false;
    for (script::UiItem const& each : script::recordedItems()) shown = shown || each.text.starts_with("error:");
    EXPECT_TRUE(shown);
    EXPECT_NE(item("1.  " + before.front()), nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic
