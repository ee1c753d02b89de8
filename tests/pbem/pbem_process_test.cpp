// Processing a play-by-e-mail turn end to end: the master password, the
// data-set and mod checks, password resets, the backup and the save, the
// turn files written only after the save, the removal of used orders files,
// and every error that must leave the host's files as they were.
#include "pbem/pbem_process.h"

#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "net/random.h"
#include "pbem/open_turn.h"
#include "pbem/pbem_report.h"
#include "pbem/turn_file.h"
#include "pbem/turn_file_name.h"
#include "pbem/write_turn_files.h"
#include "pbem_game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::net {
namespace {

namespace fs = std::filesystem;

using test::kComputer;
using test::kHuman;
using test::minimalChanges;
using Strings = std::vector<std::string>;
using Processed = core::Result<PbemTurnOutcome, std::string>;

// Fixture that adds the processing options and the turn file folder to the shared game fixture. A
// test saves a game, may put orders files beside it, adjusts `options`, runs one turn and then
// reads the files back from disk.
class PbemProcess : public test::PbemGame {
protected:
    // Built by a lambda called on the spot, so a test starts with working options and changes just
    // the one it is about. Used orders files are deleted by default, which several tests rely on.
    PbemProcessOptions options = [this] {
        PbemProcessOptions made;
        made.pbemBox = host.pbemBox;
        made.pbemSigning = host.pbemSigning;
        made.turnFileFolder = turnFolder;
        made.deleteProcessedOrders = true;
        return made;
    }();

    // The base goes first, and then the folder is made. It has to exist even for tests that expect
    // no turn file, because `fs::is_empty` throws on a missing path.
    void SetUp() override {
        PbemGame::SetUp();
        fs::create_directories(turnFolder);
    }

    // Reads `options` at the time of the call, so one test can change a field and process the same
    // game again.
    Processed process() { return processPbemTurn(rules, gamePath, ordersFolder, options); }
    // For turns that should succeed. A failure is recorded but does not stop the test, which goes
    // on with an empty outcome; hence the size assertions before a list in it is indexed.
    PbemTurnOutcome processed() {
        Processed result = process();
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
        return result.ok() ? std::move(result).value() : PbemTurnOutcome{};
    }
    std::string bytesOf(fs::path const& path) const { return vastrel::test::readFile(path); }
    // `+=` appends to the name itself, so "game.gam" becomes "game.gam.bak"; `/` would name a
    // child of the game file instead.
    fs::path backup() const { return fs::path(gamePath) += ".bak"; }
    bool anyTurnFile() const { return !fs::is_empty(turnFolder); }

    // The error, and that the game file and the orders are as they were.
    void expectRefusedUntouched(std::string const& error) {
        // The snapshot must come before the run. The caller must also start with no backup and an
        // empty turn folder, since leftovers from an earlier successful run would fail the checks
        // below.
        std::string const before = bytesOf(gamePath);
        Processed const result = process();
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), error);
        EXPECT_EQ(bytesOf(gamePath), before);
        EXPECT_FALSE(fs::exists(backup()));
        EXPECT_FALSE(anyTurnFile());
    }
};

// The password given is ignored when the header asks for none. No orders are put in either, and
// the turn still advances from 0 to 1 with a turn file for each of the two humans.
TEST_F(PbemProcess, WithoutAMasterVerifierAnyPasswordPasses) {
    save(gameOf({kHuman, kHuman}, true));
    options.masterPassword = "anything at all";
    PbemTurnOutcome const outcome = processed();
    EXPECT_EQ(outcome.turnAfter, 1u);
    EXPECT_EQ(load().state.turn, 1);
    EXPECT_EQ(outcome.turnFiles.size(), 2u);
}

TEST_F(PbemProcess, AWrongMasterPasswordChangesNothing) {
    header.masterVerifier = verifierText(*key);
    save(gameOf({kHuman, kHuman}, true));
    put("a.plr", orders(load().state, 0), std::nullopt);
    // Differs from the right password by one space, so spaces in a password count.
    options.masterPassword = "sword fish";
    expectRefusedUntouched("This game has a master password, and the one given does not match.");
    EXPECT_TRUE(fs::exists(ordersFolder / "a.plr"));

    // An empty password gets its own message, so the host can tell a forgotten password from a
    // mistyped one.
    options.masterPassword = "";
    expectRefusedUntouched("This game has a master password, and none was given.");

    // The accepted run has to be last: it writes a backup and turn files, which the refusal helper
    // would report. It also shows that the two refusals left the game and the orders usable.
    options.masterPassword = "swordfish";
    EXPECT_EQ(processed().orders, Strings{"Empire 0"});
}

// The old form of check is accepted once more and replaced during the save. The stored text must
// parse as a verifier, match the same password and still reject a near miss, so the upgrade does
// not loosen the check.
TEST_F(PbemProcess, AMatchingLegacyMasterVerifierIsSavedAsPk2) {
    header.masterVerifier = legacyCheck();
    save(gameOf({kHuman, kHuman}, true));
    options.masterPassword = oldPassword;
    processed();
    std::string const stored = load().header.masterVerifier;
    EXPECT_TRUE(parseVerifier(stored).has_value()) << stored;
    EXPECT_TRUE(passwordMatches(stored, oldPassword, test::kPbemGameId));
    EXPECT_FALSE(passwordMatches(stored, "old secrets", test::kPbemGameId));
}

// Work above what this host spends on a verifier ends the processing with
// its own text, before anything is written.
TEST_F(PbemProcess, APasswordWorkErrorBeforeTheSaveLeavesTheGameFile) {
    std::string const made = verifierText(*key);
    // The prefix is exactly eight characters, so `substr(8)` below keeps the rest of the verifier
    // and only the two work numbers change. If the fixture's numbers ever change, this stops the
    // test before it builds a malformed text.
    ASSERT_EQ(made.substr(0, 8), "pk2:8:1:");
    header.masterVerifier = "pk2:1048576:16:" + made.substr(8);
    save(gameOf({kHuman, kHuman}, true));
    // The correct password, so the error cannot be a plain mismatch. The text must quote the
    // memory asked for: 1048576 / 1024 = 1024 MiB.
    options.masterPassword = "swordfish";
    std::string const before = bytesOf(gamePath);
    Processed const result = process();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("1024 MiB"), std::string::npos) << result.error();
    EXPECT_EQ(bytesOf(gamePath), before);
    EXPECT_FALSE(fs::exists(backup()));
}

TEST_F(PbemProcess, DataSetAndModsMustMatchUnlessAllowed) {
    struct Case {
        char const* what;
        std::string dataSet;
        std::vector<mods::ModRef> mods;
        std::string error;  // without the allow option
    };
    std::vector<mods::ModRef> const mod = {{"bigger-ships", "1.0", "abc", true}};
    std::vector<Case> const cases = {
        {"another data set", "Elsewhere#0123456789abcdef", {},
         "The game was created with data set Elsewhere#0123456789abcdef, but this data set is " +
             game::dataSetIdentity(rules) + "."},
        {"a mod the game needs", "", mod,
         "The game needs other mods: " + rules.modDifferences(mod, "the game").front() + "."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ends with a successful run, whose turn files and backup would make the
        // refusal check fail.
        fs::remove_all(turnFolder);
        fs::create_directories(turnFolder);
        fs::remove(backup());
        game::GameState state = gameOf({kHuman, kHuman}, true);
        state.mods = c.mods;
        header.dataSet = c.dataSet;
        save(state);
        // Refusal is tried first, on a clean folder; the allowed run then processes the very same
        // file, so the option alone makes the difference.
        options.allowDataSetMismatch = false;
        expectRefusedUntouched(c.error);
        options.allowDataSetMismatch = true;
        EXPECT_TRUE(process().ok());
        EXPECT_EQ(load().header.dataSet, c.dataSet);  // left as it was when a mismatch is allowed
    }
}

TEST_F(PbemProcess, AMatchingIdentityIsRenewed) {
    std::string const ours = game::dataSetIdentity(rules);
    // Keeps our own part from the last '#' on and changes the name before it: "Name#12" would
    // become "Moved folder#12". The name may differ, as only the tail has to agree, and the save
    // then stores our full identity.
    header.dataSet = "Moved folder" + ours.substr(ours.rfind('#'));
    save(gameOf({kHuman, kHuman}, true));
    processed();
    EXPECT_EQ(load().header.dataSet, ours);
}

TEST_F(PbemProcess, AGameThatIsOverIsNotProcessed) {
    game::GameState state = gameOf({kHuman, kHuman}, true);
    state.game_over = 1;
    save(state);
    expectRefusedUntouched("The game is over.");
}

// Resets are zero-based empire indexes. With two empires, 0 and 1 are valid and 2 is the first
// beyond the end. The list {0, 2} shows that one bad entry refuses the whole request, and the
// turn-based case names a valid empire so that only the kind of game is at fault.
TEST_F(PbemProcess, ResetsAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        char const* what;
        bool simultaneous;
        std::vector<std::uint32_t> resets;
        char const* error;
    };
    Case const cases[] = {
        {"turn-based", false, {1}, "Reset Passwords is for simultaneous games."},
        {"no such empire", true, {0, 2}, "Reset Passwords names an empire that does not exist."},
        {"minus one", true, {0xFFFFFFFFu}, "Reset Passwords names an empire that does not exist."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused runs leave no backup or turn files, so the cases need no cleaning up between
        // them, just a fresh game file.
        save(gameOf({kHuman, kHuman}, c.simultaneous));
        options.passwordResets = c.resets;
        expectRefusedUntouched(c.error);
    }
}

TEST_F(PbemProcess, AResetGivesATwelveDigitPasswordSealsTheTurnFileAndWritesItNowhere) {
    std::vector<std::string> const logBefore = core::recentLogLines();
    save(gameOf({kHuman, kHuman, kComputer}, true));
    // Index 1 is the second human. The report counts empires from 1, so it calls the same one
    // empire 2.
    options.passwordResets = {1};
    PbemTurnOutcome const outcome = processed();

    ASSERT_EQ(outcome.passwordResets.size(), 1u);
    std::string const password = outcome.passwordResets[0].password;
    EXPECT_EQ(outcome.passwordResets[0].empire, 1u);
    ASSERT_EQ(password.size(), 12u);
    EXPECT_TRUE(std::all_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; }));

    // The saved game holds a verifier made from the new password, not the password itself.
    std::string const stored = load().state.empires[1].password_check;
    EXPECT_TRUE(parseVerifier(stored).has_value()) << stored;
    EXPECT_TRUE(passwordMatches(stored, password, test::kPbemGameId));

    auto const file = readTurnFile(turnFolder / turnFileName(header, 1));
    ASSERT_TRUE(file.ok());
    // The turn file must carry the same verifier as the saved game. The player then opens it with
    // the new password, and an empty one fails.
    EXPECT_EQ(file.value().verifier, stored);
    fs::path const known = folder.path() / "known_hosts.txt";
    EXPECT_FALSE(openTurnFileForPlayer(file.value(), known, "", "", {}).ok());
    EXPECT_TRUE(openTurnFileForPlayer(file.value(), known, password, "", {}).ok());

    std::vector<std::string> const report = pbemTurnReport(outcome, true, header);
    // The report is where the host learns the password, so it is the one text that must contain
    // it. The log line built from that same report must leave it out.
    EXPECT_EQ(report.back(), "Password Reset: empire 2 gets the password " + password + ".");
    EXPECT_EQ(pbemCommandLineLogLine(gamePath, report).find(password), std::string::npos);

    // Not in any file the host keeps, nor in the log.
    for (auto const& entry : fs::recursive_directory_iterator(folder.path())) {
        // Folders are walked too, but only regular files have bytes to search.
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(bytesOf(entry.path()).find(password), std::string::npos) << entry.path();
    }
    for (std::string const& line : core::recentLogLines()) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
    }
}

TEST_F(PbemProcess, TheBackupHoldsThePreviousFile) {
    save(gameOf({kHuman, kHuman}, true));
    // An older backup is already there, so the test proves that it is replaced and not kept. The
    // last check proves that the save really changed the game file; otherwise the backup
    // comparison would mean little.
    vastrel::test::writeFile(backup(), "an older backup");
    std::string const before = bytesOf(gamePath);
    processed();
    EXPECT_EQ(bytesOf(backup()), before);
    EXPECT_NE(bytesOf(gamePath), before);
}

// Once the game is saved, the previous turn lives only in the backup: a
// backup that cannot be made stops before the save.
TEST_F(PbemProcess, ABackupThatCannotBeMadeStopsBeforeTheSave) {
    struct Case {
        char const* what;
        // The folder is given content because an empty one could be removed by a plain
        // `fs::remove`, and then it would not block anything.
        fs::path inTheWay;  // a folder with a file in it
    };
    std::vector<Case> const cases = {
        {"the backup's name is a folder", backup()},
        {"its temporary file's name is a folder", fs::path(backup()) += ".tmp"},
    };
    game::GameState const state = gameOf({kHuman, kHuman}, true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both obstacles, as the one from the previous case would otherwise still block
        // this one.
        fs::remove_all(backup());
        fs::remove_all(fs::path(backup()) += ".tmp");
        save(state);
        put("a.plr", orders(state, 0), std::nullopt);
        fs::create_directories(c.inTheWay / "in the way");
        std::string const before = bytesOf(gamePath);
        Processed const result = process();
        ASSERT_FALSE(result.ok());
        std::string const prefix = core::pathToUtf8(gamePath) + ": cannot keep the previous turn: ";
        // `rfind` with position 0 tests for a prefix only. The reason after it comes from the
        // system and varies, so the next line just requires that there is one.
        EXPECT_EQ(result.error().rfind(prefix, 0), 0u) << result.error();
        EXPECT_GT(result.error().size(), prefix.size());
        EXPECT_EQ(bytesOf(gamePath), before);
        // The obstacle must survive: processing may not delete a folder to make room for its
        // backup.
        EXPECT_TRUE(fs::is_directory(c.inTheWay / "in the way"));
        EXPECT_FALSE(anyTurnFile());
        EXPECT_TRUE(fs::exists(ordersFolder / "a.plr"));
    }
}

TEST_F(PbemProcess, AnOrdersFolderThatIsAFileIsNoDirectory) {
    save(gameOf({kHuman, kHuman}, true));
    fs::path const notAFolder = folder.write("orders.txt", "text");
    std::string const before = bytesOf(gamePath);
    // Called directly, because the fixture's `process` passes the regular orders folder.
    Processed const result = processPbemTurn(rules, gamePath, notAFolder, options);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), core::pathToUtf8(notAFolder) + ": no such directory");
    EXPECT_EQ(bytesOf(gamePath), before);
}

TEST_F(PbemProcess, AFailedTurnFileWriteAfterTheSaveSaysSo) {
    game::GameState const state = gameOf({kHuman, kHuman}, true);
    save(state);
    put("a.plr", orders(state, 0), std::nullopt);
    // A regular file stands where the folder should be, so writing turn files fails after the save
    // has succeeded.
    options.turnFileFolder = folder.write("not a folder", "text");
    Processed const result = process();
    ASSERT_FALSE(result.ok());
    std::string const prefix = "The turn was processed and saved, but the turn files could not be written: ";
    EXPECT_EQ(result.error().substr(0, prefix.size()), prefix) << result.error();
    // An error here does not mean an unchanged game: the turn is saved as 1. The orders file stays
    // although deletion is on, because used files are removed only after the turn files are
    // written.
    EXPECT_EQ(load().state.turn, 1);
    EXPECT_TRUE(fs::exists(ordersFolder / "a.plr"));
}

TEST_F(PbemProcess, AFailedSaveWritesNoTurnFileAndDeletesNoOrders) {
    game::GameState const state = gameOf({kHuman, kHuman}, true);
    save(state);
    put("a.plr", orders(state, 0), std::nullopt);
    // The atomic save goes through "game.gam.tmp"; a folder of that name
    // stops it.
    fs::create_directories(fs::path(gamePath) += ".tmp/in the way");
    std::string const before = bytesOf(gamePath);
    Processed const result = process();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(bytesOf(gamePath), before);
    // The backup is made before the save, so a failed save leaves two identical copies of the
    // previous turn.
    EXPECT_EQ(bytesOf(backup()), before);
    EXPECT_FALSE(anyTurnFile());
    EXPECT_TRUE(fs::exists(ordersFolder / "a.plr"));
}

TEST_F(PbemProcess, OnlyUsedOrdersFilesAreDeletedAndOnlyWhenAsked) {
    game::GameState const state = gameOf({kHuman, kHuman}, true);
    for (bool const remove : {false, true}) {
        SCOPED_TRACE(remove);
        fs::remove_all(turnFolder);
        fs::create_directories(turnFolder);
        // Puts the game back to turn 0, since the first round has already advanced it.
        save(state);
        // Two files for empire 0: the one marked 20 wins over the one marked 10, so the saved
        // setting is 1. Both count as processed, which gives the two files expected below, and
        // both are deleted when asked.
        put("old.plr", orders(state, 0, {}, 10), std::nullopt);
        put("new.plr", orders(state, 0, {minimalChanges(true)}, 20), std::nullopt);
        // Made from a separate state instead of this game's, so it is not used and must stay on
        // disk.
        put("stale.plr", orders(game::testing::turnState({kHuman, kHuman}, true), 1), std::nullopt);
        {
            OrdersFile late = orders(state, 1);
            // The turn is changed in the file and in the orders inside it, so the two agree and
            // the file is passed over for its turn: 7, while the game is at 0.
            late.turn = 7;
            late.orders.turn = 7;
            put("late.plr", late, std::nullopt);
        }
        options.deleteProcessedOrders = remove;
        // The late file is empire 1's only one: skipped on the host's word.
        options.skipBadOrders = true;
        PbemTurnOutcome const outcome = processed();
        EXPECT_EQ(outcome.processedFiles.size(), 2u);
        EXPECT_EQ(fs::exists(ordersFolder / "old.plr"), !remove);
        EXPECT_EQ(fs::exists(ordersFolder / "new.plr"), !remove);
        EXPECT_TRUE(fs::exists(ordersFolder / "late.plr"));
        EXPECT_TRUE(fs::exists(ordersFolder / "stale.plr"));
        EXPECT_EQ(load().state.empires[0].ai_minimal_changes, 1);
        // In the round that deletes, the first two are already gone; `fs::remove` returns false
        // for a missing file and does not throw.
        fs::remove(ordersFolder / "old.plr");
        fs::remove(ordersFolder / "new.plr");
        fs::remove(ordersFolder / "stale.plr");
        fs::remove(ordersFolder / "late.plr");
    }
}

// A turn-based game: the current player's orders end that player's turn,
// the next player's turn file is written and the report says who is next.
TEST_F(PbemProcess, ATurnBasedGamePlaysOnePlayersTurn) {
    game::GameState state = gameOf({kHuman, kHuman}, false);
    // Empire 0 is in the middle of its turn, so its orders are the ones due.
    state.player_turn.empire = game::EmpireId{0};
    state.player_turn.started = 1;
    save(state);
    put("a.plr", orders(state, 0, {minimalChanges(true)}), std::nullopt);
    PbemTurnOutcome const outcome = processed();
    EXPECT_TRUE(outcome.turnBased);
    EXPECT_EQ(outcome.orders, Strings{"Empire 0"});
    // Empire 1 has yet to play, so the turn number stays 0 and only one turn file is written. In
    // the report this index becomes "empire 2", while "Empire 1" in brackets is the empire's name.
    EXPECT_EQ(outcome.nextEmpire, 1u);
    ASSERT_EQ(outcome.turnFiles.size(), 1u);
    EXPECT_EQ(outcome.turnFiles[0].empire, 1u);
    EXPECT_EQ(load().state.empires[0].ai_minimal_changes, 1);
    EXPECT_FALSE(fs::exists(ordersFolder / "a.plr"));
    std::vector<std::string> const report = pbemTurnReport(outcome, true, header);
    EXPECT_EQ(report[0], "Played Empire 0's turn of turn 0; the game is now at turn 0.");
    EXPECT_EQ(report[report.size() - 2], "Next: empire 2 (Empire 1).");
}

// Two humans and two computer empires, three turns: each turn the players
// open their turn files as their program does and answer with orders files.
TEST_F(PbemProcess, ThreeTurnsRoundTrip) {
    game::GameState state = gameOf({kHuman, kHuman, kComputer, kComputer}, true);
    // Empire 0 has a password and empire 1 has none, so both ways of opening a turn file are
    // played through. In the same way only the first player has a name, which gives the two forms
    // of the "Send" line.
    state.empires[0].password_check = verifierText(*key);
    header.playerNames = {"Ada", ""};
    save(state);
    // Nothing has been processed yet, so the first turn files are written directly; later rounds
    // use those that processing returns.
    auto first = writeTurnFiles(rules, gamePath, turnFolder, host.pbemBox, host.pbemSigning, true);
    ASSERT_TRUE(first.ok());
    std::vector<WrittenTurnFile> files = first.value().files;
    fs::path const known = folder.path() / "known_hosts.txt";

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(files.size(), 2u);
        for (WrittenTurnFile const& written : files) {
            auto const file = readTurnFile(written.path);
            ASSERT_TRUE(file.ok());
            std::string const password = written.empire == 0 ? "swordfish" : "";
            auto const opened = openTurnFileForPlayer(file.value(), known, password, "", {});
            ASSERT_TRUE(opened.ok()) << opened.error();
            game::EmpireOrders orders;
            orders.empire = game::EmpireId{static_cast<std::int32_t>(written.empire)};
            // Taken from the turn file, not from the loop counter, so the orders carry the turn
            // the player was actually sent.
            orders.turn = static_cast<std::uint32_t>(file.value().header.turn);
            // The setting alternates: in round 0 empire 0 sends false and empire 1 true, in round
            // 1 the reverse. From round 1 on, orders that were ignored would leave the previous
            // value and fail the check below.
            orders.commands = {minimalChanges((round + static_cast<int>(written.empire)) % 2 == 1)};
            // What opening the turn file yields goes back into the orders file: the digest of the
            // view, the password key and the old password hash. The file is written for the host's
            // public key.
            auto const sent = writeOrdersFile(ordersFolder, file.value().header, orders, opened.value().viewDigest,
                                              opened.value().passwordKey, host.pbemBox.publicKey,
                                              opened.value().oldPasswordHash);
            ASSERT_TRUE(sent.ok()) << sent.error();
        }
        PbemTurnOutcome const outcome = processed();
        EXPECT_EQ(outcome.turnBefore, static_cast<std::uint32_t>(round));
        EXPECT_EQ(outcome.turnAfter, static_cast<std::uint32_t>(round + 1));
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(outcome.orders, (Strings{"Empire 0", "Empire 1"}));
        // The message is evaluated only when the check fails, so `front()` is not called on an
        // empty list.
        EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
        // Both orders files were used and deleted, so the next round starts with only its own.
        EXPECT_TRUE(fs::is_empty(ordersFolder));

        game::GameState const now = load().state;
        // Round 1 gives (1 + 0) % 2 = 1 for empire 0, and 0 for empire 1.
        EXPECT_EQ(now.empires[0].ai_minimal_changes, round % 2 == 1 ? 1 : 0);
        EXPECT_EQ(now.empires[1].ai_minimal_changes, round % 2 == 0 ? 1 : 0);

        std::vector<std::string> const report = pbemTurnReport(outcome, true, header);
        EXPECT_EQ(report[0], core::format("Processed turn {}; the game is now at turn {}.", round, round + 1));
        EXPECT_EQ(report[1], "  orders: Empire 0");
        EXPECT_EQ(report[2], "  orders: Empire 1");
        EXPECT_EQ(report[3], "  deleted 2 processed .plr files");
        EXPECT_EQ(report[4], "Send " + core::pathToUtf8(outcome.turnFiles[0].path) + " to empire 1, player Ada.");
        EXPECT_EQ(report[5], "Send " + core::pathToUtf8(outcome.turnFiles[1].path) + " to empire 2.");
        // The next round opens the files this turn produced, which ties the rounds into one game.
        files = outcome.turnFiles;
    }
}

}  // namespace
}  // namespace vastrel::net
