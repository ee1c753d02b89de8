// Turn files opened in the client: the order of the checks, what the player
// chooses from, and the turn files a folder lists.
#include "client/pbem_fixture.h"

#include "client/settings/user_paths.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/container.h"
#include "game/turn/process_turn.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vastrel::client::classic::testing {
namespace {

using PbemOpenFile = PbemClientTest;

// Only the id differs from one call to the next, so a test can tell two mods apart in an error
// text by their ids alone.
mods::ModRef modOf(std::string id) { return mods::ModRef{std::move(id), "1.0", "0123456789abcdef", true}; }

// Each case expects one refusal text. Where a file has two faults at once, the text that comes
// back shows which check runs first, so the order of the checks is tested through the messages.
TEST_F(PbemOpenFile, TheChecksComeInTheirOrder) {
    net::TurnFile const good = simultaneousFile();
    std::vector<std::uint8_t> const goodBytes = net::encodeTurnFile(good);
    std::string const hostsFile =
        "This is a host's game file, with the whole game in it. The host sends each player a turn file of their own "
        "(<game>_<NN>.turn): open that one.";
    std::string const mods = "The game was played with other mods than the ones in use (choose them in the main "
                             "menu's Mods window): ";
    std::string const damaged = "The turn file is damaged: it names no empire of the game.";
    std::string const otherSet = "other data set#0123456789abcdef";
    // Integer division keeps the first half of the encoded file, rounded down. The expected text
    // for this case is asked of the decoder with the same bytes, so a new wording there does not
    // break this test.
    std::vector<std::uint8_t> const truncated(goodBytes.begin(), goodBytes.begin() + goodBytes.size() / 2);
    std::string const notTurnText = "not a turn file at all";
    std::vector<std::uint8_t> const notTurnBytes(notTurnText.begin(), notTurnText.end());

    // The file is made by a function and not stored as a path, so it is written when its case runs
    // in the loop and not while the table is built.
    struct Case {
        char const* what;
        std::function<fs::path()> make;
        std::string error;  // the whole text, or its start with `prefixOnly`
        bool prefixOnly = false;
    };
    // The returned function runs later, when the parameters of this lambda are gone, so the name,
    // the edit and the good file are captured by copy. Each case starts again from the same
    // unchanged good file.
    auto changed = [&](char const* name, std::function<void(net::TurnFile&)> const& edit) {
        return [this, name, edit, good] {
            net::TurnFile file = good;
            edit(file);
            return put(name, file);
        };
    };
    std::vector<Case> const cases = {
        {"missing", [&] { return folder.path() / "missing.turn"; }, "Cannot read missing.turn: ", true},
        {"a host's saved game, named as a turn file", [&] {
             // The host's game keeps its contents and gets the ending of a turn file. The answer
             // must therefore come from what is in the file, as the name would pass.
             fs::path const path = folder.path() / "host.turn";
             fs::copy_file(gamePath, path);
             return path;
         },
         hostsFile},
        {"truncated", [&] { return folder.write("cut.turn", std::string(truncated.begin(), truncated.end())); },
         "Cannot open cut.turn: " + net::decodeTurnFile(truncated).error()},
        {"not a turn file", [&] { return folder.write("notes.turn", notTurnText); },
         "Cannot open notes.turn: " + net::decodeTurnFile(notTurnBytes).error()},
        {"other mods and another data set", changed("mods.turn", [&](net::TurnFile& file) {
             // Both the mods and the data set are wrong here, and the text about the mods is
             // expected. The next case changes the data set alone and gets the other text, which
             // fixes mods before data set.
             file.header.mods = {modOf("first.mod"), modOf("second.mod")};
             file.header.dataSet = otherSet;
         }),
         mods, true},
        {"another data set", changed("set.turn", [&](net::TurnFile& file) { file.header.dataSet = otherSet; }),
         "The game was created with data set " + otherSet + ", but this data set is " +
             game::dataSetIdentity(*rules) + "."},
        {"no empire", changed("none.turn", [](net::TurnFile& file) { file.empire = net::kNoTurnFileEmpire; }),
         damaged},
        {"an empire past the names", changed("past.turn", [](net::TurnFile& file) {
             // The first index past the end: with three empire names, 0 to 2 are valid and 3 is
             // refused. A check with > in place of >= would let this one through.
             file.empire = static_cast<std::uint32_t>(file.header.empireNames.size());
         }),
         damaged},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const result = openTurnFile(*rules, c.make());
        // This has to stop the test, because error() is read next and a result that succeeded has
        // no error to give.
        ASSERT_FALSE(result.ok());
        if (c.prefixOnly) {
            EXPECT_TRUE(result.error().starts_with(c.error)) << result.error();
        } else {
            EXPECT_EQ(result.error(), c.error);
        }
    }

    // Every difference of the mods, joined, and nothing of the data set.
    net::TurnFile file = good;
    // The loop compared just the start of the mods text. Two differences are needed to see the
    // separator between them and the closing full stop.
    file.header.mods = {modOf("first.mod"), modOf("second.mod")};
    file.header.dataSet = otherSet;
    std::string const text = openTurnFile(*rules, put("mods2.turn", file)).error();
    EXPECT_NE(text.find("first.mod"), std::string::npos) << text;
    EXPECT_NE(text.find("; "), std::string::npos) << text;
    EXPECT_NE(text.find("second.mod"), std::string::npos) << text;
    // The mods carry the same hexadecimal digits as the data set, so the search is for the whole
    // data set text. Digits printed for a mod would not match it.
    EXPECT_EQ(text.find(otherSet), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(".")) << text;
}

TEST_F(PbemOpenFile, AGoodFileGivesItsFieldsAndItsChoices) {
    net::TurnFile file = simultaneousFile();
    // One player name for three empires: the list may be shorter than the empire names, and the
    // choices below must cope with the gap.
    file.header.playerNames = {"Ann"};
    // The header has just changed, so the file is signed again. The comparison of the whole turn
    // file further down then includes the new signature.
    net::signTurnFile(file, host.pbemSigning);
    OpenedTurnFile const open = opened(put("good.turn", file));
    EXPECT_EQ(open.path, folder.path() / "good.turn");
    EXPECT_EQ(open.turnFile, file);
    EXPECT_EQ(open.header, file.header);
    EXPECT_EQ(open.fileEmpire, 0);
    EXPECT_FALSE(open.turnBased);
    EXPECT_EQ(open.fileEmpireVerifier, file.verifier);
    EXPECT_EQ(open.dataSet, rules->dataSetSizes());
    // Opening a file reads what can be known without a password. The game state is filled in
    // later, by openTurnForEmpire.
    EXPECT_TRUE(open.state.empires.empty()) << "opened for no empire yet";
    EXPECT_EQ(turnEmpire(open), -1) << "a simultaneous game";

    std::vector<std::string> const& names = file.header.empireNames;
    ASSERT_EQ(names.size(), 3U);
    // Empires 1 and 2 have no entry in the player names and get an empty text. The last field is
    // true for empire 0 alone, the one the file belongs to.
    EXPECT_EQ(empireChoices(open), (std::vector<EmpireChoice>{{0, names[0], "Ann", true},
                                                              {1, names[1], "", false},
                                                              {2, names[2], "", false}}));
    // A copy with just the flag changed: the same file gives -1 as a simultaneous game and 0, its
    // own empire, as a turn-based one.
    OpenedTurnFile turnBased = open;
    turnBased.turnBased = true;
    EXPECT_EQ(turnEmpire(turnBased), 0);
}

TEST_F(PbemOpenFile, AnOldTurnFileSaysSoWhenANewerOneOfItsEmpireLiesBesideIt) {
    game::GameState state = hostGame({kHuman, kHuman, kComputer}, true);
    std::vector<net::WrittenTurnFile> const first = hostTurn(state);
    ASSERT_EQ(first.size(), 2U);
    std::int32_t const oldTurn = state.turn;
    // Saved again from the mail under a name of its own, as mail programs do.
    fs::path const kept = turnFolder / "Gold_Rush__01 (1).turn";
    // The copy must be made before the host's next turn, which writes its files under the same
    // names again and would leave no old file to open.
    fs::copy_file(first[0].path, kept);
    (void)game::processTurn(*rules, state, {}, game::TurnOptions{});
    std::vector<net::WrittenTurnFile> const second = hostTurn(state);
    ASSERT_EQ(second.size(), 2U);
    // The test means nothing unless the second set of files is of a later turn, so this is settled
    // before the old file is opened.
    ASSERT_GT(state.turn, oldTurn);

    OpenedTurnFile const old = opened(kept);
    ASSERT_TRUE(old.newer);
    EXPECT_EQ(old.newer->path.filename(), second[0].path.filename());
    EXPECT_EQ(old.newer->turn, state.turn);
    EXPECT_EQ(oldTurnFileText(old),
              core::format("This turn file is old: it is of turn {}, and {} beside it is of turn {}. The host has most "
                           "likely played this turn already: open the newer file.",
                           oldTurn, core::pathToUtf8(second[0].path.filename()), state.turn));
    // The newest file, and the other empire's, are not old.
    for (net::WrittenTurnFile const& file : second) {
        OpenedTurnFile const current = opened(file.path);
        EXPECT_FALSE(current.newer) << file.path;
        EXPECT_EQ(oldTurnFileText(current), "");
    }
    // Another game's later file says nothing of this one.
    fs::remove(second[0].path);
    // Flipping the lowest bit gives a different id whatever the id was. The host's next files then
    // have the same names and a later turn, but belong to another game.
    header.gameId ^= 1;
    (void)game::processTurn(*rules, state, {}, game::TurnOptions{});
    EXPECT_EQ(hostTurn(state).size(), 2U);
    // The name exists again because the host has just rewritten it. Under its new name the file
    // still lies beside the old one, so the game id is what must rule it out.
    fs::rename(turnFolder / second[0].path.filename(), turnFolder / "other game.turn");
    EXPECT_FALSE(opened(kept).newer);
}

TEST(PbemLegacyPassword, OnlySixtyFourLowerCaseHexDigits) {
    struct Case {
        std::string verifier;
        bool legacy;
    };
    // Lengths 63 and 65 lie on either side of the one that counts. The text ending in g is 64 long
    // and fails on its last character, the first letter past f, and the capitals fail although
    // they are hexadecimal digits too.
    std::vector<Case> const cases = {
        {std::string(64, 'a'), true},      {std::string(32, '0') + std::string(32, 'f'), true},
        {std::string(63, 'a'), false},     {std::string(65, 'a'), false},
        {std::string(64, 'A'), false},     {std::string(63, 'a') + "g", false},
        {"", false},                       {"fnv1a64:0123456789abcdef", false},
    };
    for (Case const& c : cases) {
        // Nothing but the verifier is filled in, so the answer cannot lean on any other field of
        // the opened file.
        OpenedTurnFile file;
        file.fileEmpireVerifier = c.verifier;
        EXPECT_EQ(hasLegacyPassword(file), c.legacy) << c.verifier;
    }
}

TEST_F(PbemOpenFile, TheFoldersAreMadeInTheUserFolder) {
    fs::path const user = client::userFolder();
    EXPECT_EQ(pbemFolder(), user / "pbem");
    EXPECT_EQ(draftsFolder(), user / "pbem" / "drafts");
    // Looked for after the calls above, so that a folder made on demand is there by now. The known
    // hosts file is compared by path and need not exist.
    EXPECT_TRUE(fs::is_directory(user / "pbem" / "drafts"));
    EXPECT_EQ(knownHostsPath(), user / "known_hosts.txt");
}

TEST_F(PbemOpenFile, TurnFilesAreListedNewestFirstAndByPathAmongEqualTimes) {
    fs::path const listed = folder.folder("listed");
    // The clock is read once. Files made with the same number of minutes then have exactly equal
    // times, and the path alone decides between them; a reading per file would hide that rule.
    auto const now = fs::file_time_type::clock::now();
    auto make = [&](std::string const& name, int minutesAgo) {
        fs::path const path = folder.write(fs::path("listed") / name, "x");
        fs::last_write_time(path, now - std::chrono::minutes(minutesAgo));
        return path;
    };
    fs::path const older = make("older.turn", 30);
    // The ending counts in any case: B.TURN and c.Turn are both listed.
    fs::path const capitals = make("B.TURN", 10);
    fs::path const sameA = make("a.turn", 20);
    fs::path const sameC = make("c.Turn", 20);
    // These three get the newest time, so one listed by mistake would stand first. The standard
    // library takes .turn as a name without an extension, which is why it is no turn file.
    make("x.turn.bak", 0);
    make("notes.txt", 0);
    make(".turn", 0);
    // A folder with the right ending is not a file, and the file one level further down shows that
    // subfolders are not searched.
    fs::create_directories(listed / "folder.turn");
    folder.write("listed/sub/inner.turn", "x");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(older, listed / "link.turn");
    // Reading the time of a link gives the time of its target, so link.turn and older.turn are
    // both 30 minutes old and are ordered by path.
    fs::last_write_time(older, now - std::chrono::minutes(30));
    // The target does not exist, so this link leads to no regular file and must be left out
    // without an exception.
    fs::create_symlink(listed / "gone", listed / "dangling.turn");

    // By age in minutes: 10, 20, 20, 30, 30. Within the equal pairs a.turn comes before c.Turn,
    // and link.turn before older.turn.
    std::vector<fs::path> const expected = {capitals, sameA, sameC, listed / "link.turn", older};
    EXPECT_EQ(listTurnFiles(listed), expected);
    EXPECT_TRUE(listTurnFiles(folder.path() / "missing").empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
