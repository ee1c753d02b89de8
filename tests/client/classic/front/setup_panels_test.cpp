// The setup panels over the sample data set with and without mods: the
// picker's rows, the summary line, and the panels driven on a Dear ImGui
// context without a window, their recorded names and values read back.
#include "client/classic/front/setup_panels.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"
#include "mods/mod_options.h"

#include "client/classic/race_rules_fixture.h"
#include "client/classic/setup_fixture.h"
#include "menu_frames.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Builds rules with two invented mods and checks what the setup code makes of them, first as plain
// data and then as drawn panels. optionDecl fills one declaration, optionMods puts three of them
// into two packages, and the tests hand the resulting rules to the picker, the summary or a panel.
// The panel tests wrap one drawing call in a function that returns whether something changed;
// frame() and click() run it and pass that answer on. Values live in the fixture's `options`, so a
// click in one frame shows in the frames after it.
mods::OptionDecl optionDecl(std::string name, std::string label, bool isSwitch, std::int64_t min, std::int64_t max,
                            std::int64_t defaultValue) {
    mods::OptionDecl decl;
    decl.name = std::move(name);
    decl.label = std::move(label);
    decl.isSwitch = isSwitch;
    decl.min = min;
    decl.max = max;
    decl.defaultValue = defaultValue;
    return decl;
}

// "tides" (named Tidal Worlds) with a switch whose label holds a format
// and a number, then "deep" with one number.
std::unique_ptr<game::Rules const> optionMods() {
    mods::Package tides = testing::modWithPlayers("tides", {"Surfer"});
    // Differs from the id "tides", so a test can tell which of the two a text uses.
    tides.manifest.name = "Tidal Worlds";
    tides.manifest.players.front().description = "Rides the waves";
    // Added to what modWithPlayers set, so the package still counts as holding its player; "deep"
    // has no players, and its value is simply replaced.
    tides.holds |= mods::kHoldsRules;
    // The "%s" must come out as typed. A label passed to a Dear ImGui text call as its format
    // would be read as a placeholder instead.
    tides.manifest.rules.options = {optionDecl("storms", "Storms %s", true, 0, 1, 0),
                                    optionDecl("depth", "Depth", false, 1, 9, 3)};
    mods::Package deep = testing::modWithPlayers("deep", {});
    deep.holds = mods::kHoldsRules;
    // The label is empty, so the option has to appear under its name: "trench 50" in the summary.
    deep.manifest.rules.options = {optionDecl("trench", "", false, 0, 100, 50)};
    return testing::sampleRulesWithMods({std::move(tides), std::move(deep)});
}

std::vector<std::string> tagsOf(std::vector<PlayerPickerEntry> const& entries) {
    std::vector<std::string> tags;
    for (PlayerPickerEntry const& entry : entries) tags.push_back(entry.tag);
    return tags;
}

TEST(PlayerPicker, WithoutModPlayersOnlyTheClassicAiAndTheGamesChoiceWhenOffered) {
    game::Rules const& rules = testing::sampleRules();
    EXPECT_FALSE(hasModComputerPlayers(rules));
    ComputerPlayerPickerOptions options;
    EXPECT_EQ(tagsOf(playerPickerEntries(rules, options)), std::vector<std::string>{"player:builtin"});
    options.offerGameChoice = true;
    options.gameChoiceNote = "Classic AI";
    std::vector<PlayerPickerEntry> const entries = playerPickerEntries(rules, options);
    ASSERT_EQ(tagsOf(entries), (std::vector<std::string>{"player:game", "player:builtin"}));
    // The row for the game's choice carries no player, which sets it apart from the row that picks
    // the classic AI outright, even though its note names the same AI.
    EXPECT_FALSE(entries[0].choice);
    EXPECT_EQ(entries[0].note, "Classic AI");
    EXPECT_EQ(entries[1].label, "Classic AI");
}

TEST(PlayerPicker, AModsPlayerNamedWithItsModAndTagged) {
    auto const rules = optionMods();
    EXPECT_TRUE(hasModComputerPlayers(*rules));
    std::vector<PlayerPickerEntry> const entries = playerPickerEntries(*rules, {});
    // The tag joins the mod's id and the player's name, so players of the same name in two mods
    // keep separate rows.
    ASSERT_EQ(tagsOf(entries), (std::vector<std::string>{"player:builtin", "player:tides:Surfer"}));
    EXPECT_EQ(entries[1].label, "Surfer");
    EXPECT_EQ(entries[1].note, "Tidal Worlds (tides)");
    EXPECT_EQ(entries[1].description, "Rides the waves");
}

TEST(ModOptionsSummary, EachLabelAndValueInDeclarationOrder) {
    EXPECT_FALSE(hasModOptions(testing::sampleRules()));
    EXPECT_EQ(modOptionsSummary(testing::sampleRules(), game::GameOptions{}), "");
    auto const rules = optionMods();
    EXPECT_TRUE(hasModOptions(*rules));
    game::GameOptions options;
    // Nothing has been stored in `options` yet, so these are the declared defaults: 0 reads as
    // "off" for a switch, and the numbers 3 and 50 are shown as they are.
    EXPECT_EQ(modOptionsSummary(*rules, options), "Mod options: Storms %s off, Depth 3, trench 50");
    std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(*rules);
    // An empty string means the value was accepted; otherwise the text says why not. The option is
    // addressed by mod id and name, not by its label.
    ASSERT_EQ(mods::setOptionValue(options.mod_options, declared, "tides:storms", 1), "");
    EXPECT_EQ(modOptionsSummary(*rules, options), "Mod options: Storms %s on, Depth 3, trench 50");
}

class Panels : public testing::MenuFrames {
protected:
    MenuPopup popup{true, true};
    game::GameOptions options;
};

TEST_F(Panels, PickerClickSelectsOnceAndTheSwitchFlips) {
    game::Rules const& rules = testing::sampleRules();
    std::optional<game::ComputerPlayer> value;
    bool seeAll = false;
    // The picker options are const, but the switch writes through the pointer to seeAll.
    ComputerPlayerPickerOptions const picker{"Computer Players", "Who plays", false, "", &seeAll};
    auto const draw = [&](MenuWindow&) { return drawComputerPlayerPicker(popup, menu, rules, value, picker); };
    EXPECT_FALSE(frame(draw));
    EXPECT_TRUE(click("player:builtin", draw));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->kind, game::ComputerPlayerKind::BuiltIn);
    // The row is already chosen, so a second click changes nothing and must not be reported as a
    // change.
    EXPECT_FALSE(click("player:builtin", draw));
    EXPECT_TRUE(click("Computer players see everything", draw));
    EXPECT_TRUE(seeAll);
    // Choosing a row leaves the popup open; Escape closes it.
    EXPECT_TRUE(popup.open);
    press(ImGuiKey_Escape, draw);
    EXPECT_FALSE(popup.open);
}

TEST_F(Panels, LimitsRestoreDefaultsReportsAChangeEvenWhenNothingDiffered) {
    auto const draw = [&](MenuWindow&) { return drawComputerPlayerLimitsPanel(popup, menu, options); };
    EXPECT_FALSE(frame(draw));
    ASSERT_NE(item("Memory each player keeps, KiB"), nullptr);
    // `options` already holds the defaults, yet the button reports a change: the answer means that
    // it was pressed, not that a value differs.
    EXPECT_TRUE(click("Restore Defaults", draw));
    game::GameOptions const defaults;
    EXPECT_EQ(options.ai_planning_budget, defaults.ai_planning_budget);
    EXPECT_EQ(options.ai_call_budget, defaults.ai_call_budget);
    EXPECT_EQ(options.ai_memory_limit, defaults.ai_memory_limit);
}

TEST_F(Panels, ModOptionsASwitchReadsOffAndFlipsOn) {
    auto const rules = optionMods();
    auto const draw = [&](MenuWindow&) { return drawModOptionsPanel(popup, menu, *rules, options, false); };
    EXPECT_FALSE(frame(draw));
    EXPECT_NE(item("mod-option-value:Storms %s:Off"), nullptr);
    EXPECT_NE(item("mod-option-value:Depth:3"), nullptr);
    EXPECT_TRUE(click("mod-option:Storms %s", draw));
    EXPECT_NE(item("mod-option-value:Storms %s:On"), nullptr);
    EXPECT_TRUE(click("Restore Defaults", draw));
    // One more frame draws the rows again with the restored value before it is read.
    frame(draw);
    EXPECT_NE(item("mod-option-value:Storms %s:Off"), nullptr);
}

TEST_F(Panels, LimitsAnEntryOfNothingStoresOneUnitAndAHugeOneTheLargest) {
    auto const draw = [&](MenuWindow&) { return drawComputerPlayerLimitsPanel(popup, menu, options); };
    frame(draw);
    // The field takes KiB and the option stores bytes. "0" is raised to 1 KiB, or 1024; "2000000"
    // is cut to 1,048,576 KiB, or 1,073,741,824; "1024" is within the range and gives 1024 * 1024
    // = 1,048,576.
    struct Case {
        char const* typed;
        std::int64_t stored;
    };
    for (Case const c : {Case{"0", 1024}, Case{"2000000", 1'073'741'824}, Case{"1024", 1'048'576}}) {
        click("Memory each player keeps, KiB", draw);
        // Ctrl+A selects the old number so that typing replaces it instead of adding digits. Ctrl
        // stays down until it is released by its own event, which has to come before the typing.
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
        press(ImGuiKey_A, draw);
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
        type(c.typed, draw);
        press(ImGuiKey_Enter, draw);
        EXPECT_EQ(options.ai_memory_limit, c.stored) << c.typed;
    }
}

TEST_F(Panels, ModOptionsOneHeadingForEachModInARow) {
    auto const rules = optionMods();
    frame([&](MenuWindow&) { return drawModOptionsPanel(popup, menu, *rules, options, false); });
    std::vector<std::string> headings;
    // Tags come in drawing order. "tides" has two options, so a heading for each option would list
    // "Tidal Worlds" twice and fail.
    for (script::UiItem const& tag : script::recordedTags()) {
        if (tag.text == "Tidal Worlds" || tag.text == "deep") headings.push_back(tag.text);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Tidal Worlds", "deep"}));
}

TEST_F(Panels, ModOptionsReadOnlyNeverChangesAndHasNoRestoreDefaults) {
    auto const rules = optionMods();
    auto const draw = [&](MenuWindow&) { return drawModOptionsPanel(popup, menu, *rules, options, true); };
    EXPECT_FALSE(frame(draw));
    // In a read-only panel the value is part of the item's name, while the panel that can be
    // edited names the row without it.
    EXPECT_NE(item("mod-option:Storms %s:Off"), nullptr);
    EXPECT_NE(item("mod-option:trench:50"), nullptr);
    EXPECT_EQ(item("Restore Defaults"), nullptr);
    EXPECT_FALSE(click("mod-option:Storms %s:Off", draw));
    // Showing the defaults must not store them: the map stays empty after drawing and clicking.
    EXPECT_TRUE(options.mod_options.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
