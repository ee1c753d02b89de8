// What the App decides without a window: the assets folder, the classic
// mode's start options, the classic command line and the text shown when no
// classic installation is found.
#include "client/app/app.h"
#include "client/app/assets_folder.h"
#include "client/app/classic_command_line.h"
#include "client/app/classic_options.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(AssetsFolder, IsTheFirstWithFontsAboveTheProgram) {
    TempFolder folder;
    // The program's folder lies four levels deep, so assets folders can be put beside it or above
    // it one after the other.
    fs::path const base = folder.folder("a/b/c/bin");
    // A folder given by hand is taken as it is, even though this one does not exist. Without it
    // and without a known program folder, the relative "assets" is left.
    EXPECT_EQ(chooseAssetsFolder("/given/assets", base), fs::path("/given/assets"));
    EXPECT_EQ(chooseAssetsFolder("", std::nullopt), fs::path("assets"));
    // None has fonts: the program's own, though missing.
    EXPECT_EQ(chooseAssetsFolder("", base), base / "assets");

    folder.folder("a/assets/fonts");
    // A folder that was found comes back in canonical form, so the expected path needs the same
    // treatment; the temporary folder may lie behind a symbolic link. The fallback above is
    // compared as it was put together.
    EXPECT_EQ(chooseAssetsFolder("", base), fs::weakly_canonical(folder.path() / "a/assets"));
    // An "assets" beside the program without fonts does not count.
    folder.folder("a/b/c/bin/assets/learn");
    EXPECT_EQ(chooseAssetsFolder("", base), fs::weakly_canonical(folder.path() / "a/assets"));
    folder.write("a/b/assets/fonts", "a file counts as well");
    // The nearest folder wins: each one added from here on lies closer to the program than the one
    // before and takes its place.
    EXPECT_EQ(chooseAssetsFolder("", base), fs::weakly_canonical(folder.path() / "a/b/assets"));
    folder.folder("a/b/c/bin/assets/fonts");
    EXPECT_EQ(chooseAssetsFolder("", base), fs::weakly_canonical(base / "assets"));

    // Four levels only.
    TempFolder deep;
    deep.folder("assets/fonts");
    // The program's own folder counts as the first level. From 1/2/3/4 the search covers 4, 3, 2
    // and 1 and stops short of the root, while from 1/2/3 the root is the fourth.
    EXPECT_EQ(chooseAssetsFolder("", deep.folder("1/2/3/4")), deep.path() / "1/2/3/4/assets");
    EXPECT_EQ(chooseAssetsFolder("", deep.folder("1/2/3")), fs::weakly_canonical(deep.path() / "assets"));
}

TEST(ClassicStartOptions, ComeFromTheAppsOptions) {
    AppOptions options;
    // The fourth argument is where the mod folder text comes from; with three arguments, as
    // further down, that text is empty.
    options.positional = {"save.gam", "pw", "2", "-nd"};
    options.mods = {"a"};
    options.modsGiven = true;
    options.quickStartRace = "Morrow";
    options.aiTurns = 5;
    options.openWindow = "designs";
    options.loadGame = "x.gam";
    options.pbemOrdersDir = "orders";
    options.pbemEndTurn = true;
    options.lessonAudit = true;
    options.manual = "ships#hulls";
    ClassicCommandLine const line{"save.gam", "pw", 2, "-nd"};
    ClassicOptions classic = classicStartOptions(options, "/games/classic/Data", line, true);
    EXPECT_EQ(classic.classicDir, "/games/classic/Data");
    EXPECT_EQ(classic.mods, options.mods);
    EXPECT_TRUE(classic.modsGiven);
    EXPECT_EQ(classic.modFolderText, "-nd");
    EXPECT_EQ(classic.commandLine, std::optional<ClassicCommandLine>(line));
    EXPECT_EQ(classic.race, "Morrow");
    EXPECT_EQ(classic.turns, 5);
    EXPECT_EQ(classic.open, "designs");
    EXPECT_EQ(classic.load, "x.gam");
    EXPECT_EQ(classic.pbemOrders, "orders");
    EXPECT_TRUE(classic.pbemEndTurn);
    EXPECT_TRUE(classic.quitAfterEndTurn);
    EXPECT_TRUE(classic.quitAfterCheck);
    EXPECT_TRUE(classic.lessonAuditLines);
    EXPECT_EQ(classic.manual, options.manual);
    EXPECT_TRUE(classic.probeOn);
    // Naming a race does not by itself ask for a quick game.
    EXPECT_FALSE(classic.quickStart);

    // A screenshot without a script shows a quick game and stays for it.
    options.positional = {"save.gam", "pw", "2"};
    options.screenshot = "shot.png";
    // The end turn and lesson audit options are still set from above. The screenshot keeps them
    // from ending the game before there is anything to show.
    classic = classicStartOptions(options, "", std::nullopt, false);
    EXPECT_EQ(classic.modFolderText, "");
    EXPECT_TRUE(classic.quickStart);
    EXPECT_FALSE(classic.quitAfterEndTurn);
    EXPECT_FALSE(classic.quitAfterCheck);
    EXPECT_FALSE(classic.probeOn);
    options.inputScript = script::InputScript{};
    // With a script the screenshot no longer starts a quick game, even though it is still set.
    EXPECT_FALSE(classicStartOptions(options, "", std::nullopt, true).quickStart);
}

TEST(ClassicCommandLine, ReadsTheFourArguments) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<ClassicCommandLine> line;
    };
    // The third argument is a player number if it is made of digits alone: "02" gives 2, while a
    // sign, a blank, a trailing letter or 2147483648, one more than a signed 32-bit number holds,
    // gives 0. An argument that is no number is not moved on to the fourth place, and a fifth is
    // dropped. Empty strings still make a command line; an empty list makes none.
    Case const cases[] = {
        {{}, std::nullopt},
        {{"-nd"}, ClassicCommandLine{"-nd", "", 0, ""}},
        {{"game.gam", "pw", "-nd"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"game.gam", "pw", "2", "-nd"}, ClassicCommandLine{"game.gam", "pw", 2, "-nd"}},
        {{"game.gam", "pw", "02", "Mod", "more"}, ClassicCommandLine{"game.gam", "pw", 2, "Mod"}},
        {{"game.gam", "pw", "+2"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"game.gam", "pw", " 2"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"game.gam", "pw", "2x"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"game.gam", "pw", "-3"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"game.gam", "pw", "0"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"game.gam", "pw", "2147483648"}, ClassicCommandLine{"game.gam", "pw", 0, ""}},
        {{"", ""}, ClassicCommandLine{"", "", 0, ""}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(parseClassicCommandLine(c.arguments), c.line) << testing::PrintToString(c.arguments);
    }
}

TEST(ClassicCommandLine, KnowsTheNoDialogSwitch) {
    // One dash or slash and the two letters in either case, and nothing after them.
    for (char const* yes : {"-nd", "/nd", "-ND", "/Nd", "-nD"}) EXPECT_TRUE(isNoBoxesArgument(yes)) << yes;
    for (char const* no : {"nd", "--nd", "-nd=1", "-n", "-ndd", "\\nd", "-mx", ""}) {
        EXPECT_FALSE(isNoBoxesArgument(no)) << no;
    }
}

TEST(ClassicCommandLine, TakesThePasswordOutOfTheProgramsArguments) {
    struct Case {
        std::vector<std::string> arguments;  // the program first
        std::size_t password;                // its place; 0 for none
    };
    // The password is the second argument that is not an option. In the second row "-nd" counts as
    // the first, so the password is at 4. In the third the empty string at 3 is the second, and
    // the words after it stay untouched.
    Case const cases[] = {
        {{"vastrel", "game.gam", "host word", "-nd"}, 2},
        {{"vastrel", "--no-audio", "-nd", "--mod=x", "host word", "0"}, 4},
        {{"vastrel", "--classic-dir=/games", "game.gam", "", "host word"}, 3},
        {{"vastrel", "game.gam", "-", "0"}, 2},
        {{"vastrel", "--size=800x600", "game.gam"}, 0},
        {{"vastrel"}, 0},
    };
    for (Case const& c : cases) {
        // The call writes into the memory behind argv, so it gets a copy and the case keeps the
        // text to compare with.
        std::vector<std::string> bytes = c.arguments;
        std::vector<char*> argv;
        for (std::string& argument : bytes) argv.push_back(argument.data());
        // argv ends with a null pointer, as the one given to main does.
        argv.push_back(nullptr);
        std::vector<std::string> const taken = takeProgramArguments(static_cast<int>(bytes.size()), argv.data());
        // The returned list still has the password; it is the program's own memory that loses it.
        EXPECT_EQ(taken, c.arguments);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The password's bytes become zeros and its length stays. The string keeps its size,
            // so the comparison covers each of those zeros and would see a letter left behind.
            std::string const expected =
                i == c.password && i != 0 ? std::string(c.arguments[i].size(), '\0') : c.arguments[i];
            EXPECT_EQ(bytes[i], expected) << testing::PrintToString(c.arguments) << " at " << i;
        }
    }
}

TEST(ClassicCommandLine, KnowsItsArgumentsFromTheOptions) {
    // A single dash, an empty text and the no-dialog switch in both spellings count as arguments,
    // although two of them look like options. "--nd" with two dashes does not.
    for (char const* yes : {"game.gam", "", "-", "-nd", "/ND", "pw with blanks", "/path/game.gam"}) {
        EXPECT_TRUE(isPositionalArgument(yes)) << yes;
    }
    for (char const* no : {"--mod=x", "-h", "--", "-x", "--nd"}) EXPECT_FALSE(isPositionalArgument(no)) << no;
}

TEST(NoClassicCopyText, NamesTheFolderOrTheSteamLibraries) {
    std::string const searched = noClassicCopyText("");
    EXPECT_TRUE(searched.starts_with("Vastrel is an engine for Farcourt Saga Gold. It plays with your own installed "
                                     "copy of the game"));
    EXPECT_NE(searched.find("Vastrel looks in every Steam library on this computer for steamapps/common/Farcourt "
                            "Saga Gold.\n\nIf your copy is somewhere else, start Vastrel with "
                            "--classic-dir=<game directory>"),
              std::string::npos);
    EXPECT_TRUE(searched.ends_with("\n\ndocs/SETUP.md explains how to get the game files, also on Linux and macOS, "
                                   "and how to point Vastrel at them."));

    // The escape character in the folder's name must come out as the visible text \x1B and not as
    // a control character.
    std::string const given = noClassicCopyText("/games/\x1b[2Jmissing");
    EXPECT_NE(given.find("No copy of the game was found at /games/\\x1B[2Jmissing.\n\n--classic-dir takes the game "
                         "directory"),
              std::string::npos)
        << given;
    // Once a folder is given, the text speaks of that folder and leaves the Steam search out.
    EXPECT_EQ(given.find("Steam"), std::string::npos);
}

}  // namespace
}  // namespace vastrel::client
