// Signing in from the command line to the turn files the landed host side
// writes of small games of the sample data set: which player number opens
// which file, the password forms, the mods and data set, the host key, and
// files cut at every length.

#include "client/classic/captured_log.h"
#include "client/pbem_fixture.h"

#include "client/classic/session/sign_in_turn_file.h"
#include "core/files.h"
#include "net/known_hosts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Signs in to turn files through signInToTurnFile and compares the status, the exact message and
// what was opened. The tests get their files from threeHumans or hostTurn, and some remake one
// with a changed header, verifier, state or host key and sign it again, so that the change under
// test decides the outcome. Each sign-in that names no other known-hosts file uses the fixture's
// own, so a host key learned by one sign-in counts for the later ones of the same test. The
// counter runs is set to 0 before a call to see how much password work it did.
class SignInToTurnFile : public PbemClientTest {
protected:
    // The turn files of a simultaneous game of three humans, the third
    // without a password, one per empire in empire order.
    std::vector<fs::path> threeHumans() {
        std::vector<fs::path> paths;
        // Index i of the result belongs to empire i, whose player number at sign-in is i + 1:
        // files[2] is opened as player 3.
        for (net::WrittenTurnFile const& file : hostTurn(hostGame({kHuman, kHuman, kHuman}, true))) {
            paths.push_back(file.path);
        }
        EXPECT_EQ(paths.size(), 3u);
        return paths;
    }

    // The password comes by value because signInToTurnFile empties the string it is given; the
    // caller's passwords[0] thus stays usable for the next call.
    TurnSignInResult signIn(fs::path const& path, std::int32_t player, std::string password,
                            TurnOpenOptions trust = {}) const {
        // A caller may set trustNewKey alone: the empty path is filled in here, so the sign-in
        // still checks against the key recorded earlier in the test.
        if (trust.knownHostsPath.empty()) trust.knownHostsPath = known;
        return signInToTurnFile(*rules, path, player, password, {}, trust);
    }

    // The file remade with its header changed and signed again.
    fs::path withHeader(fs::path const& path, std::string const& name,
                        std::function<void(game::SavedGameHeader&)> const& edit) const {
        net::TurnFile file = readBack(path);
        edit(file.header);
        // The signature has to be made after the edit, and with the same host's key, so that
        // neither a stale signature nor a changed key is what stops the sign-in.
        net::signTurnFile(file, host.pbemSigning);
        return put(name, file);
    }
};

// One table row per outcome, each with its whole message; the expected texts take names, mod lines
// and file errors from the same functions the program uses, so only the wording put around them is
// fixed here.
TEST_F(SignInToTurnFile, EachCaseHasItsStatusAndText) {
    std::vector<fs::path> const files = threeHumans();
    ASSERT_EQ(files.size(), 3u);
    std::vector<std::string> const names = readBack(files[0]).header.empireNames;
    ASSERT_EQ(names.size(), 3u);

    net::TurnFile legacy = readBack(files[0]);
    // A verifier of 64 characters without the "pk2:" start stands for the older password form,
    // which is answered with a request to choose a new password.
    legacy.verifier = std::string(64, 'a');
    net::signTurnFile(legacy, host.pbemSigning);
    fs::path const legacyFile = put("legacy.turn", legacy);

    net::TurnFile heavy = readBack(files[0]);
    std::string const made = heavy.verifier;  // "pk2:<KiB>:<passes>:<keys>"
    // Keeps the keys and replaces both costs. The inner find starts after "pk2:" and stops at the
    // colon behind the KiB, the outer one at the colon behind the passes. With "pk2:64:3:AB" they
    // give 6 and 8, and substr(9) is "AB". The new cost is 1048576 KiB, which is 1 GiB, in 16
    // passes.
    heavy.verifier = "pk2:1048576:16:" + made.substr(made.find(':', made.find(':', 4) + 1) + 1);
    net::signTurnFile(heavy, host.pbemSigning);
    fs::path const heavyFile = put("heavy.turn", heavy);

    mods::ModRef const faraway{"faraway", "1.2.0", "0123456789abcdef", true};
    std::string const elsewhere = "Elsewhere#0123456789abcdef";
    // Both the mods and the data set are wrong in this file, so its row shows that the mods are
    // reported first; data.turn differs in the data set alone.
    fs::path const otherMods = withHeader(files[0], "mods.turn", [&](game::SavedGameHeader& header) {
        header.mods.push_back(faraway);
        header.dataSet = elsewhere;
    });
    fs::path const otherData =
        withHeader(files[0], "data.turn", [&](game::SavedGameHeader& header) { header.dataSet = elsewhere; });
    std::string modsText = "The game was played with other mods than the ones in use:";
    // One indented line per difference, in the order modDifferences gives them.
    for (std::string const& line : rules->modDifferences(std::vector<mods::ModRef>{faraway}, "the game")) {
        modsText += "\n  " + line;
    }
    // The password still fits this file and the header names the right empire, so the refusal can
    // come only once the state has been looked at.
    fs::path const fallen = put("fallen.turn", remade(readBack(files[0]), passwords[0], [](game::GameState& state) {
                                    state.empires[0].alive = 0;
                                }, host));
    fs::path const missing = folder.path() / "missing.turn";

    struct Case {
        char const* label;
        fs::path file;
        std::int32_t player;
        std::string password;
        SignInStatus status;
        std::string message;
    };
    // Players count from 1 and empires from 0, while the messages show the player's number:
    // files[1] is "empire 2". The refused numbers 0 and -4 are repeated as given, not shifted or
    // clamped.
    Case const cases[] = {
        {"player 1 of the first empire's file", files[0], 1, passwords[0], SignInStatus::Ok, ""},
        {"player 0 points there too, but is refused", files[0], 0, passwords[0], SignInStatus::Failed,
         "This turn file is " + names[0] + "'s (empire 1), not empire 0's."},
        {"a player below 0", files[0], -4, passwords[0], SignInStatus::Failed,
         "This turn file is " + names[0] + "'s (empire 1), not empire -4's."},
        {"the second empire's file as player 1", files[1], 1, passwords[1], SignInStatus::Failed,
         "This turn file is " + names[1] + "'s (empire 2), not empire 1's."},
        {"the second empire's file as player 2", files[1], 2, passwords[1], SignInStatus::Ok, ""},
        {"a wrong password", files[0], 1, passwords[1], SignInStatus::Refused, "Wrong password for " + names[0] + "."},
        {"blanks and capitals forgiven", files[0], 1, " Ann's LONG Secret\t", SignInStatus::Ok, ""},
        {"no password: empty", files[2], 3, "", SignInStatus::Ok, ""},
        {"no password: blanks", files[2], 3, " \t ", SignInStatus::Ok, ""},
        {"no password: a letter", files[2], 3, "x", SignInStatus::Refused, "Wrong password for " + names[2] + "."},
        {"a 0.6 password", legacyFile, 1, passwords[0], SignInStatus::Failed,
         "This game was made by Vastrel 0.6: " + names[0] +
             " chooses a new password this turn. Open the turn file in the Play by E-mail window."},
        {"mods before the data set", otherMods, 1, passwords[0], SignInStatus::DataMismatch, modsText},
        {"another data set", otherData, 1, passwords[0], SignInStatus::DataMismatch,
         "The game was made with the data set " + elsewhere + ", but this data set is " +
             game::dataSetIdentity(*rules) + "."},
        {"the opener's own refusal", fallen, 1, passwords[0], SignInStatus::Failed,
         names[0] + " has been destroyed."},
        {"no file", missing, 1, passwords[0], SignInStatus::ReadFailed,
         core::readFileBytes(missing, core::kLargeFileLimit).error()},
        {"a host's game file", gamePath, 1, passwords[0], SignInStatus::ReadFailed,
         net::readTurnFile(gamePath).error()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        TurnSignInResult const result = signIn(c.file, c.player, c.password);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        bool const ok = c.status == SignInStatus::Ok;
        // These two checks must stop the test on failure, as the lines below read both optionals.
        // They also fix the rule that a failed sign-in hands back neither a file nor a turn.
        ASSERT_EQ(result.file.has_value(), ok);
        ASSERT_EQ(result.turn.has_value(), ok);
        if (!ok) continue;
        // Player 2 of the second file becomes empire 1.
        EXPECT_EQ(result.turn->empire, c.player - 1);
        EXPECT_EQ(result.file->path, c.file);
        // signIn passes an empty orders folder, which stands for the folder the turn file lies in.
        EXPECT_EQ(result.turn->ordersFolder, c.file.parent_path()) << "beside the turn file";
        EXPECT_FALSE(result.file->state.empires.empty()) << "the file is opened for the empire";
    }

    // Refused before any password work.
    for (fs::path const& path : {legacyFile, heavyFile, files[1]}) {
        // Set back for each file, so that a count left by the sign-ins above or by the previous
        // file cannot show up here.
        runs = 0;
        (void)signIn(path, 1, passwords[0]);
        EXPECT_EQ(runs, 0) << path;
    }
    // Even the right password fails on this file: the cost is judged from the verifier's text,
    // before a key is made.
    TurnSignInResult const tooMuch = signIn(heavyFile, 1, passwords[0]);
    EXPECT_EQ(tooMuch.status, SignInStatus::Failed);
    EXPECT_TRUE(tooMuch.message.starts_with("This password's key needs ")) << tooMuch.message;
}

// The entry here differs from the stored password in capitals and blanks, so the keys kept in the
// turn must come from the form that matched and not from what was typed.
TEST_F(SignInToTurnFile, TheFormThatMatchedOpensTheTurn) {
    std::vector<fs::path> const files = threeHumans();
    ASSERT_EQ(files.size(), 3u);
    TurnSignInResult const result = signIn(files[0], 1, "  ANN's long secret ");
    ASSERT_EQ(result.status, SignInStatus::Ok) << result.message;
    ASSERT_TRUE(result.turn->passwordKey.has_value());
    // Turning the keys back into verifier text lets them be compared with the file's own verifier.
    EXPECT_EQ(net::verifierText(*result.turn->passwordKey), readBack(files[0]).verifier)
        << "the turn's keys are those of the lower-case trimmed form";

    fs::path const orders = folder.path() / "outbox";
    // A named copy, passed straight to signInToTurnFile: through signIn the wiping would happen to
    // its own parameter and could not be seen, and no orders folder could be given.
    std::string password = passwords[0];
    TurnOpenOptions trust;
    trust.knownHostsPath = known;
    TurnSignInResult const elsewhere = signInToTurnFile(*rules, files[0], 1, password, orders, trust);
    ASSERT_EQ(elsewhere.status, SignInStatus::Ok) << elsewhere.message;
    EXPECT_EQ(elsewhere.turn->ordersFolder, orders);
    EXPECT_TRUE(password.empty()) << "the typed password is wiped";
}

// Three steps that build on one another through the known-hosts file: the first sign-in records
// the key, the second meets another key and must leave the record alone, the third is told to
// trust it.
TEST_F(SignInToTurnFile, AChangedHostKeyIsRefusedUnlessTrusted) {
    std::vector<fs::path> const files = threeHumans();
    ASSERT_EQ(files.size(), 3u);
    ASSERT_EQ(signIn(files[0], 1, passwords[0]).status, SignInStatus::Ok);
    ASSERT_EQ(net::knownPbemHostKey(known, kPbemGameId), host.pbemSigning.publicKey) << "trusted on first use";

    // The same turn with its state unedited, remade for the other host, so the key is the one
    // thing that differs.
    fs::path const moved = put("moved.turn", remade(readBack(files[0]), passwords[0], [](game::GameState&) {}, otherHost));
    OpenedTurnFile file = opened(moved);
    // The expected text is taken from the opener itself, with empire index 0 for player 1: sign-in
    // has to pass on the opener's words unchanged.
    std::string const expected = openFor(file, 0, passwords[0]).error();
    TurnSignInResult const refused = signIn(moved, 1, passwords[0]);
    EXPECT_EQ(refused.status, SignInStatus::Failed);
    EXPECT_EQ(refused.message, expected);
    EXPECT_EQ(net::knownPbemHostKey(known, kPbemGameId), host.pbemSigning.publicKey) << "the old key stays";

    TurnOpenOptions trust;
    // The path stays empty and signIn fills in known, so this trust is given against the record
    // that caused the refusal above.
    trust.trustNewKey = true;
    EXPECT_EQ(signIn(moved, 1, passwords[0], trust).status, SignInStatus::Ok);
}

// A suite of one long case, which ctest starts first.
using TurnFileCuts = SignInToTurnFile;

// Each shorter length must end as ReadFailed, whatever part of the file the cut falls in; another
// status would mean that a partial file had been taken for a whole one.
TEST_F(TurnFileCuts, AFileCutAtEveryLengthCannotBeRead) {
    std::vector<net::WrittenTurnFile> const files = hostTurn(hostGame({kHuman}, true));
    ASSERT_EQ(files.size(), 1u);
    std::string const bytes = test::readFile(files[0].path);
    fs::path const cut = folder.path() / "cut.turn";
    // Starts with the empty file and stops one byte short of the whole: 3 bytes would be tried at
    // 0, 1 and 2.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // A new file each time: truncating one in place may wait for the disk.
        fs::remove(cut);
        test::writeFile(cut, bytes.substr(0, length));
        TurnSignInResult const result = signIn(cut, 1, passwords[0]);
        // Stops at the first length that fails and prints it, instead of repeating the failure for
        // the rest of the file.
        ASSERT_EQ(result.status, SignInStatus::ReadFailed) << length << ": " << result.message;
    }
}

// Runs one refused and one accepted entry, then searches both the program's log and the returned
// messages for the passwords.
TEST_F(SignInToTurnFile, NoPasswordIsLoggedOrGivenBack) {
    std::vector<fs::path> const files = threeHumans();
    ASSERT_EQ(files.size(), 3u);
    CapturedLog const log;
    ASSERT_TRUE(log.opened());
    // A marker line: without proof that the log is captured, the searches below would also pass on
    // an empty text.
    core::logInfo("captured");
    std::string given;
    for (char const* typed : {"Bob's Wrong Entry", " ANN's Long Secret "}) {
        std::string password = typed;
        TurnOpenOptions trust;
        trust.knownHostsPath = known;
        TurnSignInResult const result = signInToTurnFile(*rules, files[0], 1, password, {}, trust);
        EXPECT_TRUE(password.empty()) << "wiped";
        given += result.message + "\n";
    }
    std::string const logged = log.text();
    EXPECT_NE(logged.find("captured"), std::string::npos) << "the log is written";
    // Each entry is looked for in its typed capitals and in lower case, since matching also works
    // on a lowered copy. The outer blanks are left off, so a padded copy would be found as well.
    for (char const* secret : {"Bob's Wrong Entry", "bob's wrong entry", "ANN's Long Secret", "ann's long secret"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
        EXPECT_EQ(given.find(secret), std::string::npos) << secret;
    }
    // Shows that the first entry really reached the password check, so the searches had a refusal
    // message to look through.
    EXPECT_NE(given.find("Wrong password for "), std::string::npos) << given;
}

// The forms are tried in the order lowered and trimmed, trimmed, as typed. Against the verifier of
// "Pass Word", the entry " Pass Word " fails as "pass word", then fits as "Pass Word": two forms
// of work.
TEST_F(SignInToTurnFile, MatchingPasswordKeepsTheFirstFormAccepted) {
    std::string const lower = net::makeVerifier("pass word", kPbemGameId);
    std::string const mixed = net::makeVerifier("Pass Word", kPbemGameId);
    std::string const padded = net::makeVerifier(" Pass Word ", kPbemGameId);
    struct Case {
        char const* label;
        std::string verifier;
        char const* typed;
        PasswordCheck::Outcome outcome;
        char const* form;
        int work;  // the forms tried
    };
    // Equal forms are tried once: "pass-word" is already lowered and trimmed, so being wrong costs
    // 1 and not 3. An entry of blanks counts as no password and costs 0, and the first rows count
    // the control character \x01 as a blank.
    Case const cases[] = {
        {"no verifier, no entry", "", "", PasswordCheck::Outcome::Yes, "", 0},
        {"no verifier, blanks", "", " \t\x01", PasswordCheck::Outcome::Yes, "", 0},
        {"no verifier, a letter", "", "x", PasswordCheck::Outcome::No, "", 0},
        {"lowered and trimmed", lower, " Pass WORD ", PasswordCheck::Outcome::Yes, "pass word", 1},
        {"trimmed", mixed, " Pass Word ", PasswordCheck::Outcome::Yes, "Pass Word", 2},
        {"as typed", padded, " Pass Word ", PasswordCheck::Outcome::Yes, " Pass Word ", 3},
        {"wrong", lower, "pass-word", PasswordCheck::Outcome::No, "", 1},
        {"blanks against a verifier", lower, "   ", PasswordCheck::Outcome::No, "", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share verifiers and forms, so keys remembered from an earlier row would make
        // the work counted here too small.
        net::clearPasswordKeyCache();
        runs = 0;
        // A value that no row expects, so a Yes with an empty form proves that the form was
        // written.
        std::string form = "left over";
        PasswordCheck const check = matchingPassword(c.verifier, c.typed, kPbemGameId, form);
        EXPECT_EQ(check.outcome, c.outcome);
        // After a No the content of form is left open, so callers should read it on Yes alone.
        if (c.outcome == PasswordCheck::Outcome::Yes) {
            EXPECT_EQ(form, c.form);
        }
        EXPECT_EQ(runs, c.work);
    }

    // The same cut as in the sign-in cases: the keys stay and the costs are replaced, which gives
    // the outcome Failed and an error text instead of a plain No.
    std::string const heavy = "pk2:1048576:16:" + lower.substr(lower.find(':', lower.find(':', 4) + 1) + 1);
    std::string form;
    PasswordCheck const failed = matchingPassword(heavy, "pass word", kPbemGameId, form);
    EXPECT_EQ(failed.outcome, PasswordCheck::Outcome::Failed);
    EXPECT_TRUE(failed.error.starts_with("This password's key needs ")) << failed.error;
}

}  // namespace
}  // namespace vastrel::client::classic::testing
