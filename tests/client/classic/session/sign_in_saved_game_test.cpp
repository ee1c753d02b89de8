// Signing in from the command line to saved games the tests write: engine
// saved games of the sample data set and classic saved games of our own
// classic writer, each refusal with its status and text, and files cut at
// every length.

#include "client/classic/captured_log.h"
#include "client/sample_game.h"
#include "test_user_folder.h"

#include "classicfile/file_writers.h"
#include "classicfile/save_exporter.h"
#include "client/classic/session/sign_in_saved_game.h"
#include "core/files.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/commands/checks/old_password.h"
#include "net/password_fixture.h"
#include "net/verifier.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

namespace fs = std::filesystem;

// Goes both into the header of the saved games and into the verifiers made for them. Passwords are
// checked together with the game's id, so the two must agree for the right password to match.
constexpr std::uint64_t kGameId = 4242;
// A stored file, because classicSave builds from the sample rules and so cannot produce a game
// with another number of racial traits.
fs::path const kOtherTraitsSave = fs::path(VASTREL_TEST_DATA) / "classic-files" / "small.gam";

// The helpers write each game into the test's own folder and return its path, so a test signs in
// through a real file. Games written in one test need different names, or the later one takes the
// place of the earlier.
class SignInToSavedGame : public net::test::PasswordTest {
protected:
    TestUserFolder user;

    // The state saved under a header of this data set, which `edit` may
    // change first.
    fs::path engineSave(std::string const& name, game::GameState const& state,
                        std::function<void(game::SavedGameHeader&)> const& edit = {}) const {
        fs::path const path = user.temp.path() / name;
        game::SavedGameHeader header;
        header.gameName = "signed";
        header.dataSet = game::dataSetIdentity(*sharedSampleRules());
        header.gameId = kGameId;
        // Runs after the fields above are filled, so a test can replace any of them, for instance
        // the identity of the data set.
        if (edit) edit(header);
        auto const written = game::saveGameFile(path, state, header);
        // EXPECT and not ASSERT, since a fatal assertion can only return from a function without a
        // result.
        EXPECT_TRUE(written.ok()) << written.error();
        return path;
    }

    // Two humans, the second with the password "secret word".
    static game::GameState protectedGame(bool simultaneous) {
        game::GameState state = sampleGame({kHuman, kHuman}, simultaneous);
        // Empire 0 stays without a password, so player 1 signs in with an empty entry and player 2
        // needs this one. Player numbers are one higher than the empire's place in the list.
        state.empires[1].password_check = net::makeVerifier("secret word", kGameId);
        return state;
    }

    // A classic saved game of two humans of the given version, the second
    // with the password " Secret " as the classic game stores it; with
    // `otherSums` its data-file checks are not this data set's.
    fs::path classicSave(std::string const& name, std::string const& version, bool otherSums = false,
                         std::vector<std::uint8_t> const& kinds = {kHuman, kHuman}) const {
        classicfile::ConversionNotes notes;
        classicfile::SaveExportOptions options;
        options.seed = 5;
        auto built =
            classicfile::buildClassicSave(*sharedSampleRules(), sampleGame(kinds, true), &notes, options);
        EXPECT_TRUE(built.ok()) << built.error();
        classicfile::ClassicSave save = std::move(built).value();
        // The version stands in four places of a classic save. All are set together, so that the
        // file does not contradict itself about it.
        save.version = save.summary.version = save.prologue.version = save.prologue.version_copy = version;
        // A game of a single human has no second empire to give a password to; without the check
        // the index would be out of range.
        if (save.empires.size() > 1) save.empires[1].password = " Secret ";
        // One sum that is off by one is enough for the files to count as different.
        if (otherSums) save.options.data_checksums[3] += 1;
        auto const bytes = classicfile::writeSave(save);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        // Built from both ends of the byte list, so zero bytes in the save do not cut the text
        // short.
        return user.temp.write(name, std::string(bytes.value().begin(), bytes.value().end()));
    }

    // Takes the password by value, because signInToSavedGame clears the string it is given. Tests
    // can therefore pass a literal and need not care about the wiping.
    static SignInResult signIn(fs::path const& path, std::int32_t player, std::string password) {
        return signInToSavedGame(sharedSampleRules(), path, player, password);
    }
};

// Refusals for the engine's own saved games give the empire's name; for classic ones they give its
// number, as in "empire 2".
std::string wrongFor(game::GameState const& state, std::size_t empire) {
    return "Wrong password for " + state.empires[empire].name + ".";
}

TEST_F(SignInToSavedGame, EachCaseHasItsStatusAndText) {
    game::GameState const simultaneous = protectedGame(true);
    fs::path const engine = engineSave("engine.gam", simultaneous);
    game::GameState const turnBased = protectedGame(false);
    fs::path const turns = engineSave("turns.gam", turnBased);
    game::GameState finished = protectedGame(false);
    // The refusal expected for this game says "empire 0", the label that empireLabel also gives
    // for EmpireId::none().
    finished.game_over = 1;
    fs::path const over = engineSave("over.gam", finished);
    game::GameState fallen = sampleGame({kHuman, kHuman, kComputer}, true);
    // A dead empire and a computer's empire can both be signed in to: players 2 and 3 of this game
    // are expected to succeed.
    fallen.empires[1].alive = 0;
    fs::path const destroyed = engineSave("destroyed.gam", fallen);

    game::GameState modded = simultaneous;
    // This game differs in its mods and also in its data set, so it shows which of the two is
    // reported: the mods come first.
    modded.mods.push_back(mods::ModRef{"faraway", "1.2.0", "0123456789abcdef", true});
    fs::path const otherMods =
        engineSave("mods.gam", modded, [](game::SavedGameHeader& h) { h.dataSet = "Elsewhere#0123456789abcdef"; });
    fs::path const otherData =
        engineSave("data.gam", simultaneous, [](game::SavedGameHeader& h) { h.dataSet = "Elsewhere#0123456789abcdef"; });
    // The same name as in the two games before, only without the "#" part. That alone turns the
    // result from DataMismatch into ReadFailed.
    fs::path const oldIdentity =
        engineSave("old.gam", simultaneous, [](game::SavedGameHeader& h) { h.dataSet = "Elsewhere"; });
    // This file is never written. Signing in to it as player 0 must give ReadFailed and not the
    // message about the player number, so the file is read before the number is looked at.
    fs::path const missing = user.temp.path() / "missing.gam";

    fs::path const classic195 = classicSave("c195.gam", "1.95");
    fs::path const classic142 = classicSave("c142.gam", "1.42");
    // The same altered sum in three versions: 1.40 still opens, while 1.42 and 1.95 are refused.
    // The unaltered 1.42 game opens, so the refusal comes from the sum and not from the version.
    fs::path const other140 = classicSave("o140.gam", "1.40", true);
    fs::path const other142 = classicSave("o142.gam", "1.42", true);
    fs::path const other195 = classicSave("o195.gam", "1.95", true);

    std::vector<std::string> const modLines = sharedSampleRules()->modDifferences(modded.mods, "the game");
    // The expected text is put together from the lines the rules give. If there were none it would
    // shrink to its heading and the case would prove little.
    ASSERT_FALSE(modLines.empty());
    std::string modsText = "The game was played with other mods than the ones in use:";
    for (std::string const& line : modLines) modsText += "\n  " + line;
    std::string const here = game::dataSetIdentity(*sharedSampleRules());

    // The player is the number as typed by the user, starting at 1. The message is compared whole
    // and is empty for a successful sign-in.
    struct Case {
        char const* label;
        fs::path file;
        std::int32_t player;
        char const* password;
        SignInStatus status;
        std::string message;
    };
    Case const cases[] = {
        {"no password: empty", engine, 1, "", SignInStatus::Ok, ""},
        {"no password: blanks and controls", engine, 1, " \t\x01 ", SignInStatus::Ok, ""},
        {"no password: a letter", engine, 1, "x", SignInStatus::Refused, wrongFor(simultaneous, 0)},
        {"verifier: blanks and capitals forgiven", engine, 2, "  Secret WORD ", SignInStatus::Ok, ""},
        {"verifier: another byte", engine, 2, "secret-word", SignInStatus::Refused, wrongFor(simultaneous, 1)},
        {"verifier: no entry", engine, 2, "", SignInStatus::Refused, wrongFor(simultaneous, 1)},
        {"player 3 of two", engine, 3, "anything", SignInStatus::Refused, "The game has no empire 3."},
        {"player 0", engine, 0, "", SignInStatus::Failed, "No player number was given."},
        {"player -1", engine, -1, "", SignInStatus::Failed, "No player number was given."},
        {"player 0 of no file", missing, 0, "", SignInStatus::ReadFailed,
         core::readFileBytes(missing, core::kLargeFileLimit).error()},
        {"mods before the data set", otherMods, 1, "", SignInStatus::DataMismatch, modsText},
        {"another data set", otherData, 1, "", SignInStatus::DataMismatch,
         "The game was made with the data set Elsewhere#0123456789abcdef, but this data set is " + here + "."},
        // Left to the opener, which compares the whole text.
        {"an identity without '#'", oldIdentity, 1, "", SignInStatus::ReadFailed,
         "The game was created with data set Elsewhere, but this data set is " + here + "."},
        {"turn-based: whose turn it is", turns, 1, "", SignInStatus::Ok, ""},
        {"turn-based: another's turn", turns, 2, "secret word", SignInStatus::Failed,
         "It is " + turnBased.empires[0].name + "'s turn, not " + turnBased.empires[1].name + "'s."},
        {"turn-based and over", over, 1, "", SignInStatus::Failed,
         "It is empire 0's turn, not " + finished.empires[0].name + "'s."},
        {"simultaneous: any empire", engine, 2, "secret word", SignInStatus::Ok, ""},
        {"a destroyed empire", destroyed, 2, "", SignInStatus::Ok, ""},
        {"a computer empire", destroyed, 3, "", SignInStatus::Ok, ""},
        {"classic: blanks and capitals forgiven", classic195, 2, "SECRET  ", SignInStatus::Ok, ""},
        {"classic: another byte", classic195, 2, "Secret!", SignInStatus::Refused, "Wrong password for empire 2."},
        {"classic: no password takes blanks", classic195, 1, " \t ", SignInStatus::Ok, ""},
        {"classic: no password refuses a letter", classic195, 1, "x", SignInStatus::Refused,
         "Wrong password for empire 1."},
        {"classic: player 3 of two", classic195, 3, "secret", SignInStatus::Refused, "The game has no empire 3."},
        {"classic 1.42 of this data set", classic142, 2, "secret", SignInStatus::Ok, ""},
        {"classic 1.40 is not checked", other140, 2, "secret", SignInStatus::Ok, ""},
        {"classic 1.42 of other files", other142, 2, "secret", SignInStatus::DataMismatch,
         "The game was saved with other data files than the ones loaded."},
        {"classic 1.95 of other files", other195, 1, "", SignInStatus::DataMismatch,
         "The game was saved with other data files than the ones loaded."},
        {"classic of another trait count", kOtherTraitsSave, 1, "", SignInStatus::DataMismatch,
         "The game was saved with other data files (another number of racial traits)."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        SignInResult const result = signIn(c.file, c.player, c.password);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        // There is a session exactly when the status is Ok. A mismatch ends the test here, before
        // the session is used further down.
        ASSERT_EQ(result.session != nullptr, c.status == SignInStatus::Ok);
        if (result.session == nullptr) continue;
        // Player 2, for example, must become EmpireId{1}.
        EXPECT_EQ(result.session->empire, game::EmpireId{c.player - 1});
        EXPECT_EQ(result.session->openedAs, 0u) << "nobody is asked who plays";
        EXPECT_TRUE(result.session->fromSavedGame);
    }
}

TEST_F(SignInToSavedGame, TheEmpireIsCheckedBeforeAnyPasswordWork) {
    fs::path const engine = engineSave("engine.gam", protectedGame(true));
    // Set back after protectedGame has made its verifier, so that only the two sign-ins that
    // follow can count.
    runs = 0;
    // The password is the right one for player 2, but the game has no player 3. It must be turned
    // away for the empire alone, without the costly key being worked out.
    EXPECT_EQ(signIn(engine, 3, "secret word").status, SignInStatus::Refused);
    EXPECT_EQ(signIn(engine, 0, "secret word").status, SignInStatus::Failed);
    EXPECT_EQ(runs, 0);
}

TEST_F(SignInToSavedGame, PasswordWorkThatCannotBeDoneIsAFailureWithItsText) {
    game::GameState state = protectedGame(true);
    std::string const made = state.empires[1].password_check;  // "pk2:<KiB>:<passes>:<keys>"
    // Keeps the keys and replaces the two costs. The search from position 4 finds the colon after
    // the KiB, the next one the colon after the passes: from "pk2:64:3:K" the colons are at 6 and
    // 8, and the rest from 9 is "K". The result asks for 1048576 KiB, which is 1 GiB.
    state.empires[1].password_check = "pk2:1048576:16:" + made.substr(made.find(':', made.find(':', 4) + 1) + 1);
    fs::path const heavy = engineSave("heavy.gam", state);
    runs = 0;
    SignInResult const result = signIn(heavy, 2, "secret word");
    // Failed and not Refused: the key was never worked out, so nothing can be said about whether
    // the password was right.
    EXPECT_EQ(result.status, SignInStatus::Failed);
    EXPECT_TRUE(result.message.starts_with("This password's key needs ")) << result.message;
    EXPECT_EQ(runs, 0);
}

TEST_F(SignInToSavedGame, AnOldCheckThatMatchedBecomesAVerifier) {
    game::GameState state = protectedGame(true);
    state.empires[1].password_check = game::passwordHash("old word");
    fs::path const path = engineSave("old.gam", state);
    // A refusal must leave the file as it is, since the next sign-in opens the same path and still
    // has to find the old check in it.
    EXPECT_EQ(signIn(path, 2, "old words").status, SignInStatus::Refused);
    SignInResult const result = signIn(path, 2, " Old Word ");
    ASSERT_EQ(result.status, SignInStatus::Ok) << result.message;
    // A reference into the result, which owns the session, so the result has to stay alive until
    // the last check.
    ClassicSession const& session = *result.session;
    std::string const& now = session.state.empires[1].password_check;
    ASSERT_TRUE(net::parseVerifier(now).has_value()) << now;
    // The entry was " Old Word ", yet the new verifier matches "old word": blanks at the ends and
    // capitals play no part in it.
    EXPECT_TRUE(net::passwordMatches(now, "old word", session.gameId));
    EXPECT_GT(session.changeCounter, 1u);
}

TEST_F(SignInToSavedGame, DataFilesThatCannotBeCheckedAreAMismatch) {
    // Loads a rule set of its own, because its folder is about to be cleared and the shared one is
    // used by the other tests.
    ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
    ASSERT_TRUE(loaded.ruleset.has_value());
    // Without a folder there are no files to compare with the sums in the save. The game must then
    // be refused and not opened unchecked, even though the password given is the right one.
    loaded.ruleset->dataFolder.clear();
    auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
    std::string password = "secret";
    SignInResult const result = signInToSavedGame(rules, classicSave("c.gam", "1.95"), 2, password);
    EXPECT_EQ(result.status, SignInStatus::DataMismatch);
    EXPECT_EQ(result.message, "The data files could not be checked: the data set was not read from a folder.");
}

// Every shorter start of a whole file, each signed in to as a file of its
// own: a suite of long cases, which ctest starts first.
class SavedGameCuts : public SignInToSavedGame {
protected:
    void expectEveryCutUnreadable(fs::path const& whole) const {
        std::string const bytes = test::readFile(whole);
        ASSERT_FALSE(bytes.empty());
        fs::path const cut = user.temp.path() / "cut.gam";
        // Starts with an empty file and stops one byte short of the whole: a file of three bytes
        // is tried with lengths 0, 1 and 2.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            // A new file each time: truncating one in place may wait for the disk.
            fs::remove(cut);
            test::writeFile(cut, bytes.substr(0, length));
            // Player 1 has no password, so the empty entry would be accepted for the whole file.
            // Only the cut can be the reason for a failure.
            SignInResult const result = signIn(cut, 1, "");
            // Stops at the first length that gives another result and names it, instead of
            // reporting every longer one as well.
            ASSERT_EQ(result.status, SignInStatus::ReadFailed) << length << ": " << result.message;
            ASSERT_EQ(result.session, nullptr);
        }
    }
};

TEST_F(SavedGameCuts, AnEngineSavedGameCutAtEveryLengthCannotBeRead) {
    // There is one sign-in per byte of the file, so a game with a single empire keeps the loop
    // shorter.
    expectEveryCutUnreadable(engineSave("engine.gam", sampleGame({kHuman}, true)));
}

TEST_F(SavedGameCuts, AClassicSavedGameCutAtEveryLengthCannotBeRead) {
    // With one human, classicSave sets no password, which the empty entry used for the cuts relies
    // on.
    expectEveryCutUnreadable(classicSave("classic.gam", "1.95", false, {kHuman}));
}

TEST_F(SignInToSavedGame, NoPasswordIsLoggedOrGivenBack) {
    fs::path const engine = engineSave("engine.gam", protectedGame(true));
    fs::path const classic = classicSave("classic.gam", "1.95");
    // Opened after both games have been written, so what it catches comes from the sign-ins.
    CapturedLog const log;
    ASSERT_TRUE(log.opened());
    struct Try {
        fs::path file;
        char const* password;
        SignInStatus status;
    };
    Try const tries[] = {
        {engine, "Wrong Engine Entry", SignInStatus::Refused},
        {engine, " SECRET word ", SignInStatus::Ok},
        {classic, "Wrong Classic Entry", SignInStatus::Refused},
        {classic, " SECRET ", SignInStatus::Ok},
    };
    std::string given;
    for (Try const& t : tries) {
        std::string password = t.password;
        // Called directly and not through signIn, which would hand over a copy of its own. The
        // wiping could not be seen in this string then.
        SignInResult const result = signInToSavedGame(sharedSampleRules(), t.file, 2, password);
        EXPECT_EQ(result.status, t.status) << result.message;
        EXPECT_TRUE(password.empty()) << "wiped";
        // Gathers everything the caller gets back as text: the result's message and, after a
        // success, the session's messages and status text. Refusals are searched as well as
        // successes.
        given += result.message + "\n";
        if (result.session != nullptr) {
            for (std::string const& message : result.session->messages) given += message + "\n";
            given += result.session->statusText + "\n";
        }
    }
    std::string const logged = log.text();
    // Shows that the log really was caught. With an empty log the searches that follow would find
    // nothing and pass.
    EXPECT_NE(logged.find("Imported the Farcourt Saga saved game"), std::string::npos) << "the log is written";
    // Besides the entries as typed, the list has forms in small letters without the outer blanks,
    // since the comparison ignores both and a text could carry the password in that form.
    for (char const* secret : {"Wrong Engine Entry", "SECRET word", "secret word", "Wrong Classic Entry", "SECRET",
                               "wrong classic entry", "wrong engine entry"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
        EXPECT_EQ(given.find(secret), std::string::npos) << secret;
    }
}

TEST(SignInTexts, ClassicPasswordsForgiveBlanksAndCapitalsOnly) {
    struct Case {
        char const* stored;
        char const* typed;
        bool same;
    };
    // Blanks and control characters are dropped at the ends only: inside the word they make a
    // difference, as "Secr et" and "se\x01cret" show. Capitals are forgiven for ASCII letters
    // only, so the two entries that differ in the bytes 89 and a9 stay different.
    Case const cases[] = {
        {"Secret", "secret", true},     {" Secret\t", "SECRET", true}, {"", " \x01\x20", true},
        {"Secret", "Secret!", false},   {"Secret", "Secr et", false},  {"\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", false},
        {"se\x01cret", "secret", false}, {"", "x", false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(sameClassicPassword(c.stored, c.typed), c.same) << c.stored << " / " << c.typed;
        // The same pair the other way round: it must not matter which side is the stored one.
        EXPECT_EQ(sameClassicPassword(c.typed, c.stored), c.same) << c.typed << " / " << c.stored;
    }
}

TEST(SignInTexts, EmpireLabelsNameOrNumber) {
    std::vector<std::string> const names = {"Ann", "Bob"};
    EXPECT_EQ(empireLabel(names, 1), "Bob");
    // Past the end of the list the label falls back to the number, one higher than the index:
    // index 2 of two names gives "empire 3".
    EXPECT_EQ(empireLabel(names, 2), "empire 3");
    // Adding one to the largest 32-bit value wraps round to 0, hence "empire 0". EmpireId::none()
    // must give the same text.
    EXPECT_EQ(empireLabel(names, 0xFFFFFFFFu), "empire 0");
    std::vector<game::Empire> empires(2);
    empires[0].name = "Ann";
    EXPECT_EQ(empireLabel(empires, game::EmpireId{0}), "Ann");
    EXPECT_EQ(empireLabel(empires, game::EmpireId{5}), "empire 6");
    EXPECT_EQ(empireLabel(empires, game::EmpireId::none()), "empire 0");
}

TEST(SignInTexts, TheDataSetTextNamesTheIdentityAsCompared) {
    std::shared_ptr<game::Rules const> const rules = sharedSampleRules();
    game::SavedGameHeader header;
    header.dataSet = "Elsewhere#0123456789abcdef";
    header.format = 9;
    EXPECT_EQ(signInDataSetMismatchText(header, *rules),
              "The game was made with the data set Elsewhere#0123456789abcdef, but this data set is " +
                  game::dataSetIdentity(*rules) + ".");
    // Only the format changes. From 9 to 8 the text names this data set by its base identity, the
    // one that is compared for the older format, so that the message shows the two values that
    // really differed.
    header.format = 8;
    EXPECT_EQ(signInDataSetMismatchText(header, *rules),
              "The game was made with the data set Elsewhere#0123456789abcdef, but this data set is " +
                  game::baseDataSetIdentity(*rules) + ".");
}

}  // namespace
}  // namespace vastrel::client::classic::testing
