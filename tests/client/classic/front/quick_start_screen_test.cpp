// The Quick Start screen on a Dear ImGui context without a window, over the
// sample data set with and without mods: what Begin Game and a double click
// start, what they refuse and say, where the left column's buttons go, and
// the computer-player and mod-option choices that quick games keep until
// the enabled mods change.
#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/front/quick_start_screen.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/new_game_start.h"
#include "client/classic/new_game/quick_start.h"
#include "client/classic/new_game/quick_start_choices.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/session_mods_counter.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/game_state.h"
#include "mods/mod_options.h"

#include "client/classic/setup_fixture.h"
#include "support/recorded_item.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Where menu (0, 0) lies on the 1024x768 display at scale 1.
constexpr float kMenuLeft = 112;
// Both offsets hold only for the DisplaySize set in the fixture: 1024 less twice 112 leaves 800,
// and 768 less twice 84 leaves 600. A different display needs new values here.
constexpr float kMenuTop = 84;

// Ownership passes from the unique pointer to the shared one, which is the form that the menu and
// startNewGame take.
std::shared_ptr<game::Rules const> shared(std::unique_ptr<game::Rules const> rules) { return rules; }

// A mod declaring one switch and no computer player.
mods::Package modWithOptions() {
    mods::Package package;
    package.manifest.id = "test.tides";
    package.holds = mods::kHoldsRules;
    // The option is addressed as mod id and name together, "test.tides:tides", while the label is
    // what the screen shows. With a maximum of 1 its value is 0 for off or 1 for on.
    mods::OptionDecl tides;
    tides.name = "tides";
    tides.label = "High tides";
    tides.isSwitch = true;
    tides.max = 1;
    package.manifest.rules.options.push_back(tides);
    return package;
}

// A mod declaring a computer player and that switch.
mods::Package modWithPlayerAndOptions() {
    // The rules flag is added to what modWithPlayers already set; a plain assignment would lose
    // the flags for the player. Both mods share one id, so the option's full name is the same in
    // either.
    mods::Package package = testing::modWithPlayers("test.tides", {"Tidewatcher"});
    package.holds |= mods::kHoldsRules;
    package.manifest.rules.options = modWithOptions().manifest.rules.options;
    return package;
}

// The fixture stands in for the menu around the screen. Its callbacks only record what was asked
// for: games started, music, the front screen to show and the screen handed over. Tests create the
// QuickStartScreen themselves, drive it with frame() and click(), and then read these records and
// the drawn items.
class QuickStartFrames : public ::testing::Test {
protected:
    QuickStartFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        // Without recording, item() would find nothing. The destructor switches it off again, as
        // the setting outlives the fixture.
        script::setItemRecording(true);
        // The sessions' classic preferences from a folder of the test's
        // own, which holds no file.
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(userFolder.path()));
        // The choices outlive any one screen, so those of an earlier test have to be cleared here.
        quickStartChoices() = QuickStartChoices{};
    }
    ~QuickStartFrames() override { script::setItemRecording(false); }

    // One frame of the screen; the items it recorded are read back after.
    void frame(QuickStartScreen& screen) {
        ImGui::NewFrame();
        // The context is built anew for each frame, so rules that a test replaces or resets are
        // seen from its next frame on.
        MenuContext menu;
        menu.rules = rules;
        menu.seed = 77;
        // The session is kept for inspection. A second start would replace it, but `starts` would
        // still show both.
        menu.startGame = [this](std::unique_ptr<ClassicSession> session) {
            ++starts;
            started = std::move(session);
        };
        menu.showFront = [this](FrontId id) { shown = id; };
        menu.setFront = [this](std::unique_ptr<FrontScreen> screen) { given = std::move(screen); };
        menu.quit = [] {};
        menu.gameMusic = [this] { ++musicAsked; };
        screen.draw(menu);
        ImGui::Render();
        // Comes after drawing, so that item() afterwards looks through the frame just finished.
        script::beginItemFrame();
    }

    static script::UiItem const* item(std::string_view text) {
        return vastrel::testing::recordedItem(text);
    }

    void pointAt(std::string_view text) {
        script::UiItem const* const found = item(text);
        // A fatal failure leaves only this helper. The calling test goes on, so later failures may
        // just follow from an item missing here.
        ASSERT_NE(found, nullptr) << text;
        ImGui::GetIO().AddMousePosEvent((found->rect.left + found->rect.right) / 2,
                                        (found->rect.top + found->rect.bottom) / 2);
    }

    // Pressed in one frame and let go in the next, at the item's centre;
    // with `twice` pressed once more in the frame after.
    void click(QuickStartScreen& screen, std::string_view text, bool twice = false) {
        pointAt(text);
        // The pointer gets a frame of its own over the item before the button goes down.
        frame(screen);
        ImGuiIO& io = ImGui::GetIO();
        io.AddMouseButtonEvent(0, true);
        frame(screen);
        io.AddMouseButtonEvent(0, false);
        frame(screen);
        // For a double click the last frame drawn is that of the second press. The release that
        // follows is only queued, so the items read afterwards are those of the frame that handled
        // the double click.
        if (!twice) return;
        io.AddMouseButtonEvent(0, true);
        frame(screen);
        io.AddMouseButtonEvent(0, false);
    }

    // A slot counts portraits as the screen lists them, and `presets` turns it into an index of
    // the rules' racePresets. A slot that is not there throws.
    std::string nameOf(std::size_t slot, QuickStartScreen const& screen) const {
        return presetNameLine(rules->racePresets[screen.presets.at(slot)]);
    }

    // Declared first, so the ImGui context exists before the constructor uses it and is destroyed
    // after the other members.
    script::test::HeadlessImGui imgui;
    vastrel::test::TempFolder userFolder;
    std::shared_ptr<game::Rules const> rules = shared(testing::sampleRulesWithMods({}));
    int starts = 0;
    int musicAsked = 0;
    std::unique_ptr<ClassicSession> started;
    std::optional<FrontId> shown;
    std::unique_ptr<FrontScreen> given;
};

TEST_F(QuickStartFrames, BeginGameWithoutAPortraitAsksForOneWithRulesOrWithout) {
    for (bool const withRules : {true, false}) {
        SCOPED_TRACE(withRules ? "rules" : "no rules");
        // The screen then draws with a null rules pointer and must come up with no presets instead
        // of reading through it.
        if (!withRules) rules.reset();
        QuickStartScreen screen;
        frame(screen);
        EXPECT_EQ(screen.presets.empty(), !withRules);
        if (!withRules) {
            // Only the texts and the buttons.
            std::vector<std::string> texts;
            for (script::UiItem const& shownItem : script::recordedItems()) {
                // Dear ImGui does not display text after "##", so such items are only identifiers
                // and not something the player reads.
                if (!shownItem.text.starts_with("##")) texts.push_back(shownItem.text);
            }
            EXPECT_EQ(texts, (std::vector<std::string>{"Mods: none", "Mods", "Begin Game", "Cancel"}));
        }
        click(screen, "Begin Game");
        frame(screen);
        EXPECT_EQ(screen.message, kChoosePortrait);
        EXPECT_EQ(starts, 0);
    }
}

TEST_F(QuickStartFrames, BeginGameStartsTheChosenEmpireAsEmpireZeroAndCancelGoesBack) {
    QuickStartScreen screen;
    frame(screen);
    ASSERT_GE(screen.presets.size(), 3U);
    // The third portrait is used so that a screen which always started its first empire would
    // fail.
    click(screen, nameOf(2, screen));
    // `chosen` holds the index in racePresets and not the slot on the page.
    EXPECT_EQ(screen.chosen, static_cast<std::int32_t>(screen.presets[2]));
    EXPECT_EQ(starts, 0);
    click(screen, "Begin Game");
    ASSERT_EQ(starts, 1);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(musicAsked, 1) << "the game's music, as for a saved game opened";
    EXPECT_EQ(started->empire, game::EmpireId{0});
    EXPECT_EQ(started->mode, SessionMode::Local);
    game::RacePreset const& preset = rules->racePresets[screen.presets[2]];
    // The preset's folder identifies the race, so this shows that the chosen empire, and not
    // merely some empire, became number 0.
    EXPECT_EQ(started->state.empires[0].race.style, preset.folder);
    EXPECT_TRUE(started->state.empires[0].isHuman());
    EXPECT_TRUE(screen.message.empty());

    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
    frame(screen);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
    EXPECT_EQ(shown, FrontId::Intro);
}

TEST_F(QuickStartFrames, ADoubleClickStartsThatEmpireEvenWhenAnotherWasChosenAndEndsTheFrame) {
    QuickStartScreen screen;
    frame(screen);
    // Another empire is chosen first, so the game started below can only come from the portrait
    // that was double-clicked.
    click(screen, nameOf(0, screen));
    ASSERT_EQ(screen.chosen, static_cast<std::int32_t>(screen.presets[0]));
    click(screen, nameOf(1, screen), true);
    // The frame of the second press started the game and drew nothing
    // after the portrait: no later portrait, no Begin Game.
    ASSERT_EQ(starts, 1);
    EXPECT_EQ(item(nameOf(2, screen)), nullptr);
    EXPECT_EQ(item("Begin Game"), nullptr);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->state.empires[0].race.style, rules->racePresets[screen.presets[1]].folder);
}

TEST_F(QuickStartFrames, ThePageIsHeldToTheLastAndModsLeadToTheModsScreen) {
    QuickStartScreen screen;
    // Far beyond the last page. The sample races fill a single page, so drawing has to bring the
    // number back to 0.
    screen.page = 5;
    frame(screen);
    EXPECT_EQ(screen.page, 0);
    EXPECT_NE(item("Mods: none"), nullptr);
    click(screen, "Mods");
    // The Mods screen is given in the frame of the click, which ends there.
    EXPECT_NE(dynamic_cast<ModsScreen const*>(given.get()), nullptr);
    EXPECT_EQ(item("Begin Game"), nullptr);
    EXPECT_EQ(starts, 0);
}

TEST_F(QuickStartFrames, ChoicesLastUntilTheModsChangeAndAreThenPutBack) {
    rules = shared(testing::sampleRulesWithMods({modWithPlayerAndOptions()}));
    std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(*rules);
    // declared[0] is read further down, so the list must hold exactly this option.
    ASSERT_EQ(declared.size(), 1U);
    {
        // This screen is destroyed at the end of the block, so what the next one shows can only
        // come from quickStartChoices().
        QuickStartScreen screen;
        frame(screen);
        EXPECT_NE(item("Computer players: Classic AI"), nullptr);
        EXPECT_NE(item("Mod options: High tides off"), nullptr);
        // The list opens in the following frame. Its entries are recorded as "player:", then the
        // mod's id and the player's name.
        click(screen, "Computer Players");
        frame(screen);
        click(screen, "player:test.tides:Tidewatcher");
    }
    EXPECT_EQ(game::computerPlayerText(quickStartChoices().computerPlayer), "test.tides:Tidewatcher");
    // Set directly, since this test is about how long choices last and not about the controls that
    // make them.
    quickStartChoices().seeEverything = true;
    ASSERT_EQ(mods::setOptionValue(quickStartChoices().modOptions.mod_options, declared, "test.tides:tides", 1), "");

    // A second screen of the same mods keeps them, and its game has them.
    QuickStartScreen again;
    frame(again);
    EXPECT_NE(item("Computer players: Tidewatcher (test.tides), seeing everything"), nullptr);
    EXPECT_NE(item("Mod options: High tides on"), nullptr);
    click(again, nameOf(0, again), true);
    ASSERT_NE(started, nullptr) << again.message;
    EXPECT_TRUE(started->state.options.ai_sees_everything);
    EXPECT_EQ(mods::optionValue(started->state.options.mod_options, declared[0]), 1);
    // Counted so that the loop cannot pass by finding no computer empire at all.
    int computers = 0;
    for (game::Empire const& empire : started->state.empires) {
        if (empire.kind != game::kEmpireComputer) continue;
        ++computers;
        EXPECT_EQ(game::computerPlayerText(empire.computer_player), "test.tides:Tidewatcher") << empire.name;
    }
    EXPECT_GT(computers, 0);

    // Only the counter moves; the rules stay the same. The choices are therefore ended by their
    // stamp falling behind, and not by comparing the mods, and the new screen's first frame has
    // already put them back.
    noteSessionModsChanged();
    QuickStartScreen afterChange;
    frame(afterChange);
    EXPECT_NE(item("Computer players: Classic AI"), nullptr);
    EXPECT_NE(item("Mod options: High tides off"), nullptr);
    EXPECT_EQ(quickStartChoices().computerPlayer, game::ComputerPlayer{});
    EXPECT_FALSE(quickStartChoices().seeEverything);
    EXPECT_TRUE(quickStartChoices().modOptions.mod_options.empty());
}

TEST_F(QuickStartFrames, OnlyModOptionsTakeTheComputerPlayersPlace) {
    rules = shared(testing::sampleRulesWithMods({modWithOptions()}));
    QuickStartScreen screen;
    frame(screen);
    // The mod declares no computer player, so there is nothing to choose and the button is left
    // out.
    EXPECT_EQ(item("Computer Players"), nullptr);
    script::UiItem const* const summary = item("Mod options: High tides off");
    ASSERT_NE(summary, nullptr);
    // At scale 1 the menu's units are pixels: the summary ends at 84 + 468 = 552 and the button
    // below it starts at 84 + 474 = 558.
    EXPECT_FLOAT_EQ(summary->rect.bottom, kMenuTop + 468);
    EXPECT_FLOAT_EQ(summary->rect.left, kMenuLeft + 4);
    script::UiItem const* const button = item("Mod Options");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->rect.left, kMenuLeft + 2);
    EXPECT_FLOAT_EQ(button->rect.top, kMenuTop + 474);
}

TEST_F(QuickStartFrames, AComputerPlayerTheModsNoLongerOfferIsRefusedWithItsReason) {
    rules = shared(testing::sampleRulesWithMods({testing::modWithPlayers("test.here", {"Present"})}));
    quickStartChoices().computerPlayer = {game::ComputerPlayerKind::Script, "test.gone", "Ghost", 0};
    // The stamp has to match the current counter. With an older one the screen would put the
    // choice back to its default, and the refusal would never be reached.
    quickStartChoices().computerPlayerStamp = sessionModsCounter();
    QuickStartScreen screen;
    frame(screen);
    // A player that no enabled mod offers is shown as plain id and name, where a known one reads
    // like "Tidewatcher (test.tides)".
    EXPECT_NE(item("Computer players: test.gone:Ghost"), nullptr);
    click(screen, nameOf(0, screen), true);
    frame(screen);
    EXPECT_EQ(starts, 0);
    game::GameSetup setup =
        quickStartSetup(*rules, rules->racePresets[screen.presets[0]].folder, 77, std::nullopt);
    // The expected text is taken from the parser itself, so the test checks that the screen passes
    // the reason on, whatever its wording.
    std::optional<std::string> const reason = parseComputerPlayerChoice(*rules, setup.empires, "test.gone:Ghost");
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(screen.message, *reason);
}

TEST_F(QuickStartFrames, AGameTheEngineCannotBuildShowsItsReason) {
    // A data set with one race and nothing to build a galaxy of.
    game::RacePreset const race = rules->racePresets.front();
    rules = shared(testing::makeRules(ruleset::Ruleset{}, {race}));
    QuickStartScreen screen;
    frame(screen);
    ASSERT_EQ(screen.presets.size(), 1U);
    click(screen, nameOf(0, screen), true);
    frame(screen);
    EXPECT_EQ(starts, 0);
    // The same race and seed 77 as the screen uses, so starting the game directly is refused for
    // the same reason that the screen has to show.
    game::GameSetup const setup = quickStartSetup(*rules, rules->racePresets.front().folder, 77, std::nullopt);
    auto const refused = startNewGame(rules, setup, quickStartExtras());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(screen.message, refused.error());
}

}  // namespace
}  // namespace vastrel::client::classic
