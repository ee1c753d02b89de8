/*
 * Checks how a session writes saved games and autosaves, and which history files travel with them,
 * by running real sessions against a temporary user folder and reading the results back from disk.
 * Most tests hand the session a copy of its state with another turn number, so a given turn can be
 * saved without playing up to it. The last test plays ten real turns through the harness instead.
 * What ties the tests together is the user folder: saves, history and the remembered last save are
 * all looked up there or in the settings after each step.
 */
#include "client/classic/session_harness.h"
#include "client/sample_game.h"
#include "test_user_folder.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/settings/classic_settings.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace vastrel::client::classic::testing {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// GoogleTest builds a new fixture object for each test, so each one gets its own user folder and
// can compare the complete list of saved files.
class SessionSaving : public ::testing::Test {
protected:
    TestUserFolder user;

    // A simultaneous game with the human as empire 0, which is why the history files in these
    // tests carry plr_1: the file number is the empire id plus one.
    static std::unique_ptr<ClassicSession> localSession(SessionMode mode = SessionMode::Local) {
        return makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0}, mode);
    }
};

// The two folders behave differently: asking for the history folder must leave the disk alone,
// while asking for the saves folder creates it. The existence checks therefore come after the
// calls.
TEST_F(SessionSaving, FoldersOfTheUserFolder) {
    EXPECT_EQ(historyFolder(), user.history());
    EXPECT_FALSE(fs::exists(user.history())) << "not made by asking";
    EXPECT_EQ(savedGamesFolder(), user.saves());
    EXPECT_TRUE(fs::is_directory(user.saves())) << "made by asking";
}

// Ten slots by the turn's last digit, on the turns the interval names; the
// history files go beside each save.
TEST_F(SessionSaving, AutosavesOnTheIntervalsTurns) {
    auto const session = localSession();
    ASSERT_TRUE(session->setAutosaveInterval(3));
    // A history file has to exist before the first autosave, since the test expects a copy of it
    // beside each save.
    test::writeFile(user.history() / "plr_1_stats.txt", "s\r\n");
    struct Case {
        std::int32_t turn;
        char const* name;  // null: no save
    };
    // With interval 3, turn 12 is saved because 12 divides by 3, and its slot is 12 % 10 = 2,
    // hence AutoSav2. Turn 13 leaves a remainder of 1 and is skipped.
    Case const cases[] = {{3, "AutoSav3"}, {6, "AutoSav6"}, {9, "AutoSav9"}, {12, "AutoSav2"}, {13, nullptr}};
    std::set<std::string> expected;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.turn);
        game::GameState reached = session->state;
        reached.turn = c.turn;
        // Kept so that the skipped turn can be shown to leave the previous message standing.
        std::string const status = session->statusText;
        std::optional<fs::path> const path = session->autosave(reached);
        if (c.name == nullptr) {
            EXPECT_FALSE(path);
            EXPECT_EQ(session->statusText, status);
        } else {
            std::string const name = c.name;
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, user.saves() / (name + ".gam"));
            EXPECT_EQ(session->statusText, "Saved as " + name);
            expected.insert({name + ".gam", name + "_plr_1_stats.txt"});
            EXPECT_EQ(readFile(user.saves() / (name + "_plr_1_stats.txt")), "s\r\n");
            auto const loaded = game::loadSavedGame(*path);
            ASSERT_TRUE(loaded.ok()) << loaded.error();
            EXPECT_EQ(loaded.value().header.turn, c.turn);
            EXPECT_TRUE(loaded.value().header.autosaved);
            EXPECT_EQ(loaded.value().header.gameName, name);
        }
        // Compared after each case, including the skipped one, so an unexpected extra file shows
        // up at the turn that wrote it.
        EXPECT_EQ(user.saved(), expected);
    }
}

TEST_F(SessionSaving, NoAutosaveWithoutAnIntervalAtTurnZeroOrElsewhere) {
    struct Case {
        SessionMode mode;
        std::int32_t interval;
        std::int32_t turn;
    };
    // Each row has one reason to refuse although the turn would divide by a nonzero interval: 0 is
    // a multiple of 1, and 3 % -3 is also 0, so turn zero and negative intervals need checks of
    // their own. Interval 0 must be caught before any division.
    Case const cases[] = {{SessionMode::Local, 0, 10},         {SessionMode::Local, 1, 0},
                          {SessionMode::Network, 1, 5},        {SessionMode::PlayByEmail, 5, 5},
                          {SessionMode::Local, -3, 3}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.turn);
        auto const session = localSession(c.mode);
        game::GameState reached = session->state;
        // Written straight into the state because setAutosaveInterval refuses -3 and refuses
        // network and e-mail games, so these cases could not be set up through it.
        reached.options.autosave_turns = c.interval;
        reached.turn = c.turn;
        EXPECT_FALSE(session->autosave(reached));
        EXPECT_TRUE(session->statusText.empty());
    }
    EXPECT_TRUE(user.saved().empty());
}

TEST_F(SessionSaving, AFailedAutosaveIsShownAndTheGameGoesOn) {
    auto const session = localSession();
    ASSERT_TRUE(session->setAutosaveInterval(1));
    // Turn 4 maps to slot AutoSav4, so a folder of exactly that name blocks the file the autosave
    // wants to write.
    fs::create_directories(user.saves() / "AutoSav4.gam");  // nothing can replace a folder
    game::GameState reached = session->state;
    reached.turn = 4;
    EXPECT_FALSE(session->autosave(reached));
    EXPECT_TRUE(session->statusText.starts_with("Autosave failed: " + core::pathToUtf8(user.saves() / "AutoSav4.gam")))
        << session->statusText;
    EXPECT_TRUE(fs::is_directory(user.saves() / "AutoSav4.gam"));
}

TEST_F(SessionSaving, TheIntervalTakesTheOptionsWindowsValuesInAGameHere) {
    for (SessionMode const mode : {SessionMode::Local, SessionMode::Hotseat}) {
        auto const session = localSession(mode);
        for (std::int32_t const value : {-1, 0, 1, 2, 3, 4, 5, 6, 9, 10, 11}) {
            SCOPED_TRACE(value);
            std::int32_t const before = session->state.options.autosave_turns;
            std::uint64_t const counter = session->changeCounter;
            // The accepted values are listed one by one, not as a range: 4 is refused although 3
            // and 5 are taken. A refusal after 3 therefore leaves 3 in the options and the change
            // counter where it was.
            bool const offered = value == 0 || value == 1 || value == 2 || value == 3 || value == 5 || value == 10;
            EXPECT_EQ(session->setAutosaveInterval(value), offered);
            EXPECT_EQ(session->state.options.autosave_turns, offered ? value : before);
            EXPECT_EQ(session->changeCounter, counter + (offered ? 1 : 0));
        }
    }
    // Five is accepted in a game on this computer, so the refusal here comes from the mode and not
    // from the value.
    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        auto const session = localSession(mode);
        std::int32_t const before = session->state.options.autosave_turns;
        EXPECT_FALSE(session->setAutosaveInterval(5));
        EXPECT_EQ(session->state.options.autosave_turns, before);
    }
}

// The sample data set in a folder of its own with one more data file: the
// same tables, another data set.
std::shared_ptr<game::Rules const> changedRules(fs::path const& install) {
    // The target must not hold the sample's files yet: without an overwrite option, the copy fails
    // on a file that already exists.
    fs::copy(kSampleInstall, install, fs::copy_options::recursive);
    test::writeFile(install / "Data" / "Extra.txt", "one more file\r\n");
    ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
    // Null lets the caller stop at its own assertion instead of dereferencing rules that did not
    // load.
    if (!loaded.ruleset) return nullptr;
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), install);
}

// What the player saves opens again as made with this data set, and with no
// other; the header tells the game.
TEST_F(SessionSaving, ASavedGameKnowsItsDataSet) {
    auto const session = localSession();
    // Both values are set before saving so that the header checks compare against something
    // recognisable and not a default.
    session->gameId = 0x1234'5678'9abc'def0;
    session->masterVerifier = "a verifier";
    fs::path const path = user.saves() / "Campaign.gam";
    auto const saved = session->saveGame(path, "Campaign");
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(classicSettings().last_saved, core::pathToUtf8(path));

    auto const loaded = game::loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::SavedGameHeader const& header = loaded.value().header;
    EXPECT_EQ(header.gameName, "Campaign");
    EXPECT_EQ(header.turn, session->state.turn);
    EXPECT_EQ(header.gameId, session->gameId);
    EXPECT_EQ(header.masterVerifier, "a verifier");
    EXPECT_FALSE(header.autosaved);
    EXPECT_EQ(header.empireNames.size(), session->state.empires.size());
    EXPECT_EQ(header.dataSet, game::dataSetIdentity(*session->rules)) << "the name shows the folder";
    EXPECT_TRUE(header.dataSet.starts_with("classic")) << header.dataSet;
    EXPECT_TRUE(header.matchesDataSet(*session->rules));
    // The extra file is the whole difference between the two data sets, which shows that equal
    // tables are not enough for a match.
    auto const other = changedRules(user.temp.path() / "other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(header.matchesDataSet(*other));

    // This overload saves the state it is given, not the session's own, so the header must show
    // the turn five later. The last argument marks the save as an autosave.
    game::GameState later = session->state;
    later.turn += 5;
    fs::path const autoPath = user.saves() / "Marked.gam";
    ASSERT_TRUE(session->saveGame(autoPath, "Marked", later, true).ok());
    auto const marked = game::loadSavedGame(autoPath);
    ASSERT_TRUE(marked.ok()) << marked.error();
    EXPECT_TRUE(marked.value().header.autosaved);
    EXPECT_EQ(marked.value().header.turn, later.turn);
    EXPECT_EQ(classicSettings().last_saved, core::pathToUtf8(autoPath));

    // A save that cannot be written says why and is not remembered.
    test::writeFile(user.temp.path() / "file", "x");
    // The parent of this path is an ordinary file, so nothing can be created below it. The
    // remembered save must stay Marked.gam, the last one that succeeded.
    auto const refused = session->saveGame(user.temp.path() / "file" / "In.gam", "In");
    ASSERT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(classicSettings().last_saved, core::pathToUtf8(autoPath));
}

// Ten turns of a game on this computer played through End Turn and the
// frame update, autosaving every third turn: three saves with the history
// files beside them, and the history opened again from one of them.
TEST_F(SessionSaving, TenTurnsEveryThirdSaved) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "turn-based");
        // Each pass gets its own folder, so the saves of the simultaneous game cannot satisfy the
        // checks of the turn-based one.
        TestUserFolder const own;
        auto const session = makeSession(sampleGame({kHuman, kComputer}, simultaneous), game::EmpireId{0});
        ASSERT_TRUE(session->setAutosaveInterval(3));
        std::int32_t const start = session->state.turn;
        // Starting below turn 3 makes sure that the saves of turns 3, 6 and 9 all come from this
        // play.
        ASSERT_LT(start, 3);
        PlayedGame played;
        watchGame(*session, played);
        ASSERT_EQ(playGame(*session, played, 10), 10);
        ASSERT_GE(session->state.turn, 10);
        // Reaching turn 12 would add a fourth save in slot AutoSav2, so the play has to end on
        // turn 10 or 11.
        ASSERT_LT(session->state.turn, 12);

        // The history is the human's: its statistics every turn, its events
        // when there were any.
        std::set<std::string> saves;
        for (std::string const& name : own.saved()) {
            if (name.ends_with(".gam")) {
                saves.insert(name);
                continue;
            }
            // The slot is the part before the first underscore: AutoSav6_plr_1_stats.txt gives
            // AutoSav6.
            std::string const slot = name.substr(0, name.find('_'));
            EXPECT_TRUE(slot == "AutoSav3" || slot == "AutoSav6" || slot == "AutoSav9") << name;
            EXPECT_TRUE(name == slot + "_plr_1_stats.txt" || name == slot + "_plr_1_events.txt") << name;
        }
        EXPECT_EQ(saves, (std::set<std::string>{"AutoSav3.gam", "AutoSav6.gam", "AutoSav9.gam"}));
        EXPECT_EQ(session->statusText, "Saved as AutoSav9");

        // Each save's statistics are the history as it stood then: the
        // later ones only add to the earlier.
        std::string const third = readFile(own.saves() / "AutoSav3_plr_1_stats.txt");
        std::string const sixth = readFile(own.saves() / "AutoSav6_plr_1_stats.txt");
        std::string const now = readFile(own.history() / "plr_1_stats.txt");
        EXPECT_FALSE(third.empty());
        EXPECT_TRUE(sixth.starts_with(third) && sixth.size() > third.size());
        EXPECT_TRUE(now.starts_with(sixth) && now.size() > sixth.size());
        EXPECT_TRUE(now.ends_with("\r\n"));

        // Copying back must replace the longer live statistics with the turn 6 version, not append
        // to them.
        ASSERT_TRUE(copyClassicPlayerFiles(own.saves() / "AutoSav6.gam", own.history()));
        EXPECT_EQ(readFile(own.history() / "plr_1_stats.txt"), sixth);
        // An events file exists only if there were events, so presence is compared: an events file
        // from later turns must not remain when the save has none.
        EXPECT_EQ(fs::exists(own.history() / "plr_1_events.txt"),
                  fs::exists(own.saves() / "AutoSav6_plr_1_events.txt"));
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
