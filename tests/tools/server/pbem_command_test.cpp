// The play-by-e-mail commands of vastrel-server, run as a program on the
// sample data set in a folder of their own: a whole game from "pbem new"
// through the players' orders to "pbem process", the variants of a new game,
// the refusals of processing and what they leave on disk, the trust in a
// host key, the description of files and the turn files written again.
// The program works at the default password work, so at most two empires
// have a password.

#include "core/process.h"
#include "core/text_encoding.h"
#include "game/codec/saved_game.h"
#include "net/host_key.h"
#include "net/password_work.h"
#include "net/verifier.h"
#include "pbem/turn_file.h"
#include "tools/server/pbem_commands.h"

#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vastrel::server {
namespace {

namespace fs = std::filesystem;

std::string const kData = "--data=" + (fs::path(VASTREL_TEST_DATA) / "classic").string();

// What one run of the program left behind. The status stays at -1 when the program did not start
// or did not end in time, which differs from the codes expected here: 0 for success, 1 for work
// refused, 2 for a wrong option or setup file.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

bool contains(std::string const& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A file in a folder as the programs print it: with the system's separator.
std::string inFolder(std::string const& folder, std::string const& file) { return (fs::path(folder) / file).string(); }

// Splits without the line ends. An empty line in the middle is kept, but a final line end adds no
// empty piece: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> linesOf(std::string const& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        // A last line without an end has been taken whole by now, since substr stops at the end of
        // the text. Leaving here matters: npos + 1 is 0, and the loop would start over from the
        // beginning.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Log lines begin with a time stamp; the rest is compared.
bool hasLogLine(std::string const& out, std::string_view message) {
    for (std::string const& line : linesOf(out)) {
        // The stamp fills places 0 to 19 and a space place 20, so the message starts at 21. The
        // size check comes first because it guards line[20]. The message must match to the end of
        // the line.
        if (line.size() > 21 && line[20] == ' ' && line.compare(21, std::string::npos, message) == 0) return true;
    }
    return false;
}

// Every test gets folders of its own. The program runs as a separate process, so one run hands its
// results to the next through files alone: the game, the turn files, the orders and what is kept
// about host keys.
class PbemCommands : public ::testing::Test {
protected:
    // Declared first because members are initialised in this order and the paths below are made
    // from it.
    test::TempFolder temp;
    fs::path const work = temp.folder("work");
    fs::path const user = temp.folder("user");
    fs::path const game = work / "game.gam";
    // Lies inside the work folder, so --orders=orders and --out=orders reach it from there, and
    // "orders" shows up in the listings of that folder.
    fs::path const orders = temp.folder("work/orders");

    // Runs in the work folder with its own user folder; `input` is standard
    // input (closed at once when empty).
    Outcome run(std::vector<std::string> const& arguments, std::string const& input = "") const {
        // The captures lie beside the work and user folders, not in them. Listings of those
        // folders and everyFile therefore do not see them, while filesHolding, which searches the
        // whole temporary folder, does. in.txt is written again for each run, so a password typed
        // in one run is gone after the next.
        fs::path const out = temp.path() / "out.txt";
        fs::path const err = temp.path() / "err.txt";
        fs::path const in = temp.path() / "in.txt";
        test::writeFile(in, input);
        std::string const command = vastrel::test::programCommand(VASTREL_SERVER_PROGRAM, arguments, out, err, in);
        core::ChildOptions options;
        options.shellCommand = command;
        options.workingDirectory = work;
        // Both point into the temporary folder, so host keys are made and trusted there and not in
        // the folder of whoever runs the tests.
        options.environment = {{"HOME", temp.folder("home").string()}, {"VASTREL_USER_DIR", user.string()}};
        Outcome result;
        auto started = core::ChildProcess::start(options);
        // start gives either a process or the text of what went wrong. The failure is recorded and
        // the outcome returned with its status of -1, so that the caller's own check of the status
        // fails too.
        if (auto* failure = std::get_if<std::string>(&started)) {
            ADD_FAILURE() << *failure;
            return result;
        }
        // The limit is in milliseconds. No value means the program has not ended by then; the test
        // fails, but the output written so far is still read below.
        std::optional<int> const status = std::get<core::ChildProcess>(started).wait(120'000);
        EXPECT_TRUE(status) << "still running after two minutes";
        result.status = status.value_or(-1);
        result.out = test::readFile(out);
        result.err = test::readFile(err);
        return result;
    }

    fs::path setup(std::string const& text) const { return temp.write("work/setup.toml", text); }

    Outcome newGame(std::string const& setupText, std::vector<std::string> extra = {}) const {
        setup(setupText);
        std::vector<std::string> arguments = {"pbem", "new", "--setup=setup.toml", "--out=game.gam", kData};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments);
    }
    Outcome process(std::vector<std::string> extra = {}, std::string const& input = "") const {
        std::vector<std::string> arguments = {"pbem", "process", "--game=game.gam", "--orders=orders", kData};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments, input);
    }
    // turnFile is relative to the work folder. input matters when extra holds --password: the
    // password is then read from it.
    Outcome ordersOf(std::string const& turnFile, std::vector<std::string> extra = {},
                     std::string const& input = "") const {
        std::vector<std::string> arguments = {"pbem", "orders", "--turn=" + turnFile, "--out=orders"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments, input);
    }

    game::SavedGame saved() const {
        auto loaded = game::loadSavedGame(game);
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error());
        return std::move(loaded).value();
    }
    std::vector<std::string> filesIn(fs::path const& folder) const {
        std::vector<std::string> names;
        for (fs::directory_entry const& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets the tests compare the whole list at
        // once. Subfolders are listed too.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every file below the work and user folders with its bytes.
    std::map<std::string, std::string> everyFile() const {
        // Keyed by full path, so comparing two of these maps shows a file that was added, removed
        // or changed in one step. A new empty folder would not show.
        std::map<std::string, std::string> files;
        for (fs::path const& folder : {work, user}) {
            for (fs::directory_entry const& entry : fs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) files[entry.path().string()] = test::readFile(entry.path());
            }
        }
        return files;
    }
    // Every file below the temporary folder that holds the text.
    std::vector<std::string> filesHolding(std::string const& text) const {
        std::vector<std::string> found;
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(temp.path())) {
            if (entry.is_regular_file() && contains(test::readFile(entry.path()), text))
                found.push_back(entry.path().string());
        }
        return found;
    }
};

// No seed and no game id here, so each game made from it differs. The space and the "!" of the
// name each become "_" in file names, then comes "_" with the empire number in two digits:
// Gold_Rush__01.turn.
std::string const kTwoHumans = "name = \"Gold Rush!\"\n"
                               "[options]\nsystems = 6\n"
                               "[[empire]]\nkind = \"human\"\nplayer = \"Ann\"\npassword = \"first secret\"\n"
                               "[[empire]]\nkind = \"human\"\nplayer = \"Bo\"\npassword = \"second secret\"\n"
                               "[[empire]]\nkind = \"computer\"\n";

// The fixed id 77 is what password verifiers are checked against below, and "pbem info" shows it
// in hexadecimal as 4d. Without passwords the orders need no input, and empire 2 has no player
// name, so its "Send" line ends at the number.
std::string const kOpenGame = "name = \"Gold Rush!\"\nseed = 5\ngame_id = 77\n"
                              "[options]\nsystems = 6\n"
                              "[[empire]]\nkind = \"human\"\nplayer = \"Ann\"\n"
                              "[[empire]]\nkind = \"human\"\n";

// The computer is empire 1 and so plays before any human: the first turn file is that of empire 2,
// and empire 3 has to wait.
std::string const kTurnBased = "name = \"Gold Rush!\"\nseed = 5\n"
                               "[options]\nsystems = 6\nsimultaneous = false\n"
                               "[[empire]]\nkind = \"computer\"\n"
                               "[[empire]]\nkind = \"human\"\n"
                               "[[empire]]\nkind = \"human\"\n";

// The later steps rest on the earlier ones: making the game creates the host key, the orders need
// the turn files, and processing needs the orders of both humans to report two deleted files.
TEST_F(PbemCommands, AWholeGame) {
    Outcome const made = newGame(kTwoHumans);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    std::vector<std::string> const lines = linesOf(made.out);
    ASSERT_EQ(lines.size(), 8u) << made.out;
    EXPECT_TRUE(contains(lines[0], " Play-by-e-mail host key ")) << lines[0];
    EXPECT_EQ(lines[1], "Created 'Gold Rush!' (turn 0) in game.gam:");
    EXPECT_TRUE(lines[2].starts_with("  empire 1: ") && lines[2].ends_with(" (human), password set")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("  empire 2: ") && lines[3].ends_with(" (human), password set")) << lines[3];
    EXPECT_TRUE(lines[4].starts_with("  empire 3: ") && lines[4].ends_with(" (computer)")) << lines[4];
    EXPECT_EQ(lines[5], "Keep game.gam to yourself: it holds the whole game.");
    EXPECT_EQ(lines[6], "Send " + inFolder(".", "Gold_Rush__01.turn") + " to empire 1, player Ann.");
    EXPECT_EQ(lines[7], "Send " + inFolder(".", "Gold_Rush__02.turn") + " to empire 2, player Bo.");

    // loadHostKey makes a key where the file is missing, so success alone does not show that the
    // program made one. The fingerprint does: a key made here would not match the one in the first
    // line of the output.
    auto const host = net::loadHostKey(user / "host_key.txt");
    ASSERT_TRUE(host.ok()) << host.error();
    std::string const fingerprint = net::keyFingerprint(host.value().pbemSigning.publicKey);
    EXPECT_TRUE(contains(lines[0], fingerprint)) << lines[0];

    // --password makes the program read the password from standard input. The second player's ends
    // with \r\n below and still opens the file, so both kinds of line end are cut off.
    Outcome const first = ordersOf("Gold_Rush__01.turn", {"--password"}, "first secret\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(hasLogLine(first.out, "First turn file of this game: the host key " + fingerprint +
                                          " is trusted from now on. Check it against the one the host sees."))
        << first.out;
    EXPECT_TRUE(contains(first.out, "Wrote " + inFolder("orders", "Gold_Rush__01.plr") + " (turn 0, empire 1).\n"))
        << first.out;
    Outcome const wrong = ordersOf("Gold_Rush__02.turn", {"--password"}, "first secret\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(contains(wrong.err, "Wrong password for ")) << wrong.err;
    Outcome const second = ordersOf("Gold_Rush__02.turn", {"--password"}, "second secret\r\n");
    ASSERT_EQ(second.status, 0) << second.err;
    // Both players' runs share one user folder, so the trust given by the first run is found by
    // this one and the message differs.
    EXPECT_TRUE(hasLogLine(second.out, "The host key " + fingerprint + " is the one trusted for this game."))
        << second.out;
    EXPECT_EQ(filesIn(orders), (std::vector<std::string>{"Gold_Rush__01.plr", "Gold_Rush__02.plr"}));

    std::string const before = test::readFile(game);
    Outcome const turn = process();
    ASSERT_EQ(turn.status, 0) << turn.err;
    EXPECT_EQ(turn.err, "");
    EXPECT_TRUE(contains(turn.out, "\nProcessed turn 0; the game is now at turn 1.\n")) << turn.out;
    EXPECT_TRUE(contains(turn.out, "\n  deleted 2 processed .plr files\n")) << turn.out;
    EXPECT_TRUE(contains(turn.out, "\nSend " + inFolder(".", "Gold_Rush__01.turn") + " to empire 1, player Ann.\n"))
        << turn.out;
    EXPECT_TRUE(contains(turn.out, "\nSend " + inFolder(".", "Gold_Rush__02.turn") + " to empire 2, player Bo.\n"))
        << turn.out;
    EXPECT_TRUE(contains(turn.out, " Command line: the turn of game.gam is processed and the game saved: Processed "
                                   "turn 0; the game is now at turn 1.\n"))
        << turn.out;
    EXPECT_TRUE(filesIn(orders).empty());
    // += on a path adds to the name without a separator and works on a copy here, which gives
    // game.gam.bak. It must hold the bytes the game had before the turn.
    EXPECT_EQ(test::readFile(fs::path(game) += ".bak"), before);
    EXPECT_EQ(saved().state.turn, 1);

    Outcome const info = run({"pbem", "info", "--game=game.gam"});
    ASSERT_EQ(info.status, 0) << info.err;
    std::vector<std::string> const described = linesOf(info.out);
    ASSERT_EQ(described.size(), 7u) << info.out;
    EXPECT_TRUE(described[0].starts_with("Game 'Gold Rush!' (id ") && described[0].ends_with("), turn 1, year 2400.1"))
        << described[0];
    EXPECT_TRUE(described[1].starts_with("Data set: ")) << described[1];
    EXPECT_EQ(described[2], "Master password: none");
    EXPECT_EQ(described[3], "Made with the host key " + fingerprint);
    EXPECT_TRUE(described[4].starts_with("  empire 1: ") && described[4].ends_with(", human, player Ann"));
    EXPECT_TRUE(described[6].starts_with("  empire 3: ") && described[6].ends_with(", computer"));
    EXPECT_FALSE(contains(info.out, "pk2:"));

    Outcome const turnInfo = run({"pbem", "info", "--game=Gold_Rush__02.turn"});
    ASSERT_EQ(turnInfo.status, 0) << turnInfo.err;
    std::vector<std::string> const turnLines = linesOf(turnInfo.out);
    ASSERT_EQ(turnLines.size(), 7u) << turnInfo.out;
    EXPECT_TRUE(turnLines[0].starts_with("A player's turn file of 'Gold Rush!' (id "));
    EXPECT_TRUE(turnLines[0].ends_with("), turn 1, for empire 2 (its view opens with that empire's password)."));
    EXPECT_TRUE(turnLines[1].starts_with("Signed by the host key ") && !contains(turnLines[1], "changed"));
    EXPECT_EQ(turnLines[3], "Simultaneous turns.");
    EXPECT_TRUE(turnLines[5].ends_with(", player Bo")) << turnLines[5];
    EXPECT_FALSE(contains(turnInfo.out, "pk2:"));
}

TEST_F(PbemCommands, ANewGameWithoutPasswordsIsOpenToAnyone) {
    Outcome const made = newGame(kOpenGame, {"--turn-files=sent"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_FALSE(contains(made.out, "password set")) << made.out;
    EXPECT_TRUE(contains(made.out, "\nSend " + inFolder("sent", "Gold_Rush__01.turn") + " to empire 1, player Ann.\n"))
        << made.out;
    EXPECT_TRUE(contains(made.out, "\nSend " + inFolder("sent", "Gold_Rush__02.turn") + " to empire 2.\n")) << made.out;
    EXPECT_EQ(saved().header.gameId, 77u);
    EXPECT_EQ(saved().header.masterVerifier, "");

    Outcome const opened = ordersOf("sent/Gold_Rush__02.turn");
    EXPECT_EQ(opened.status, 0) << opened.err;
    Outcome const info = run({"pbem", "info", "--game=sent/Gold_Rush__01.turn"});
    EXPECT_TRUE(contains(info.out, "), turn 0, for empire 1.\n")) << info.out;
    // Without a master password any --password (or none) passes.
    Outcome const turn = process({"--password"}, "whatever\n");
    EXPECT_EQ(turn.status, 0) << turn.err;
}

// Players who pick one race, and a computer empire of it, are told apart by
// name, leader and colour, as in every other kind of game.
TEST_F(PbemCommands, EmpiresOfOneRaceGetNamesLeadersAndColoursOfTheirOwn) {
    std::string const oneRace = "name = \"Gold Rush!\"\nseed = 5\n"
                                "[options]\nsystems = 6\n"
                                "[[empire]]\nkind = \"human\"\nrace = \"Korvane\"\n"
                                "[[empire]]\nkind = \"human\"\nrace = \"Korvane\"\n"
                                "[[empire]]\nkind = \"computer\"\nrace = \"Korvane\"\n";
    Outcome const made = newGame(oneRace);
    ASSERT_EQ(made.status, 0) << made.err;
    game::SavedGame const loaded = saved();
    std::vector<game::Empire> const& empires = loaded.state.empires;
    ASSERT_EQ(empires.size(), 3u);
    // The first empire of a race keeps the plain name and later ones get a number from 2 on,
    // humans and computers alike.
    EXPECT_EQ(empires[0].name, "Korvane Dominion");
    EXPECT_EQ(empires[1].name, "Korvane Dominion 2");
    EXPECT_EQ(empires[2].name, "Korvane Dominion 3");
    for (std::size_t i = 0; i < empires.size(); ++i) {
        for (std::size_t j = i + 1; j < empires.size(); ++j) {
            EXPECT_NE(empires[i].leader_name, empires[j].leader_name) << i << " and " << j;
            EXPECT_NE(empires[i].color, empires[j].color) << i << " and " << j;
        }
    }
}

TEST_F(PbemCommands, TheMasterPasswordOfANewGame) {
    {
        SCOPED_TRACE("a verifier is used as it is");
        // The small work makes the verifier quickly, and the second call sets the larger one
        // before anything else uses it. The setting reaches this process but not the program,
        // which runs on its own.
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
        std::string const verifier = net::makeVerifier("the master", 77);
        net::setDefaultPasswordWork(net::PasswordWork{131072, 3});
        // In TOML a key belongs to the table header before it. The verifier must therefore come
        // ahead of kOpenGame, or it would land in the last [[empire]] and not at the top level.
        std::string const text = "master_password_verifier = \"" + verifier + "\"\n" + kOpenGame;
        Outcome const fixed = newGame(text);
        ASSERT_EQ(fixed.status, 0) << fixed.err;
        EXPECT_EQ(saved().header.masterVerifier, verifier);
        // The refusals run before the accepted turn, since that one makes the .bak file whose
        // absence is checked here.
        Outcome const refused = process({"--password"}, "not the master\n");
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "vastrel-server: This game has a master password, and the one given does not match.\n");
        EXPECT_FALSE(fs::exists(fs::path(game) += ".bak"));
        Outcome const none = process({}, "");
        EXPECT_EQ(none.status, 1);
        EXPECT_EQ(none.err,
                  "vastrel-server: This game has a master password, and none was given. Give it with --password.\n");
        Outcome const accepted = process({"--password"}, "the master\n");
        EXPECT_EQ(accepted.status, 0) << accepted.err;
    }
    {
        SCOPED_TRACE("a password becomes a verifier for the new game's id");
        fs::remove(fs::path(game) += ".bak");
        Outcome const made = newGame("master_password = \"the master\"\n" + kOpenGame);
        ASSERT_EQ(made.status, 0) << made.err;
        std::string const stored = saved().header.masterVerifier;
        EXPECT_TRUE(net::isValidVerifier(stored) && !stored.empty()) << stored;
        EXPECT_TRUE(net::passwordMatches(stored, "the master", 77));
        // setup.toml alone holds it. The password typed in the part above was in in.txt, which the
        // last run has written over with no input.
        EXPECT_TRUE(filesHolding("the master").size() == 1u) << "only the setup file holds it";
    }
}

TEST_F(PbemCommands, WithoutSeedOrGameIdEachNewGameIsAnother) {
    std::string const text = "name = \"Gold Rush!\"\n[options]\nsystems = 6\n[[empire]]\nkind = \"human\"\n";
    ASSERT_EQ(newGame(text).status, 0);
    // Read before the next run, which writes over the file.
    game::SavedGame const one = saved();
    ASSERT_EQ(newGame(text).status, 0);
    game::SavedGame const two = saved();
    // An id left out is drawn by the program and must not stay 0; the seed is drawn too, which
    // makes the states differ.
    EXPECT_NE(one.header.gameId, 0u);
    EXPECT_NE(one.header.gameId, two.header.gameId);
    EXPECT_NE(one.state, two.state);
}

TEST_F(PbemCommands, ATurnBasedGameBeginsWithTheComputersTurn) {
    Outcome const made = newGame(kTurnBased);
    ASSERT_EQ(made.status, 0) << made.err;
    // No file for empire 1, which is a computer and has already played, and none for empire 3,
    // whose turn has not come.
    EXPECT_EQ(filesIn(work), (std::vector<std::string>{"Gold_Rush__02.turn", "game.gam", "orders", "setup.toml"}));
    EXPECT_TRUE(contains(made.out, "\nSend " + inFolder(".", "Gold_Rush__02.turn") + " to empire 2.\n")) << made.out;
    Outcome const info = run({"pbem", "info", "--game=game.gam"});
    EXPECT_TRUE(contains(info.out, "\nTurn-based: it is empire 2's turn (")) << info.out;
    Outcome const turnInfo = run({"pbem", "info", "--game=Gold_Rush__02.turn"});
    EXPECT_TRUE(contains(turnInfo.out, "\nTurn-based: it is that empire's turn.\n")) << turnInfo.out;

    // A bad --bot-wait counts only where bots may be waited for.
    Outcome const badWait = newGame(kTurnBased, {"--bot-wait=x"});
    EXPECT_EQ(badWait.status, 2);
    EXPECT_EQ(badWait.err, "vastrel-server: --bot-wait must be a number from 0 to 86400\n");
    Outcome const simultaneous = newGame(kOpenGame, {"--bot-wait=x"});
    EXPECT_EQ(simultaneous.status, 0) << simultaneous.err;
}

TEST_F(PbemCommands, ResetListsAreCheckedBeforeAnythingIsTouched) {
    ASSERT_EQ(newGame(kOpenGame).status, 0);
    std::string const before = test::readFile(game);
    // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and name a real empire. The longest one
    // does not fit in 64 bits either.
    for (std::string const list : {"0", "-1", "2x", ",,", "1,,2", "4294967297", "99999999999999999999"}) {
        SCOPED_TRACE(list);
        Outcome const refused = process({"--reset-passwords=" + list});
        EXPECT_EQ(refused.status, 2);
        // The message quotes the first piece that is wrong. In "1,,2" the 1 passes and the empty
        // piece after it is quoted as ''.
        std::string const piece = list == ",," ? "" : list == "1,,2" ? "" : list;
        EXPECT_EQ(refused.err, "vastrel-server: --reset-passwords: '" + piece + "' is not an empire number\n");
        EXPECT_EQ(test::readFile(game), before);
        EXPECT_FALSE(fs::exists(fs::path(game) += ".bak"));
    }

    Outcome const reset = process({"--reset-passwords=2,"});
    ASSERT_EQ(reset.status, 0) << reset.err;
    std::vector<std::string> const lines = linesOf(reset.out);
    std::string const prefix = "Password Reset: empire 2 gets the password ";
    auto const line = std::find_if(lines.begin(), lines.end(), [&](std::string const& l) { return l.starts_with(prefix); });
    ASSERT_NE(line, lines.end()) << reset.out;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](std::string const& l) { return contains(l, "Password Reset"); }), 1)
        << reset.out;
    // The password stands between the prefix and the last character of the line, which the - 1
    // leaves out.
    std::string const password = line->substr(prefix.size(), line->size() - prefix.size() - 1);
    EXPECT_EQ(password.size(), 12u) << password;
    // Empires count from 1 in options and messages but from 0 in the state, so empire 2 is at
    // index 1.
    EXPECT_TRUE(net::passwordMatches(saved().state.empires[1].password_check, password, 77));
    EXPECT_TRUE(saved().state.empires[0].password_check.empty());
    // The console alone: no log line and no file holds it (but out.txt, the
    // console as this test captured it).
    EXPECT_FALSE(contains(reset.out.substr(reset.out.rfind("Z Command line")), password));
    // Without this the loop below would pass over an empty list and prove nothing.
    EXPECT_FALSE(filesHolding(password).empty());
    for (std::string const& file : filesHolding(password)) EXPECT_TRUE(file.ends_with("out.txt")) << file;
    // This comes after the search because the run writes the password to in.txt. It shows that the
    // turn file of the new turn opens with the new password.
    Outcome const opened = ordersOf("Gold_Rush__02.turn", {"--password"}, password + "\n");
    EXPECT_EQ(opened.status, 0) << opened.err;
}

TEST_F(PbemCommands, ProcessingRefusalsLeaveTheGameAndTheOrders) {
    {
        SCOPED_TRACE("a game file that does not load");
        test::writeFile(game, "not a game");
        Outcome const refused = process();
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.starts_with("vastrel-server: game.gam: ")) << refused.err;
        EXPECT_FALSE(contains(refused.out, "Bots:")) << refused.out;
    }
    ASSERT_EQ(newGame(kOpenGame).status, 0);
    ASSERT_EQ(ordersOf("Gold_Rush__01.turn").status, 0);
    {
        SCOPED_TRACE("a backup that cannot be made");
        // Makes game.gam.bak a folder that is not empty, so the backup file cannot take that name.
        fs::create_directories(fs::path(game) += ".bak/in the way");
        std::string const before = test::readFile(game);
        std::string const turnFile = test::readFile(work / "Gold_Rush__01.turn");
        Outcome const refused = process();
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.starts_with("vastrel-server: game.gam: cannot keep the previous turn: ")) << refused.err;
        // The game, the turn files and the orders are changed only once the backup exists, so all
        // three are as before when it fails.
        EXPECT_EQ(test::readFile(game), before);
        EXPECT_EQ(test::readFile(work / "Gold_Rush__01.turn"), turnFile);
        EXPECT_EQ(filesIn(orders), std::vector<std::string>{"Gold_Rush__01.plr"});
        fs::remove_all(fs::path(game) += ".bak");
    }
    {
        SCOPED_TRACE("--keep-orders");
        Outcome const kept = process({"--keep-orders"});
        ASSERT_EQ(kept.status, 0) << kept.err;
        EXPECT_FALSE(contains(kept.out, "deleted")) << kept.out;
        EXPECT_EQ(filesIn(orders), std::vector<std::string>{"Gold_Rush__01.plr"});
        EXPECT_EQ(saved().state.turn, 1);
    }
}

TEST_F(PbemCommands, OrdersOnlyInTheEmpiresOwnTurn) {
    ASSERT_EQ(newGame(kTurnBased).status, 0);
    // A file the host signed for empire 3 with the view of empire 2's turn.
    auto host = net::loadHostKey(user / "host_key.txt");
    ASSERT_TRUE(host.ok()) << host.error();
    auto file = net::readTurnFile(work / "Gold_Rush__02.turn");
    ASSERT_TRUE(file.ok()) << file.error();
    net::TurnFile other = file.value();
    // Index 2 is empire 3, as empires count from 0 in the file. The view inside still belongs to
    // the turn of empire 2.
    other.empire = 2;
    // Signing comes after the change, so that the signature fits the file as it is sent and the
    // refusal tested here is about the turn alone.
    net::signTurnFile(other, host.value().pbemSigning);
    std::vector<std::uint8_t> const bytes = net::encodeTurnFile(other);
    test::writeFile(work / "other.turn", std::string(bytes.begin(), bytes.end()));

    Outcome const refused = ordersOf("other.turn");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "vastrel-server: it is not this empire's turn in this turn file\n");
    EXPECT_TRUE(filesIn(orders).empty());
    Outcome const accepted = ordersOf("Gold_Rush__02.turn");
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_TRUE(contains(accepted.out, "Wrote " + inFolder("orders", "Gold_Rush__02.plr") + " (turn 0, empire 2)."))
        << accepted.out;
}

// What would lose a player's turn stops the turn before anything is written:
// the game, its backup, the orders and the turn files stay as they were.
TEST_F(PbemCommands, WhatWouldLoseATurnStopsItBeforeAnythingIsWritten) {
    ASSERT_EQ(newGame(kOpenGame).status, 0);
    // Called for its effect: loadHostKey makes a new key where the file is missing, and this
    // second key plays the part of another host's.
    ASSERT_TRUE(net::loadHostKey(work / "other_key.txt").ok());
    ASSERT_EQ(ordersOf("Gold_Rush__01.turn").status, 0);
    std::string const plr = test::readFile(orders / "Gold_Rush__01.plr");
    std::string const turnFile = test::readFile(work / "Gold_Rush__01.turn");
    struct Case {
        char const* what;
        std::string fileText;  // the orders file's bytes for this case
        std::vector<std::string> options;
        std::vector<std::string> said;
    };
    // The first two cases break the orders themselves. In the third they are whole, but the wrong
    // key is named, and the turn files beside the game give that away by their signature.
    std::vector<Case> const cases = {
        {"a truncated orders file", plr.substr(0, plr.size() / 2), {},
         {"the turn was not processed: Gold_Rush__01.plr: ", "--skip-bad-orders"}},
        {"random bytes", std::string(400, 'q'), {}, {"the turn was not processed: Gold_Rush__01.plr: "}},
        {"the game's own key forgotten", plr, {"--host-key=other_key.txt"},
         {"Gold_Rush__01.turn is signed with the host key ", "(--host-key=FILE)", "nothing was written"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(orders / "Gold_Rush__01.plr", c.fileText);
        std::string const before = test::readFile(game);
        Outcome const refused = process(c.options);
        EXPECT_EQ(refused.status, 1);
        for (std::string const& part : c.said) EXPECT_TRUE(contains(refused.err, part)) << refused.err;
        EXPECT_EQ(test::readFile(game), before);
        EXPECT_FALSE(fs::exists(fs::path(game) += ".bak"));
        EXPECT_EQ(test::readFile(orders / "Gold_Rush__01.plr"), c.fileText);
        EXPECT_EQ(test::readFile(work / "Gold_Rush__01.turn"), turnFile);
    }
    // Orders sealed to the key of another host: named with this host's key.
    std::filesystem::remove(work / "Gold_Rush__01.turn");
    std::filesystem::remove(work / "Gold_Rush__02.turn");
    test::writeFile(orders / "Gold_Rush__01.plr", plr);
    // With the turn files gone no signature is there to compare, so the run gets as far as opening
    // the orders, and these do not open with the other key.
    Outcome const otherKey = process({"--host-key=other_key.txt"});
    EXPECT_EQ(otherKey.status, 1);
    EXPECT_TRUE(contains(otherKey.err, "Gold_Rush__01.plr: the orders file (.plr) is not for this host's key")) << otherKey.err;
    EXPECT_TRUE(contains(otherKey.err, "--host-key=FILE")) << otherKey.err;
    EXPECT_FALSE(fs::exists(fs::path(game) += ".bak"));

    // On the host's word, an unreadable file's empire is played by the computer.
    test::writeFile(orders / "Gold_Rush__01.plr", std::string(400, 'q'));
    // The same 400 bytes that stopped the turn above now give a warning. The other key is no
    // longer named, so the user folder's own key is used.
    Outcome const skipped = process({"--skip-bad-orders"});
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_TRUE(contains(skipped.out, "  warning: Gold_Rush__01.plr: ")) << skipped.out;
    EXPECT_TRUE(fs::exists(fs::path(game) += ".bak"));
}

TEST_F(PbemCommands, AnEmptyPasswordIsRefusedWithTheWayToHaveNone) {
    struct Case {
        std::string setup;
        std::string said;
    };
    std::vector<Case> const cases = {
        {"name = \"Open\"\n[[empire]]\nkind = \"human\"\npassword = \"\"\n[[empire]]\nkind = \"human\"\n",
         "setup.toml:4: 'password' is empty: leave the key out for no password"},
        {"name = \"Open\"\n[[empire]]\nkind = \"human\"\npassword = \"   \"\n[[empire]]\nkind = \"human\"\n",
         "setup.toml:4: 'password' is empty: leave the key out for no password"},
        {"name = \"Open\"\nmaster_password = \" \\t \"\n[[empire]]\nkind = \"human\"\n[[empire]]\nkind = \"human\"\n",
         "setup.toml:2: 'master_password' is empty: leave the key out for no password"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.setup);
        Outcome const refused = newGame(c.setup);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(contains(refused.err, c.said)) << refused.err;
        EXPECT_FALSE(fs::exists(game));
        // An empty user folder shows that the setup is checked before the host key is made.
        EXPECT_TRUE(filesIn(user).empty());
        EXPECT_EQ(filesIn(work), (std::vector<std::string>{"orders", "setup.toml"}));
    }
}

TEST_F(PbemCommands, AChangedHostKeyIsTrustedOnlyWhenThePlayerSaysSo) {
    ASSERT_EQ(newGame(kOpenGame).status, 0);
    ASSERT_TRUE(net::loadHostKey(work / "other_key.txt").ok());
    // This first run makes the player trust the first key for this game; without it there would be
    // no older trust for the later refusal to rest on.
    ASSERT_EQ(ordersOf("Gold_Rush__01.turn").status, 0);
    // The game's turn files carry the first key: another key's files would
    // be refused by every player, so they are written only once the host
    // has taken the old ones away on purpose.
    std::string const signedFirst = test::readFile(work / "Gold_Rush__01.turn");
    Outcome const kept = run({"pbem", "turn-files", "--game=game.gam", kData, "--host-key=other_key.txt"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_TRUE(contains(kept.err, "Gold_Rush__01.turn is signed with the host key ")) << kept.err;
    EXPECT_TRUE(contains(kept.err, "(--host-key=FILE)")) << kept.err;
    EXPECT_EQ(test::readFile(work / "Gold_Rush__01.turn"), signedFirst);
    for (fs::directory_entry const& entry : fs::directory_iterator(work)) {
        if (entry.path().extension() == ".turn") fs::remove(entry.path());
    }
    // With no turn file left to contradict it, the named key is accepted and signs the new files,
    // even though the game was made with the first one.
    Outcome const rewritten = run({"pbem", "turn-files", "--game=game.gam", kData, "--host-key=other_key.txt"});
    ASSERT_EQ(rewritten.status, 0) << rewritten.err;
    Outcome const refused = ordersOf("Gold_Rush__01.turn");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.starts_with("vastrel-server: This turn file of 'Gold Rush!' is signed by the host key "))
        << refused.err;
    EXPECT_FALSE(contains(refused.out, "Wrote")) << refused.out;
    EXPECT_TRUE(filesIn(orders).size() == 1u);
    Outcome const trusted = ordersOf("Gold_Rush__01.turn", {"--trust-new-host-key"});
    ASSERT_EQ(trusted.status, 0) << trusted.err;
    EXPECT_TRUE(contains(trusted.out, " The new host key ")) << trusted.out;
    // The flag is needed once: the new key has replaced the old one as the trusted key, and a
    // plain run passes.
    Outcome const again = ordersOf("Gold_Rush__01.turn");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "is the one trusted for this game.")) << again.out;
}

// The commands that go on with a game make no host key: without --host-key
// they take the user folder's key only when it is the one the game records,
// and stop before anything is written otherwise, even where no turn file of
// the game lies beside it to tell.
TEST_F(PbemCommands, ACommandThatGoesOnWithAGameMakesNoHostKey) {
    // Sending the turn files to another folder leaves none beside the game, so the refusals below
    // have to come from the key recorded in game.gam.
    ASSERT_EQ(newGame(kOpenGame, {"--turn-files=sent"}).status, 0);
    ASSERT_EQ(ordersOf("sent/Gold_Rush__01.turn").status, 0);
    fs::path const key = user / "host_key.txt";
    // Kept because the loop removes the key file in each case and the end of the test needs it
    // back.
    std::string const gameKey = test::readFile(key);
    auto const host = net::loadHostKey(key);
    ASSERT_TRUE(host.ok()) << host.error();
    std::string const made = net::keyFingerprint(host.value().pbemSigning.publicKey);
    fs::path const another = temp.path() / "another_key.txt";
    auto const other = net::loadHostKey(another);
    ASSERT_TRUE(other.ok()) << other.error();
    std::string const otherPrint = net::keyFingerprint(other.value().pbemSigning.publicKey);

    struct Case {
        char const* what;
        bool otherKeyInUserFolder;  // else none there
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> said;
    };
    std::vector<std::string> const turnFiles = {"pbem", "turn-files", "--game=game.gam", kData};
    std::vector<std::string> const processing = {"pbem", "process", "--game=game.gam", "--orders=orders", kData};
    // The list is taken by value, so turnFiles and processing stay as they are for the next case.
    auto with = [](std::vector<std::string> arguments, std::string const& extra) {
        arguments.push_back(extra);
        return arguments;
    };
    // A key that is missing or wrong in the user folder gives status 1, while a --host-key that
    // names no file is a wrong option and gives 2. Where another key is found, the message has
    // both fingerprints.
    std::vector<Case> const cases = {
        {"turn-files, another key in the user folder", true, turnFiles, 1,
         {"game.gam was made with the host key " + made, "is " + otherPrint, "(--host-key=FILE)", "nothing was written"}},
        {"turn-files, no key in the user folder", false, turnFiles, 1,
         {"game.gam: there is no host key at ", made, "(--host-key=FILE)", "nothing was written"}},
        {"turn-files, --host-key naming no file", true, with(turnFiles, "--host-key=missing_key.txt"), 2,
         {"missing_key.txt: there is no host key there, and this command makes none"}},
        {"process, another key in the user folder", true, processing, 1,
         {"game.gam was made with the host key " + made, "is " + otherPrint, "(--host-key=FILE)"}},
        {"process, no key in the user folder", false, processing, 1,
         {"game.gam: there is no host key at ", made, "(--host-key=FILE)"}},
        {"process, --host-key naming no file", false, with(processing, "--host-key=missing_key.txt"), 2,
         {"missing_key.txt: there is no host key there"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the user folder's key from scratch: removed first, since copy_file does
        // not write over an existing file by default, then copied if the case wants one.
        fs::remove(key);
        if (c.otherKeyInUserFolder) fs::copy_file(another, key);
        // Taken after the key is in place and just before the run. Equal maps afterwards also show
        // that no key was made, neither host_key.txt nor missing_key.txt.
        std::map<std::string, std::string> const before = everyFile();
        Outcome const refused = run(c.arguments);
        EXPECT_EQ(refused.status, c.status) << refused.err;
        for (std::string const& part : c.said) EXPECT_TRUE(contains(refused.err, part)) << refused.err;
        EXPECT_EQ(everyFile(), before);
    }

    // The game's own key, in the user folder or named, does the work.
    fs::remove(key);
    test::writeFile(key, gameKey);
    Outcome const rewritten = run(with(turnFiles, "--out=sent"));
    EXPECT_EQ(rewritten.status, 0) << rewritten.err;
    fs::path const kept = temp.path() / "game_key.txt";
    // Moving the key out leaves the user folder without one, so the run below succeeds through
    // --host-key alone.
    fs::rename(key, kept);
    Outcome const processed = run(with(processing, "--host-key=" + kept.string()));
    EXPECT_EQ(processed.status, 0) << processed.err;
    EXPECT_FALSE(fs::exists(key));
}

TEST_F(PbemCommands, InfoOnChangedAndForeignFiles) {
    ASSERT_EQ(newGame(kOpenGame).status, 0);
    auto file = net::readTurnFile(work / "Gold_Rush__01.turn");
    ASSERT_TRUE(file.ok()) << file.error();
    net::TurnFile changed = file.value();
    // The name is changed and the file not signed again, so the signature no longer fits. Printed
    // as it is, the line end in the name would start a line of its own in the output; it comes out
    // as \x0A.
    changed.header.gameName = "Gold Rush?\n[fake] line";
    std::vector<std::uint8_t> const bytes = net::encodeTurnFile(changed);
    test::writeFile(work / "changed.turn", std::string(bytes.begin(), bytes.end()));
    Outcome const info = run({"pbem", "info", "--game=changed.turn"});
    EXPECT_EQ(info.status, 0) << info.err;
    // The id is shown as 16 hexadecimal digits: 77 is 4 * 16 + 13, so it ends in 4d.
    EXPECT_TRUE(contains(info.out, "A player's turn file of 'Gold Rush?\\x0A[fake] line' (id 000000000000004d)"))
        << info.out;
    EXPECT_TRUE(contains(info.out, ", but changed since (the signature does not match).\n")) << info.out;

    test::writeFile(work / "neither.txt", "neither a game nor a turn file");
    Outcome const neither = run({"pbem", "info", "--game=neither.txt"});
    EXPECT_EQ(neither.status, 1);
    EXPECT_TRUE(neither.err.starts_with("vastrel-server: neither.txt: ")) << neither.err;
    EXPECT_TRUE(contains(neither.err, "saved game")) << neither.err;
    EXPECT_EQ(neither.out, "");
}

TEST_F(PbemCommands, TurnFilesOfAGameThatIsOver) {
    ASSERT_EQ(newGame(kOpenGame).status, 0);
    game::SavedGame over = saved();
    // Ends the game by editing the saved state instead of playing it out. The header is passed on
    // unchanged, so the game keeps its id.
    over.state.game_over = 1;
    ASSERT_TRUE(game::saveGameFile(game, over.state, over.header).ok());
    // The file from the start of the game has to go first, or the check at the end could not tell
    // an old file from a new one.
    fs::remove(work / "Gold_Rush__01.turn");
    Outcome const written = run({"pbem", "turn-files", "--game=game.gam", kData});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(contains(written.out, "\nNobody plays this turn (the game is over, or no human is left).\n"))
        << written.out;
    EXPECT_FALSE(fs::exists(work / "Gold_Rush__01.turn"));
    Outcome const info = run({"pbem", "info", "--game=game.gam"});
    EXPECT_TRUE(info.out.ends_with("\nThe game is over.\n")) << info.out;
}

// A game saved between player turns: the computer players play on, the game
// file keeps that, and the player's orders on the new turn file are taken.
TEST_F(PbemCommands, TurnFilesLetTheComputerPlayOnAndSaveTheGame) {
    ASSERT_EQ(newGame(kTurnBased).status, 0);
    game::SavedGame between = saved();
    // With started at 0 no empire's turn is open, which "pbem info" reports as between player
    // turns.
    between.state.player_turn.started = 0;
    ASSERT_TRUE(game::saveGameFile(game, between.state, between.header).ok());
    fs::remove(work / "Gold_Rush__02.turn");
    Outcome const info = run({"pbem", "info", "--game=game.gam"});
    EXPECT_TRUE(contains(info.out, "\nTurn-based: between player turns (\"pbem process\" plays on).\n")) << info.out;

    std::string const before = test::readFile(game);
    Outcome const written = run({"pbem", "turn-files", "--game=game.gam", kData, "--out=again"});
    ASSERT_EQ(written.status, 0) << written.err;
    // turn-files writes the game here because the computers' moves have changed it. If they were
    // not saved, the orders given on the new turn file would belong to a state the game does not
    // have.
    EXPECT_NE(test::readFile(game), before);
    EXPECT_NE(saved().state.player_turn.started, 0);
    std::vector<std::string> const files = filesIn(work / "again");
    // One file, as one empire is on turn. Its name is read from the folder, so the test does not
    // depend on whose turn it is.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(contains(written.out, "\nSend " + inFolder("again", files[0]) + " to empire ")) << written.out;

    ASSERT_EQ(ordersOf("again/" + files[0]).status, 0);
    Outcome const turn = process();
    ASSERT_EQ(turn.status, 0) << turn.err;
    EXPECT_TRUE(contains(turn.out, "\nPlayed ")) << turn.out;
    EXPECT_TRUE(contains(turn.out, "\n  orders: ")) << turn.out;
    EXPECT_FALSE(contains(turn.out, "warning")) << turn.out;
}

TEST_F(PbemCommands, UsageErrorsAndMissingFiles) {
    // No [[empire]] on purpose: the second case needs a setup file that can be read but has no
    // players.
    setup("name = \"Empty\"\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;  // the whole of standard error, or its start when it ends with "..."
    };
    // Status 2 goes with a wrong option or setup file, 1 with a named file that is missing. For
    // the missing files the expected text stops after the name, which leaves the reason open.
    std::vector<Case> const cases = {
        {{"pbem", "new", "--out=game.gam"}, 2, "vastrel-server: pbem new needs --setup=FILE.toml and --out=GAME.gam\n"},
        {{"pbem", "new", "--setup=setup.toml", "--out=game.gam", kData}, 2,
         "vastrel-server: the setup file has no [[empire]] entries\n"},
        {{"pbem", "new", "--setup=setup.toml", "--out=game.gam", "--password"}, 2,
         "vastrel-server: unknown option --password (see --help)\n"},
        {{"pbem", "process", "--game=game.gam"}, 2,
         "vastrel-server: pbem process needs --game=GAME.gam and --orders=DIR\n"},
        {{"pbem", "orders"}, 2, "vastrel-server: pbem orders needs --turn=FILE.turn (the player's turn file)\n"},
        {{"pbem", "orders", "--turn=missing.turn"}, 1, "vastrel-server: missing.turn: ..."},
        {{"pbem", "info"}, 2, "vastrel-server: pbem info needs --game=GAME.gam (or a player's FILE.turn)\n"},
        {{"pbem", "info", "--game=missing.gam"}, 1, "vastrel-server: missing.gam: ..."},
        {{"pbem", "turn-files"}, 2, "vastrel-server: pbem turn-files needs --game=GAME.gam\n"},
        {{"pbem", "turn-files", "--game=missing.gam", kData}, 1, "vastrel-server: missing.gam: ..."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + (c.arguments.size() > 2 ? c.arguments[2] : ""));
        Outcome const result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        if (c.err.ends_with("...")) {
            EXPECT_TRUE(result.err.starts_with(c.err.substr(0, c.err.size() - 3))) << result.err;
        } else {
            EXPECT_EQ(result.err, c.err);
        }
    }
    EXPECT_TRUE(contains(run({"pbem", "orders", "--turn=missing.turn"}).err,
                         " (pbem orders needs the player's turn file)\n"));
    EXPECT_FALSE(fs::exists(game));
    EXPECT_TRUE(filesIn(orders).empty());
}

TEST(PbemResetList, PiecesAreEmpireNumbersFromOne) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> empires;
        std::string error;  // empty: accepted
    };
    // Numbers from 1 in the text become indexes from 0, in the order given: "3,1,007" gives 2, 0,
    // 6. One comma at the end is dropped, so "," leaves one empty piece and is refused, while an
    // empty text names nobody and is accepted. The largest number is 4294967295; one more does not
    // fit in 32 bits.
    std::vector<Case> const cases = {
        {"", {}, ""},
        {"2", {1}, ""},
        {"2,", {1}, ""},
        {"3,1,007", {2, 0, 6}, ""},
        {"4294967295", {4294967294u}, ""},
        {"0", {}, "0"},
        {"00", {}, "00"},
        {"-1", {}, "-1"},
        {"+1", {}, "+1"},
        {"2x", {}, "2x"},
        {" 2", {}, " 2"},
        {",", {}, ""},
        {",,", {}, ""},
        {"1,,2", {}, ""},
        {",1", {}, ""},
        {"4294967296", {}, "4294967296"},
        {"2,0", {}, "0"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const parsed = parseResetList(c.text);
        // The error column cannot tell the two apart, because an empty piece such as in "," is
        // quoted as an empty text as well. An empty list of empires with a text that is not empty
        // means refused.
        bool const refused = c.text != "" && c.empires.empty();
        ASSERT_EQ(parsed.ok(), !refused);
        if (parsed.ok()) {
            EXPECT_EQ(parsed.value(), c.empires);
        } else {
            EXPECT_EQ(parsed.error(), "--reset-passwords: '" + c.error + "' is not an empire number");
        }
    }
}

}  // namespace
}  // namespace vastrel::server
