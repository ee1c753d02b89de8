// Orders intake and the turn run: which files of a folder are read, each
// check with its warning, the choice among an empire's files, password
// migrations, and the turn run with the chosen orders.
#include "pbem/orders_intake.h"
#include "pbem/pbem_report.h"
#include "pbem/pbem_turn_run.h"

#include "core/build_platform.h"
#include "core/text_encoding.h"
#include "pbem_game_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vastrel::net {
namespace {

namespace fs = std::filesystem;

using test::kComputer;
using test::kHuman;
using test::minimalChanges;
using test::newPasswordCheck;
using Strings = std::vector<std::string>;

// Drives the intake and the turn run on a state in memory and a real orders folder. GoogleTest
// builds a new fixture for each test, so changes to the state or the folder do not reach the next
// one.
class PbemOrders : public test::PbemGame {
protected:
    // Empires 0 and 1 are human and 2 is a computer empire, in a simultaneous game at turn 0. The
    // expected lists below depend on this order.
    game::GameState state = gameOf({kHuman, kHuman, kComputer}, true);

    // Changes the member state: a successful run moves it on by a turn, so a test that runs twice
    // has to rebuild it. On an error the test fails, but an empty outcome comes back instead of a
    // call to value() on a failure.
    PbemTurnOutcome run(bool allowMigration = true, bool skipBadOrders = false) {
        auto ran = runPbemOrders(rules, state, header, ordersFolder, host.pbemBox, allowMigration, skipBadOrders,
                                 "the key's print");
        EXPECT_TRUE(ran.ok()) << (ran.ok() ? "" : ran.error());
        return ran.ok() ? std::move(ran).value() : PbemTurnOutcome{};
    }
    // The intake alone, with the views counted.
    std::vector<OrdersCandidate> take(PbemTurnOutcome& outcome, ViewDigestCache& views) {
        // Migration is allowed as in run(). The turn is not played here, so the chosen orders can
        // be looked at before they are applied.
        IntakeGame const game{header, -1, true, false, {}};
        auto taken = takePbemOrders(state, game, ordersFolder, host.pbemBox, views, outcome);
        EXPECT_TRUE(taken.ok());
        return std::move(taken).value();
    }
    // Keeps the order of the names, because processedFiles is compared as a list and not as a set.
    std::vector<fs::path> paths(std::initializer_list<char const*> names) const {
        std::vector<fs::path> made;
        for (char const* name : names) made.push_back(ordersFolder / name);
        return made;
    }
};

TEST_F(PbemOrders, AnEmptyFolderLetsTheComputerPlayEveryLivingHuman) {
    // A destroyed human empire must not be listed. Empire 2 is not listed either: the list names
    // humans whose orders are missing, not empires the computer plays anyway.
    state.empires[1].alive = 0;
    PbemTurnOutcome const outcome = run();
    EXPECT_EQ(outcome.turnBefore, 0u);
    EXPECT_EQ(outcome.turnAfter, 1u);
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(outcome.playedByComputer, Strings{"Empire 0"});
    EXPECT_TRUE(outcome.orders.empty());
    EXPECT_TRUE(outcome.warnings.empty());
    EXPECT_FALSE(outcome.turnBased);
    EXPECT_EQ(outcome.nextEmpire, kNoNextEmpire);
}

TEST_F(PbemOrders, AMissingFolderIsTheOnlyError) {
    // A plain file stands where the folder should be, which makes listing it fail.
    fs::path const notAFolder = folder.write("file.txt", "text");
    // The copy shows that the error comes before any change to the state, so the host still has
    // the turn to run again.
    game::GameState const before = state;
    auto const ran = runPbemOrders(rules, state, header, notAFolder, host.pbemBox, true);
    ASSERT_FALSE(ran.ok());
    EXPECT_EQ(ran.error(), core::pathToUtf8(notAFolder) + ": no such directory");
    EXPECT_EQ(state, before);
}

// The ending is matched without regard to case, must be the last one in the name, and subfolders
// are not searched. The two files that must be ignored hold good orders for Empire 1, so reading
// either would move that empire from the computer's list to the orders.
TEST_F(PbemOrders, OnlyOrdersFilesOfTheFolderItselfAreRead) {
    put("Upper.PLR", orders(state, 0, {minimalChanges(true)}), std::nullopt);
    put("copy.plr.bak", orders(state, 1), std::nullopt);
    fs::create_directories(ordersFolder / "sub");
    put("sub/inner.plr", orders(state, 1), std::nullopt);

    PbemTurnOutcome const outcome = run();
    // The text after << is evaluated only when the check fails, that is when there is a warning,
    // so index 0 exists whenever it is used.
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings[0];
    EXPECT_EQ(outcome.orders, Strings{"Empire 0"});
    EXPECT_EQ(outcome.playedByComputer, Strings{"Empire 1"});
    EXPECT_EQ(outcome.processedFiles, paths({"Upper.PLR"}));
    // The applied option proves that the orders were carried out and not merely listed.
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);
}

// Puts one file per fault into the folder and expects one warning for each. The names start with a
// to i because files are taken in the order of their names and the warnings are compared by index.
TEST_F(PbemOrders, EachFailedCheckIsAWarningAndLeavesTheFileAlone) {
    // Turn and password are set before any file is made, since orders() copies the turn and
    // digests the empire's view from the state as it is then.
    state.turn = 6;
    state.empires[1].password_check = verifierText(*key);
    OrdersFile otherGame = orders(state, 0);
    otherGame.gameName = "Other";
    put("a_other.plr", otherGame, std::nullopt);
    OrdersFile old = orders(state, 0);
    // Both turns change together; with only one changed, the header and the orders would disagree,
    // which is another fault.
    old.turn = old.orders.turn = 5;
    put("b_old.plr", old, std::nullopt);
    OrdersFile nobody = orders(state, 0);
    // There are only empires 0 to 2. The orders inside still name Empire 0, so this warning also
    // shows that the empire is looked up before header and orders are compared.
    nobody.empire = 7;
    put("c_nobody.plr", nobody, std::nullopt);
    put("d_computer.plr", orders(state, 2), std::nullopt);
    OrdersFile mismatched = orders(state, 0);
    mismatched.orders.empire = game::EmpireId{1};
    put("e_mismatch.plr", mismatched, std::nullopt);
    put("f_badpassword.plr", orders(state, 0, {newPasswordCheck("fnv1a64:0123456789abcdef")}), std::nullopt);
    OrdersFile otherView = orders(state, 0);
    // One flipped bit stands for orders made from another view of the same turn.
    otherView.viewDigest ^= 1;
    put("g_view.plr", otherView, std::nullopt);
    // Empire 1 has a password check made from key, so a signature by otherKey is complete but does
    // not fit.
    put("h_wrongkey.plr", orders(state, 1), otherKey);
    vastrel::test::writeFile(ordersFolder / "i_garbage.plr", "not an orders file");

    // The out-of-date and the unreadable file stop a turn unless the host
    // asks for them to be skipped (next test).
    PbemTurnOutcome const outcome = run(true, true);
    ASSERT_EQ(outcome.warnings.size(), 9u);
    // Each line begins with the file's name. The ninth warning is checked apart, by its start
    // only, because its remaining text comes from the file reader.
    Strings const expected = {
        "a_other.plr: belongs to another game ('Other')",
        "b_old.plr: out of date: it is for turn 5, and the game is at turn 6",
        "c_nobody.plr: names an empire that does not exist",
        "d_computer.plr: Empire 2 is a computer empire",
        "e_mismatch.plr: its orders do not match its header",
        "f_badpassword.plr: its orders set a password of a kind the host does not take",
        "g_view.plr: made from another turn file than Empire 0's current one",
        "h_wrongkey.plr: wrong password for Empire 1, or the file was changed after it was signed",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(outcome.warnings[i], expected[i]);
    // By its name alone, as every other warning: the host's folders stay out.
    EXPECT_EQ(outcome.warnings[8].rfind("i_garbage.plr: ", 0), 0u) << outcome.warnings[8];
    EXPECT_EQ(outcome.warnings[8].find(core::pathToUtf8(ordersFolder)), std::string::npos) << outcome.warnings[8];
    EXPECT_TRUE(outcome.orders.empty());
    // Refused files are not reported as processed, so they are not mistaken for orders that have
    // been used.
    EXPECT_TRUE(outcome.processedFiles.empty());
    EXPECT_EQ(outcome.playedByComputer, (Strings{"Empire 0", "Empire 1"}));
}

// A file that holds a player's turn but cannot be used stops the intake
// before the state changes: run on, the turn would be played without it and
// the game saved over the only state it fits. Leftovers of an empire whose
// current orders are there stop nothing.
TEST_F(PbemOrders, AFileThatHoldsATurnButCannotBeUsedStopsTheTurn) {
    state.turn = 6;
    // One unusable file: put writes it, skippable tells whether the host may run the turn without
    // it, and said is how the message goes on after its fixed beginning.
    struct Case {
        char const* what;
        std::function<void()> put;
        bool skippable;
        std::string said;
    };
    // Made once at turn 6 and used again in several cases, which works because the loop puts the
    // state back after each one.
    OrdersFile old = orders(state, 1);
    old.turn = old.orders.turn = 5;
    OrdersFile ahead = orders(state, 1);
    ahead.turn = ahead.orders.turn = 7;
    OrdersFile whole = orders(state, 1);
    std::vector<Case> const cases = {
        {"out of date", [&] { put("b_old.plr", old, std::nullopt); }, true,
         "b_old.plr: out of date: it is for turn 5, and the game is at turn 6"},
        {"of a later turn", [&] { put("b_ahead.plr", ahead, std::nullopt); }, true,
         "b_ahead.plr: out of date: it is for turn 7, and the game is at turn 6"},
        {"random bytes", [&] { vastrel::test::writeFile(ordersFolder / "b_random.plr", std::string(300, '\x5a')); },
         true, "b_random.plr: "},
        {"cut short",
         [&] {
             // put() takes the record by value, so signing does not change whole. The file is
             // written complete and then cut to half its size.
             fs::path const path = put("b_cut.plr", whole, std::nullopt);
             std::string bytes = vastrel::test::readFile(path);
             vastrel::test::writeFile(path, bytes.substr(0, bytes.size() / 2));
         },
         true, "b_cut.plr: "},
        {"sealed to another host's key",
         [&] {
             OrdersFile file = orders(state, 1);
             file.sign(std::nullopt, "");
             // put() seals to the fixture's host, whose secret is made of fives. This file needs
             // another public key and is therefore encoded by hand.
             HostKey const other = HostKey::fromSecret(*parseHexKey(std::string(64, '9')));
             auto const bytes = encodeOrdersFile(file, other.pbemBox.publicKey);
             vastrel::test::writeFile(ordersFolder / "b_key.plr", std::string(bytes.value().begin(), bytes.value().end()));
         },
         false, "b_key.plr: the orders file (.plr) is not for this host's key, or was changed on its way"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty folder for each case, so that a bad file from the case before cannot be what
        // stops the turn.
        fs::remove_all(ordersFolder);
        fs::create_directories(ordersFolder);
        // Only Empire 0 has usable orders. Empire 1 has none, so the bad file cannot pass as a
        // leftover.
        put("a_good.plr", orders(state, 0, {minimalChanges(true)}), std::nullopt);
        c.put();
        game::GameState const before = state;
        auto const stopped = runPbemOrders(rules, state, header, ordersFolder, host.pbemBox, true, false, "ab12 cd34");
        ASSERT_FALSE(stopped.ok());
        EXPECT_EQ(stopped.error().rfind("the turn was not processed: " + c.said, 0), 0u) << stopped.error();
        // The message has to name the way out: the option to skip where skipping is allowed,
        // otherwise the host's key and the option to name another key file, since a wrong key is
        // put right at the host.
        if (c.skippable) {
            EXPECT_NE(stopped.error().find("--skip-bad-orders"), std::string::npos) << stopped.error();
        } else {
            EXPECT_NE(stopped.error().find("this host's play-by-e-mail key is ab12 cd34"), std::string::npos)
                << stopped.error();
            EXPECT_NE(stopped.error().find("--host-key=FILE"), std::string::npos) << stopped.error();
        }
        EXPECT_EQ(state, before);
        // Runs the same folder with skipping on. The file sealed to another key stops the turn
        // even then.
        auto const skipped = runPbemOrders(rules, state, header, ordersFolder, host.pbemBox, true, true, "ab12 cd34");
        EXPECT_EQ(skipped.ok(), c.skippable) << (skipped.ok() ? "" : skipped.error());
        // A skipped run that succeeds has played the turn and moved the state from 6 to 7; the
        // next case needs turn 6 again.
        state = before;
    }

    // An old file beside the empire's current one is a leftover.
    fs::remove_all(ordersFolder);
    fs::create_directories(ordersFolder);
    // This time the good file belongs to Empire 1, the same empire as the old one. The old file
    // still gives its warning, but the turn runs without the skip option.
    put("a_good.plr", orders(state, 1), std::nullopt);
    put("b_old.plr", old, std::nullopt);
    PbemTurnOutcome const outcome = run();
    EXPECT_EQ(outcome.orders, Strings{"Empire 1"});
    EXPECT_EQ(outcome.warnings, Strings{"b_old.plr: out of date: it is for turn 5, and the game is at turn 6"});
}

// A game's name and a file's name come from outside and end up in lines the host reads. Control
// characters must arrive as visible text: a line feed becomes \x0A, a carriage return \x0D and an
// escape \x1B.
TEST_F(PbemOrders, TextFromAFileCannotForgeOrHideAReportLine) {
    OrdersFile forged = orders(state, 0);
    // The line feed tries to start a report line of its own, and the escape sequence is the
    // terminal's command to erase a line.
    forged.gameName = "Other\n[fake] line\x1b[2K";
    // A control character in the file's name too, where file names can hold one.
    bool const controlInNames = core::kBuildPlatform != core::Platform::Windows;
    put(controlInNames ? "a_forged\r.plr" : "a_forged.plr", forged, std::nullopt);
    PbemTurnOutcome const outcome = run();
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0], std::string(controlInNames ? "a_forged\\x0D.plr" : "a_forged.plr") +
                                       ": belongs to another game ('Other\\x0A[fake] line\\x1B[2K')");
    // The report escapes what reaches it by other ways too.
    PbemTurnOutcome raw = outcome;
    // Puts raw text straight into the outcome, past the escaping done by the intake, so only the
    // report itself can catch it.
    raw.warnings = {"one\ntwo"};
    raw.refused = {"Empire 0: bad\rname"};
    // The space after the escape matters: in C++ a hex escape takes all hex digits that follow, so
    // a 1 directly behind it would become part of the number.
    raw.playedByComputer = {"Empire\x1b 1"};
    for (std::string const& line : pbemTurnReport(raw, true, header)) {
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    }
}

TEST_F(PbemOrders, ADestroyedEmpiresFileIsRefused) {
    state.empires[1].alive = 0;
    put("x.plr", orders(state, 1), std::nullopt);
    // Skipping is off here, and the run still succeeds: a destroyed empire's file is worth a
    // warning but does not hold up the turn.
    EXPECT_EQ(run().warnings, Strings{"x.plr: Empire 1 has been destroyed"});
}

TEST_F(PbemOrders, InATurnBasedGameOnlyTheCurrentPlayersFileIsTaken) {
    // Replaces the simultaneous game by one played in turns, before any file is made from the
    // state.
    state = gameOf({kHuman, kHuman}, false);
    state.player_turn.empire = game::EmpireId{0};
    state.player_turn.started = 1;
    // Well made and first by name, yet refused, because the turn belongs to Empire 0. It is not
    // kept for later: only a warning remains.
    put("a.plr", orders(state, 1), std::nullopt);
    put("b.plr", orders(state, 0, {minimalChanges(true)}), std::nullopt);

    PbemTurnOutcome const outcome = run();
    EXPECT_EQ(outcome.warnings, Strings{"a.plr: it is Empire 0's turn, not Empire 1's"});
    EXPECT_EQ(outcome.orders, Strings{"Empire 0"});
    EXPECT_TRUE(outcome.turnBased);
    EXPECT_EQ(outcome.nextEmpire, 1u);
    EXPECT_EQ(outcome.nextEmpireName, "Empire 1");
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);
}

TEST_F(PbemOrders, TheNewerOfTwoFilesIsAppliedAndTheOlderIgnoredAndProcessed) {
    // The written time decides, not the name: a.plr with 2000 beats b.plr with 1000.
    put("a.plr", orders(state, 0, {minimalChanges(true)}, 2000), std::nullopt);
    put("b.plr", orders(state, 0, {minimalChanges(false)}, 1000), std::nullopt);
    PbemTurnOutcome const outcome = run();
    EXPECT_EQ(outcome.warnings, Strings{"b.plr: ignored, a.plr for Empire 0 is newer"});
    // The ignored older file counts as processed too, and it is listed before the one that was
    // applied.
    EXPECT_EQ(outcome.processedFiles, paths({"b.plr", "a.plr"}));
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);
}

TEST_F(PbemOrders, FilesOfTheSameTimeCountOnceOnlyWhenTheyAgree) {
    // Both files get the default time 1000 and the same orders. The first by name is taken, and
    // the other is reported with the same wording as an older one.
    put("a.plr", orders(state, 0, {minimalChanges(true)}), std::nullopt);
    put("b.plr", orders(state, 0, {minimalChanges(true)}), std::nullopt);
    PbemTurnOutcome const same = run();
    EXPECT_EQ(same.warnings, Strings{"b.plr: ignored, a.plr for Empire 0 is newer"});
    EXPECT_EQ(same.orders, Strings{"Empire 0"});
    EXPECT_EQ(same.processedFiles.size(), 2u);

    // The run above moved the state on, so it is built anew. a.plr is still in the folder, because
    // the run lists processed files without moving them, and it fits the rebuilt turn 0.
    state = gameOf({kHuman, kHuman, kComputer}, true);
    // Overwrites b.plr with other orders at the same time. Nothing tells which is meant, so
    // neither is applied, both stay unprocessed and the computer plays the empire.
    put("b.plr", orders(state, 0, {minimalChanges(false)}), std::nullopt);
    PbemTurnOutcome const different = run();
    EXPECT_EQ(different.warnings,
              Strings{"a.plr and b.plr: two different files of the same revision for Empire 0; none is taken"});
    EXPECT_TRUE(different.orders.empty());
    EXPECT_TRUE(different.processedFiles.empty());
    EXPECT_EQ(different.playedByComputer, (Strings{"Empire 0", "Empire 1"}));
}

TEST_F(PbemOrders, APasswordOfRelease06MovesToTheNewOneItsPlayerChose) {
    state.empires[0].password_check = legacyCheck();
    // Carries both proofs: the hash of the old password shows who the player is, and the signature
    // with the new key comes with the verifier that takes its place.
    put("a.plr", orders(state, 0), key, legacyPasswordHash(oldPassword));
    PbemTurnOutcome const outcome = run();
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings[0];
    EXPECT_EQ(outcome.passwordMigrations, Strings{"Empire 0"});
    EXPECT_EQ(state.empires[0].password_check, verifierText(*key));
}

TEST_F(PbemOrders, APasswordOfRelease06IsCheckedBeforeItMoves) {
    // One way for the move to be refused. oldHash and withKey shape the file, and allowMigration
    // is the host's setting.
    struct Case {
        char const* what;
        bool allowMigration;
        std::string oldHash;
        bool withKey;
        std::string warning;
    };
    std::vector<Case> const cases = {
        {"migration not allowed", false, legacyPasswordHash(oldPassword), true,
         "a.plr: Empire 0's password is still in the form of Vastrel 0.6, and this host does not move such "
         "passwords itself: reset it (Reset Passwords)"},
        {"wrong old password", true, legacyPasswordHash("guess"), true, "a.plr: wrong password for Empire 0"},
        {"no new password", true, legacyPasswordHash(oldPassword), false, "a.plr: Empire 0 needs a new password"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass needs a fresh state, since the run plays the turn even when the file is
        // refused. The file a.plr is simply overwritten.
        state = gameOf({kHuman, kHuman, kComputer}, true);
        state.empires[0].password_check = legacyCheck();
        put("a.plr", orders(state, 0), c.withKey ? key : std::nullopt, c.oldHash);
        PbemTurnOutcome const outcome = run(c.allowMigration);
        EXPECT_EQ(outcome.warnings, Strings{c.warning});
        // A refused move must leave the old check in place, or the player would be locked out with
        // both passwords.
        EXPECT_EQ(state.empires[0].password_check, legacyCheck());
    }

    // Signed with the new key, then changed: the signature no longer checks.
    state = gameOf({kHuman, kHuman, kComputer}, true);
    state.empires[0].password_check = legacyCheck();
    OrdersFile file = orders(state, 0);
    // Signed first and changed afterwards. put() would sign again and hide the change, so the file
    // is encoded directly.
    file.sign(key, legacyPasswordHash(oldPassword));
    file.orders.commands.push_back(minimalChanges(true));
    auto const bytes = encodeOrdersFile(file, host.pbemBox.publicKey);
    vastrel::test::writeFile(ordersFolder / "a.plr", std::string(bytes.value().begin(), bytes.value().end()));
    EXPECT_EQ(run().warnings, Strings{"a.plr: the file was changed after it was signed"});
}

// Each file would be accepted alone: both know the old password and both are signed. The later
// time does not settle it as it does for plain orders, because taking the wrong one would give the
// empire a password its player did not choose.
TEST_F(PbemOrders, DifferentNewPasswordsKeepTheOldOneAndBothFiles) {
    state.empires[0].password_check = legacyCheck();
    put("a.plr", orders(state, 0, {}, 1000), key, legacyPasswordHash(oldPassword));
    put("b.plr", orders(state, 0, {}, 2000), otherKey, legacyPasswordHash(oldPassword));
    PbemTurnOutcome const outcome = run();
    EXPECT_EQ(outcome.warnings, Strings{"a.plr, b.plr: different new passwords for Empire 0; none is taken (ask the "
                                        "player which is theirs)"});
    EXPECT_EQ(state.empires[0].password_check, legacyCheck());
    EXPECT_TRUE(outcome.passwordMigrations.empty());
    EXPECT_TRUE(outcome.processedFiles.empty());
    EXPECT_EQ(outcome.playedByComputer, (Strings{"Empire 0", "Empire 1"}));
}

// With no password check set there is nothing to compare a signature with, so a file signed with
// any key and an unsigned one are both taken.
TEST_F(PbemOrders, AnEmpireWithoutAPasswordTakesAnyWellMadeFile) {
    put("a.plr", orders(state, 0), otherKey);
    put("b.plr", orders(state, 1), std::nullopt);
    PbemTurnOutcome const outcome = run();
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings[0];
    EXPECT_EQ(outcome.orders, (Strings{"Empire 0", "Empire 1"}));
}

TEST_F(PbemOrders, APasswordEmpireTakesFilesSignedWithItsKey) {
    state.empires[0].password_check = verifierText(*key);
    // The file sets a new password but is signed with the present one. The signature is checked
    // against the state before the orders run, and only then does the check change to the new
    // key's.
    put("a.plr", orders(state, 0, {newPasswordCheck(verifierText(*otherKey))}), key);
    PbemTurnOutcome const outcome = run();
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings[0];
    EXPECT_EQ(outcome.orders, Strings{"Empire 0"});
    EXPECT_EQ(state.empires[0].password_check, verifierText(*otherKey));
}

TEST_F(PbemOrders, OrdersAreAdmittedAsAPlayersAndEachViewIsMadeOnce) {
    game::cmd::SendMessage message;
    // A player's file claims a flag that is not a player's to set. The intake has to clear it
    // before the orders reach the turn.
    message.minister = true;
    put("a.plr", orders(state, 0, {message}, 1000), std::nullopt);
    put("b.plr", orders(state, 0, {message}, 2000), std::nullopt);

    PbemTurnOutcome outcome;
    ViewDigestCache views(rules, state);
    std::vector<OrdersCandidate> const chosen = take(outcome, views);
    // Both files name Empire 0, so the view made for the first digest serves the second as well.
    // Without the cache the count would be 2.
    EXPECT_EQ(views.viewsMade(), 1u);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].path, ordersFolder / "b.plr");
    auto const* sent = std::get_if<game::cmd::SendMessage>(&chosen[0].file.orders.commands.at(0));
    // Stops the test here if the command is of another kind, since get_if then returns null and
    // the next line reads through the pointer.
    ASSERT_NE(sent, nullptr);
    EXPECT_FALSE(sent->minister);
}

// A refused command is no fault of the file: it gives a refused line instead of a warning, and the
// commands after it are still carried out, as the option set by the second one shows.
TEST_F(PbemOrders, RefusedCommandsBecomeRefusedLines) {
    game::cmd::SetDesignObsolete missing;
    missing.design = 999;
    put("a.plr", orders(state, 0, {missing, minimalChanges(true)}), std::nullopt);
    PbemTurnOutcome const outcome = run();
    EXPECT_TRUE(outcome.warnings.empty());
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(outcome.refused[0].rfind("Empire 0: ", 0), 0u) << outcome.refused[0];
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);

    PbemTurnOutcome lines;
    // Empire 9 is not in the state, so its line gets a question mark for the name where Empire 1's
    // gets its own.
    std::vector<game::Refusal> const refusals = {{game::EmpireId{1}, "No."}, {game::EmpireId{9}, "Never."}};
    addRefusals(state, lines, refusals);
    EXPECT_EQ(lines.refused, (Strings{"Empire 1: No.", "?: Never."}));
}

}  // namespace
}  // namespace vastrel::net
