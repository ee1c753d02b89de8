// The Help window drawn as the classic mode draws it, one frame at a time on
// a Dear ImGui context without a window, over a small game of the sample
// data set: where it opens, the find box and its notices, switching
// topics, the right click for an item's report and the manual button.
#include "help_game.h"

#include "client/classic/windows/help/help_entries.h"
#include "client/classic/windows/learn/learning_content.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::helptest {
namespace {

// Each test opens the window by a text, lets it settle, then clicks or types and checks both the
// window's own fields and what was drawn. The entries to expect are mostly computed from the same
// rules, state and empire the window reads.
class HelpWindow : public HelpGame {
protected:
    // The list is built anew on each call, so a change to the empire's research shows in the next
    // one. The topic is a number: 0 is Components, 2 Facilities and 7 Intel Projects.
    [[nodiscard]] std::vector<HelpItem> entries(int topic) { return helpEntries(rules(), state(), empire(), topic); }
};

TEST_F(HelpWindow, OpensOnTheFacilityAskedFor) {
    std::vector<HelpItem> const facilities = entries(2);
    ASSERT_GE(facilities.size(), 2U);
    // The last entry, not the first, because the first is also what an unmatched index gives.
    HelpItem const& wanted = facilities.back();
    open("Facilities", static_cast<std::int32_t>(wanted.index));
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->topic, 2);
    EXPECT_TRUE(chosen().sameEntry(wanted));
    EXPECT_TRUE(shown(wanted.name)) << "the list scrolled to it";

    // No facility has this index: the topic still opens, but on its first entry.
    open("Facilities", 100000);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(chosen().sameEntry(facilities.front()));
}

TEST_F(HelpWindow, UnknownTextOpensComponents) {
    open("no such topic", 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->topic, 0);
    EXPECT_TRUE(chosen().sameEntry(entries(0).front()));
}

TEST_F(HelpWindow, FindShowsMatchesInAnyCaseAndNoMatch) {
    open("Components");
    ASSERT_TRUE(settle());
    // Capitals on purpose: the names are in mixed case, so a match shows that case is ignored.
    type("ION DRIVE");
    EXPECT_TRUE(shown("Ion Drive I"));
    EXPECT_TRUE(shown("Ion Drive II"));
    EXPECT_FALSE(shown("Command Deck"));
    EXPECT_EQ(chosen().name, "Ion Drive I") << "the first shown entry becomes the selection";
    // Moves the selection off the first match, so that the check after "xyz" can tell a kept
    // selection from a reset one.
    ASSERT_TRUE(click("Ion Drive II"));
    EXPECT_EQ(chosen().name, "Ion Drive II");
    type("xyz");
    EXPECT_TRUE(shown("No match."));
    EXPECT_EQ(chosen().name, "Ion Drive II") << "nothing shown keeps the selection";
}

TEST_F(HelpWindow, NothingKnownYet) {
    empire().research.tech_levels.clear();  // every project needs some research
    // Checks the premise, so that the notice below is known to come from an empty list.
    ASSERT_TRUE(entries(7).empty());
    open("Intel Projects");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown("Nothing known yet."));
}

TEST_F(HelpWindow, SwitchingTopicsStartsAgain) {
    open("Components");
    ASSERT_TRUE(settle());
    std::vector<HelpItem> const components = entries(0);
    ASSERT_GE(components.size(), 2U);
    // The second entry, since a reset to the first could not be seen otherwise.
    ASSERT_TRUE(click(components[1].name));
    EXPECT_TRUE(chosen().sameEntry(components[1]));
    ASSERT_TRUE(click("Components"));
    EXPECT_TRUE(chosen().sameEntry(components[1])) << "the current topic's button keeps the selection";
    ASSERT_TRUE(click("Facilities"));
    EXPECT_EQ(window->topic, 2);
    ASSERT_TRUE(click("Components"));
    EXPECT_EQ(window->topic, 0);
    EXPECT_EQ(chosen().name, components.front().name);
}

TEST_F(HelpWindow, RightClickOpensReportsOfItemsOnly) {
    open("Hotkeys");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(click("Tactical Combat", ImGuiMouseButton_Right));
    EXPECT_EQ(window->itemReport.item.kind, ItemKind::None);
    EXPECT_FALSE(window->itemReport.openRequested);
    // The stack of open popups is read from ImGui's internal context: 0 here, 1 once the treaty's
    // report is open.
    EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);

    std::vector<HelpItem> const mounts = entries(kMountsTopic);
    ASSERT_FALSE(mounts.empty());
    ASSERT_TRUE(click("Weap Mount"));
    ASSERT_TRUE(click(mounts.front().name, ImGuiMouseButton_Right));
    EXPECT_EQ(window->itemReport.item.kind, ItemKind::None);

    ASSERT_TRUE(click("Treaties"));
    ASSERT_TRUE(click("War", ImGuiMouseButton_Right));
    EXPECT_EQ(window->itemReport.item, (ItemRef{ItemKind::Treaty, 0, -1}));
    EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1) << "the treaty's report is open over the window";
}

TEST_F(HelpWindow, OriginalManualOnlyWhenFound) {
    open("Hotkeys");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown("Original Manual"));
    LearningContent content;
    content.originalManual = "/nowhere/manual.html";
    ui.learningContent = &content;
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown("Original Manual"));
    // The content is a local of this test and the fixture outlives it, so the pointer is taken
    // back first.
    ui.learningContent = nullptr;
}

TEST_F(HelpWindow, CloseButtonCloses) {
    open("Hotkeys");
    ASSERT_TRUE(settle());
    // Elsewhere click must return true; here false is the wanted result, the sign that the window
    // has closed.
    EXPECT_FALSE(click("Close"));
}

}  // namespace
}  // namespace vastrel::client::classic::helptest
