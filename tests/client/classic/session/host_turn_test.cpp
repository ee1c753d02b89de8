// The classic command line's host side and its game file: the file's kind,
// where GAMEFILE and MODFOLDER are looked for, the data set a game needs
// and the play-by-e-mail turn hosted from the orders files the players'
// side writes.
#include "client/classic/captured_log.h"
#include "client/pbem_fixture.h"

#include "client/app/classic_command_line.h"
#include "client/classic/session/game_file_kind.h"
#include "client/classic/session/game_file_search.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/host_turn.h"
#include "core/format.h"
#include "netgame/host/host_session.h"
#include "pbem/open_turn.h"
#include "pbem/orders_file.h"
#include "pbem/turn_outcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// The log check below searches for "secret" in both cases, so this password must keep that word
// for the search to mean anything.
std::string const kMaster = "the host's own secret";
// Six tagged one-byte numbers and the byte that follows them in a classic
// saved game.
std::string const kClassicSaveStart = std::string("\x02\x01\x02\x01\x02\x01\x02\x01\x02\x01\x02\x01\x0c", 13) + "rest";

// Plays both sides of one play-by-e-mail turn. hostedGame writes the game and its turn files,
// sendOrders answers one of those files as its player, and hosted runs the command line's turn on
// the result. hostedGame has to come first, since sendOrders needs a written turn file and hosted
// needs the game file.
class HostTurn : public PbemClientTest {
protected:
    // Built after the base class, so the temporary folder already exists. A test may point this
    // elsewhere before it calls sendOrders.
    fs::path orders = folder.path() / "orders";

    // A hosted simultaneous game of two humans and a computer, its turn
    // files written; the host password is kMaster unless `master` is false.
    std::vector<net::WrittenTurnFile> hostedGame(bool master = true) {
        // The verifier has to be in the header before hostTurn is called. With `master` false none
        // is set here, and the test that does so hosts with an empty password.
        if (master) header.masterVerifier = net::makeVerifier(kMaster, kPbemGameId);
        turnFolder = gamePath.parent_path();
        return hostTurn(hostGame({kHuman, kHuman, kComputer}, true));
    }

    // The player's side: the turn opened with the empire's password and
    // empty orders written for the host.
    void sendOrders(net::WrittenTurnFile const& written) {
        net::TurnFile const file = readBack(written.path);
        // Opening the turn comes before writing orders because the result supplies the view
        // digest, the password key and the old password hash that writeOrdersFile takes below.
        auto const opened = net::openTurnFileForPlayer(file, known, passwords.at(written.empire), "", {});
        // A failed ASSERT leaves this helper only; the calling test runs on to its own checks.
        ASSERT_TRUE(opened.ok()) << opened.error();
        game::EmpireOrders sent;
        sent.empire = game::EmpireId{static_cast<std::int32_t>(written.empire)};
        // The turn is taken from the file just read, so the orders carry the same turn number as
        // the header they are written with.
        sent.turn = static_cast<std::uint32_t>(file.header.turn);
        auto const path = net::writeOrdersFile(orders, file.header, sent, opened.value().viewDigest,
                                               opened.value().passwordKey, host.pbemBox.publicKey,
                                               opened.value().oldPasswordHash);
        ASSERT_TRUE(path.ok()) << path.error();
    }

    // An empty `from` stands for a command line that names no orders folder.
    HostTurnOutcome hosted(fs::path const& path, std::string password, fs::path const& from = {}) const {
        return hostTurnFromCommandLine(*rules, path, password, from, host);
    }
};

TEST_F(HostTurn, OnlyAHostedSavedGameWithItsHostPasswordIsProcessed) {
    std::vector<net::WrittenTurnFile> const turns = hostedGame();
    // Three empires but two files: the computer player gets none.
    ASSERT_EQ(turns.size(), 2u);
    game::SavedGameHeader alone = header;
    // A game id of 0 marks a game without a host. The copy keeps the fixture's own header, and
    // with it the hosted game, unchanged.
    alone.gameId = 0;
    fs::path const single = folder.path() / "single.gam";
    ASSERT_TRUE(game::saveGameFile(single, hostGame({kHuman}, true), alone).ok());
    fs::path const classic = folder.write("CLASSIC.GAM", kClassicSaveStart);
    fs::path const junk = folder.write("notes.gam", "hello");

    // `message` is compared as a whole text, so a change of wording in the program has to be
    // repeated here.
    struct Case {
        fs::path path;
        std::string password;
        bool wrongPassword;
        std::string message;
    };
    std::string const turnName = turns[0].path.filename().string();
    // The kind of file decides the message before any password matters: the turn file, the classic
    // save and the junk file are refused although the right password is given. A missing file gets
    // the same answer as one of an unknown kind. Only the two rows for game.gam set wrongPassword,
    // and the one of three blanks shows that blanks do not pass for a host password.
    std::vector<Case> const cases = {
        {turns[0].path, kMaster, false,
         turnName + " is a player's turn file. To play it, give the empire's number after the password; the host "
                    "processes the turn with its game file (.gam)."},
        {classic, kMaster, false,
         "CLASSIC.GAM is a saved game of Farcourt Saga. Vastrel cannot read the orders files of the original's "
         "players: host its turns in the original, or open it with Load Game to play it on in Vastrel."},
        {junk, kMaster, false, "notes.gam is not a saved game."},
        {folder.path() / "gone.gam", kMaster, false, "gone.gam is not a saved game."},
        {single, "", false,
         "single.gam is a game played on one computer: it has no host to process its turns. Open it with Load "
         "Game (or --load)."},
        {gamePath, "not it", true, "The password is not the host password of game.gam."},
        {gamePath, "   ", true, "The password is not the host password of game.gam."},
    };
    for (Case const& c : cases) {
        HostTurnOutcome const outcome = hosted(c.path, c.password);
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_EQ(outcome.wrongPassword, c.wrongPassword) << c.message;
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(outcome.reportLines.empty());
    }
    EXPECT_EQ(gameFileKind(gamePath), GameFileKind::SavedGame);
    EXPECT_EQ(gameFileKind(turns[0].path), GameFileKind::TurnFile);
    EXPECT_EQ(gameFileKind(classic), GameFileKind::ClassicSave);
    EXPECT_EQ(gameFileKind(junk), GameFileKind::Other);
    // A folder is classified as well, without an error.
    EXPECT_EQ(gameFileKind(folder.path()), GameFileKind::Other);
}

TEST_F(HostTurn, ATurnIsProcessedFromTheOrdersAndTheirFilesAreGone) {
    std::vector<net::WrittenTurnFile> const turns = hostedGame();
    ASSERT_EQ(turns.size(), 2u);
    for (net::WrittenTurnFile const& written : turns) sendOrders(written);
    // The hosting below must write its own turn files. With the old ones gone, the count of .turn
    // files at the end can include new ones only.
    for (net::WrittenTurnFile const& written : turns) fs::remove(written.path);
    // Without this check an orders folder that had been empty from the start would pass the later
    // test that hosting cleared it.
    ASSERT_FALSE(fs::is_empty(orders));

    // Read now because hosting rewrites the game file; the number is needed for the expected
    // report, which names both turn N and turn N + 1.
    auto const before = game::readSavedGameHeader(gamePath);
    ASSERT_TRUE(before.ok());
    std::uint32_t const turn = static_cast<std::uint32_t>(before.value().turn);
    // Has to exist before the turn is hosted, so that whatever the hosting logs is captured.
    CapturedLog const log;
    // The form of the password that matches: blanks around it and capitals
    // are forgiven.
    HostTurnOutcome const outcome = hosted(gamePath, "  THE HOST'S OWN SECRET ", orders);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_FALSE(outcome.wrongPassword);
    ASSERT_FALSE(outcome.reportLines.empty());
    // The report is of the rewritten game: it names the new turn.
    EXPECT_EQ(outcome.reportLines[0],
              core::format("Processed turn {}; the game is now at turn {}.", turn, turn + 1));
    // The orders files are taken away once their turn is processed.
    EXPECT_TRUE(fs::is_empty(orders));
    // Hosting leaves a backup beside the game, named by adding to the full file name: game.gam
    // gives game.gam.bak.
    EXPECT_TRUE(fs::exists(fs::path(gamePath.string() + ".bak")));
    std::size_t turnFiles = 0;
    for (fs::directory_entry const& entry : fs::directory_iterator(gamePath.parent_path())) {
        if (entry.path().extension() == ".turn") ++turnFiles;
    }
    // One new turn file for each of the two humans.
    EXPECT_EQ(turnFiles, 2u);
    // Both spellings are looked for: the capitals as typed on the command line and the small
    // letters of kMaster. Neither may reach the log.
    EXPECT_EQ(log.text().find("SECRET"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("secret"), std::string::npos) << log.text();
}

TEST_F(HostTurn, WithoutAnOrdersFolderTheOrdersBesideTheGameAreTaken) {
    std::vector<net::WrittenTurnFile> const turns = hostedGame(false);
    // Set before sendOrders, which writes to this folder; the orders then lie beside the game
    // file.
    orders = gamePath.parent_path();
    // Just one of the two humans sends orders, and the turn is still processed.
    sendOrders(turns[0]);
    HostTurnOutcome const outcome = hosted(gamePath, "");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    for (fs::directory_entry const& entry : fs::directory_iterator(gamePath.parent_path())) {
        // An orders file left here would mean that the game's own folder was not searched or not
        // cleared.
        EXPECT_NE(entry.path().extension(), ".plr") << entry.path();
    }
}

TEST_F(HostTurn, TheDataSetOfTheGameRefusesDataErrorsOnlyWithAMod) {
    // A copy of the sample installation with 20 faulty components.
    fs::path const install = folder.path() / "install";
    // The test edits a data file, so it works on a copy and leaves the shared sample installation
    // as it is.
    fs::copy(kSampleInstall, install, fs::copy_options::recursive);
    fs::path const components = install / "Data" / "Components.txt";
    ASSERT_TRUE(fs::exists(components));
    std::string text = vastrel::test::readFile(components);
    std::string broken;
    // Each component gets a tonnage of "x", which is no number, so every one of the 20 adds at
    // least one data error.
    for (int i = 0; i < 20; ++i) broken += "\nName := Broken " + std::to_string(i) + "\nTonnage Space Taken := x\n";
    // The broken records go in before the last *END* marker, to stand inside the part of the file
    // that is read.
    std::size_t const end = text.rfind("*END*");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, broken + "\n");
    folder.write("install/Data/Components.txt", text);
    // The mod consists of its manifest alone and changes no data. The refusal below therefore
    // comes from the errors in the data set, which count once any mod is in use.
    fs::path const mod = folder.write("mods/looks/mod.toml", "[mod]\nid = \"looks\"\nname = \"Looks\"\nversion = \"1.0.0\"\napi = 1\n")
                             .parent_path();

    GameFileMods none;
    // Chosen with nothing named is the case without mods: the same faulty data loads.
    none.chosen = true;
    auto const plain = loadRulesForGameFile(install / "Data", gamePath, none);
    EXPECT_TRUE(plain.ok()) << (plain.ok() ? "" : plain.error());

    GameFileMods withMod = none;
    withMod.named = {mod.string()};
    auto const refused = loadRulesForGameFile(install / "Data", gamePath, withMod);
    ASSERT_FALSE(refused.ok());
    std::string const& error = refused.error();
    EXPECT_TRUE(error.starts_with("Could not load the data set at " + (install / "Data").string() + "\n  "))
        << error;
    // The heading is the first line, and each newline begins one line below it, so the newlines
    // equal the lines listed. The 20 faulty components have to give at least kListedDataErrors
    // errors for the list to be full.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), static_cast<std::ptrdiff_t>(kListedDataErrors)) << error;

    // A mod that cannot be found fails under a different heading from that of faulty data.
    withMod.named = {(folder.path() / "no-such-mod").string()};
    auto const missing = loadRulesForGameFile(install / "Data", gamePath, withMod);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().starts_with("The mods could not be loaded:\n  ")) << missing.error();
}

TEST(ClassicCommandLine, PositionalArgumentsAndTheNoBoxesSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        std::int32_t player;
        std::string modFolder;
    };
    // The third argument is a player number only if it is digits throughout and fits 32 bits: "02"
    // gives 2 and 2147483647 is kept, while 2147483648, "+2", "2 " and "-3" all give 0. The fourth
    // is kept as the mod folder whatever it says, even "-nd", and a fifth is ignored.
    std::vector<Case> const cases = {
        {{"game.gam", "pw", "-nd"}, 0, ""},
        {{"game.gam", "pw", "2", "-nd"}, 2, "-nd"},
        {{"-nd"}, 0, ""},
        {{"game.gam", "pw", "+2"}, 0, ""},
        {{"game.gam", "pw", "2 "}, 0, ""},
        {{"game.gam", "pw", " 2"}, 0, ""},
        {{"game.gam", "pw", "2a"}, 0, ""},
        {{"game.gam", "pw", "02"}, 2, ""},
        {{"game.gam", "pw", "2147483647"}, 2147483647, ""},
        {{"game.gam", "pw", "2147483648"}, 0, ""},
        {{"game.gam", "pw", "-3"}, 0, ""},
        {{"game.gam", "pw", "0", "mods", "extra"}, 0, "mods"},
    };
    for (Case const& c : cases) {
        std::optional<ClassicCommandLine> const line = parseClassicCommandLine(c.arguments);
        ASSERT_TRUE(line) << c.arguments.back();
        // The first argument is the game file even when it looks like a switch, as in the row with
        // "-nd" alone.
        EXPECT_EQ(line->gameFile, c.arguments[0]);
        EXPECT_EQ(line->player, c.player) << c.arguments.back();
        EXPECT_EQ(line->modFolder, c.modFolder) << c.arguments.back();
    }
    EXPECT_FALSE(parseClassicCommandLine({}));
    // Either dash or slash, in any case of letters, but the text must match entirely: "-nd " with
    // a blank after it is refused.
    for (char const* on : {"-nd", "/nd", "-ND", "/nD"}) EXPECT_TRUE(isNoBoxesArgument(on)) << on;
    for (char const* off : {"-n", "-nd ", "--nd", "nd", "\\nd"}) EXPECT_FALSE(isNoBoxesArgument(off)) << off;
}

// The host of a network game and the play-by-e-mail turn each make new
// passwords; the session, which runs both, holds their records side by side.
TEST(PasswordResets, ThoseOfBothHostsLiveInOneProgram) {
    // Checked while compiling: if one type became an alias of the other, this file would not
    // build.
    static_assert(!std::is_same_v<net::PasswordReset, net::PbemPasswordReset>);
    net::PbemPasswordReset const byMail{1, "112233445566"};
    net::PasswordReset const byNetwork(2, "665544332211", "verifier");
    EXPECT_EQ(byMail.empire, 1U);
    EXPECT_EQ(byNetwork.empire, 2U);
    EXPECT_EQ(byNetwork.verifier, "verifier");
}

// Runs each test with `work` as the current folder, because the search begins there. Files are
// also placed in the folders the program itself returns, so the fixture records each one and
// removes it afterwards.
class GameFileSearch : public PbemClientTest {
protected:
    fs::path base = folder.path() / "game";
    fs::path work = folder.path() / "work";
    // Built from `base`, which therefore has to be declared above it.
    fs::path modFolder = base / "MyMod";

    void SetUp() override {
        PbemClientTest::SetUp();
        fs::create_directories(modFolder);
        fs::create_directories(work);
        // Remembered before the change, since the current folder belongs to the whole process and
        // later tests share it.
        previous = fs::current_path();
        fs::current_path(work);
    }
    void TearDown() override {
        fs::current_path(previous);
        std::error_code ignored;
        // The error code form does not throw, so a file that is already gone does not stop the
        // removal of the others.
        for (fs::path const& made : placed) fs::remove(made, ignored);
    }

    fs::path place(fs::path const& in, std::string const& name) {
        fs::create_directories(in);
        fs::path const path = in / name;
        // The content is no saved game; the search goes by presence and does not look at the kind
        // of file.
        vastrel::test::writeFile(path, "x");
        placed.push_back(path);
        return path;
    }

    fs::path previous;
    std::vector<fs::path> placed;
};

TEST_F(GameFileSearch, TheCurrentFolderThenTheModFolderTheSavesAndPbem) {
    ClassicCommandLine line{"search-order.gam", "pw", 2, "MyMod"};
    // The current folder is not in this list; findGameFile tries it by itself before the list.
    std::vector<fs::path> const folders = gameFileFolders(line, base);
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], modFolder);
    EXPECT_EQ(folders[1], savedGamesFolder());
    EXPECT_TRUE(fs::is_directory(folders[1]));
    EXPECT_TRUE(fs::is_directory(folders[2]));
    EXPECT_EQ(folders[2].filename(), "pbem");

    // From here a file of the same name is added to one place after another, from the last
    // searched to the first. Each new file must win over all those before it, which proves the
    // whole order.
    EXPECT_EQ(findGameFile(line.gameFile, folders), std::nullopt);
    fs::path const inPbem = place(folders[2], line.gameFile);
    EXPECT_EQ(findGameFile(line.gameFile, folders), inPbem);
    fs::path const inSaves = place(folders[1], line.gameFile);
    EXPECT_EQ(findGameFile(line.gameFile, folders), inSaves);
    fs::path const inMod = place(modFolder, line.gameFile);
    EXPECT_EQ(findGameFile(line.gameFile, folders), inMod);
    place(work, line.gameFile);
    // The file in the current folder is returned as the bare name given, not joined to a folder.
    EXPECT_EQ(findGameFile(line.gameFile, folders), fs::path(line.gameFile));

    // An absolute name is looked for nowhere else; an empty one nowhere.
    std::string const absolute = (folder.path() / "nowhere" / line.gameFile).string();
    // The same file name exists in all four places by now, so a search that fell back to the last
    // part of the path would find one.
    EXPECT_EQ(findGameFile(absolute, folders), std::nullopt);
    EXPECT_EQ(findGameFile("", folders), std::nullopt);
    // A folder is no game file.
    EXPECT_EQ(findGameFile("MyMod", std::vector<fs::path>{base}), std::nullopt);

    // Without MODFOLDER only the two user folders are searched.
    EXPECT_EQ(gameFileFolders(ClassicCommandLine{"x", "", 0, ""}, base).size(), 2u);
}

TEST_F(GameFileSearch, AModFolderResolvesInTheGameFolderOrAsAPath) {
    EXPECT_EQ(resolveModFolder("MyMod", base), modFolder);
    // A name with no folder in the game folder comes back as it was given, not as an error.
    EXPECT_EQ(resolveModFolder("Missing", base), fs::path("Missing"));
    EXPECT_EQ(resolveModFolder(modFolder.string(), folder.path()), modFolder);
    // Drive and share forms are recognised by their text, so they are left alone on systems where
    // the path library would call them relative.
    EXPECT_EQ(resolveModFolder("C:\\Games\\Mod", base), fs::path("C:\\Games\\Mod"));
    EXPECT_EQ(resolveModFolder("//server/mods", base), fs::path("//server/mods"));

    EXPECT_EQ(commandLineModFolder("MyMod", base), modFolder);
    EXPECT_EQ(commandLineModFolder("", base), std::nullopt);
    // This is where a "-nd" that the parser stored as the mod folder is dropped.
    EXPECT_EQ(commandLineModFolder("-nd", base), std::nullopt);
    fs::create_directories(work / "Local");
    // A folder found from the current folder stays a relative path, so it holds only while the
    // current folder is unchanged.
    EXPECT_EQ(commandLineModFolder("Local", base), fs::path("Local"));
    EXPECT_TRUE(isAbsolutePathText("c:/x"));
    EXPECT_TRUE(isAbsolutePathText("\\\\share\\x"));
    // A drive without a slash is relative to that drive's current folder.
    EXPECT_FALSE(isAbsolutePathText("c:x"));
    EXPECT_FALSE(isAbsolutePathText("mods/x"));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
