// Writing a game's turn files: who gets one, the header they share, each
// password's form of the view, the advance of a turn-based game saved before
// any file exists, and the errors of the load, the save and the write.
#include "pbem/write_turn_files.h"

#include "pbem/pbem_turn_run.h"
#include "core/build_platform.h"
#include "core/text_encoding.h"
#include "pbem/turn_file.h"
#include "pbem/turn_file_name.h"
#include "pbem_game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vastrel::net {
namespace {

namespace fs = std::filesystem;

using test::kComputer;
using test::kHuman;

// Adds the call under test to the shared game fixture. A test saves a game to gamePath, calls
// write and inspects turnFolder; write takes the game from disk, so a state that was not saved
// first has no effect.
class WriteTurnFiles : public test::PbemGame {
protected:
    core::Result<TurnFilesWritten, std::string> write(bool allowMigration = true) {
        return writeTurnFiles(rules, gamePath, turnFolder, host.pbemBox, host.pbemSigning, allowMigration);
    }
    TurnFile readBack(std::uint32_t empire) const {
        auto read = readTurnFile(turnFolder / turnFileName(header, empire));
        EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error());
        return std::move(read).value();
    }
    // Keeps the order of the written files, so comparing with a list checks the order as well as
    // the choice of empires.
    std::vector<std::uint32_t> empiresOf(TurnFilesWritten const& written) const {
        std::vector<std::uint32_t> empires;
        for (WrittenTurnFile const& file : written.files) empires.push_back(file.empire);
        return empires;
    }
};

TEST_F(WriteTurnFiles, ASimultaneousGameWritesOneFilePerLivingHumanInEmpireOrder) {
    header.masterVerifier = verifierText(*key);
    save(gameOf({kHuman, kHuman, kComputer, kHuman}, true));

    auto const written = write();
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(empiresOf(written.value()), (std::vector<std::uint32_t>{0, 1, 3}));
    // Position in the list and empire number differ here. The computer at index 2 is passed over,
    // so the third file belongs to index 3 and carries the number 04.
    EXPECT_EQ(written.value().files[2].path, turnFolder / "Gold_Rush__04.turn");
    EXPECT_FALSE(fs::exists(turnFolder / "Gold_Rush__03.turn"));

    TurnFile const file = readBack(1);
    EXPECT_TRUE(verifyTurnFile(file));
    EXPECT_FALSE(file.turnBased);
    EXPECT_EQ(file.header.empireNames, (std::vector<std::string>{"Empire 0", "Empire 1", "Empire 2", "Empire 3"}));
    // This header goes out to players, so the master password's verifier must not travel with it.
    EXPECT_EQ(file.header.masterVerifier, "");
    EXPECT_EQ(file.header.gameId, test::kPbemGameId);
    EXPECT_EQ(load().header.masterVerifier, verifierText(*key));  // the host's file keeps its own
}

TEST_F(WriteTurnFiles, TheViewIsTheEmpiresOwnAndCarriesItsDigest) {
    game::GameState const state = gameOf({kHuman, kHuman}, true);
    save(state);
    ASSERT_TRUE(write().ok());
    auto const view = openTurnView(readBack(1), std::nullopt);
    ASSERT_TRUE(view.ok()) << view.error();
    // The expected digest is taken from the game as loaded back from disk, for empire 1 alone. A
    // view made for another empire, or from another state, would not match it.
    EXPECT_EQ(view.value().digest, viewDigest(load().state, 1));
}

TEST_F(WriteTurnFiles, EachPasswordFormGetsItsFormOfView) {
    struct Case {
        char const* what;
        std::string verifier;
        // Matters for the legacy form only: the "pk2" case is written with migration off, and the
        // two unusable checks are refused with it on.
        bool allowMigration;
        bool written;
        bool sealed;
        std::string warning;  // empty: none
    };
    std::string const legacy = legacyCheck();
    std::vector<Case> const cases = {
        {"no password", "", false, true, false, ""},
        {"pk2", verifierText(*key), false, true, true, ""},
        {"legacy, migration allowed", legacy, true, true, false,
         "Empire 0's view goes out unencrypted: its password is still in the form of Vastrel 0.6 (its next orders "
         "file moves it to a new password)"},
        {"legacy, migration not allowed", legacy, false, false, false,
         "Empire 0 gets no turn file: its password is still in the form of Vastrel 0.6, and this host does not "
         "move such passwords itself: reset it (Reset Passwords)"},
        {"old fnv1a64 check", "fnv1a64:0123456789abcdef", true, false, false,
         "Empire 0 gets no turn file: its stored password is of a kind the host does not take: reset it (Reset "
         "Passwords)"},
        {"malformed", "pk2:131072:3:zz", true, false, false,
         "Empire 0 gets no turn file: its stored password is of a kind the host does not take: reset it (Reset "
         "Passwords)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files of the case before, or an old file of empire 0 would hide that this
        // case writes none.
        fs::remove_all(turnFolder);
        game::GameState state = gameOf({kHuman, kHuman}, true);
        // Only empire 0's password varies. Empire 1 is expected in every case, which shows that
        // one refused empire does not keep the others from getting their files.
        state.empires[0].password_check = c.verifier;
        save(state);

        auto const written = write(c.allowMigration);
        // A password the host cannot serve leads to a warning in a successful result, not to an
        // error, so callers have to look at the warnings.
        ASSERT_TRUE(written.ok()) << written.error();
        std::vector<std::uint32_t> const expected =
            c.written ? std::vector<std::uint32_t>{0, 1} : std::vector<std::uint32_t>{1};
        EXPECT_EQ(empiresOf(written.value()), expected);
        EXPECT_EQ(written.value().warnings,
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
        for (std::string const& warning : written.value().warnings) {
            // Warnings may be shown or logged, so they must not repeat the stored password check.
            EXPECT_EQ(warning.find(c.verifier), std::string::npos);
        }
        if (!c.written) {
            EXPECT_FALSE(fs::exists(turnFolder / "Gold_Rush__01.turn"));
            continue;
        }
        TurnFile const file = readBack(0);
        EXPECT_TRUE(verifyTurnFile(file));
        EXPECT_EQ(file.sealed, c.sealed);
        EXPECT_EQ(file.verifier, c.verifier);
        // Without a key, exactly the unsealed files open.
        EXPECT_EQ(openTurnView(file, std::nullopt).ok(), !c.sealed);
        if (c.sealed) {
            EXPECT_TRUE(openTurnView(file, key).ok());
            EXPECT_FALSE(openTurnView(file, otherKey).ok());
        }
    }
}

TEST_F(WriteTurnFiles, ATurnBasedGameWritesTheFileOfThePlayerWhoseTurnIsUnderWay) {
    struct Case {
        char const* what;
        std::vector<std::uint8_t> kinds;
        bool destroyed;
        std::vector<std::uint32_t> expected;
    };
    std::vector<Case> const cases = {
        {"a living human", {kComputer, kHuman}, false, {1}},
        {"a destroyed human", {kComputer, kHuman}, true, {}},
        {"a computer empire", {kHuman, kComputer}, false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameState state = gameOf(c.kinds, false);
        state.player_turn.empire = game::EmpireId{1};
        state.player_turn.started = 1;
        if (c.destroyed) state.empires[1].alive = 0;
        // Asks for the choice of empires directly, without touching the disk. In a turn-based game
        // it is the empire under way or nobody.
        EXPECT_EQ(turnFileEmpires(state), c.expected);
        // Set on the same state, so the end of the game overrides even the case that just gave a
        // file to a living human.
        state.game_over = 1;
        EXPECT_TRUE(turnFileEmpires(state).empty());
    }
    // The choice alone was checked so far. This part sends the living human's case through the
    // saved game and the written file.
    game::GameState state = gameOf({kComputer, kHuman}, false);
    state.player_turn.empire = game::EmpireId{1};
    state.player_turn.started = 1;
    save(state);
    auto const written = write();
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(empiresOf(written.value()), (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(readBack(1).turnBased);
}

TEST_F(WriteTurnFiles, ATurnBasedGameIsAdvancedAndSavedBeforeItsFileIsWritten) {
    // Empire 0 is a computer and no player's turn is under way yet. Writing must first play the
    // computer's turn and stop at the human, empire 1.
    game::GameState const before = gameOf({kComputer, kHuman}, false);
    save(before);

    auto const written = write();
    ASSERT_TRUE(written.ok()) << written.error();
    // Reads the game from disk, because the advance has to be in the saved file. If it stayed in
    // memory, the player's orders would answer a state that the host's game does not have.
    game::SavedGame const saved = load();
    EXPECT_EQ(saved.state.player_turn.started, 1);
    EXPECT_EQ(saved.state.player_turn.empire, game::EmpireId{1});
    EXPECT_NE(saved.state, before);
    EXPECT_EQ(empiresOf(written.value()), (std::vector<std::uint32_t>{1}));
    // The whole game holds every player's verifier: its owner's alone (by
    // its mode bits; Windows keeps that in the file's access list instead,
    // which the standard library does not show).
    if (core::kBuildPlatform != core::Platform::Windows) {
        fs::perms const access = fs::status(gamePath).permissions() & fs::perms::all;
        EXPECT_EQ(access, fs::perms::owner_read | fs::perms::owner_write);
    }

    // The player's orders on that file are taken as they stand: the host
    // does not play the computer turns again.
    TurnFile const file = readBack(1);
    auto const view = openTurnView(file, std::nullopt);
    ASSERT_TRUE(view.ok());
    OrdersFile made = orders(saved.state, 1, {test::minimalChanges(true)});
    // The digest in the orders is worked out from the saved game, the one in the view came with
    // the turn file. Their being equal ties the player's file to the host's saved state.
    EXPECT_EQ(made.viewDigest, view.value().digest);
    put("Gold_Rush__02.plr", made, std::nullopt);

    // The run starts from the state as it was saved. No warnings and no refusals, with Empire 1
    // listed under orders, show that the file was accepted for exactly this state.
    game::GameState state = saved.state;
    auto const run = runPbemOrders(rules, state, saved.header, ordersFolder, host.pbemBox, true);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().warnings, std::vector<std::string>{});
    EXPECT_EQ(run.value().orders, std::vector<std::string>{"Empire 1"});
    EXPECT_EQ(run.value().refused, std::vector<std::string>{});
    // The one order in the file sets this flag, so the orders were carried out and not merely
    // read.
    EXPECT_EQ(state.empires[1].ai_minimal_changes, 1);
}

TEST_F(WriteTurnFiles, AFailedSaveOfTheAdvanceWritesNoTurnFile) {
    save(gameOf({kComputer, kHuman}, false));
    std::string const bytes = vastrel::test::readFile(gamePath);
    // A folder in the place of the temporary file makes the save fail while the game file itself
    // stays readable. The load and the advance therefore still succeed.
    fs::create_directories(folder.path() / "game.gam.tmp");  // the save cannot put its file there

    auto const written = write();
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().rfind(core::pathToUtf8(gamePath), 0), 0u) << written.error();
    // The save comes before any output, so after its failure not even the folder for the turn
    // files exists.
    EXPECT_FALSE(fs::exists(turnFolder));
    // The failed save must leave the old game byte for byte, so that the host can simply try
    // again.
    EXPECT_EQ(vastrel::test::readFile(gamePath), bytes);
}

TEST_F(WriteTurnFiles, ErrorsOfTheLoadAndTheWriteComeBackUnchanged) {
    // No game has been saved yet, so the load fails. Its error is expected word for word, without
    // an added prefix.
    auto const missing = write();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), game::loadSavedGame(gamePath).error());

    save(gameOf({kHuman, kHuman}, true));
    // A plain file occupies the folder's path, so the first turn file cannot be written. The error
    // has to name that turn file's path.
    vastrel::test::writeFile(turnFolder, "a file where the folder should be");
    auto const written = write();
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find(core::pathToUtf8(turnFolder / "Gold_Rush__01.turn")), std::string::npos)
        << written.error();
}

TEST_F(WriteTurnFiles, AFileWrittenBeforeAFailureStays) {
    save(gameOf({kHuman, kHuman}, true));
    // Blocks the second file only, through its temporary name. Empire 0 comes first and its file
    // is complete by then.
    fs::create_directories(turnFolder / "Gold_Rush__02.turn.tmp");
    auto const written = write();
    ASSERT_FALSE(written.ok());
    // There is no rollback: an error can come back with some turn files already in the folder, and
    // a caller must not take it to mean that nothing was written.
    EXPECT_TRUE(fs::exists(turnFolder / "Gold_Rush__01.turn"));
}

TEST_F(WriteTurnFiles, TheViewsShowColoniesWithTheDetectionTheirFacilitiesGive) {
    game::GameState state = gameOf({kHuman, kHuman}, true);
    game::Object planet;
    planet.name = "Sol I";
    game::ObjectId const id = state.addObject(planet, game::SystemId{0});
    game::Colony colony;
    colony.planet = id;
    colony.owner = game::EmpireId{0};
    colony.cloaked = 1;  // saved cloaked, but no facility cloaks it any more
    colony.cloak_levels = {3, 3, 3, 3, 3};
    // Colonies are stored by the id of their planet, so the planet has to be added first to get
    // the slot.
    state.colonies[static_cast<std::size_t>(id.value)] = colony;
    save(state);

    ASSERT_TRUE(write().ok());
    auto const view = openTurnView(readBack(0), std::nullopt);
    ASSERT_TRUE(view.ok());
    // The view is decoded with the sizes of the rules the game was made with; other sizes could
    // refuse it before the colony is looked at.
    auto const decoded = decodeTurnViewState(view.value(), rules.dataSetSizes());
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    game::Colony const* seen = decoded.value().findColony(id);
    ASSERT_NE(seen, nullptr);
    // The saved state says 1 here. A 0 in the view shows that cloaking was worked out again from
    // the facilities before the view was made, instead of being copied from the save.
    EXPECT_EQ(seen->cloaked, 0);
}

TEST_F(WriteTurnFiles, AGameThatIsOverGetsNoFiles) {
    game::GameState state = gameOf({kHuman, kHuman}, true);
    // Two living humans in a simultaneous game would each get a file, so this flag alone empties
    // the list. The result is still a success, not an error.
    state.game_over = 1;
    save(state);
    auto const written = write();
    ASSERT_TRUE(written.ok());
    EXPECT_TRUE(written.value().files.empty());
}

}  // namespace
}  // namespace vastrel::net
