// The Strategies window over a small game: pages that only show a strategy
// give nothing, every change gives the whole edited strategy as one
// command, and Add, Copy and Remove follow the engine's answer.
#include "client/classic/windows/empire/empire_windows.h"
#include "empire_window_frames.h"
#include "game/combat/strategies.h"
#include "game/commands/records/empire_commands.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::cmd::SetStrategy;

// Scans the settings in list order and returns a pointer to the value of the first one whose name
// matches exactly, or null when there is none. The pointer leads into the strategy's own list, so
// it holds only while that list is unchanged. Tests that dereference the result at once rely on
// the setting being there.
std::string const* valueOf(game::Strategy const& strategy, std::string const& name) {
    for (game::StrategySetting const& each : strategy.settings)
        if (each.name == name) return &each.value;
    return nullptr;
}

// Drives the window as a player would, through clicks, typed text and keys, and then checks two
// sides: the commands it gave, through sent(), and what the empire holds afterwards, through
// stored(). Each test starts with one default strategy named Alpha.
class Strategies : public testing::EmpireWindowFrames {
protected:
    void SetUp() override { withStrategies({game::combat::defaultStrategy("Alpha")}); }
    // Puts the strategies into the empire before it opens the window, so that the window starts
    // from them. SetUp has already done this once with Alpha; a test that calls it again replaces
    // both the list and that window.
    void withStrategies(std::vector<game::Strategy> strategies) {
        empire().strategies = std::move(strategies);
        open(makeStrategiesScreen, ScreenId::Strategies);
    }
    [[nodiscard]] std::vector<SetStrategy> sent() const { return given<SetStrategy>(); }
    // The reference leads into the empire's own list. Call this again after a command that may
    // add, remove or replace strategies instead of keeping the reference.
    [[nodiscard]] game::Strategy const& stored(std::size_t at) { return empire().strategies[at]; }
    void showPage(char const* page) {
        click(page, body());
        // The click is handled while a frame is being drawn, so the new page needs further frames
        // before its items can be looked up or clicked.
        frames(2, body());
    }
    // Presses Ctrl before the key and releases it after, with a frame between press and release so
    // that ImGui sees both held together. The second frame takes in the releases; without it,
    // later typing could still count as being done with Ctrl held.
    void chord(ImGuiKey key) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddKeyEvent(ImGuiMod_Ctrl, true);
        io.AddKeyEvent(key, true);
        frame(body());
        io.AddKeyEvent(key, false);
        io.AddKeyEvent(ImGuiMod_Ctrl, false);
        frame(body());
    }
    // Clicks the field, replaces its text and presses Enter.
    void retype(char const* field, char const* text) {
        click(field, body());
        // Ctrl+A selects the whole text, so that what is typed next replaces the old text instead
        // of being added to it.
        chord(ImGuiKey_A);
        // An empty text has no characters to type over the selection, so Backspace deletes the
        // selected text instead.
        if (*text == '\0') {
            press(ImGuiKey_Backspace, body());
        } else {
            type(text, body());
        }
        press(ImGuiKey_Enter, body());
        frames(2, body());
    }
};

TEST_F(Strategies, WithoutStrategiesOnlyAddWorks) {
    // Replaces the Alpha that SetUp put in, so that the window opens on an empty list.
    withStrategies({});
    EXPECT_NE(item("This empire has no strategies. Add one."), nullptr);
    EXPECT_TRUE(disabled("Copy"));
    EXPECT_TRUE(disabled("Remove"));
    EXPECT_FALSE(disabled("Add"));

    click("Add", body());
    // These frames let the name entry appear and take the keyboard before the typing starts.
    frames(2, body());
    type("Brawler", body());
    press(ImGuiKey_Enter, body());
    frames(2, body());
    ASSERT_EQ(sent().size(), 1U);
    // A new strategy is given with index -1, while an edit of a stored one carries its place in
    // the list, such as 0 in the movement test below.
    EXPECT_EQ(sent()[0].index, -1);
    // The new strategy is the engine's default one under the typed name, so it starts with a full
    // set of settings.
    EXPECT_EQ(sent()[0].strategy, game::combat::defaultStrategy("Brawler"));
    ASSERT_EQ(empire().strategies.size(), 1U);
    EXPECT_EQ(item("This empire has no strategies. Add one."), nullptr);
    EXPECT_TRUE(disabled("Remove")) << "the last strategy stays";
    EXPECT_FALSE(disabled("Copy"));
}

TEST_F(Strategies, ViewingEveryPageOfABareStrategyGivesNothing) {
    // Bare has no settings at all, and Other has just one that none of these pages has a control
    // for. Every page therefore has to fill in what it shows, and a window that gave those
    // additions as a change would fail here.
    withStrategies({game::Strategy{"Bare", {}}, game::Strategy{"Other", {{"Retreat Threshold", "50"}}}});
    for (char const* page : {"Movement", "Firing", "Damage", "Launching", "Formation"}) showPage(page);
    // Moving to another strategy must not give the completed copy of the first one either.
    click("Other", body());
    for (char const* page : {"Movement", "Firing", "Damage", "Launching", "Formation"}) showPage(page);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(stored(0).settings.empty()) << "only the window's copy was completed";
    // With two strategies, one may go, unlike the single one in the test above.
    EXPECT_FALSE(disabled("Remove"));
}

TEST_F(Strategies, ChoosingAMovementAddsTheMissingSecondaryWithItsDefault) {
    withStrategies({game::Strategy{"Bare", {}}});
    // No page is chosen first, because the window opens on the movement settings. ImGui hides a
    // label from its ## onwards, so this text serves to find the control and is not shown.
    click("##Primary Movement Strategy", body());
    frames(2, body());
    click("Ram", body());
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(sent()[0].index, 0);
    EXPECT_FALSE(sent()[0].remove);
    // The lists are compared whole and in order: the primary first with the chosen value, then the
    // secondary with its default. Settings that belong to pages not yet shown must not turn up in
    // the command.
    std::vector<game::StrategySetting> const expected{{"Primary Movement Strategy", "Ram"},
                                                      {"Secondary Movement Strategy", "Optimal Weapons Range"}};
    EXPECT_EQ(sent()[0].strategy.settings, expected);
    EXPECT_EQ(stored(0).settings, expected);
    // Reading the stored text back through the engine shows that the written name is one that it
    // knows.
    EXPECT_EQ(game::combat::resolveStrategy(stored(0)).primaryMovement, game::combat::MovementStrategy::Ram);
}

TEST_F(Strategies, AnEmptyOrUnchangedNameRenamesNothing) {
    retype("##name", "");
    // Typing the same name again is no change, so no command may come of it.
    retype("##name", "Alpha");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(isOpen);
    // The real rename proves that the two silent attempts above were ignored for their text, and
    // not because retype failed to reach the field.
    retype("##name", "Hammer");
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(stored(0).name, "Hammer");
    // The default settings do not depend on the name, so a default strategy with an empty name
    // serves to check that the rename left Alpha's settings alone.
    EXPECT_EQ(stored(0).settings, game::combat::defaultStrategy("").settings);
    EXPECT_TRUE(isOpen) << "Enter in the field does not close the window";
}

TEST_F(Strategies, APercentIsGivenWhenTheSliderIsLetGoAndOtherTextsStay) {
    game::Strategy strategy = game::combat::defaultStrategy("Alpha");
    for (game::StrategySetting& each : strategy.settings) {
        // One value is a number with leading spaces and the next is no number at all. Showing them
        // must rewrite neither, and moving the first slider must leave the second text exactly as
        // it was.
        if (each.name == "Damage Percent Per Ship") each.value = "  75";
        if (each.name == "Damage Percent Per Planet") each.value = "heavy";
    }
    withStrategies({strategy});
    showPage("Damage");
    EXPECT_TRUE(sent().empty());
    script::UiItem const* const slider = item("Damage Percent Per Ship");
    ASSERT_NE(slider, nullptr);
    ImGuiIO& io = ImGui::GetIO();
    float const y = (slider->rect.top + slider->rect.bottom) / 2;
    // The pointer is put just inside the slider's left end and given a frame there before the
    // button goes down, so that the press lands on the slider.
    io.AddMousePosEvent(slider->rect.left + 4, y);
    frame(body());
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    frame(body());
    // The drag ends 40 pixels past the right edge. The slider stops at its upper end, so the
    // result is 100 whatever the slider's width.
    io.AddMousePosEvent(slider->rect.right + 40, y);
    frames(2, body());
    EXPECT_TRUE(sent().empty()) << "dragging alone changes nothing";
    // Letting the button go ends the edit, and that is when the one command is given, however many
    // values the drag passed through.
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    frames(2, body());
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(*valueOf(stored(0), "Damage Percent Per Ship"), "100");
    EXPECT_EQ(*valueOf(stored(0), "Damage Percent Per Planet"), "heavy");
    EXPECT_EQ(game::combat::resolveStrategy(stored(0)).damagePercentPerShip, 100) << "as battles read it";
}

TEST_F(Strategies, ACapitalYesIsTickedAndAClickWritesFalse) {
    // The upper-case spelling tests the reading of the flag. Had YES been read as unticked, the
    // click would have written True instead of False.
    withStrategies({game::Strategy{"Odd", {{"Use Type Priority First", "YES"}}}});
    showPage("Firing");
    click("Rank targets by type before the priorities above", body());
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(*valueOf(stored(0), "Use Type Priority First"), "False");
    EXPECT_FALSE(game::combat::resolveStrategy(stored(0)).useTypePriorityFirst);
}

TEST_F(Strategies, NoRankedKindShowsNoneAndTheOrderButtonDoesNothing) {
    game::Strategy strategy = game::combat::defaultStrategy("Alpha");
    for (game::StrategySetting& each : strategy.settings)
        if (each.name.starts_with("Type Priority ")) each.value = "0";
    withStrategies({strategy});
    showPage("Firing");
    EXPECT_NE(item("(none)"), nullptr);
    click("Target Type Order", body());
    frames(2, body());
    // Move To Top belongs to the ordering dialog, so its absence shows that the click opened
    // nothing.
    EXPECT_EQ(item("Move To Top"), nullptr);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Strategies, TheReorderedTargetTypesBecomeTheirRanks) {
    showPage("Firing");
    // Resolved into a value of its own before any change, so that the ranks from before the edit
    // are still at hand for the comparison at the end.
    game::combat::CombatStrategy const defaults = game::combat::resolveStrategy(stored(0));
    ASSERT_EQ(defaults.typePriority[static_cast<std::size_t>(game::combat::TargetKind::Ships)], 1);
    ASSERT_EQ(defaults.typePriority[static_cast<std::size_t>(game::combat::TargetKind::Bases)], 2);
    click("Target Type Order", body());
    frames(2, body());
    // The row shows its rank counted from 1, while its hidden id counts from 0, so the third row
    // is r2.
    click(" 3. Planets##r2", body());
    click("Move To Top", body());
    click("OK", body());
    frames(2, body());
    ASSERT_EQ(sent().size(), 1U);
    game::combat::CombatStrategy const after = game::combat::resolveStrategy(stored(0));
    using game::combat::TargetKind;
    // Planets go from rank 3 to 1, which pushes Ships from 1 to 2 and Bases from 2 to 3. Kinds
    // that stood below Planets, such as Drones, keep their ranks.
    EXPECT_EQ(after.typePriority[static_cast<std::size_t>(TargetKind::Planets)], 1);
    EXPECT_EQ(after.typePriority[static_cast<std::size_t>(TargetKind::Ships)], 2);
    EXPECT_EQ(after.typePriority[static_cast<std::size_t>(TargetKind::Bases)], 3);
    EXPECT_EQ(after.typePriority[static_cast<std::size_t>(TargetKind::Drones)],
              defaults.typePriority[static_cast<std::size_t>(TargetKind::Drones)]);
    EXPECT_NE(item("Planets, Ships, Bases, Ships(No Weapons), Carriers, Colony Ships, Satellites, Drones, Transports, "
                   "Seekers(On Us), Seekers(On Others), Fighters, Bases(No Weapons), Mines"),
              nullptr);
}

TEST_F(Strategies, EnterWithAnUnchangedOtherSettingGivesNothing) {
    // No page has a control for Retreat Threshold, so it is listed among the other settings on the
    // Launching page.
    withStrategies({game::Strategy{"Odd", {{"Retreat Threshold", "50"}}}});
    showPage("Launching");
    ASSERT_NE(item("##v"), nullptr);
    click("##v", body());
    press(ImGuiKey_Enter, body());
    frames(2, body());
    EXPECT_TRUE(sent().empty());
    retype("##v", "60");
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(*valueOf(stored(0), "Retreat Threshold"), "60");
    // The strategy began without this setting. The Launching page filled in 5 for its own display,
    // and that value goes along with the first real change.
    EXPECT_EQ(*valueOf(stored(0), "Fighters Launch Group Amount"), "5") << "the whole shown copy is given";
}

TEST_F(Strategies, FormationListsOnlyTheKindsTheStrategyNames) {
    // The settings are out of any natural order, one has no kind after its prefix, and Moons is
    // not a target kind of the engine. The page must take its rows from these names and not from
    // the engine's list.
    withStrategies({game::Strategy{
        "Odd", {{"Break Formation Ships", "True"}, {"Break Formation", "True"}, {"Break Formation Moons", "no"}}}});
    showPage("Formation");
    EXPECT_NE(item("Moons"), nullptr);
    EXPECT_EQ(item("Bases"), nullptr);
    click("Ships", body());
    ASSERT_EQ(sent().size(), 1U);
    // One value changes, from True to False. The order stays, and the text no is not rewritten as
    // False.
    std::vector<game::StrategySetting> const expected{
        {"Break Formation Ships", "False"}, {"Break Formation", "True"}, {"Break Formation Moons", "no"}};
    EXPECT_EQ(stored(0).settings, expected);
}

TEST_F(Strategies, ANumberChoiceWritesItsDecimalText) {
    showPage("Launching");
    click("##Drones Per Target", body());
    frames(2, body());
    click("8", body());
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(*valueOf(stored(0), "Drones Per Target"), "8");
    EXPECT_EQ(game::combat::resolveStrategy(stored(0)).dronesPerTarget, 8);
    // The count equals that of a default strategy, so the choice overwrote the existing setting
    // and did not append a second one of the same name.
    EXPECT_EQ(stored(0).settings.size(), game::combat::defaultStrategy("").settings.size());
}

TEST_F(Strategies, CopySelectsTheNewStrategyOnlyWhenTaken) {
    withStrategies({game::combat::defaultStrategy("Alpha"), game::combat::defaultStrategy("Beta")});
    click("Beta", body());
    // While the turn is over the engine refuses the command. The flag is cleared right after the
    // click, so that the later commands are taken again.
    session->turnOver = true;
    click("Copy", body());
    session->turnOver = false;
    frames(2, body());
    EXPECT_EQ(empire().strategies.size(), 2U);
    bool shown = false;
    for (script::UiItem const& each : script::recordedItems()) shown = shown || each.text.starts_with("error:");
    EXPECT_TRUE(shown) << "the refusal shows in the button column";
    // Remove acts on the selected strategy, so what is left tells which one was selected: Alpha
    // remains if the refused copy left the selection on Beta.
    click("Remove", body());
    ASSERT_EQ(empire().strategies.size(), 1U);
    EXPECT_EQ(stored(0).name, "Alpha") << "Beta was still selected";

    click("Copy", body());
    frames(2, body());
    ASSERT_EQ(empire().strategies.size(), 2U);
    EXPECT_EQ(stored(1).name, "Copy of Alpha");
    EXPECT_EQ(stored(1).settings, stored(0).settings);
    // The same check the other way round: the copy was added at index 1, and since Alpha remains,
    // the selection had moved to the copy.
    click("Remove", body());
    ASSERT_EQ(empire().strategies.size(), 1U);
    EXPECT_EQ(stored(0).name, "Alpha") << "the copy was selected";
}

}  // namespace
}  // namespace vastrel::client::classic
