// The asset check of vastrel-sdk check over the sample data set: the race
// pictures of the mod's hulls, the icon cells of its components, and every
// file of its assets by folder, type, header and size.
#include "tools/sdk/check_assets.h"

#include "game/ai/data/field_reads.h"
#include "mods/load_data_set.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;

// Writes small mods to disk, reads each as a package, loads it over the sample data set and
// compares what checkModAssets reports with the expected texts. Most of the work goes through the
// helper checkAssets, which the table of cases and the tests of a replaced hull file and of a
// classic mod share. The last test leaves that path and asks hasRacePicture and the media lookup
// directly.
fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";

// What one run of the check reported. Both lists are also empty when the package or the data set
// did not load, but then the helper has already recorded a failure.
struct Found {
    Texts errors;
    Texts warnings;
};

// Builds a mod from a map of relative path to bytes and runs the check on it. A classic mod gets
// no mod.toml, so its folder has to be recognised without a manifest.
Found checkAssets(test::TempFolder const& temp, Files const& files, bool classic = false) {
    // Counts over all calls in the process, so each mod gets a folder of its own (mod0, mod1 and
    // so on) and files of an earlier case in the same temp folder cannot leak into a later one.
    static int made = 0;
    fs::path const folder = temp.path() / ("mod" + std::to_string(made++));
    if (!classic) test::writeFile(folder / "mod.toml", "[mod]\nid = \"art\"\nname = \"Art\"\nversion = \"1.0\"\napi = 1\n");
    for (auto const& [path, bytes] : files) test::writeFile(folder / path, bytes);
    auto read = mods::readPackage(folder, temp.path() / "cache");
    // EXPECT followed by a return, because the ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(read) << (read ? "" : read.error());
    if (!read) return {};
    // The check takes the mod under test and also the whole list it was loaded with; here that
    // list holds just this one mod.
    std::vector<mods::Package> const packages{read.value()};
    mods::LoadedDataSet const loaded = mods::loadDataSet(kSample, {}, packages, nullptr, game::ai::aiFieldsNotRead);
    EXPECT_TRUE(loaded.gameData);
    if (!loaded.gameData) return {};
    Found found;
    // Warnings go before errors in this call, the reverse of their order in Found. Both have the
    // same type, so the compiler would not notice a swap.
    checkModAssets(packages.front(), *loaded.gameData, kSample, packages, found.warnings, found.errors);
    return found;
}

// Makes a data patch that gives one hull another Primary Bitmap Name. The names are put between
// single quotes, which TOML reads literally, so they must not contain a single quote themselves.
std::string hullPatch(std::string_view hull, std::string_view primary) {
    return "[[vehicle_sizes.change]]\nname = '" + std::string(hull) + "'\nset = { 'Primary Bitmap Name' = '" +
           std::string(primary) + "' }\n";
}

// The common middle of the missing picture messages. It stops after "Generic_", and each expected
// text adds the kind, the name and the rest, such as "Portrait_Dart.bmp".
std::string const kLooked = " (looked for Pictures/RaceGeneric/Generic_";

// One mod and what the check must say of it. The two lists are held to different standards: a
// warning is compared as a whole text, an error only by its beginning.
struct Case {
    char const* what;
    Files files;
    Texts errors;
    Texts warnings;
};

TEST(CheckAssets, Cases) {
    test::TempFolder temp;
    std::string const mini = test::bmpPicture(36, 36);
    // In cells of 36 by 36 this sheet has 360 / 36 = 10 columns and 72 / 36 = 2 rows, which gives
    // the 20 cells named in the expected warnings.
    std::string const sheet = test::bmpPicture(360, 72);
    // Four numbers around both ends of the sheet's range. Cells count from 1, so 1 and 20 are the
    // first and last that pass, while 0 and 21 fall just outside.
    std::string const components =
        "[[components.change]]\nname = 'Command Deck'\nset = { 'Pic Num' = 0 }\n"
        "[[components.change]]\nname = 'Auxiliary Helm'\nset = { 'Pic Num' = 21 }\n"
        "[[components.change]]\nname = 'Life Support Pod'\nset = { 'Pic Num' = 20 }\n"
        "[[components.change]]\nname = 'Crew Berths'\nset = { 'Pic Num' = 1 }\n";
    // The sizes are chosen around the rule of whole multiples. For a mini of 36x36, 72x72 doubles
    // both sides and passes, 72x36 doubles only one and is told as uneven, and 30x30 is too small.
    // For a portrait of 128x128, 1000 is no multiple, as 7 x 128 = 896 and 8 x 128 = 1024. The WAV
    // heads are built with an explicit length of 12, because they contain zero bytes at which a
    // plain C string would end.
    std::vector<Case> const cases = {
        {"a hull with only a mini picture",
         {{"data/p.toml", hullPatch("Skiff", "Dart")}, {"assets/Pictures/Races/Thessari/Thessari_Mini_Dart.bmp", mini}},
         {},
         {"VehicleSize.txt: the hull [Skiff] has no Portrait picture 'Dart'" + kLooked +
          "Portrait_Dart.bmp and in the race folders)"}},
        {"and a generic portrait as PNG",
         {{"data/p.toml", hullPatch("Skiff", "Dart")},
          {"assets/Pictures/Races/Thessari/Thessari_Mini_Dart.bmp", mini},
          {"assets/Pictures/RaceGeneric/Generic_Portrait_Dart.png", test::pngPicture(128, 128)}},
         {},
         {}},
        {"the alternate picture is shown",
         {{"data/p.toml", hullPatch("Skiff", "Dart")},
          {"assets/Pictures/RaceGeneric/Generic_Mini_Escort.bmp", mini},
          {"assets/Pictures/RaceGeneric/Generic_Portrait_Escort.bmp", test::bmpPicture(128, 128)}},
         {},
         {"VehicleSize.txt: the hull [Skiff] has no Mini picture 'Dart'" + kLooked +
              "Mini_Dart.bmp and in the race folders): the game shows its Alternate Bitmap Name's, 'Escort'",
          "VehicleSize.txt: the hull [Skiff] has no Portrait picture 'Dart'" + kLooked +
              "Portrait_Dart.bmp and in the race folders): the game shows its Alternate Bitmap Name's, 'Escort'"}},
        {"pic num cells of a 360 by 72 sheet",
         {{"data/p.toml", components}, {"assets/Pictures/Components/Components.bmp", sheet}},
         {},
         {"Components.txt [Command Deck]: Pic Num 0 is not a cell of Pictures/Components/Components.bmp (20 cells)",
          "Components.txt [Auxiliary Helm]: Pic Num 21 is not a cell of Pictures/Components/Components.bmp (20 cells)"}},
        {"pic num without a sheet", {{"data/p.toml", components}}, {}, {}},
        {"files directly in assets",
         {{"assets/readme.md", "x"}, {"assets/notes.txt", "x"}, {"assets/logo.png", test::pngPicture(8, 8)}},
         {},
         {"assets/logo.png: the game reads pictures, sounds, music and fonts only (Pictures/, Sounds/, Music/, Fonts/)"}},
        {"file types",
         {{"assets/Pictures/ship.jpg", "\xFF\xD8\xFF"}, {"assets/Pictures/ship.gif", "GIF89a"},
          {"assets/Fonts/LICENSE", "x"}, {"assets/Fonts/Big.ttf", "x"}, {"assets/Pictures/credits.txt", "x"}},
         {"assets/Fonts/LICENSE: a nameless file is not a format the game reads here",
          "assets/Pictures/ship.gif: a .gif file is not a format the game reads here"},
         {"assets/Pictures/ship.jpg: the game asks for pictures by names ending in .bmp (or .png), so it never finds "
          "this one: rename it to .bmp (JPEG inside is fine) or make it a PNG"}},
        {"a BMP named .png",
         {{"assets/Pictures/Races/Thessari/Thessari_Mini_Skiff.png", test::bmpPicture(72, 36)}},
         {},
         {"assets/Pictures/Races/Thessari/Thessari_Mini_Skiff.png: it is named .png but holds BMP data: it is read, "
          "without a PNG's transparency",
          "assets/Pictures/Races/Thessari/Thessari_Mini_Skiff.png: it is 72x36, not a whole multiple of its kind's "
          "36x36: it is drawn scaled to 36x36 and may look uneven"}},
        {"mini sizes",
         {{"assets/Pictures/Races/Thessari/Thessari_Mini_Skiff.bmp", test::bmpPicture(72, 72)},
          {"assets/Pictures/Races/Korvane/Korvane_Mini_Skiff.bmp", test::bmpPicture(30, 30)},
          {"assets/Pictures/Misc/Anything.bmp", test::bmpPicture(13, 7)}},
         {},
         {"assets/Pictures/Races/Korvane/Korvane_Mini_Skiff.bmp: it is 30x30, smaller than its kind's 36x36: it is "
          "drawn stretched to that size"}},
        {"planet pictures",
         // The sheet of icons is measured against the installed one; the
         // numbered portraits against their kind.
         {{"assets/Pictures/Planets/Planets.bmp", test::bmpPicture(720, 144)},
          {"assets/Pictures/Planets/p0002.bmp", test::bmpPicture(64, 64)}},
         {},
         {"assets/Pictures/Planets/p0002.bmp: it is 64x64, smaller than its kind's 128x128: it is drawn stretched to "
          "that size"}},
        {"race picture names",
         {{"assets/Pictures/Races/Thessari/Thessari_Mini_Nothing.bmp", mini},
          {"assets/Pictures/Races/Thessari/Thessari_Mini_Fleet.bmp", mini},
          {"assets/Pictures/Races/Thessari/Thessari_Portrait_Escort.bmp", test::bmpPicture(128, 128)}},
         {},
         {"assets/Pictures/Races/Thessari/Thessari_Mini_Nothing.bmp: no hull's Primary or Alternate Bitmap Name is "
          "'nothing': only designs that choose it as their own picture show it"}},
        {"sounds and music",
         {{"assets/Sounds/boom.wav", ""},
          {"assets/Sounds/ok.wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12)},
          {"assets/Sounds/any.mp3", "not looked at"},
          {"assets/Music/theme.ogg", "not ogg"}},
         {"assets/Music/theme.ogg: the OGG Vorbis file cannot be read: it is not an OGG file",
          "assets/Sounds/boom.wav: it is not a WAV file"},
         {}},
        // Files past the mebibyte the check reads of them: what their heads
        // say still counts, and so do their sizes.
        {"large files read by their heads",
         {{"assets/Pictures/Planets/p0003.bmp", test::bmpPicture(1000, 1000)},
          {"assets/Pictures/Planets/p0004.bmp", test::bmpPicture(1000, 1000).substr(0, 2 << 20)},
          {"assets/Sounds/long.wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12) + std::string(3 << 20, '\0')},
          {"assets/Music/long.ogg", std::string(3 << 20, 'x')}},
         {"assets/Music/long.ogg: the OGG Vorbis file cannot be read: it is not an OGG file",
          "assets/Pictures/Planets/p0004.bmp: the picture cannot be read: it cannot be read: the file ends before its "
          "pixels do"},
         {"assets/Pictures/Planets/p0003.bmp: it is 1000x1000, not a whole multiple of its kind's 128x128: it is "
          "drawn scaled to 128x128 and may look uneven"}},
        {"damaged pictures",
         {{"assets/Pictures/cut.png", test::pngPicture(36, 36).substr(0, 20)},
          {"assets/Pictures/huge.bmp", test::bmpPicture(0x80000000u, 0x80000000u, false)}},
         {"assets/Pictures/cut.png: the picture cannot be read: it cannot be read: ",
          "assets/Pictures/huge.bmp: the picture cannot be read: it cannot be read: "},
         {}},
    };
    // The cases share one temp folder, and with it the package cache, but each gets a new mod
    // folder from the helper.
    for (Case const& c : cases) {
        Found const found = checkAssets(temp, c.files);
        // Compares the whole list, so the order of the warnings matters as well as their number
        // and wording.
        EXPECT_EQ(found.warnings, c.warnings) << c.what;
        // The sizes must agree before the loop indexes both lists by the same number. As an ASSERT
        // it ends the whole test, so the cases after a mismatch are not run.
        ASSERT_EQ(found.errors.size(), c.errors.size()) << c.what << ": " << ::testing::PrintToString(found.errors);
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            // Comparing only the beginning lets a case stop where the picture reader's own reason
            // starts, as the two damaged pictures do after "it cannot be read: ".
            EXPECT_TRUE(found.errors[i].starts_with(c.errors[i])) << c.what << ": " << found.errors[i];
        }
    }
}

// Here the mod brings a whole VehicleSize.txt instead of a patch, so a warning about any hull in
// it has to name the mod's file as its origin, also for the hulls whose text was left as it was.
TEST(CheckAssets, AReplacedHullFileMakesEveryHullTheMods) {
    test::TempFolder temp;
    std::string hulls = test::readFile(kSample / "Data" / "VehicleSize.txt");
    // The search text has to match the sample file exactly, spacing included. The assertion after
    // it stops the test if the sample no longer has such a line, since erasing from npos would
    // throw.
    std::size_t const at = hulls.find("Primary Bitmap Name := Skiff");
    ASSERT_NE(at, std::string::npos);
    // Removes the text from the match up to and including its line end. With the match at 100 and
    // the line end at 130 that is 130 + 1 - 100 = 31 characters. If no line end follows, npos + 1
    // wraps to 0 and the count becomes so large that everything to the end of the text goes.
    hulls.erase(at, hulls.find('\n', at) + 1 - at);
    Found const found = checkAssets(temp, {{"data/VehicleSize.txt", hulls}});
    std::string const origin = "mod art: data/VehicleSize.txt: the hull ";
    // The loop below would pass on an empty list, so there must be at least one warning to look
    // at.
    ASSERT_FALSE(found.warnings.empty());
    for (std::string const& warning : found.warnings) EXPECT_TRUE(warning.starts_with(origin)) << warning;
    // Without a Primary Bitmap Name the name between the quotes is empty.
    std::string const skiff = origin + "[Skiff] has no Mini picture ''" + kLooked + "Mini_.bmp and in the race folders)";
    // Looks for the one full text among the others, because the number of warnings depends on the
    // hulls in the sample data.
    EXPECT_NE(std::find(found.warnings.begin(), found.warnings.end(), skiff), found.warnings.end())
        << ::testing::PrintToString(found.warnings);
}

// A classic mod has its Pictures folder directly at its root, without assets/. A stray file beside
// it at the root is left unmentioned, while one inside a folder the game does not read is warned
// of.
TEST(CheckAssets, AClassicModKeepsItsLooseFilesToItself) {
    test::TempFolder temp;
    Found const found = checkAssets(temp,
                                    {{"readme.doc", "x"},
                                     {"Extras/notes.doc", "x"},
                                     {"Pictures/Races/Thessari/Thessari_Mini_Skiff.bmp", test::bmpPicture(36, 36)}},
                                    true);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(found.errors.empty()) << found.errors.front();
    EXPECT_EQ(found.warnings, (Texts{"Extras/notes.doc: the game reads pictures, sounds, music and fonts only "
                                     "(Pictures/, Sounds/, Music/, Fonts/)"}));
}

TEST(CheckAssets, RacePicturesAreLookedUpGenericFirstThenByRaceFolder) {
    test::TempFolder temp;
    // This is the assets folder itself, not a mod's root, so the names looked up below begin with
    // Pictures/.
    fs::path const mod = temp.path() / "assets";
    // The only mini of Dart lies in Korvane's folder, and as a PNG, so finding it needs both the
    // step to the race folders and the step from .bmp to .png.
    test::writeFile(mod / "Pictures/Races/Korvane/Korvane_Mini_Dart.png", test::pngPicture(36, 36));
    // Written in lower case throughout, while the lookup below asks for "Portrait" and "DART":
    // names have to match whatever their case.
    test::writeFile(mod / "pictures/racegeneric/generic_portrait_dart.bmp", test::bmpPicture(128, 128));
    client::MediaFiles media(kSample);
    media.addModFiles(mod, "art 1.0");
    std::set<std::string> const races{"Korvane", "Thessari"};
    EXPECT_TRUE(hasRacePicture(media, races, "Mini", "Dart"));
    EXPECT_TRUE(hasRacePicture(media, races, "Portrait", "DART"));
    // The same picture is not found once Korvane is missing from the set, which shows that only
    // the folders of the given races are searched.
    EXPECT_FALSE(hasRacePicture(media, {"Thessari"}, "Mini", "Dart"));
    EXPECT_FALSE(hasRacePicture(media, races, "Mini", "Escort"));
    // The installed game's own pictures are found too, but not a mod's by
    // the installed-only lookup.
    EXPECT_TRUE(media.findPicture("Pictures/Races/Thessari/Thessari_Portrait.bmp"));
    // This picture belongs to the sample data set, so the lookup that leaves mods out has to find
    // it too.
    EXPECT_TRUE(media.findInstalledPicture("Pictures/Races/Thessari/Thessari_Portrait.bmp"));
    EXPECT_FALSE(media.findInstalledPicture("Pictures/Races/Korvane/Korvane_Mini_Dart.bmp"));
}

}  // namespace
}  // namespace vastrel::sdktool
