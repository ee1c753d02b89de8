// Game files opened for play, from the engine's own saved games that the
// tests write and from the committed classic saved game, and the running
// game written back as a classic saved game; then the same from a front
// screen. Imported passwords are worked out at the least work.

#include "client/classic/recent_log.h"
#include "client/sample_game.h"
#include "test_user_folder.h"

#include "classicfile/file_writers.h"
#include "classicfile/save_exporter.h"
#include "classicfile/save_importer.h"
#include "client/classic/front/open_saved_from_front.h"
#include "client/classic/session/classic_export.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session/session_passwords.h"
#include "core/files.h"
#include "game/codec/classic_key_header.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "net/password_fixture.h"
#include "net/verifier.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

namespace fs = std::filesystem;

// The tests only read this file. Where one needs a classic game that the sample data set accepts,
// it writes its own with writeClassicGame.
fs::path const kClassicSave = fs::path(VASTREL_TEST_DATA) / "classic-files" / "small.gam";

// Googletest builds a new fixture for each test, so files of one test never meet those of another.
// Within a test, saving twice under one name replaces the first file, which the table of opened
// games relies on. Both the saving and the opening go through the shared sample rules, so a game
// saved with the default data set name fits when it is opened.
class SavedGameOpening : public net::test::PasswordTest {
protected:
    // Two folders of it matter here: temp takes the files a test writes, and history() holds the
    // history texts of the running game. Tests put texts into history() before a call and look
    // there afterwards.
    TestUserFolder user;

    // The state saved under a header of this data set.
    fs::path save(std::string const& name, game::GameState const& state, bool autosaved = false,
                  std::string const& dataSet = game::dataSetIdentity(*sharedSampleRules())) const {
        fs::path const path = user.temp.path() / name;
        game::SavedGameHeader header;
        header.gameName = "opened";
        header.dataSet = dataSet;
        // Fixed, because a password verifier is made for one game id. A test that guards an empire
        // passes the same 4242 to makeVerifier, and the opened session must show this id again.
        header.gameId = 4242;
        header.autosaved = autosaved;
        auto const written = game::saveGameFile(path, state, header);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
        // returns a path cannot do. A failed write is reported, and the test then goes on to fail
        // at the opening.
        EXPECT_TRUE(written.ok()) << written.error();
        return path;
    }

    // A null start opens the file as an ordinary saved game; with a start, the same file opens as
    // the beginning of a scenario.
    static OpenedGame open(fs::path const& path, ScenarioStart const* start = nullptr) {
        return openSavedGame(sharedSampleRules(), path, start);
    }
};

// Each row is saved and opened again, and the session's seat, mode and way of opening are
// compared. With kinds {computer, human} the first human is empire 1, so the seat is 1; with no
// human at all it falls back to 0. Two or more humans give Hotseat, one or none gives Local. The
// password rows differ from their neighbours in little but the guard: the turn-based save of one
// human goes from 0 to 1 in openedAs once empire 1 has a password.
TEST_F(SavedGameOpening, TheFirstLivingHumanSitsHereAndHowManyPlayTheMode) {
    struct Case {
        char const* label;
        std::vector<std::uint8_t> kinds;
        bool simultaneous;
        bool autosaved;
        std::int32_t empire;
        SessionMode mode;
        std::uint32_t openedAs;
        // Indexes into kinds. The default lets the rows without passwords end at openedAs.
        std::vector<std::size_t> guarded = {};  // empires with a password
    };
    Case const cases[] = {
        {"three humans", {kHuman, kHuman, kHuman, kComputer}, true, false, 0, SessionMode::Hotseat, 2},
        // One player: no choice of empire to make, only its password.
        {"one human", {kComputer, kHuman}, true, false, 1, SessionMode::Local, 1},
        {"no human", {kComputer, kComputer}, true, true, 0, SessionMode::Local, 2},
        {"turn-based autosave", {kHuman, kComputer}, false, true, 0, SessionMode::Local, 1},
        {"turn-based save", {kComputer, kHuman}, false, false, 1, SessionMode::Local, 0},
        // A player's password guards a save made from the Game Menu too.
        {"turn-based save, guarded", {kComputer, kHuman}, false, false, 1, SessionMode::Local, 1, {1}},
        {"turn-based hotseat save, guarded", {kHuman, kHuman}, false, false, 0, SessionMode::Hotseat, 1, {0, 1}},
        {"turn-based hotseat save, one guarded", {kHuman, kHuman}, false, false, 0, SessionMode::Hotseat, 1, {1}},
        {"simultaneous hotseat save, guarded", {kHuman, kHuman}, true, false, 0, SessionMode::Hotseat, 2, {0, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        game::GameState state = sampleGame(c.kinds, c.simultaneous);
        // This has to happen before the save, since the session is built from the file and not
        // from this state. The id is the one that save() writes into the header.
        for (std::size_t const i : c.guarded) state.empires[i].password_check = net::makeVerifier("word", 4242);
        fs::path const path = save("game.gam", state, c.autosaved);
        OpenedGame opened = open(path);
        // A failure here leaves the whole test, so later rows do not run; the trace names the row
        // that stopped it.
        ASSERT_TRUE(opened.ok()) << opened.error();
        // A reference into the session that opened owns, so it is good only until the end of this
        // pass.
        ClassicSession const& session = *opened.value();
        EXPECT_EQ(session.empire, game::EmpireId{c.empire});
        EXPECT_EQ(session.mode, c.mode);
        EXPECT_EQ(session.openedAs, c.openedAs);
        EXPECT_TRUE(session.fromSavedGame);
        EXPECT_FALSE(session.startedFromScenario);
        EXPECT_EQ(session.gameId, 4242u);
        EXPECT_EQ(session.header.gameName, "opened");
        EXPECT_TRUE(session.importNotes.empty());
        // A turn-based game stands where the human at this computer acts.
        EXPECT_EQ(session.canGiveOrders(), !c.simultaneous);
    }
}

// Empire 0 is human but dead, so the seat goes to empire 1. The dead player is not counted for the
// mode either: two humans would give Hotseat, while one living human gives Local.
TEST_F(SavedGameOpening, ADeadHumanDoesNotSitHere) {
    game::GameState state = sampleGame({kHuman, kHuman, kComputer}, true);
    state.empires[0].alive = 0;
    OpenedGame opened = open(save("dead.gam", state));
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(opened.value()->empire, game::EmpireId{1});
    EXPECT_EQ(opened.value()->mode, SessionMode::Local);
}

TEST_F(SavedGameOpening, AScenarioStartMarksTheGame) {
    game::GameState state = sampleGame({kHuman, kComputer}, true);
    // Any page other than 1 will do. Without it, the check below could not tell a page that was
    // set back from one that had been 1 all along.
    state.empires[0].interface_settings.scenario_page = 4;
    ScenarioStart const start{true, true, "Scen/first"};
    OpenedGame opened = open(save("scenario.gam", state), &start);
    ASSERT_TRUE(opened.ok()) << opened.error();
    game::GameState const& started = opened.value()->state;
    EXPECT_EQ(started.classic_scenario, 1);
    EXPECT_EQ(started.tutorial, 1);
    EXPECT_EQ(started.classic_scenario_name, "Scen/first");
    // The page goes back to 1 for the computer's empire as well as for the human's.
    for (game::Empire const& empire : started.empires) EXPECT_EQ(empire.interface_settings.scenario_page, 1);
    EXPECT_TRUE(opened.value()->startedFromScenario);
}

// Four files are refused for three kinds of reason: other mods, another data set, and a file that
// cannot be read whole. Each time the text the player gets is checked, not just the failure.
TEST_F(SavedGameOpening, RefusesWhatDoesNotFitHere) {
    game::GameState modded = sampleGame({kHuman, kComputer}, true);
    // The sample rules do not have this mod, so the list in the file and the list in use differ.
    modded.mods.push_back(mods::ModRef{"faraway", "1.2.0", "0123456789abcdef", true});
    fs::path const moddedPath = save("modded.gam", modded);
    OpenedGame const mods = open(moddedPath);
    ASSERT_FALSE(mods.ok());
    std::string const& text = mods.error();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix: the file's name without its folder, then the first indented difference.
    EXPECT_EQ(text.rfind("modded.gam was played with other mods than the ones in use:\n  ", 0), 0u) << text;
    EXPECT_NE(text.find("faraway"), std::string::npos) << text;
    std::string const hint = "\nChoose the same ones in the main menu's Mods window (or start Vastrel with them: --mod).";
    // Guards the subtraction on the next line: with a shorter text the unsigned difference would
    // wrap round and substr would throw.
    ASSERT_GT(text.size(), hint.size());
    EXPECT_EQ(text.substr(text.size() - hint.size()), hint);
    // The expected text is built again from its parts, so the lines between the opening and the
    // hint are checked too, whatever wording the rules give them.
    std::vector<std::string> const differences = sharedSampleRules()->modDifferences(modded.mods, "the saved game");
    EXPECT_EQ(text, modsMismatchText(moddedPath, differences));

    game::SavedGameHeader other;
    other.dataSet = "Elsewhere#0123456789abcdef";
    // Only the data set name is taken from the other header; save() fills in a header of its own.
    fs::path const elsewhere = save("elsewhere.gam", sampleGame({kHuman}, true), false, other.dataSet);
    OpenedGame const dataSet = open(elsewhere);
    ASSERT_FALSE(dataSet.ok());
    EXPECT_EQ(dataSet.error(), "The game was created with data set Elsewhere#0123456789abcdef, but this data set is " +
                                   game::dataSetIdentity(*sharedSampleRules()) + ".");

    fs::path const whole = save("whole.gam", sampleGame({kHuman}, true));
    std::string bytes = test::readFile(whole);
    fs::path const truncated = user.temp.path() / "truncated.gam";
    // Half of a good file: it begins as a saved game should and then breaks off.
    test::writeFile(truncated, bytes.substr(0, bytes.size() / 2));
    fs::path const missing = user.temp.path() / "missing.gam";
    for (fs::path const& path : {truncated, missing}) {
        SCOPED_TRACE(path.filename().string());
        OpenedGame const broken = open(path);
        ASSERT_FALSE(broken.ok());
        // The loader's own error has to come through unchanged, for the cut file as for the
        // missing one.
        EXPECT_EQ(broken.error(), game::loadSavedGame(path, sharedSampleRules()->dataSetSizes()).error());
    }
}

// A classic saved game of two humans, the second with a password, written
// by our own classic writer.
fs::path writeClassicGame(fs::path const& path) {
    classicfile::ConversionNotes notes;
    classicfile::SaveExportOptions options;
    options.seed = 5;
    auto built = classicfile::buildClassicSave(*sharedSampleRules(), sampleGame({kHuman, kHuman}, true), &notes, options);
    EXPECT_TRUE(built.ok()) << built.error();
    // The spaces are deliberate. The sign-in further down types the word without them and still
    // has to match.
    built.value().empires[1].password = " Secret ";
    // Moves the built save out of the result, so built must not be used after this line.
    auto const bytes = classicfile::writeSave(std::move(built).value());
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    test::writeFile(path, std::string(bytes.value().begin(), bytes.value().end()));
    return path;
}

// The id must be there before the passwords are turned into verifiers, as a verifier belongs to a
// game id. The test therefore checks the id, then the stored form, and last that a wrong word is
// refused and the right one accepted.
TEST_F(SavedGameOpening, AClassicSavedGameGetsAnIdForItsPasswords) {
    fs::path const path = writeClassicGame(user.temp.path() / "classic.gam");
    OpenedGame opened = open(path);
    ASSERT_TRUE(opened.ok()) << opened.error();
    ClassicSession& session = *opened.value();
    EXPECT_NE(session.gameId, 0u);
    // The header carries the same id, so a later save under it keeps the verifiers usable.
    EXPECT_EQ(session.header.gameId, session.gameId);
    // Taken from the file's name without its extension: classic.gam gives "classic".
    EXPECT_EQ(session.header.gameName, "classic");
    EXPECT_EQ(session.header.dataSet, game::dataSetIdentity(*sharedSampleRules()));
    EXPECT_FALSE(session.importNotes.empty());
    EXPECT_TRUE(loggedLately("Imported the Farcourt Saga saved game"));
    EXPECT_EQ(session.empire, game::EmpireId{0});
    EXPECT_EQ(session.mode, SessionMode::Hotseat);
    EXPECT_EQ(session.openedAs, 2u) << "a simultaneous game";

    std::string const& stored = session.state.empires[1].password_check;
    // What is stored must parse as a verifier, so the plain word from the classic file has not
    // simply been copied over.
    EXPECT_TRUE(net::parseVerifier(stored).has_value()) << stored;
    EXPECT_TRUE(empireHasPassword(session, session.state.empires[1]));
    std::string typed = "wrong";
    EXPECT_FALSE(checkSignInPassword(session, game::EmpireId{1}, typed).matched());
    typed = "Secret";
    EXPECT_TRUE(checkSignInPassword(session, game::EmpireId{1}, typed).matched());

    // As a scenario, its notes go.
    ScenarioStart const start{true, false, "Scen/file"};
    // The first session stays open beside this one, because its id is compared with the new one
    // below.
    OpenedGame const asScenario = open(path, &start);
    ASSERT_TRUE(asScenario.ok()) << asScenario.error();
    EXPECT_TRUE(asScenario.value()->importNotes.empty());
    EXPECT_NE(asScenario.value()->gameId, session.gameId) << "every opening draws its own id";
}

// The committed small classic game is one of three racial traits: the
// converter's own text says why this data set cannot take it.
TEST_F(SavedGameOpening, AClassicGameOfAnotherDataSetGivesTheConvertersText) {
    // Shows first that the file is there and is a classic one, so the refusal below comes from the
    // converter and not from a failed read.
    ASSERT_TRUE(classicfile::hasKeyHeader(core::readFileBytes(kClassicSave, core::kLargeFileLimit).value()));
    OpenedGame const opened = open(kClassicSave);
    ASSERT_FALSE(opened.ok());
    // The converter is called directly on the same file, and opening must add nothing to its text.
    EXPECT_EQ(opened.error(),
              classicfile::importClassicSavedGame(*sharedSampleRules(), kClassicSave, 1, nullptr).error());
    // Equal texts alone would also pass if both calls failed for some other reason, so the reason
    // itself is checked too.
    EXPECT_NE(opened.error().find("racial traits"), std::string::npos) << opened.error();
}

// The refusal comes before anything is written: the target must not exist afterwards, not even as
// an empty file.
TEST_F(SavedGameOpening, TheExportIsOnlyForGamesOfThisComputer) {
    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        auto session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0}, mode);
        fs::path const target = user.temp.path() / "refused.gam";
        ExportedNotes const refused = exportClassicSave(*session, target, {}, nullptr);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), kExportOnlyLocalGames);
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST_F(SavedGameOpening, TheExportCarriesTheHistoryAndSaysSo) {
    // Put in place before the export, which looks for history texts of the running game. The copy
    // lands beside the target under the target's own name: exported.gam gives
    // exported_plr_1_stats.txt.
    test::writeFile(user.history() / "plr_1_stats.txt", "s\r\n");
    auto session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    fs::path const target = user.temp.path() / "exported.gam";
    ExportedNotes const notes = exportClassicSave(*session, target, {}, nullptr);
    ASSERT_TRUE(notes.ok()) << notes.error();
    EXPECT_TRUE(classicfile::hasKeyHeader(core::readFileBytes(target, core::kLargeFileLimit).value()));
    EXPECT_TRUE(fs::exists(user.temp.path() / "exported_plr_1_stats.txt"));
    auto const graphsNote = [](std::string const& note) { return note.starts_with("History and score graphs"); };
    // With the history carried along, a note that it stays behind would be untrue, so the export
    // takes it out of the converter's list.
    EXPECT_TRUE(std::none_of(notes.value().begin(), notes.value().end(), graphsNote));
    // The converter itself says the graphs stay behind.
    classicfile::ConversionNotes converters;
    ASSERT_TRUE(classicfile::buildClassicSave(*sharedSampleRules(), session->state, &converters, {}).ok());
    EXPECT_TRUE(std::any_of(converters.notes.begin(), converters.notes.end(), graphsNote));
    // Exactly one note fewer than the converter gives: the history note is dropped, and no other
    // goes with it.
    EXPECT_EQ(converters.notes.size(), notes.value().size() + 1);
    EXPECT_TRUE(loggedLately("Saved for Farcourt Saga:"));
    // The log follows the shortened list, not the converter's full one.
    EXPECT_FALSE(loggedLately("  History and score graphs"));

    // And it opens again as a classic game.
    OpenedGame const back = open(target);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value()->state.empires.size(), 2u);
}

// Stands in for the front screen's surroundings. The three callbacks only record what they were
// given, so a test can tell the outcomes apart: a session in started with music on, a screen in
// shown, or neither when the reason comes back as text.
class OpeningFromFront : public SavedGameOpening {
protected:
    MenuContext menu;
    std::unique_ptr<ClassicSession> started;
    std::unique_ptr<FrontScreen> shown;
    bool music = false;

    void SetUp() override {
        SavedGameOpening::SetUp();
        menu.rules = sharedSampleRules();
        // Takes ownership, as a real front would. The callbacks capture the fixture itself, which
        // outlives the menu it holds.
        menu.startGame = [this](std::unique_ptr<ClassicSession> session) { started = std::move(session); };
        menu.setFront = [this](std::unique_ptr<FrontScreen> screen) { shown = std::move(screen); };
        menu.gameMusic = [this] { music = true; };
    }
};

TEST_F(OpeningFromFront, StartsTheGameWithItsHistory) {
    fs::path const path = save("front.gam", sampleGame({kHuman, kComputer}, true));
    // History beside the save goes by the save's name: front_plr_1_log.txt belongs to front.gam
    // and must arrive in the history folder as plr_1_log.txt.
    test::writeFile(user.temp.path() / "front_plr_1_log.txt", "l\r\n");
    // A leftover for player 2, for whom this save brings no text. It must vanish; otherwise the
    // opened game would show a stranger's log.
    test::writeFile(user.history() / "plr_2_log.txt", "another game's\r\n");
    // No value means there is nothing for the front to report.
    EXPECT_EQ(openSavedGameFromFront(menu, path, nullptr), std::nullopt);
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->fromSavedGame);
    EXPECT_TRUE(music);
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(test::readFile(user.history() / "plr_1_log.txt"), "l\r\n");
    EXPECT_FALSE(fs::exists(user.history() / "plr_2_log.txt"));
}

TEST_F(OpeningFromFront, AGameOfOtherModsShowsThemWithAWayBack) {
    game::GameState modded = sampleGame({kHuman, kComputer}, true);
    modded.mods.push_back(mods::ModRef{"faraway", "1.2.0", "0123456789abcdef", true});
    fs::path const path = save("modded.gam", modded);
    bool madeBack = false;
    // No error text comes back although no game starts, because the mods screen put into shown
    // does the telling. The last argument makes the screen to return to, and it must not run until
    // the player asks for it.
    EXPECT_EQ(openSavedGameFromFront(menu, path,
                                     [&madeBack] {
                                         madeBack = true;
                                         return std::unique_ptr<FrontScreen>();
                                     }),
              std::nullopt);
    EXPECT_EQ(started, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(madeBack) << "made when Cancel is pressed";
}

TEST_F(OpeningFromFront, SaysWhyAGameDoesNotOpen) {
    fs::path const path = save("elsewhere.gam", sampleGame({kHuman}, true), false, "Elsewhere#0123456789abcdef");
    std::optional<std::string> const why = openSavedGameFromFront(menu, path, nullptr);
    ASSERT_TRUE(why.has_value());
    // The front passes on the same text that opening the file directly gives.
    EXPECT_EQ(*why, open(path).error());
    EXPECT_EQ(started, nullptr);
    EXPECT_FALSE(music);
    // Comes last, since the checks above need the rules. Without them the same file gets the fixed
    // text about the missing data set and not the one about a different data set.
    menu.rules.reset();
    EXPECT_EQ(openSavedGameFromFront(menu, path, nullptr), std::string(kNoDataSetToOpen));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
