// The Game Setup screen over the sample data set on a Dear ImGui context
// without a window: the initial page a text asks for, the summary line, the
// form kept between visits and dropped by a change of mods or a started
// game, Restore Defaults, and Begin Game handing over a game whose id is
// never 0 and reaches its saved games, with the movement lines switched on
// for a simultaneous game only.
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/classic/session/session_mods_counter.h"
#include "client/classic/settings/classic_settings.h"
#include "game/codec/saved_game.h"
#include "game/galaxy/galaxy_queries.h"
#include "support/test_files.h"

#include "client/classic/own_user_folder.h"
#include "client/classic/setup_screen_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::setupEmpire;

::testing::Environment* const userFolder =
    ::testing::AddGlobalTestEnvironment(new test::OwnUserFolder("game-setup-screen"));

TEST(GameSetupInitialPage, ExactNamesBeforePrefixesAndTheEmpireDialog) {
    struct Case {
        char const* text;
        GameSetupPage page;
        bool dialog;
        char const* dialogPage;
    };
    // Case and dashes do not count. "player" begins both Players and Player Settings and gives the
    // latter, while "players" is an exact name and wins over any prefix. "--" has no letters left
    // and must not pass as a prefix of every page. The dialog needs the whole word "empire"; what
    // follows the colon is its page, and "empir" falls back to Players like any unknown text.
    Case const cases[] = {
        {"", GameSetupPage::Players, false, ""},
        {"events", GameSetupPage::Events, false, ""},
        {"Victory", GameSetupPage::VictoryConditions, false, ""},
        {"victory-conditions", GameSetupPage::VictoryConditions, false, ""},
        {"player", GameSetupPage::PlayerSettings, false, ""},
        {"playersettings", GameSetupPage::PlayerSettings, false, ""},
        {"players", GameSetupPage::Players, false, ""},
        {"MECHANICS", GameSetupPage::Mechanics, false, ""},
        {"empire:culture", GameSetupPage::Players, true, "culture"},
        {"empire", GameSetupPage::Players, true, ""},
        {"empire:", GameSetupPage::Players, true, ""},
        {"empir", GameSetupPage::Players, false, ""},
        {"no such page", GameSetupPage::Players, false, ""},
        {"--", GameSetupPage::Players, false, ""},
    };
    for (Case const& c : cases) {
        InitialSetupPage const chosen = initialSetupPage(c.text);
        EXPECT_EQ(chosen.page, c.page) << c.text;
        EXPECT_EQ(chosen.empireSetup, c.dialog) << c.text;
        EXPECT_EQ(chosen.empirePage, c.dialogPage) << c.text;
    }
}

// The sample data set allowing the classic game's 100 systems.
std::shared_ptr<game::Rules const> hundredSystems(std::function<void(ruleset::Ruleset&)> const& more = {}) {
    return testing::setupRules([&](ruleset::Ruleset& set) {
        // Set before the caller's own changes, so those may still replace it. The "40 to 79
        // systems" expected below is written for this limit.
        set.settings.set("Maximum Number Of Systems", "100");
        // The default argument is an empty function, and calling one would throw.
        if (more) more(set);
    });
}

TEST(GameSetupSummary, EmpiresRandomEmpiresSystemsAndHotseat) {
    auto const shared = hundredSystems();
    game::Rules const& rules = *shared;
    NewGameForm form = defaultNewGameForm(rules, 9);
    // With no number of systems set, the summary gives the range of the quadrant size. Both kinds
    // of random empires are on by default.
    EXPECT_EQ(setupSummary(rules, form),
              "0 human and 0 computer empires listed, 3-5 random computer, 3-5 random neutral; 40 to 79 systems.");
    form.empires = {setupEmpire("Ada", game::kEmpireComputer)};
    form.randomNeutralEmpires = false;
    // A number other than 0 replaces the range, so the text says "12 systems". The noun follows
    // the computer count: "1 computer empire", but "0 computer empires".
    form.options.systems = 12;
    EXPECT_EQ(setupSummary(rules, form), "0 human and 1 computer empire listed, 3-5 random computer; 12 systems.");
    // The neutral empire is counted with the computer ones, giving 2 human and 1 computer. A
    // second human brings the hotseat sentence, and with both random kinds off their part
    // disappears.
    form.empires = {setupEmpire("Ada"), setupEmpire("Bo"), setupEmpire("Cy", game::kEmpireNeutral)};
    form.randomComputerEmpires = false;
    form.options.systems = 0;
    form.options.quadrant_size = 0;
    // Asked from the rules instead of written out, so the expected text follows the data set's
    // range for size 0.
    game::SystemCountRange const small = rules.systemsForSize(0);
    EXPECT_EQ(setupSummary(rules, form),
              "2 human and 1 computer empire listed; " + std::to_string(small.smallest) + " to " +
                  std::to_string(small.largest) + " systems. Humans take turns on this computer (hotseat).");
}

TEST(GameSetupSummary, ALevelWhoseRangeIsOneNumberShowsOne) {
    // Lowest and highest number are both 4, which must read "4 random computer" and not "4-4".
    // Only the High level is changed, so the form has to choose it below.
    auto const rules = hundredSystems([](ruleset::Ruleset& set) {
        set.settings.set("Minimum Computer Player High Setting", "4");
        set.settings.set("Maximum Computer Player High Setting", "4");
    });
    NewGameForm form = defaultNewGameForm(*rules, 9);
    form.randomComputerLevel = kRandomEmpiresHigh;
    form.randomNeutralEmpires = false;
    EXPECT_EQ(setupSummary(*rules, form), "0 human and 0 computer empires listed, 4 random computer; 40 to 79 systems.");
}

class GameSetupScreenFrames : public testing::SetupScreenFrames {
protected:
    void SetUp() override {
        (void)classicSettings();
        // The kept form is shared by the whole program, so one left by an earlier test would be
        // opened here instead of the defaults.
        dropKeptNewGameForm();
    }
    void TearDown() override { dropKeptNewGameForm(); }

    // One human empire and no random ones, kept for the next visit.
    NewGameForm keepOneHuman() {
        // The caller gets a copy equal to the kept form, including its seed and game id, to
        // compare with whatever the screen keeps later.
        NewGameForm form = makeNewGameForm(*rules, 31);
        form.empires = {setupEmpire("Ada")};
        form.randomComputerEmpires = false;
        form.randomNeutralEmpires = false;
        form.options.systems = 8;
        keepNewGameForm(form);
        return form;
    }
};

TEST_F(GameSetupScreenFrames, TheInitialPageTextChoosesThePageDrawn) {
    open(makeGameSetupScreen("Victory"));
    frame();
    EXPECT_NE(item("This many years have passed"), nullptr);
    open(makeGameSetupScreen("events"));
    frame();
    EXPECT_NE(item("Catastrophic"), nullptr);
    // The item seen on the first screen is gone, so the second screen really replaced it and the
    // check above did not pass on old records.
    EXPECT_EQ(item("This many years have passed"), nullptr);
}

TEST_F(GameSetupScreenFrames, CancelKeepsTheFormUntilTheModsChange) {
    NewGameForm const first = keepOneHuman();
    open(makeGameSetupScreen("events"));
    // The fourth frequency, stored as 3. It is a change made on the screen, so finding it after
    // Cancel shows that the edited form was kept and not the one opened.
    click("High");
    click("Cancel");
    EXPECT_EQ(shownFront, FrontId::Intro);
    ASSERT_TRUE(keptNewGameForm().form);
    // A copy, because the kept form is replaced further down and its id is still needed then.
    NewGameForm const kept = *keptNewGameForm().form;
    EXPECT_EQ(kept.options.event_frequency, 3);
    EXPECT_EQ(kept.empires, first.empires);
    EXPECT_EQ(kept.gameId, first.gameId);
    EXPECT_EQ(kept.seed, first.seed);

    // Reopened, the same form; Escape is Cancel too.
    open(makeGameSetupScreen(""));
    frame();
    // Press and release are sent in separate frames, so that the screen sees a whole key stroke.
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
    frame();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
    frame();
    EXPECT_EQ(shownFront, FrontId::Intro);
    ASSERT_TRUE(keptNewGameForm().form);
    EXPECT_EQ(*keptNewGameForm().form, kept);

    // Another mods change: the defaults of the menu's seed with a new id.
    noteSessionModsChanged();
    // A form is only offered again under the mods it was kept with. After the change the screen
    // starts from defaults, and Cancel keeps that new form, which lets the test look at it.
    open(makeGameSetupScreen(""));
    click("Cancel");
    ASSERT_TRUE(keptNewGameForm().form);
    NewGameForm fresh = *keptNewGameForm().form;
    EXPECT_NE(fresh.gameId, 0U);
    EXPECT_NE(fresh.gameId, kept.gameId);
    // The new id cannot be foretold, so it is checked on its own and then cleared.
    // defaultNewGameForm leaves the id at 0, and the rest can be compared as a whole.
    fresh.gameId = 0;
    EXPECT_EQ(fresh, defaultNewGameForm(*rules, seed));
}

TEST_F(GameSetupScreenFrames, TheModsButtonKeepsTheFormAndReturnsToAFreshScreen) {
    keepOneHuman();
    keptNewGameForm().form->options.tech_cost = 2;
    // Taken by value before the drop below, which would otherwise leave nothing to keep again or
    // to compare with.
    NewGameForm const kept = *keptNewGameForm().form;
    dropKeptNewGameForm();
    keepNewGameForm(kept);
    open(makeGameSetupScreen(""));
    click("Mods");
    ASSERT_NE(given, nullptr);
    ASSERT_TRUE(keptNewGameForm().form);
    EXPECT_EQ(*keptNewGameForm().form, kept);
}

TEST_F(GameSetupScreenFrames, RestoreDefaultsKeepsTheSeedAndTheGameId) {
    NewGameForm const first = keepOneHuman();
    open(makeGameSetupScreen("mechanics"));
    // Moves one option off its default, so that the restore has more to undo than the empire list.
    click("Simultaneous Movement");
    click("Restore Defaults");
    EXPECT_NE(item("Every setting is back to its default, the empire list included."), nullptr);
    // The notice belongs to the moment of the restore: going to another page removes it.
    click("Events");
    EXPECT_EQ(item("Every setting is back to its default, the empire list included."), nullptr);
    click("Cancel");
    ASSERT_TRUE(keptNewGameForm().form);
    // The defaults are built from the form's own seed, and the id is put back by hand. Ada and the
    // simultaneous turns must both be gone for this to match.
    NewGameForm expected = defaultNewGameForm(*rules, first.seed);
    expected.gameId = first.gameId;
    EXPECT_EQ(*keptNewGameForm().form, expected);
}

TEST_F(GameSetupScreenFrames, BeginGameWithoutAHumanSaysWhyAndStays) {
    NewGameForm form = makeNewGameForm(*rules, 5);
    // Random computer empires are on by default as well, but neither they nor a listed computer
    // empire count as the human a game needs.
    form.empires = {setupEmpire("Ada", game::kEmpireComputer)};
    keepNewGameForm(form);
    open(makeGameSetupScreen(""));
    click("Begin Game");
    // One more frame, so that the message caused by the click has been drawn when it is looked up.
    frame();
    EXPECT_EQ(session, nullptr);
    EXPECT_NE(item("A game needs at least one human player. Add an empire or switch one to human."), nullptr);
    EXPECT_TRUE(keptNewGameForm().form);
}

TEST_F(GameSetupScreenFrames, ABegunGameCarriesTheFormsIdIntoItsSavedGames) {
    // The lines must be off beforehand, or the check after Begin Game could not tell that a turn
    // based game leaves them alone.
    ASSERT_FALSE(classicSettings().show_movement_lines);
    NewGameForm const form = keepOneHuman();
    ASSERT_NE(form.gameId, 0U);
    open(makeGameSetupScreen(""));
    EXPECT_FALSE(gameMusicAsked);
    click("Begin Game");
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(gameMusicAsked) << "the game's music, as for a saved game opened";
    EXPECT_EQ(session->mode, SessionMode::Local);
    EXPECT_EQ(session->gameId, form.gameId);
    // Beginning a game uses the form up. Were it still kept, the next game begun would carry the
    // same id.
    EXPECT_FALSE(keptNewGameForm().form);
    EXPECT_FALSE(classicSettings().show_movement_lines);

    vastrel::test::TempFolder saves;
    fs::path const path = saves.path() / "Begun.gam";
    // Written and read back through the file, so the id compared is the one stored there and not
    // the session's own.
    ASSERT_TRUE(session->saveGame(path, "Begun").ok());
    auto const header = game::readSavedGameHeader(path);
    ASSERT_TRUE(header.ok()) << header.error();
    EXPECT_EQ(header.value().gameId, form.gameId);
}

TEST_F(GameSetupScreenFrames, ASimultaneousGameSwitchesTheMovementLinesOnAndWritesThem) {
    // Switched off first, so that the true found later can only come from beginning the game.
    classicSettings().show_movement_lines = false;
    keepOneHuman();
    open(makeGameSetupScreen("mechanics"));
    click("Simultaneous Movement");
    click("Begin Game");
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->state.options.simultaneous);
    EXPECT_TRUE(classicSettings().show_movement_lines);
    // Read from the file anew: the check before it sees only the settings in memory and would pass
    // even if nothing had been written.
    EXPECT_TRUE(readClassicSettingsFile(classicSettingsPath()).show_movement_lines);
    // Put back both in memory and in the file, since the settings outlast this test and the turn
    // based test above starts by requiring the lines to be off.
    classicSettings().show_movement_lines = false;
    (void)saveClassicSettings();
}

}  // namespace
}  // namespace vastrel::client::classic
