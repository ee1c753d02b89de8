// The media file index over a test installation made here: folders in mixed
// case, names with backslashes, a Path.txt and mods layered on top.
#include "media/media_index.h"

#include "media/media_name.h"

#include "core/text_encoding.h"

#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using sdk::testing::LogSince;

// Each file holds its own relative name, so a hit shows where it came from.
fs::path put(fs::path const& folder, std::string const& relative) {
    // The content keeps the spelling of the argument, case and backslashes included, so reading a
    // hit tells "Ship.bmp" from "SHIP.BMP". Two files put under the same relative name in
    // different folders read alike; such tests need fs::equivalent as well.
    test::writeFile(folder / relative, relative);
    return folder / relative;
}

// A miss becomes plain text too, so hits and misses fit in one table of expected strings and an
// empty optional is not dereferenced.
std::string whose(std::optional<fs::path> const& found) { return found ? test::readFile(*found) : "(none)"; }

// A game folder holding `files` and a Path.txt (named in any case) of `text`.
fs::path installation(test::TempFolder const& temp, std::string const& pathTxt, std::string const& text,
                      Names const& files) {
    fs::path const root = temp.folder("Game");
    // Path.txt has to be on disk before a MediaFiles is made over the folder, because the
    // constructor reads it and logs what it names.
    test::writeFile(root / pathTxt, text);
    for (std::string const& file : files) put(root, file);
    return root;
}

TEST(MediaName, LowersAsciiAndTurnsBackslashesOnly) {
    // Each doubled backslash in the literal is one character in the name, and each becomes one
    // slash.
    EXPECT_EQ(normalizeMediaName("Pictures\\Game\\General.BMP"), "pictures/game/general.bmp");
    // Non-ASCII letters, blanks, "./" and doubled slashes stay as they are.
    EXPECT_EQ(normalizeMediaName(" ./\xC3\x84Z//B\\\\c "), " ./\xC3\x84z//b//c ");
    EXPECT_EQ(normalizeMediaName(""), "");
}

TEST(IndexMediaFolder, KeysAreNormalisedRelativeNames) {
    test::TempFolder temp;
    fs::path const root = temp.folder("Game");
    fs::path const general = put(root, "Pictures/Game/General.BMP");
    put(root, "Sounds/Boom.wav");
    // A file whose own name holds backslashes, as a copy from another
    // system may leave it.
    put(root, "Fonts\\FutMed.FON");

    MediaFileMap const files = indexMediaFolder(root);
    // Only files count: the folders Pictures, Game and Sounds add no entries of their own.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files.contains("pictures/game/general.bmp"));
    EXPECT_TRUE(files.contains("sounds/boom.wav"));
    // The backslash in this file's own name becomes a slash in its key, so it is found just as if
    // it lay in a folder named Fonts.
    EXPECT_TRUE(files.contains("fonts/futmed.fon"));

    MediaFiles const media(root);
    for (std::string_view name :
         {"Pictures/Game/General.bmp", "PICTURES\\GAME\\general.bmp", "pictures/game/general.bmp"}) {
        std::optional<fs::path> const found = media.find(name);
        ASSERT_TRUE(found) << name;
        // Compares the files themselves, not the spelling of their paths, which could differ from
        // the one put returned.
        EXPECT_TRUE(fs::equivalent(*found, general)) << name;
        EXPECT_EQ(whose(media.lookup(name)), "Pictures/Game/General.BMP") << name;
    }
    EXPECT_EQ(whose(media.find("fonts/FUTMED.fon")), "Fonts\\FutMed.FON");
    // Folders are not files.
    EXPECT_FALSE(media.find("Pictures/Game"));
    // A plain find tries no extension, so a name without ".BMP" misses.
    EXPECT_FALSE(media.find("Pictures/Game/General"));
}

TEST(IndexMediaFolder, OfTwoNamesDifferingInCaseTheFirstMetStays) {
    // Where names do not differ by case, the three puts below would write one file and there would
    // be no choice to test.
    VASTREL_NEEDS_NAMES_APART_BY_CASE();
    test::TempFolder temp;
    fs::path const root = temp.folder("Game");
    put(root, "Pictures/Ship.bmp");
    put(root, "Pictures/SHIP.BMP");
    put(root, "Pictures/ship.Bmp");
    // The order in which a folder lists its entries is unspecified, so the expected winner is read
    // from the folder instead of being assumed. This counts on the index walking the unchanged
    // folder in the same order.
    std::string first;
    for (fs::directory_entry const& entry : fs::directory_iterator(root / "Pictures")) {
        first = "Pictures/" + entry.path().filename().string();
        break;
    }
    MediaFileMap const files = indexMediaFolder(root);
    ASSERT_EQ(files.size(), 1u);
    // The key is the same for all three files, so only the content tells which one was kept.
    EXPECT_EQ(test::readFile(files.at("pictures/ship.bmp")), first);
}

TEST(IndexMediaFolder, FollowsLinksToFilesButNeverToFolders) {
    test::TempFolder temp;
    fs::path const root = temp.folder("Game");
    fs::path const outside = put(temp.path(), "Elsewhere/Music.ogg");
    put(root, "Music/Theme.ogg");
    // Stands after the ordinary files and before the first link, since everything from here on
    // depends on links being possible.
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(outside, root / "Music" / "Linked.ogg");
    // Its target does not exist, so it is not a file and must be left out without stopping the
    // walk.
    fs::create_symlink(temp.path() / "Nowhere.ogg", root / "Music" / "Dangling.ogg");
    // A loop back to the root, a link to the whole disk and one to a folder
    // beside the game: none is entered.
    fs::create_directory_symlink(root, root / "Music" / "Again");
    // Were this link entered, the walk would leave the game folder and index the whole file
    // system.
    fs::create_directory_symlink("/", root / "Everything");
    fs::create_directory_symlink(temp.path() / "Elsewhere", root / "Elsewhere");

    MediaFileMap const files = indexMediaFolder(root);
    // The two are Theme.ogg and Linked.ogg. The dangling link adds nothing, and
    // Elsewhere/Music.ogg is reached through its file link alone, not again through the folder
    // link.
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.contains("music/theme.ogg"));
    ASSERT_TRUE(files.contains("music/linked.ogg"));
    // The key comes from the link's place in the game folder, the content from the file it points
    // to.
    EXPECT_EQ(test::readFile(files.at("music/linked.ogg")), "Elsewhere/Music.ogg");

    // The root itself may be a link, as an installation moved to another
    // disk often is.
    fs::create_directory_symlink(root, temp.path() / "GameLink");
    EXPECT_EQ(indexMediaFolder(temp.path() / "GameLink").size(), 2u);
}

TEST(IndexMediaFolder, AMissingRootAnswersNothing) {
    test::TempFolder temp;
    EXPECT_TRUE(indexMediaFolder(temp.path() / "nothing").empty());
    // A root that is a file and not a folder gives an empty index, just like one that does not
    // exist.
    EXPECT_TRUE(indexMediaFolder(put(temp.path(), "file.txt")).empty());

    MediaFiles media(temp.path() / "nothing");
    // Adding a folder that does not exist must not fail; every lookup afterwards simply misses.
    media.addModFiles(temp.path() / "no mod", "mod none 1.0");
    EXPECT_TRUE(media.installedFiles().empty());
    EXPECT_EQ(media.modFolder(), "");
    EXPECT_FALSE(media.find("Path.txt"));
    EXPECT_FALSE(media.lookup("file.txt"));
    EXPECT_FALSE(media.findPicture("Pictures/Game/General.bmp"));
    EXPECT_FALSE(media.findSound("Sounds/Boom.wav"));
    EXPECT_FALSE(media.findInstalledPicture("Pictures/Game/General.bmp"));
    // An empty folder name asks for every file of the mods, so an empty list here means that the
    // layer holds nothing.
    EXPECT_TRUE(media.listModFiles("").empty());
}

TEST(MediaNameCandidates, ReplacementFirstThenTheName) {
    struct Case {
        char const* name;
        char const* extension;
        Names candidates;
    };
    std::vector<Case> const cases = {
        {"Pictures\\Game\\General.BMP", ".png", {"pictures/game/general.png", "pictures/game/general.bmp"}},
        {"Pictures/Game/Intro.PNG", ".png", {"pictures/game/intro.png"}},
        {"Sounds/Boom", ".ogg", {"sounds/boom.ogg", "sounds/boom"}},
        {"Sounds/Boom.wav", ".ogg", {"sounds/boom.ogg", "sounds/boom.wav"}},
        {"Sounds/Boom.ogg", ".ogg", {"sounds/boom.ogg"}},
        // A dot in a folder's name is no extension of the file.
        {"Pictures/v1.2/Logo", ".png", {"pictures/v1.2/logo.png", "pictures/v1.2/logo"}},
        {"Pictures/Two.Dots.bmp", ".png", {"pictures/two.dots.png", "pictures/two.dots.bmp"}},
        {"Pictures/Trailing.", ".png", {"pictures/trailing.png", "pictures/trailing."}},
        {"", ".png", {".png", ""}},
    };
    // Comparing whole lists checks order and count together. The candidate with the replaced
    // extension comes first, and when it equals the name itself it is given once: "Intro.PNG" with
    // ".png" yields one entry, not two.
    for (Case const& c : cases) EXPECT_EQ(mediaNameCandidates(c.name, c.extension), c.candidates) << c.name;
}

// The installed game with two mods on top: the first mod replaces the
// general sheet by a BMP and the second the planets; both hold a click.
class MediaLayers : public ::testing::Test {
protected:
    // The folders are made through temp, so temp must stay declared before them: members are
    // initialised in the order of their declaration, whatever this list says.
    MediaLayers() : game(temp.folder("Game")), early(temp.folder("Early/assets")), late(temp.folder("Late")) {
        put(game, "Pictures/Game/General.bmp");
        put(game, "Pictures/Game/General.png");
        put(game, "Pictures/Game/Buttons.bmp");
        put(game, "Pictures/Game/Arrows.bmp");
        put(game, "Pictures/Game/Arrows.png");
        put(game, "Pictures/Planets/P0001.bmp");
        put(game, "Sounds/Boom.wav");
        put(game, "Sounds/Click.wav");
        put(game, "Sounds/Close.ogg");
        // The case differs from the installed "Pictures/Game/General.bmp" on purpose. The keys are
        // equal, so the mod's file replaces it, while the content still shows which one was found.
        put(early, "pictures/game/GENERAL.BMP");
        put(early, "Pictures/Planets/p0001.bmp");
        put(early, "Sounds/Click.ogg");
        put(late, "Pictures/Planets/P0001.png");
        put(late, "Sounds/Hum.wav");
        // Built only now, when all files have been put, which is why media is an optional and not
        // initialised with the folders.
        media.emplace(game);
        // The order of these two calls is the order of the layers: what is added later is asked
        // first, so late beats early and both beat the game.
        media->addModFiles(early, "early 1.0");
        media->addModFiles(late, "late 2.1");
    }

    test::TempFolder temp;
    fs::path game;
    fs::path early;
    fs::path late;
    std::optional<MediaFiles> media;
};

TEST_F(MediaLayers, PicturesFromTheModsBeatTheInstalledTwins) {
    struct Case {
        char const* name;
        char const* found;
        bool installed;
    };
    std::vector<Case> const cases = {
        // The first mod's BMP beats the installed game's PNG twin.
        {"Pictures\\Game\\General.BMP", "pictures/game/GENERAL.BMP", false},
        // The later mod's PNG beats the earlier mod's BMP.
        {"Pictures/Planets/P0001.bmp", "Pictures/Planets/P0001.png", false},
        {"Pictures/Planets/P0001.png", "Pictures/Planets/P0001.png", false},
        // No mod's file: the installed PNG twin, else the BMP itself.
        {"Pictures/Game/Arrows.bmp", "Pictures/Game/Arrows.png", true},
        {"pictures/game/buttons.bmp", "Pictures/Game/Buttons.bmp", true},
        {"Pictures/Game/Buttons.png", "(none)", false},
        {"Pictures/Game/Nothing.bmp", "(none)", false},
    };
    for (Case const& c : cases) {
        // Starts as the opposite of what is expected, so a call that leaves the flag unwritten
        // fails the test. A miss must write false as well.
        bool installed = !c.installed;
        EXPECT_EQ(whose(media->findPicture(c.name, &installed)), c.found) << c.name;
        EXPECT_EQ(installed, c.installed) << c.name;
    }
    // The flag may be left out by callers who do not care where the picture came from.
    EXPECT_EQ(whose(media->findPicture("Pictures/Game/General.bmp")), "pictures/game/GENERAL.BMP");
    // The installed game's own answer never looks at the mods.
    EXPECT_EQ(whose(media->findInstalledPicture("Pictures/Game/General.bmp")), "Pictures/Game/General.png");
    // Both mods hold this planet, but the installed game has only the BMP, so there is no PNG twin
    // to prefer.
    EXPECT_EQ(whose(media->findInstalledPicture("Pictures/Planets/P0001.bmp")), "Pictures/Planets/P0001.bmp");
    EXPECT_EQ(whose(media->findInstalledPicture("Sounds/Hum.wav")), "(none)");
}

TEST_F(MediaLayers, PlainLookupsTakeTheNewestLayerFirst) {
    EXPECT_EQ(whose(media->find("Pictures/Game/General.bmp")), "pictures/game/GENERAL.BMP");
    // No twins are tried here, only the exact key. The early mod replaces the BMP alone, so the
    // PNG still comes from the installed game.
    EXPECT_EQ(whose(media->find("Pictures/Game/General.png")), "Pictures/Game/General.png");
    // The late mod holds only P0001.png, which is another key, so the search goes down to the
    // early mod's BMP.
    EXPECT_EQ(whose(media->lookup("PICTURES/PLANETS/P0001.BMP")), "Pictures/Planets/p0001.bmp");
    EXPECT_EQ(whose(media->lookup("Sounds/Click.ogg")), "Sounds/Click.ogg");
    EXPECT_EQ(whose(media->lookup("Sounds/Click.wav")), "Sounds/Click.wav");
    // The mods alone, for a name given normalised.
    EXPECT_EQ(whose(media->findInMods("pictures/planets/p0001.png")), "Pictures/Planets/P0001.png");
    EXPECT_EQ(whose(media->findInMods("sounds/boom.wav")), "(none)");
    // The late mod does hold this file, but the name is not normalised here, and a key with
    // capitals matches nothing.
    EXPECT_EQ(whose(media->findInMods("Sounds/Hum.wav")), "(none)");

    std::array<std::string, 3> const names{"Sounds/Nothing.wav", "sounds\\BOOM.wav", "Sounds/Hum.wav"};
    // Names are tried in turn, each through all layers: the installed Boom.wav, second in the
    // list, wins over the mod's Hum.wav, third. findAnySound takes the layers first and would
    // answer the other way round.
    EXPECT_EQ(whose(media->lookupFirst(names)), "Sounds/Boom.wav");
    EXPECT_EQ(whose(media->lookupFirst(std::span(names).first(1))), "(none)");
    EXPECT_EQ(whose(media->lookupFirst({})), "(none)");
}

TEST_F(MediaLayers, SoundsTryTheirOggTwinsAndAModFileForALaterName) {
    EXPECT_EQ(whose(media->findSound("Sounds/Click.wav")), "Sounds/Click.ogg");
    EXPECT_EQ(whose(media->findSound("Sounds/Boom.wav")), "Sounds/Boom.wav");
    EXPECT_EQ(whose(media->findSound("Sounds/Close")), "Sounds/Close.ogg");
    // The candidates are "sounds/hum.ogg" and "sounds/hum"; the late mod's Hum.wav is neither of
    // them.
    EXPECT_EQ(whose(media->findSound("Sounds/Hum")), "(none)");

    // A mod's file for the second name beats the installed game's for the
    // first...
    std::array<std::string, 2> const boomThenHum{"Sounds/Boom.wav", "Sounds/Hum.wav"};
    // The late mod is asked for all candidates of both names before any lower layer. It has no
    // Boom, so Hum.wav wins although Boom.wav is named first and is installed.
    EXPECT_EQ(whose(media->findAnySound(boomThenHum)), "Sounds/Hum.wav");
    // ...and within one layer the first name's files, its OGG twin first,
    // beat the second's.
    put(late, "Sounds/click.WAV");
    put(late, "Sounds/Hum.ogg");
    // A fresh object is built after the two puts, as the fixture's was made before these files
    // existed.
    MediaFiles again(game);
    again.addModFiles(late, "late 2.1");
    std::array<std::string, 2> const humThenClick{"Sounds/Hum.wav", "Sounds/Click.wav"};
    std::array<std::string, 2> const clickThenHum{"Sounds/Click.wav", "Sounds/Hum.wav"};
    // Within the late layer the candidates run hum.ogg, hum.wav, click.ogg, click.wav, and the
    // first is there.
    EXPECT_EQ(whose(again.findAnySound(humThenClick)), "Sounds/Hum.ogg");
    // With the names swapped, click.ogg is tried first. The late mod has none, so its click.WAV
    // answers before either Hum file.
    EXPECT_EQ(whose(again.findAnySound(clickThenHum)), "Sounds/click.WAV");
    EXPECT_EQ(whose(media->findAnySound({})), "(none)");
}

// What the readers of sounds fall back on when a file cannot be decoded:
// every file of every candidate, in the order the first is chosen.
TEST_F(MediaLayers, EverySoundFileInTheOrderTheFirstIsChosen) {
    // Maps each path to its content, so a list of files compares as a list of names in the order
    // returned.
    auto whoseAll = [](std::vector<fs::path> const& files) {
        Names names;
        for (fs::path const& file : files) names.push_back(whose(file));
        return names;
    };
    std::array<std::string, 2> const clickThenHum{"Sounds/Click.wav", "Sounds/Hum.wav"};
    std::array<std::string, 2> const boomThenHum{"Sounds/Boom.wav", "Sounds/Hum.wav"};
    struct Case {
        char const* what;
        std::vector<fs::path> files;
        std::optional<fs::path> first;
        Names names;
    };
    // Worked example for "click then hum": the late layer has only Hum.wav, the early one
    // Click.ogg and the game Click.wav, so they come in that order although Click is named first.
    std::vector<Case> const cases = {
        // A mod's OGG twin, then the installed WAV it stands in for.
        {"click", media->findSoundFiles("Sounds/Click.wav"), media->findSound("Sounds/Click.wav"),
         {"Sounds/Click.ogg", "Sounds/Click.wav"}},
        {"boom", media->findSoundFiles("sounds\\BOOM.WAV"), media->findSound("sounds\\BOOM.WAV"), {"Sounds/Boom.wav"}},
        {"nothing", media->findSoundFiles("Sounds/Nothing.wav"), std::nullopt, {}},
        // Layers newest first, each name's candidates in turn within one.
        {"click then hum", media->findAnySoundFiles(clickThenHum), media->findAnySound(clickThenHum),
         {"Sounds/Hum.wav", "Sounds/Click.ogg", "Sounds/Click.wav"}},
        {"boom then hum", media->findAnySoundFiles(boomThenHum), media->findAnySound(boomThenHum),
         {"Sounds/Hum.wav", "Sounds/Boom.wav"}},
        {"no names", media->findAnySoundFiles({}), std::nullopt, {}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(whoseAll(c.files), c.names) << c.what;
        // Ties the list to the single lookup: its front must be the file that the matching find
        // call chooses, and an empty list must go with no answer. Whoever changes one search order
        // has to change the other.
        EXPECT_EQ(c.files.empty() ? std::nullopt : std::optional(c.files.front()), c.first) << c.what;
    }
}

TEST_F(MediaLayers, FindAnyTellsOnlyInstalledHits) {
    // Gives "sounds/click.ogg" and then "sounds/click.wav", already in the normalised form that
    // findAny expects.
    Names const candidates = mediaNameCandidates("Sounds/Click.wav", ".ogg");
    // Starts as true, so that the first check for false proves the flag was written.
    bool installed = true;
    EXPECT_EQ(whose(media->findAny(candidates, true, &installed)), "Sounds/Click.ogg");
    EXPECT_FALSE(installed);
    // With the mods left out, the early mod's Click.ogg is passed over. The game has no OGG, so
    // the second candidate answers.
    EXPECT_EQ(whose(media->findAny(candidates, false, &installed)), "Sounds/Click.wav");
    EXPECT_TRUE(installed);
    // The flag is true from the call before, so this shows that an empty list resets it too.
    EXPECT_EQ(whose(media->findAny({}, true, &installed)), "(none)");
    EXPECT_FALSE(installed);
    // Candidates are keys already: a name not normalised finds nothing.
    EXPECT_EQ(whose(media->findAny(Names{"Sounds/Click.wav"}, true, &installed)), "(none)");
}

TEST_F(MediaLayers, ModFilesAreListedOnceInTheLaterFilesCase) {
    // The late mod gets a folder PICTURES beside its Pictures, which needs a file system that
    // keeps the two apart.
    VASTREL_NEEDS_NAMES_APART_BY_CASE();
    // Has the same key as the early mod's "Pictures/Planets/p0001.bmp", so the two count as one
    // file, listed in this spelling.
    put(late, "PICTURES/Planets/P0001.BMP");
    // Starts with the same letters as the folder asked for below, but must not be listed: the
    // match has to end at a slash.
    put(early, "Pictures/PlanetsMore/P0002.bmp");
    put(early, "Pictures/Planets/Deep/Rock.bmp");
    MediaFiles layered(game);
    layered.addModFiles(early, "early 1.0");
    layered.addModFiles(late, "late 2.1");
    // The order follows the normalised keys: deep/rock.bmp, p0001.bmp, p0001.png. Sorted by the
    // spelling shown, "PICTURES" would come first, as capitals precede small letters in ASCII.
    Names const planets{"Pictures/Planets/Deep/Rock.bmp", "PICTURES/Planets/P0001.BMP", "Pictures/Planets/P0001.png"};
    EXPECT_EQ(layered.listModFiles("Pictures\\PLANETS"), planets);
    // A slash at the end changes nothing; the folder is the same.
    EXPECT_EQ(layered.listModFiles("pictures/planets/"), planets);
    EXPECT_EQ(layered.listModFiles("Pictures/Game"), Names{"pictures/game/GENERAL.BMP"});
    EXPECT_EQ(layered.listModFiles("Sounds"), (Names{"Sounds/Click.ogg", "Sounds/Hum.wav"}));
    // The early mod now has five files and the late one three. P0001.bmp is in both and counts
    // once, so 5 + 3 - 1 = 7.
    EXPECT_EQ(layered.listModFiles("").size(), 7u);
    // The installed game's own files are not the mods'.
    EXPECT_TRUE(layered.listModFiles("Pictures/Game/Arrows").empty());
}

TEST_F(MediaLayers, EachModAddedIsLogged) {
    // Taken before the new object is made, so that the lines logged by the fixture's own mods do
    // not count.
    LogSince const log;
    MediaFiles logged(game);
    logged.addModFiles(late, "late 2.1");
    // A folder that is not there is still logged, with 0 files, and still becomes a layer.
    logged.addModFiles(temp.path() / "gone", "gone 0.1");
    EXPECT_EQ(log.lines(), (Names{"Mod files: late 2.1 (2 files from " + late.string() + ")",
                                  "Mod files: gone 0.1 (0 files from " + (temp.path() / "gone").string() + ")"}));
    // The installed game is not among the layers, and they stand in the order they were added.
    // Asserted because the next lines index into them.
    ASSERT_EQ(logged.layers().size(), 2u);
    EXPECT_EQ(logged.layers()[0].label, "late 2.1");
    EXPECT_TRUE(logged.layers()[1].files.empty());
}

TEST(ReadPathTxtModFolder, TheFirstLineNamingAFolderDecides) {
    struct Case {
        char const* what;
        // Strings and not char pointers, because the last case holds a NUL. Its length is given
        // for the same reason: 23 characters up to the value plus the 3 of "A\0B" make 26.
        std::string text;
        std::string folder;
    };
    std::vector<Case> const cases = {
        {"plain", "Using mod directory :: MyMod", "MyMod"},
        {"the phrase in capitals, backslashes about", "Path settings\r\nUSING MOD DIRECTORY:: \\Mods\\Big Fleet\\\r\n",
         "Mods\\Big Fleet"},
        {"blanks, tabs and slashes trimmed", "using mod directory ::\t /x/y/ \t", "x/y"},
        {"only the first '::' counts", "using mod directory :: A::B", "A::B"},
        {"'::' before the phrase", "Note :: using mod directory :: A", ""},
        {"... and the next line counts", "Note :: using mod directory :: A\nusing mod directory :: B", "B"},
        {"no '::'", "using mod directory MyMod", ""},
        {"None", "using mod directory :: None\n", ""},
        {"nOnE", "using mod directory :: nOnE", ""},
        {"a folder named like none", "using mod directory :: Nonesuch", "Nonesuch"},
        {"an empty value hides a later line", "using mod directory ::  \\ \nusing mod directory :: B", ""},
        {"None hides a later line", "using mod directory :: none\nusing mod directory :: B", ""},
        {"no such line", "Path :: somewhere\n\n", ""},
        {"empty text", "", ""},
        {"a NUL is part of the line", std::string("using mod directory :: A\0B", 26), std::string("A\0B", 3)},
    };
    // The folder keeps its case and its inner backslashes here; only blanks, tabs and slashes
    // around it are trimmed. MediaFiles turns it into a key later.
    for (Case const& c : cases) EXPECT_EQ(readPathTxtModFolder(c.text), c.folder) << c.what;
}

TEST(MediaFilesModFolder, PathTxtsFolderComesBeforeTheGamesOwnFilesForFindOnly) {
    test::TempFolder temp;
    fs::path const root =
        installation(temp, "PATH.TXT", "Game path :: C:\\Game\r\nUsing Mod Directory :: \\MyMod\\\r\n",
                     {"Fonts/FutMed.fon", "MYMOD/Fonts/FutMed.FON", "Pictures/Game/General.bmp",
                      "MyMod/Pictures/Game/General.bmp"});

    // Has to come before the object, since the constructor itself writes the line checked next.
    LogSince const log;
    MediaFiles media(root);
    EXPECT_EQ(log.lines(), Names{"Mod folder from Path.txt: mymod"});
    EXPECT_EQ(media.modFolder(), "mymod");
    // The folder is put before the name as a prefix, so "mymod/fonts/futmed.fon" is tried before
    // "fonts/futmed.fon".
    EXPECT_EQ(whose(media.find("Fonts\\FUTMED.fon")), "MYMOD/Fonts/FutMed.FON");
    // lookup, like findPicture below, leaves the Path.txt folder out and answers from the game's
    // own files.
    EXPECT_EQ(whose(media.lookup("Fonts/FutMed.fon")), "Fonts/FutMed.fon");
    EXPECT_EQ(whose(media.findPicture("Pictures/Game/General.bmp")), "Pictures/Game/General.bmp");
    EXPECT_EQ(whose(media.find("Pictures/Game/General.bmp")), "MyMod/Pictures/Game/General.bmp");
    // A mod layer still comes first.
    fs::path const mod = temp.folder("Mod");
    put(mod, "Fonts/FutMed.fon");
    media.addModFiles(mod, "fonts 1.0");
    // The content rules out the file under MYMOD, but the game's own Fonts/FutMed.fon reads the
    // same. The next line tells those two apart by comparing the files themselves.
    EXPECT_EQ(test::readFile(*media.find("Fonts/FutMed.fon")), "Fonts/FutMed.fon");
    EXPECT_TRUE(fs::equivalent(*media.find("Fonts/FutMed.fon"), mod / "Fonts/FutMed.fon"));
}

TEST(MediaFilesModFolder, TheCommandLinesFolderReplacesPathTxts) {
    test::TempFolder temp;
    fs::path const root = installation(temp, "Path.txt", "using mod directory :: MyMod\n",
                                       {"MyMod/Fonts/A.fon", "Other/Deep/Fonts/A.fon", "Fonts/A.fon"});
    MediaFiles media(root);
    // The starting point: Path.txt's folder is in force until the command line replaces it.
    EXPECT_EQ(whose(media.find("Fonts/A.fon")), "MyMod/Fonts/A.fon");

    struct Case {
        char const* argument;
        char const* stored;
        char const* logged;
        char const* found;
    };
    // An empty argument, or one that is empty once trimmed, removes the folder from Path.txt
    // instead of keeping it. A carriage return is not trimmed: "mymod\r" is stored, shown escaped
    // in the log, and as a prefix matches no file.
    std::vector<Case> const cases = {
        {" \\Other\\DEEP/ \t", "other/deep", "other/deep", "Other/Deep/Fonts/A.fon"},
        {"", "", "none", "Fonts/A.fon"},
        {" / ", "", "none", "Fonts/A.fon"},
        {"MyMod\r", "mymod\r", "mymod\\x0D", "Fonts/A.fon"},
        {"MyMod", "mymod", "mymod", "MyMod/Fonts/A.fon"},
    };
    for (Case const& c : cases) {
        // Made anew in each round and before the call, so that it holds the line of this case
        // alone. The media object is shared, so each case also replaces the folder of the one
        // before.
        LogSince const log;
        media.setModFolder(c.argument);
        EXPECT_EQ(media.modFolder(), c.stored) << c.argument;
        EXPECT_EQ(log.lines(), Names{std::string("Mod folder from the command line: ") + c.logged}) << c.argument;
        EXPECT_EQ(whose(media.find("Fonts/A.fon")), c.found) << c.argument;
    }
}

TEST(MediaFilesModFolder, ANoneOrMissingPathTxtNamesNoFolder) {
    test::TempFolder temp;
    fs::path const root =
        installation(temp, "path.txt", "using mod directory :: None\r\n", {"None/Fonts/A.fon", "Fonts/A.fon"});
    LogSince const log;
    MediaFiles const media(root);
    EXPECT_EQ(media.modFolder(), "");
    EXPECT_TRUE(log.lines().empty());
    // A folder that really is named None exists here, and its file must not be taken.
    EXPECT_EQ(whose(media.find("Fonts/A.fon")), "Fonts/A.fon");

    // Path.txt only in a sub-folder is not the root's.
    fs::path const other = temp.folder("Other");
    // The file names its own folder, so reading it by mistake would show as "data" in modFolder.
    test::writeFile(other / "Data/Path.txt", "using mod directory :: Data\n");
    EXPECT_EQ(MediaFiles(other).modFolder(), "");
}

TEST(MediaFiles, ANameIsAKeyAndNeverAPath) {
    test::TempFolder temp;
    fs::path const root = temp.folder("Game");
    // Lies beside the game folder, so a name that was joined to the root and opened would reach
    // it.
    put(temp.path(), "secret.txt");
    fs::path const inside = put(root, "Pictures/Game/General.bmp");
    MediaFiles media(root);
    media.addModFiles(temp.folder("Mod"), "mod 1.0");
    // The list mixes names that lead out of the root with names for a file that is inside it.
    // Those miss too: keys are relative to the root, and neither "./" nor a doubled slash is
    // resolved.
    for (std::string const& name : {std::string("../secret.txt"), std::string("..\\secret.txt"),
                                    std::string("Pictures/../../secret.txt"), std::string("/etc/passwd"),
                                    (temp.path() / "secret.txt").string(), inside.string(),
                                    std::string("./Pictures/Game/General.bmp"),
                                    std::string("Pictures//Game/General.bmp")}) {
        EXPECT_FALSE(media.find(name)) << name;
        EXPECT_FALSE(media.findPicture(name)) << name;
        EXPECT_FALSE(media.findSound(name)) << name;
    }
    // A mod folder only prefixes keys.
    media.setModFolder("..");
    // The name tried is "../secret.txt", which is compared with the keys as text and equals none
    // of them.
    EXPECT_FALSE(media.find("secret.txt"));
    media.setModFolder(temp.path().string());
    EXPECT_FALSE(media.find("secret.txt"));
    // When the prefixed name misses, the plain one is still tried, so a useless mod folder does
    // not hide the game's files.
    EXPECT_TRUE(media.find("Pictures/Game/General.bmp"));
}

// An installation as players have them: a folder whose name holds a letter
// outside ASCII, files in another letter case than the index names them.
TEST(MediaFiles, AnInstallationNamedOutsideAsciiFindsItsFilesInAnyCase) {
    test::TempFolder temp;
    // The bytes C3 A4 are one letter in UTF-8. A path made straight from a narrow string takes the
    // platform's own encoding, which need not be UTF-8, hence the conversion.
    fs::path const root = temp.path() / core::pathFromUtf8("Farcourt Saga Gold \xc3\xa4");
    put(root, "PICTURES/Game/Buttons/ARROWS.BMP");
    put(root, "Sounds/Click.Wav");
    MediaFiles const media(root);
    std::optional<fs::path> const picture = media.findPicture("Pictures/Game/Buttons/Arrows.bmp");
    ASSERT_TRUE(picture);
    EXPECT_EQ(whose(picture), "PICTURES/Game/Buttons/ARROWS.BMP");
    // Four steps up from ARROWS.BMP pass Buttons, Game and PICTURES and end at the root, which
    // must come back with its non-ASCII letter intact.
    EXPECT_EQ(picture->parent_path().parent_path().parent_path().parent_path(), root);
    EXPECT_EQ(whose(media.findSound("sounds\\click.wav")), "Sounds/Click.Wav");
}

TEST(MediaFiles, AMissingNameIsLoggedOnceInAnyCase) {
    test::TempFolder temp;
    MediaFiles media(temp.folder("Game"));
    LogSince const log;
    media.noteMissing("Pictures\\Game\\Gone.BMP");
    // Normalises to the same key as the line above, so it is not logged again; the log keeps the
    // spelling that was met first.
    media.noteMissing("pictures/game/gone.bmp");
    // A different missing name in between: the repeat after it is still silent, so more than the
    // last name is remembered. The control byte appears escaped in the log.
    media.noteMissing("Sounds/Gone\x1B.wav");
    media.noteMissing("Pictures/Game/Gone.bmp");
    EXPECT_EQ(log.lines(), (Names{"Not in the installed game: Pictures\\Game\\Gone.BMP",
                                  "Not in the installed game: Sounds/Gone\\x1B.wav"}));
}

TEST(ClassicModFolderArgument, TheFourthPositionalArgument) {
    EXPECT_EQ(classicModFolderArgument(Names{}), "");
    // Three arguments are one too few: the folder is the entry at index 3.
    EXPECT_EQ(classicModFolderArgument(Names{"game.gam", "secret", "2"}), "");
    EXPECT_EQ(classicModFolderArgument(Names{"game.gam", "secret", "2", "MyMod"}), "MyMod");
    // An empty fourth argument is the answer as it stands; the fifth does not move up to take its
    // place.
    EXPECT_EQ(classicModFolderArgument(Names{"game.gam", "secret", "2", "", "extra"}), "");
    // Case and backslash come back untouched, as turning the folder into a key is left to
    // setModFolder.
    EXPECT_EQ(classicModFolderArgument(Names{"game.gam", "secret", "2", "Mods\\A", "extra"}), "Mods\\A");
}

}  // namespace
}  // namespace vastrel::client
