// The tactical battle's options window: its switches saved to this
// computer's classic_settings.toml in the frame they are clicked, music as
// the data set allows it, Stop Combat only for a simulated battle, the
// window without any battle, and a settings file that cannot be written.

#include "client/classic/windows/combat/combat_windows.h"

#include "tactical_frame.h"

#include "core/files.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client::classic::testing {
namespace {

namespace fs = std::filesystem;

// These tests drive the options window frame by frame: a frame draws the rows, a click on a label
// changes a field of the classic settings, and the settings file is read back from disk to see
// what was stored. Two kinds of evidence are compared, the tags of rows drawn ticked and the
// setting itself, because the music row may show something other than the stored value. The battle
// held by the session, or its absence, decides whether Stop Combat is drawn.
class TacticalOptions : public TacticalFrames {
protected:
    TacticalOptions() { kind = ScreenId::TacticalOptions; }
    // The path may be a directory by now, since one test puts one there, and remove_all takes away
    // either kind. Otherwise the next test would start from this one's settings file.
    ~TacticalOptions() override { std::filesystem::remove_all(classicSettingsPath()); }

    static std::string stored() {
        // A missing file or a directory at the path reads as empty text, so a search in it finds
        // nothing and the expectation reports that.
        return fs::is_regular_file(classicSettingsPath()) ? vastrel::test::readFile(classicSettingsPath()) : "";
    }
    // A frame of the window, its tags of rows drawn ticked its own.
    bool look() {
        // The tags would otherwise pile up over frames, and a row ticked earlier would still count
        // as ticked after it was switched off.
        ui.selectedTags.clear();
        return frame(*options);
    }
    // As the last frame tagged the row for the lessons: ticked or not.
    bool shownTicked(std::string_view key) const {
        std::string const tag = std::string("tactical-options:") + std::string(key);
        // A row that was not drawn at all fails here; without this it would pass for an unticked
        // one.
        EXPECT_TRUE(tagged(tag)) << key;
        return std::find(ui.selectedTags.begin(), ui.selectedTags.end(), tag) != ui.selectedTags.end();
    }

    std::unique_ptr<Screen> options = makeTacticalOptionsScreen(ScreenId::TacticalOptions, ScreenArgs{});
};

TEST_F(TacticalOptions, EachRowIsSavedInTheFrameItIsClicked) {
    struct Case {
        char const* label;
        bool ClassicSettings::*field;
        char const* key;
    };
    for (Case const each : {Case{"Animate ship movement in combat", &ClassicSettings::animate_combat_movement,
                                 "animate_combat_movement"},
                            Case{"Sound On", &ClassicSettings::sound_on, "sound_on"},
                            Case{"Fast Tactical Combat", &ClassicSettings::fast_tactical_combat,
                                 "fast_tactical_combat"},
                            Case{"Show Group Identifiers", &ClassicSettings::show_group_identifiers,
                                 "show_group_identifiers"},
                            Case{"Show Viewing Rectangle on Map", &ClassicSettings::show_viewing_rectangle,
                                 "show_viewing_rectangle"},
                            Case{"Center Map on Current Ship", &ClassicSettings::center_on_current_ship,
                                 "center_on_current_ship"},
                            Case{"Show Weapon To Hit Chances", &ClassicSettings::show_to_hit_chances,
                                 "show_to_hit_chances"},
                            Case{"Show Grid", &ClassicSettings::tactical_grid, "tactical_grid"},
                            Case{"Say on the map why a click fired nothing", &ClassicSettings::tactical_shot_notes,
                                 "tactical_shot_notes"}}) {
        SCOPED_TRACE(each.label);
        // The test works from whatever value the setting has, so it holds for rows that start on
        // as well as for those that start off.
        bool const was = classicSettings().*each.field;
        ASSERT_TRUE(look());
        EXPECT_EQ(shownTicked(each.key), was);
        EXPECT_TRUE(click(*options, each.label));
        EXPECT_EQ(classicSettings().*each.field, !was);
        // The file is searched in the same step as the click, before another frame is drawn, which
        // shows that saving does not wait for the window to close.
        std::string const line = std::string(each.key) + " = " + (was ? "false" : "true");
        EXPECT_NE(stored().find(line), std::string::npos) << stored();
        ASSERT_TRUE(look());
        EXPECT_EQ(shownTicked(each.key), !was);
    }
}

TEST_F(TacticalOptions, MusicShowsAsTheDataSetAllowsItAndTheClickIsStored) {
    // The sample data set turns "Allow CD Music" off.
    classicSettings().music_on = true;
    // The setting is on but the row shows off, because the data set forbids music. Clicking the
    // unticked row therefore stores true, which leaves the setting as it was.
    ASSERT_TRUE(look());
    EXPECT_FALSE(shownTicked("music_on"));
    EXPECT_TRUE(classicSettings().music_on) << "only shown off";
    EXPECT_TRUE(click(*options, "Music On"));
    EXPECT_TRUE(classicSettings().music_on) << "the click stores the ticked value";
    EXPECT_NE(stored().find("music_on = true"), std::string::npos) << stored();
    ASSERT_TRUE(look());
    EXPECT_FALSE(shownTicked("music_on"));

    ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
    ASSERT_TRUE(loaded.ruleset);
    // A second copy of the rules allows music, so the same stored value of true now shows as
    // ticked and the click turns it off.
    loaded.ruleset->settings.set("Allow CD Music", "true");
    auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
    ClassicSession allowing(rules, session->state, game::EmpireId{0}, SessionMode::Local);
    ui.session = &allowing;
    ASSERT_TRUE(look());
    EXPECT_TRUE(shownTicked("music_on"));
    EXPECT_TRUE(click(*options, "Music On"));
    EXPECT_FALSE(classicSettings().music_on);
    EXPECT_NE(stored().find("music_on = false"), std::string::npos) << stored();
    ASSERT_TRUE(look());
    EXPECT_FALSE(shownTicked("music_on"));
    // The second session is a local of this test and ends with it, so the fixture must get its own
    // session back before that.
    ui.session = session.get();
}

TEST_F(TacticalOptions, StopCombatOnlyForASimulatedBattle) {
    hold(kHandoverOfTheCall, 0);
    ASSERT_TRUE(look());
    EXPECT_FALSE(drawn("Stop Combat"));

    hold(kHandoverSimulator, 0);
    // Cleared first, so that only the click can account for the request found set below.
    tacticalUiState().stopRequested = false;
    ASSERT_TRUE(look());
    ASSERT_TRUE(drawn("Stop Combat"));
    // The click that asks for the stop also closes the window, hence the false.
    EXPECT_FALSE(click(*options, "Stop Combat"));
    EXPECT_TRUE(tacticalUiState().stopRequested);
}

TEST_F(TacticalOptions, WithoutABattleItStillShowsAndSaves) {
    // The case rests on the session holding no battle, so this is checked before anything is
    // drawn.
    ASSERT_FALSE(session->tacticalBattle);
    bool const grid = classicSettings().tactical_grid;
    ASSERT_TRUE(look());
    EXPECT_FALSE(drawn("Stop Combat"));
    EXPECT_TRUE(drawn("Close"));
    EXPECT_TRUE(click(*options, "Show Grid"));
    EXPECT_EQ(classicSettings().tactical_grid, !grid);
    EXPECT_NE(stored().find(std::string("tactical_grid = ") + (grid ? "false" : "true")), std::string::npos);
    EXPECT_FALSE(click(*options, "Close"));
}

TEST_F(TacticalOptions, AnUnwritableSettingsFileIsLoggedAndTheShownValuesHold) {
    // A directory with something in it stands at the file's path, so the settings cannot be
    // written there.
    fs::create_directories(classicSettingsPath() / "in-the-way");
    bool const grid = classicSettings().tactical_grid;
    sdk::testing::LogSince const log;
    ASSERT_TRUE(look());
    EXPECT_TRUE(click(*options, "Show Grid"));
    // One click gives exactly one log line, counted from the moment the log object was made.
    EXPECT_EQ(log.count("Could not write " + core::pathToUtf8(classicSettingsPath())), 1u);
    EXPECT_EQ(classicSettings().tactical_grid, !grid);
    // The next frame still shows the new value, so the settings in memory are not read back from
    // the file or undone when saving fails.
    ASSERT_TRUE(look());
    EXPECT_EQ(shownTicked("tactical_grid"), !grid);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
