// The classic mode's start-up without a window: on the sample data set, the
// first way to begin that the options ask for decides, in its order; the
// settings' mods that fail are left out with a notice while the command
// line's end the start; the quit request ends at once unless a game runs
// with no turn being worked out.
// The program's user folder is one of this run's, so that no player's
// classic settings count.

#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/front/front_screen.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/session_mods.h"
#include "client/classic/settings/classic_settings.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "support/test_files.h"

#include "client/classic/own_user_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";

::testing::Environment* const userFolder =
    ::testing::AddGlobalTestEnvironment(new test::OwnUserFolder("classic-mode-start"));

ClassicOptions sampleOptions() {
    ClassicOptions options;
    options.classicDir = kSample.string();
    // The seed and its flag go together: the flag says that the number was asked for, so the quick
    // starts of these tests do not hang on chance.
    options.seed = 7;
    options.seedGiven = true;
    return options;
}

// What one start gave. A refused start has no mode and a text that tells why, but the text can be
// empty, as the command line case below shows, so a null mode is the sign to go by.
struct Started {
    std::unique_ptr<ClassicMode> mode;
    std::string error;
    // Starts as -1, a value none of the refusals here expects, so a 1 must have been written by
    // startClassicMode.
    std::int32_t exitCode = -1;
};

Started start(ClassicOptions const& options) {
    Started started;
    // The error and the exit code are passed by reference into the result itself. The empty
    // ModeContext is enough, as these tests open no window and draw no frame.
    std::unique_ptr<Mode> made = startClassicMode(ModeContext{}, options, started.error, started.exitCode);
    // The mode comes back as the base class, and the cast relies on startClassicMode making a
    // ClassicMode. Ownership passes through release(), and a null pointer stays null in the cast,
    // so a refused start leaves the mode empty.
    started.mode.reset(static_cast<ClassicMode*>(made.release()));
    return started;
}

// A start that gave no mode, that text and the exit code 1.
void expectRefused(Started const& started, std::string const& error) {
    EXPECT_EQ(started.mode, nullptr);
    EXPECT_EQ(started.error, error);
    EXPECT_EQ(started.exitCode, 1);
}

TEST(ClassicModeStart, TheFirstWayToBeginThatApplies) {
    struct Case {
        char const* what;
        // Applied to fresh sample options for each case, so nothing carries over from one case to
        // the next.
        std::function<void(ClassicOptions&)> set;
        char const* error;  // empty: the mode is made
        bool game;          // a game runs, else the front screens
    };
    // Neither file exists, and the cases need it so: which way to begin was chosen shows by whose
    // error comes back.
    std::string const missingTurnFile = (fs::path(VASTREL_BINARY_DIR) / "no-such.turn").string();
    std::string const missingSave = (fs::path(VASTREL_BINARY_DIR) / "no-such.gam").string();
    std::vector<Case> const cases = {
        {"the intro by default", [](ClassicOptions&) {}, "", false},
        {"the command line before a turn file",
         [&](ClassicOptions& o) {
             o.commandLine = ClassicCommandLine{};
             o.pbem = missingTurnFile;
         },
         "", false},
        {"a turn file before a saved game",
         [&](ClassicOptions& o) {
             o.pbem = missingTurnFile;
             o.load = "game.gam";
         },
         "", false},
        {"a saved game before a lesson",
         [&](ClassicOptions& o) {
             o.load = missingSave;
             o.tutorial = "first-steps:3";
         },
         "", false},
        {"a lesson before the manual",
         [](ClassicOptions& o) {
             // Neither the training game nor the manual page exists. The error speaks of the
             // training game, so that one was tried first.
             o.training = "skirmish";
             o.manual = "no-such-page";
         },
         "No training game named 'skirmish' (there are: land-rush, research-sprint, fortress, conquest, diplomat).",
         false},
        {"a manual page that is not there", [](ClassicOptions& o) { o.manual = "no-such-page"; },
         "No manual page 'no-such-page'", false},
        {"the manual without a page, before --open", [](ClassicOptions& o) {
             o.manual = "";
             o.open = "multiplayer";
         },
         "", false},
        {"a front screen by name before a quick start",
         [](ClassicOptions& o) {
             // Had the quick start won, a game would be running; the case expects the front
             // screens.
             o.open = "multiplayer";
             o.quickStart = true;
         },
         "", false},
        {"a window name without a game is not checked", [](ClassicOptions& o) { o.open = "no-such-window"; }, "",
         false},
        {"a quick start", [](ClassicOptions& o) { o.quickStart = true; }, "", true},
        {"a quick start with a window", [](ClassicOptions& o) {
             o.quickStart = true;
             o.open = "designs";
         },
         "", true},
        {"a quick start with an unknown window",
         [](ClassicOptions& o) {
             // The same name passes in the case without a game. Here a game runs, so the name is
             // looked up, and its error ends the start although the game itself could begin.
             o.quickStart = true;
             o.open = "no-such-window";
         },
         "Unknown window 'no-such-window'", false},
        {"a quick start with --select", [](ClassicOptions& o) {
             o.quickStart = true;
             o.select = "7x";
         },
         "Nothing to select for --select=7x", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ClassicOptions options = sampleOptions();
        c.set(options);
        Started const started = start(options);
        // This case and the next two have no error in the table, because their texts are empty or
        // checked in part, and they are picked out by name. A case renamed in the table has to be
        // renamed here too, or it runs on to the check that a mode was made.
        if (std::string(c.what) == "the command line before a turn file") {
            // An empty game file is found nowhere: only the log says so.
            EXPECT_EQ(started.mode, nullptr);
            EXPECT_EQ(started.error, "");
            EXPECT_EQ(started.exitCode, 1);
            continue;
        }
        if (std::string(c.what) == "a turn file before a saved game") {
            // The turn file's own error, named by the file.
            EXPECT_EQ(started.mode, nullptr);
            // Searching backwards from position 0 can match at the start alone, so this reads
            // "begins with the file's path".
            EXPECT_EQ(started.error.rfind(missingTurnFile + ": ", 0), 0u) << started.error;
            EXPECT_EQ(started.exitCode, 1);
            continue;
        }
        if (std::string(c.what) == "a saved game before a lesson") {
            // The saved game's own error, not the lesson's.
            EXPECT_EQ(started.mode, nullptr);
            EXPECT_NE(started.error.find("no-such.gam"), std::string::npos) << started.error;
            EXPECT_EQ(started.error.find("tutorial"), std::string::npos) << started.error;
            EXPECT_EQ(started.exitCode, 1);
            continue;
        }
        // A case with an expected text is done here; the ones that go on must have made a mode.
        if (*c.error != '\0') {
            expectRefused(started, c.error);
            continue;
        }
        ASSERT_NE(started.mode, nullptr) << started.error;
        EXPECT_EQ(started.mode->gameRunning(), c.game);
        // A mode has either a running game or a front screen: the one has to be absent where the
        // other is there.
        EXPECT_EQ(started.mode->frontScreen() != nullptr, !c.game);
    }
}

// A game saved from a quick start and opened again with "--load": its
// history files replace the folder's, and "--open" and "--select" apply
// once it runs.
TEST(ClassicModeStart, ASavedGameOpensWithItsHistoryAndTheWindowAsked) {
    vastrel::test::TempFolder folder;
    fs::path const saved = folder.path() / "game.gam";
    {
        ClassicOptions options = sampleOptions();
        options.quickStart = true;
        // Lives in this block alone, so the game that was saved is gone before its file is opened
        // below.
        Started const playing = start(options);
        ASSERT_NE(playing.mode, nullptr) << playing.error;
        auto const written = playing.mode->session()->saveGame(saved, "saved");
        ASSERT_TRUE(written.ok()) << written.error();
    }
    // A saved game's history files lie beside it under its own name: for "game.gam" the file
    // "game_plr_1_stats.txt" comes back into the history folder as "plr_1_stats.txt".
    vastrel::test::writeFile(folder.path() / "game_plr_1_stats.txt", "turn 1\r\n");
    // Stands for what an earlier game left behind. The saved game has no log file to write over
    // it, so it goes away only if loading clears the folder first.
    vastrel::test::writeFile(classic::historyFolder() / "plr_1_log.txt", "another game's\r\n");

    struct Case {
        char const* what;
        std::function<void(ClassicOptions&)> set;
        char const* error;  // empty: the game runs
    };
    std::vector<Case> const cases = {
        {"the saved game alone", [](ClassicOptions&) {}, ""},
        {"with a window", [](ClassicOptions& o) { o.open = "designs"; }, ""},
        {"with an unknown window", [](ClassicOptions& o) { o.open = "no-such-window"; },
         "Unknown window 'no-such-window'"},
        {"with --select before the window",
         [](ClassicOptions& o) {
             // Both texts are wrong, so the error shows which is applied first: the selection,
             // before the window.
             o.select = "7x";
             o.open = "no-such-window";
         },
         "Nothing to select for --select=7x"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ClassicOptions options = sampleOptions();
        options.load = saved.string();
        c.set(options);
        Started const started = start(options);
        if (*c.error != '\0') {
            expectRefused(started, c.error);
            continue;
        }
        ASSERT_NE(started.mode, nullptr) << started.error;
        EXPECT_TRUE(started.mode->gameRunning());
        // Tells a loaded game from a fresh quick start, for which a running game alone would look
        // the same.
        EXPECT_TRUE(started.mode->session()->fromSavedGame);
    }
    // The contents come over unchanged, the carriage return included.
    EXPECT_EQ(vastrel::test::readFile(classic::historyFolder() / "plr_1_stats.txt"), "turn 1\r\n");
    EXPECT_FALSE(fs::exists(classic::historyFolder() / "plr_1_log.txt"));
}

TEST(ClassicModeStart, ALessonsStepComesAfterItsSlug) {
    // The tutorial goes before the training when both are set. Only a tutorial's text is split at
    // its colon: the training "skirmish:4" stays whole as the id, with step 0.
    struct Case {
        char const* tutorial;
        char const* training;
        learn::LessonKind kind;
        char const* id;
        // Counted from 0, while the text counts from 1: "slug:3" gives 2.
        std::int32_t step;
    };
    // A number that is no step falls back to the first one: "slug:0" gives 0 and not -1, and so
    // does "slug:x". In "slug:2:5" the number ends at the second colon, so 2 gives the index 1.
    std::vector<Case> const cases = {
        {"slug:3", "", learn::LessonKind::Tutorial, "slug", 2},
        {"slug:0", "", learn::LessonKind::Tutorial, "slug", 0},
        {"slug:1", "", learn::LessonKind::Tutorial, "slug", 0},
        {"slug:x", "", learn::LessonKind::Tutorial, "slug", 0},
        {"slug:2:5", "", learn::LessonKind::Tutorial, "slug", 1},
        {"slug", "other", learn::LessonKind::Tutorial, "slug", 0},
        {"", "skirmish:4", learn::LessonKind::Training, "skirmish:4", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.tutorial) + "|" + c.training);
        // No data folder is set: the choice is read from the texts alone, before any lesson is
        // looked up.
        ClassicOptions options;
        options.tutorial = c.tutorial;
        options.training = c.training;
        std::optional<LessonChoice> const choice = lessonChoice(options);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->kind, c.kind);
        EXPECT_EQ(choice->id, c.id);
        EXPECT_EQ(choice->stepIndex, c.step);
    }
    // With neither text set there is no choice at all, which is how the start can go on to the
    // next way to begin.
    EXPECT_FALSE(lessonChoice(ClassicOptions{}));
}

TEST(ClassicModeStart, NoCopyAtAWrongFolderNamesIt) {
    ClassicOptions options = sampleOptions();
    options.classicDir = (fs::path(VASTREL_BINARY_DIR) / "no-such-game").string();
    Started const started = start(options);
    EXPECT_EQ(started.mode, nullptr);
    EXPECT_EQ(started.exitCode, 1);
    // The whole error is what noClassicCopyText gives for the folder; the line after it pins the
    // sentence that names the folder, so a change in that function shows up too.
    EXPECT_EQ(started.error, noClassicCopyText(options.classicDir));
    EXPECT_NE(started.error.find("No copy of the game was found at " + options.classicDir + "."), std::string::npos);
}

TEST(ClassicModeStart, AQuickStartWithOneEmpireHasNoComputerAndZeroKeepsTheDefault) {
    ClassicOptions options = sampleOptions();
    options.quickStart = true;
    // The number includes the human player, so 1 leaves no place for a computer player.
    options.empires = 1;
    Started const alone = start(options);
    ASSERT_NE(alone.mode, nullptr) << alone.error;
    std::size_t computers = 0;
    for (game::Empire const& empire : alone.mode->session()->state.empires) {
        // Neutral empires are not human either, but they are no computer opponents and may be
        // there in a game for one.
        if (!empire.isHuman() && !empire.isNeutral()) ++computers;
    }
    EXPECT_EQ(computers, 0u);

    // The value 0 means that no number was asked for, and the default of more than one empire
    // applies.
    options.empires = 0;
    Started const usual = start(options);
    ASSERT_NE(usual.mode, nullptr) << usual.error;
    EXPECT_GT(usual.mode->session()->state.empires.size(), 1u);
}

TEST(ClassicModeStart, TheSettingsModsThatFailAreLeftOutButTheCommandLinesEndTheStart) {
    vastrel::test::TempFolder temp;
    auto const manifest = [](std::string const& id) {
        return "[mod]\nid = \"" + id + "\"\nname = \"" + id + "\"\nversion = \"1.0\"\napi = 1\n";
    };
    temp.write("Mods/good/mod.toml", manifest("good"));
    temp.write("Mods/broken/mod.toml", manifest("broken"));
    // The manifest of this mod is in order, but its data changes a component the data set does not
    // have. It is therefore found and fails when its data is applied, unlike a mod that is
    // missing.
    temp.write("Mods/broken/data/p.toml", "[[components.change]]\nname = 'No Such Component'\nset = { Cost = 1 }\n");
    ClassicOptions withMods = sampleOptions();
    withMods.modsDir = (temp.path() / "Mods").string();
    // The settings are shared by the whole program: start() reads what is put in here, and it
    // would outlast this test.
    classic::ClassicSettings& settings = classic::classicSettings();
    // Held by reference as well, so after each start it shows that start's result without being
    // fetched again.
    classic::SessionMods const& record = classic::sessionMods();

    // A mod that is nowhere is left out alone.
    settings.enabled_mods = {"good", "no-such-mod"};
    Started const kept = start(withMods);
    ASSERT_NE(kept.mode, nullptr) << kept.error;
    EXPECT_EQ(kept.mode->frontNotice,
              "The mod no-such-mod of your settings is missing: Vastrel started without it (see Mods).");
    EXPECT_TRUE(record.problems.empty()) << ::testing::PrintToString(record.problems);
    ASSERT_EQ(record.packages.size(), 1u);
    EXPECT_EQ(record.packages[0].manifest.id, "good");

    // One that is there but cannot be used takes the others with it.
    settings.enabled_mods = {"good", "broken"};
    Started const fallback = start(withMods);
    ASSERT_NE(fallback.mode, nullptr) << fallback.error;
    EXPECT_EQ(fallback.mode->frontNotice, "Your mods could not be loaded: Vastrel started without them (see Mods).");
    EXPECT_FALSE(record.modsGiven);
    // At least two entries are needed, because the next line reads the second one, which names the
    // component.
    ASSERT_GE(record.problems.size(), 2u);
    EXPECT_NE(record.problems[1].find("No Such Component"), std::string::npos) << record.problems[1];
    EXPECT_TRUE(record.packages.empty());

    ClassicOptions given = sampleOptions();
    given.mods = {"no-such-mod"};
    // Marks the list as the command line's own. The missing mod that was left out with a notice
    // above now ends the start.
    given.modsGiven = true;
    Started const refused = start(given);
    EXPECT_EQ(refused.mode, nullptr);
    EXPECT_EQ(refused.exitCode, 1);
    // The text begins with this line, and the details follow below it.
    EXPECT_EQ(refused.error.rfind("The mods could not be loaded:\n", 0), 0u) << refused.error;
    // Mods left enabled here would be loaded by the starts of the tests that run after this one in
    // the same program.
    settings.enabled_mods.clear();
}

TEST(ClassicModeStart, TheModsChangeOnlyBetweenGamesAndAreKept) {
    ClassicOptions options = sampleOptions();
    options.quickStart = true;
    Started const playing = start(options);
    ASSERT_NE(playing.mode, nullptr) << playing.error;
    // Refused with a text while a game runs, even though the empty list asks for no mod.
    EXPECT_EQ(playing.mode->changeMods({}), "The mods cannot change during a game.");

    classic::classicSettings().enabled_mods = {"stale"};
    Started const front = start(sampleOptions());
    ASSERT_NE(front.mode, nullptr) << front.error;
    // Read after the start, which may count changes of its own, so the step of one below belongs
    // to changeMods alone.
    std::uint64_t const count = classic::sessionMods().changeCount;
    EXPECT_EQ(front.mode->changeMods({}), std::nullopt);
    EXPECT_TRUE(classic::classicSettings().enabled_mods.empty());
    EXPECT_EQ(classic::sessionMods().changeCount, count + 1);
    // The start above could not find the mod "stale" and so had a notice to show; a change of the
    // mods that succeeds takes it away.
    EXPECT_TRUE(front.mode->frontNotice.empty());
    EXPECT_TRUE(fs::exists(classic::classicSettingsPath()));

    // A change that fails gives a text and leaves the kept list as it was, here empty.
    EXPECT_NE(front.mode->changeMods({"no-such-mod"}), std::nullopt);
    EXPECT_TRUE(classic::classicSettings().enabled_mods.empty());
}

TEST(ClassicModeStart, AQuitEndsAtOnceUnlessAGameRuns) {
    Started const front = start(sampleOptions());
    ASSERT_NE(front.mode, nullptr) << front.error;
    // The result false lets the quit go ahead at once; true means that the mode holds it back and
    // asks first, which quitAsked shows below.
    EXPECT_FALSE(front.mode->onQuitRequest());

    ClassicOptions options = sampleOptions();
    options.quickStart = true;
    Started const playing = start(options);
    ASSERT_NE(playing.mode, nullptr) << playing.error;
    EXPECT_TRUE(playing.mode->onQuitRequest());
    EXPECT_TRUE(playing.mode->quitAsked());

    // A turn being worked out: the job stands for one that has not ended.
    Started const working = start(options);
    ASSERT_NE(working.mode, nullptr) << working.error;
    classic::ClassicSession& session = *working.mode->session();
    // The job is put in by hand with its done flag not yet set, which the mode takes for a turn
    // being worked out.
    session.job = std::make_unique<classic::TurnJob>(session.state);
    EXPECT_FALSE(working.mode->onQuitRequest());
    EXPECT_FALSE(working.mode->quitAsked());
    // The job is still there, but with the flag set it no longer counts as running, and the quit
    // is asked about again. The flag decides, not whether there is a job.
    session.job->done.store(true);
    EXPECT_TRUE(working.mode->onQuitRequest());

    // With the probe on, a quit goes ahead without the question although a game runs.
    options.probeOn = true;
    Started const scripted = start(options);
    ASSERT_NE(scripted.mode, nullptr) << scripted.error;
    EXPECT_FALSE(scripted.mode->onQuitRequest());
    EXPECT_NE(scripted.mode->probe(), nullptr);
    // The earlier mode was started without the option and has no probe, so the probe belongs to
    // the one mode and not to the program.
    EXPECT_EQ(playing.mode->probe(), nullptr);
}

}  // namespace
}  // namespace vastrel::client
