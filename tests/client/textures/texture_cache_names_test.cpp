// The classic game's picture names over the test installation: the files and
// sheet cells each name asks for, the fallbacks between the race folders and
// the generic set, the hull and design pictures with the notes they raise,
// the race colour's sample point, the design pictures that mods offer, the
// system backgrounds and intro screens of both layouts, and names from
// outside that try to leave their folder.
#include "client/textures/texture_cache.h"

#include "client/textures/texture_keys.h"
#include "texture_cache_fixture.h"

#include "ruleset/tables/hull.h"
#include "sdk/log_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using sdk::testing::LogSince;
using test::positional;
using test::TextureCacheTest;

// Asks the texture cache for pictures by their classic names and checks which file or sheet cell
// answers, which picture stands in when that one is missing, and which missing files the log
// notes. A test typically gets its cache from makeCache, asks through a named method, then reads
// the label the recording device kept for the texture, or compares handles, since two asks for one
// picture share a texture. Mod files must be written before makeCache runs, because it adds the
// mod folder only if that already holds Pictures. Counts of log lines tell a quiet look for a file
// from an ask that notes its absence.
constexpr char kLargeSystems[] = "Pictures/Systems/1024X768/";
constexpr char kSmallSystems[] = "Pictures/Systems/800X600/";
// The words that begin a note about a missing file. Counting them alone counts notes for any path,
// so a count of zero means that no missing file was noted at all.
constexpr char kNotes[] = "Not in the installed game";
// Large enough that multiplying it by a cell's side, or even adding one, no longer fits in 32
// signed bits, so the range checks have to hold without wrapping round to a small coordinate.
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// Sets only the two names the picture lookups are given here; the hull's other fields keep their
// defaults. A test can so make a hull with a picture under one name, or under neither.
game::Hull hullNamed(std::string primary, std::string alternate) {
    game::Hull hull;
    hull.primaryBitmapName = std::move(primary);
    hull.alternateBitmapName = std::move(alternate);
    return hull;
}

using Ask = std::function<Picture(TextureCache&)>;

// The expected numbers show where each count starts. Planets count from 0, so planet 0 is file
// p0001 and planet icon 11 is column 1 of row 1 in a sheet of ten columns. Components count from
// 1, so icon 11 is column 0 of row 1. The icons of 20 also count from 1, in rows of 19 starting at
// y 136: number 19 lies at x 18 * 20 = 360, and number 20 begins the next row at y 156.
TEST_F(TextureCacheTest, EachNameAsksForItsFileOrCell) {
    TextureCache& textures = makeCache();
    struct Case {
        char const* what;
        Ask ask;
        // Made of the path in lower case, then #r and the direction for a turned picture, then #k
        // for a keyed picture or #o for one that is not, then @x,y,width,height for a cell cut
        // from a sheet. A change to any of these makes a different texture.
        char const* key;  // the texture's label
        // The size the picture is shown at, in classic pixels. Whole numbers, so comparing the
        // floats exactly is sound.
        float width, height;
    };
    std::vector<Case> const cases = {
        {"planet 0", [](TextureCache& t) { return t.planetPicture(0); }, "pictures/planets/p0001.bmp#k", 32, 32},
        {"planet icon 11", [](TextureCache& t) { return t.planetIcon(11, false); },
         "pictures/planets/planets.bmp#o@36,36,36,36", 36, 36},
        {"component icon 1", [](TextureCache& t) { return t.componentIcon(1); },
         "pictures/components/components.bmp#k@0,0,36,36", 36, 36},
        {"component icon 11", [](TextureCache& t) { return t.componentIcon(11); },
         "pictures/components/components.bmp#k@0,36,36,36", 36, 36},
        {"component 7", [](TextureCache& t) { return t.componentPicture(7); }, "pictures/components/comp_007.bmp#k",
         32, 32},
        {"facility icon 2", [](TextureCache& t) { return t.facilityIcon(2); },
         "pictures/facilities/facility.bmp#k@36,0,36,36", 36, 36},
        {"facility 3", [](TextureCache& t) { return t.facilityPicture(3); }, "pictures/facilities/facil_003.bmp#k",
         32, 32},
        {"icon of 16", [](TextureCache& t) { return t.generalIcon16(3); }, "pictures/game/general.bmp#k@48,0,16,16",
         16, 16},
        {"icon of 32", [](TextureCache& t) { return t.generalIcon32(2); }, "pictures/game/general.bmp#k@64,32,32,32",
         32, 32},
        {"icon of 20, first", [](TextureCache& t) { return t.generalIcon20(1); },
         "pictures/game/general.bmp#k@0,136,20,20", 20, 20},
        {"icon of 20, last of its row", [](TextureCache& t) { return t.generalIcon20(19); },
         "pictures/game/general.bmp#k@360,136,20,20", 20, 20},
        {"icon of 20, second row", [](TextureCache& t) { return t.generalIcon20(20); },
         "pictures/game/general.bmp#k@0,156,20,20", 20, 20},
        {"main button", [](TextureCache& t) { return t.mainButton(2, 1); },
         "pictures/game/buttons/main.bmp#o@68,34,34,34", 34, 34},
        {"event", [](TextureCache& t) { return t.eventPicture("Event2"); }, "pictures/events/event2.bmp#o", 32, 24},
        {"systems file", [](TextureCache& t) { return t.systemFilePicture("Nebula1"); },
         "pictures/systems/nebula1.bmp#o", 32, 32},
        {"systems file with its extension", [](TextureCache& t) { return t.systemFilePicture("NEBULA1.Bmp"); },
         "pictures/systems/nebula1.bmp#o", 32, 32},
        {"race portrait", [](TextureCache& t) { return t.racePortrait("Thessari"); },
         "pictures/races/thessari/thessari_race_portrait.bmp#o", 32, 32},
        {"population icon", [](TextureCache& t) { return t.populationIcon("Drifters"); },
         "pictures/raceneutral/drifters/drifters_pop_mini.bmp#k", 20, 20},
        {"large emblem", [](TextureCache& t) { return t.raceEmblem("Korvane", true); },
         "pictures/races/korvane/korvane_main.bmp#o@0,0,26,18", 26, 18},
        {"small emblem", [](TextureCache& t) { return t.raceEmblem("Korvane", false); },
         "pictures/races/korvane/korvane_main.bmp#o@26,0,14,10", 14, 10},
        {"fleet mini", [](TextureCache& t) { return t.namedMini("Thessari", "Fleet", true, 3); },
         "pictures/races/thessari/thessari_mini_fleet.bmp#r3#k", 36, 36},
        {"group portrait", [](TextureCache& t) { return t.namedPortrait("Ulmari", "Base"); },
         "pictures/races/ulmari/ulmari_portrait_base.bmp#k", 16, 16},
        {"set picture", [](TextureCache& t) { return t.shipSetPicture("Korvane", "Race_Portrait.bmp", false); },
         "pictures/races/korvane/korvane_race_portrait.bmp#o", 32, 32},
    };
    for (Case const& c : cases) {
        Picture const shown = c.ask(textures);
        // Stops the test at the first empty picture, since there would be no texture whose label
        // could be read.
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(made(shown.texture).desc.label, c.key) << c.what;
        EXPECT_EQ(shown.width, c.width) << c.what;
        EXPECT_EQ(shown.height, c.height) << c.what;
    }
}

// A number is checked against the sheet before anything is cut. The icon of 16 number 24 would
// need x 384 to 400 and button column 12 x 408 to 442, both beyond their sheets' right edge.
// Number 0 is refused where counting starts at 1, but is a valid planet icon, so there the first
// refused number below the range is -1.
TEST_F(TextureCacheTest, NumbersOffTheSheetsAndEmptyNamesShowNothing) {
    TextureCache& textures = makeCache();
    LogSince log;
    struct Case {
        char const* what;
        Ask ask;
    };
    std::vector<Case> const cases = {
        {"icon of 20 number 0", [](TextureCache& t) { return t.generalIcon20(0); }},
        {"icon of 20 below 0", [](TextureCache& t) { return t.generalIcon20(-1); }},
        {"component icon 0", [](TextureCache& t) { return t.componentIcon(0); }},
        {"component icon past the sheet", [](TextureCache& t) { return t.componentIcon(21); }},
        {"facility icon 0", [](TextureCache& t) { return t.facilityIcon(0); }},
        {"planet icon below 0", [](TextureCache& t) { return t.planetIcon(-1, true); }},
        {"planet icon past the sheet", [](TextureCache& t) { return t.planetIcon(20, true); }},
        {"icon of 16 below 0", [](TextureCache& t) { return t.generalIcon16(-1); }},
        {"icon of 16 past the edge", [](TextureCache& t) { return t.generalIcon16(24); }},
        {"icon of 16 beyond any coordinate", [](TextureCache& t) { return t.generalIcon16(kLargest); }},
        {"icon of 32 beyond any coordinate", [](TextureCache& t) { return t.generalIcon32(kLargest); }},
        {"button past the edge", [](TextureCache& t) { return t.mainButton(12, 0); }},
        {"button left of the sheet", [](TextureCache& t) { return t.mainButton(-1, 0); }},
        {"button beyond any coordinate", [](TextureCache& t) { return t.mainButton(0, kLargest); }},
        {"no event name", [](TextureCache& t) { return t.eventPicture(""); }},
        {"no systems file name", [](TextureCache& t) { return t.systemFilePicture(""); }},
    };
    for (Case const& c : cases) EXPECT_TRUE(c.ask(textures).empty()) << c.what;
    EXPECT_EQ(log.count(kNotes), 0u) << "nothing was looked for that a sheet or a name does not hold";

    // A number past the last planet picture.
    EXPECT_TRUE(textures.planetPicture(kLargest).empty());
    // The file's number is the planet's plus one: 2147483647 becomes 2147483648, which a 32-bit
    // signed integer cannot hold, so the sum has to be made in a wider type. Unlike a cell off a
    // sheet, this is a file name like any other, so it is looked for and its absence noted.
    EXPECT_EQ(log.count("Not in the installed game: Pictures/Planets/p2147483648.bmp"), 1u);
}

// A sheet of 36-pixel cells, `scale` pixels to a classic one, each cell
// filled with its own number + 1 in red.
std::string numberedSheet(std::uint32_t columns, std::uint32_t rows, std::uint32_t scale) {
    // Whole-number division by this side turns a pixel's position into its cell. With ten columns
    // at scale 1, the pixel at 110, 40 is in column 3 of row 1 and gets red 1 * 10 + 3 + 1 = 14.
    // Red is a single byte, so a sheet can have at most 255 cells before numbers repeat.
    std::uint32_t const side = 36 * scale;
    return test::paintedBmp(columns * side, rows * side, [=](std::uint32_t x, std::uint32_t y) {
        return test::Rgba{static_cast<std::uint8_t>(y / side * columns + x / side + 1), 0, 0, 255};
    });
}

// Uses a small installation of its own, so the sheet's content is known pixel by pixel. The plain
// sheet comes first and the mod's is written only in the second round, before that round's
// makeCache, which builds a new cache that sees the layer.
TEST_F(TextureCacheTest, PlanetIconsAreCutFromTheSheetsOwnCells) {
    test::TempFolder const game;
    game.write("Pictures/Planets/Planets.bmp", numberedSheet(10, 4, 1));
    for (bool const modded : {false, true}) {
        // A mod's sheet at twice the resolution shows at the installed
        // sheet's size.
        if (modded) mod.write("Pictures/Planets/Planets.bmp", numberedSheet(10, 4, 2));
        TextureCache& textures = makeCache(game.path());
        Picture const icon = textures.planetIcon(13, false);
        ASSERT_FALSE(icon.empty()) << modded;
        EXPECT_EQ(icon.width, 36) << modded;
        EXPECT_EQ(icon.height, 36) << modded;
        std::vector<std::uint8_t> const& pixels = made(icon.texture).pixels;
        // Without this the loop below would run over nothing and find no wrong pixel.
        ASSERT_FALSE(pixels.empty()) << modded;
        std::size_t wrong = 0;
        // Steps four bytes at a time to read only red. One pixel from a neighbouring cell would
        // have another number, so this also catches a cut that is off by a single row or column,
        // at either resolution.
        for (std::size_t at = 0; at < pixels.size(); at += 4) wrong += pixels[at] != 14 ? 1 : 0;
        EXPECT_EQ(wrong, 0u) << "cell 13 is the fourth of the second row; modded " << modded;
        // The mod's sheet is 720 pixels wide but still reports 360, the width of the installed
        // one. Cells are placed in these logical pixels, which is why icon 13 is the same cell in
        // both rounds.
        EXPECT_EQ(textures.image("Pictures/Planets/Planets.bmp", false).logicalWidth, 360) << modded;
    }
}

TEST_F(TextureCacheTest, EventPicturesWithOrWithoutTheirExtension) {
    mod.write("Pictures/Events/event_meteor.bmp", test::paintedBmp(20, 10, positional));
    mod.write("Pictures/Events/Flare.png", test::paintedBmp(12, 6, positional));
    mod.write("Pictures/Events/Ion.Storm.bmp", test::paintedBmp(8, 4, positional));
    TextureCache& textures = makeCache();
    LogSince log;
    struct Case {
        char const* name;
        char const* key;
        float width;
    };
    // A name without a picture extension gets .bmp, while one that has it is used as it stands.
    // Letter case does not matter: both spellings of event_meteor lead to one key, as keys are in
    // lower case.
    for (Case const& c : {Case{"Event1", "pictures/events/event1.bmp#o", 32},
                          Case{"event_meteor.bmp", "pictures/events/event_meteor.bmp#o", 20},
                          Case{"EVENT_METEOR.BMP", "pictures/events/event_meteor.bmp#o", 20},
                          Case{"Flare.PNG", "pictures/events/flare.png#o", 12},
                          // Only a picture's extension is one.
                          Case{"Ion.Storm", "pictures/events/ion.storm.bmp#o", 8}}) {
        Picture const shown = textures.eventPicture(c.name);
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(made(shown.texture).desc.label, c.key) << c.name;
        EXPECT_EQ(shown.width, c.width) << c.name;
    }
    EXPECT_EQ(log.count(kNotes), 0u);
}

TEST(WithBmpExtension, AddedUnlessTheNameEndsInIt) {
    struct Case {
        char const* name;
        char const* expected;
    };
    for (Case const& c : {Case{"Nebula", "Nebula.bmp"}, Case{"Nebula.BMP", "Nebula.BMP"}, Case{"x.bmp", "x.bmp"},
                          Case{".bmp", ".bmp"}, Case{"bmp", "bmp.bmp"}, Case{"Nebula.png", "Nebula.png.bmp"},
                          Case{"", ".bmp"}}) {
        EXPECT_EQ(withBmpExtension(c.name), c.expected) << c.name;
    }
}

// The choice of folder is made file by file, not once for a set, so a set may be spread over both
// race folders. The file's name is the set's name, an underscore and the rest, or Generic_ in the
// last resort. That last path is returned even when no such file exists, as for Mini_Gone.bmp.
TEST_F(TextureCacheTest, ShipSetFilesFromRacesThenRaceNeutralThenTheGenericSet) {
    TextureCache& textures = makeCache();
    LogSince log;
    struct Case {
        char const* set;
        char const* file;
        char const* path;
    };
    for (Case const& c : {
             Case{"Thessari", "Main.bmp", "Pictures/Races/Thessari/Thessari_Main.bmp"},
             Case{"Drifters", "Main.bmp", "Pictures/RaceNeutral/Drifters/Drifters_Main.bmp"},
             // Morrow's files are split between the two folders.
             Case{"Morrow", "Main.bmp", "Pictures/RaceNeutral/Morrow/Morrow_Main.bmp"},
             Case{"Morrow", "Mini_Escort.bmp", "Pictures/Races/Morrow/Morrow_Mini_Escort.bmp"},
             Case{"Nobody", "Main.bmp", "Pictures/RaceGeneric/Generic_Main.bmp"},
             Case{"Nobody", "Mini_Gone.bmp", "Pictures/RaceGeneric/Generic_Mini_Gone.bmp"},
         }) {
        EXPECT_EQ(textures.shipSetPath(c.set, c.file), c.path) << c.set << " " << c.file;
    }
    EXPECT_EQ(log.count(kNotes), 0u) << "a path is only a name";

    // The last argument allows the generic set to stand in. With true an unknown set gets the
    // generic picture, and with false the answer is empty and nothing is noted.
    Picture const generic = textures.shipSetPicture("Nobody", "Main.bmp", true);
    ASSERT_FALSE(generic.empty());
    EXPECT_EQ(generic.texture, textures.picture("Pictures/RaceGeneric/Generic_Main.bmp", false).texture);
    EXPECT_TRUE(textures.shipSetPicture("Nobody", "Main.bmp", false).empty());
    EXPECT_EQ(textures.shipSetPicture("Morrow", "Main.bmp", false).texture,
              textures.picture("Pictures/RaceNeutral/Morrow/Morrow_Main.bmp", false).texture);
    EXPECT_EQ(log.count(kNotes), 0u) << "the set's own files are looked for before they are asked";

    // The generic file is noted when it is asked for and missing too.
    EXPECT_TRUE(textures.racePortrait("Nobody").empty());
    // Asked a second time on purpose: the count of one below shows that a missing file is noted
    // once, not at each ask.
    EXPECT_TRUE(textures.racePortrait("Nobody").empty());
    EXPECT_EQ(log.count("Not in the installed game: Pictures/RaceGeneric/Generic_Race_Portrait.bmp"), 1u);
}

// Four files are tried in turn: the set's and then the generic one of the primary name, then the
// same two of the alternate name. The set's own alternate therefore loses to a generic picture of
// the primary name, as with Skiff below.
TEST_F(TextureCacheTest, HullMinisByThePrimaryNameThenTheAlternate) {
    TextureCache& textures = makeCache();
    LogSince log;
    std::string const escort = "Pictures/Races/Morrow/Morrow_Mini_Escort.bmp";
    game::Hull const lancer = hullNamed("Lancer", "Escort");

    Picture const upright = textures.hullMini("Morrow", lancer, true, 0);
    ASSERT_FALSE(upright.empty());
    // Direction 0 needs no turning, so it shares the texture of the plain picture instead of
    // having a rotated one of its own.
    EXPECT_EQ(upright.texture, textures.picture(escort, true).texture);
    EXPECT_EQ(made(textures.hullMini("Morrow", lancer, true, 3).texture).desc.label, rotatedKey(escort, 3, true));
    EXPECT_EQ(made(textures.hullMini("Morrow", lancer, false, 0).texture).desc.label, pictureKey(escort, false));
    // Direction 10 is direction 2.
    EXPECT_EQ(textures.vehicleMini("Morrow", lancer, "", true, 10).texture, textures.rotated(escort, 2, true).texture);
    EXPECT_EQ(log.count(kNotes), 0u) << "a missing primary picture is not noted when the alternate stands in";

    // The generic set's file of the primary name comes before the set's own
    // of the alternate name.
    EXPECT_EQ(textures.hullMini("Thessari", hullNamed("Skiff", "Escort"), true, 0).texture,
              textures.picture("Pictures/RaceGeneric/Generic_Mini_Skiff.bmp", true).texture);

    // Neither: the primary name's path alone is noted, once.
    game::Hull const nowhere = hullNamed("Wraith", "Spectre");
    // Two different directions, yet one note: the note belongs to the missing file, not to the
    // turned picture.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(textures.vehicleMini("Morrow", nowhere, "", true, i).empty());
    EXPECT_EQ(log.count("Not in the installed game: Pictures/RaceGeneric/Generic_Mini_Wraith.bmp"), 1u);
    EXPECT_EQ(log.count("Spectre"), 0u);
}

// A design's picture is used if the set has one of that name, in any letter case, and otherwise
// the hull's stands in. The design's file is looked for quietly, so a design without pictures
// leaves no note. The hull's portraits are noisier than its minis: each path asked for is noted,
// the alternate's too.
TEST_F(TextureCacheTest, ADesignsOwnPicturesBeforeItsHulls) {
    TextureCache& textures = makeCache();
    LogSince log;
    game::Hull const lancer = hullNamed("Lancer", "Escort");
    EXPECT_TRUE(textures.hasDesignMini("Morrow", "Corsair"));
    EXPECT_TRUE(textures.hasDesignMini("Morrow", "CORSAIR"));
    EXPECT_FALSE(textures.hasDesignMini("Morrow", ""));
    EXPECT_FALSE(textures.hasDesignMini("Morrow", "Gone"));

    EXPECT_EQ(made(textures.vehicleMini("Morrow", lancer, "Corsair", true, 1).texture).desc.label,
              "pictures/races/morrow/morrow_mini_corsair.bmp#r1#k");
    EXPECT_EQ(textures.vehicleMini("Morrow", lancer, "Gone", true, 0).texture,
              textures.hullMini("Morrow", lancer, true, 0).texture);
    EXPECT_EQ(made(textures.designPortrait("Morrow", lancer, "Corsair").texture).desc.label,
              "pictures/races/morrow/morrow_portrait_corsair.bmp#k");
    EXPECT_EQ(log.count(kNotes), 0u) << "a design's own pictures are looked for before they are asked";

    // The hull's portraits note each path they try.
    Picture const portrait = textures.designPortrait("Morrow", lancer, "Gone");
    ASSERT_FALSE(portrait.empty());
    EXPECT_EQ(made(portrait.texture).desc.label, "pictures/races/morrow/morrow_portrait_escort.bmp#k");
    // Goes over the same hull paths as the ask above, and the note for Lancer still counts one
    // afterwards.
    EXPECT_EQ(textures.hullPortrait("Morrow", lancer).texture, portrait.texture);
    EXPECT_EQ(log.count("Not in the installed game: Pictures/RaceGeneric/Generic_Portrait_Lancer.bmp"), 1u);
    EXPECT_EQ(log.count("Gone"), 0u);
    EXPECT_TRUE(textures.hullPortrait("Morrow", hullNamed("Wraith", "Spectre")).empty());
    EXPECT_EQ(log.count("Generic_Portrait_Spectre.bmp"), 1u);
}

// The sample point is 28, 13 in classic pixels, so a picture must be at least 29 by 14; 28 wide or
// 13 high gives no colour. In a picture of twice the resolution the point becomes 57, 27, which is
// 28.5 * 2 and 13.5 * 2.
TEST_F(TextureCacheTest, TheRaceColourAtTheClassicPointOfAnyResolution) {
    mod.write("Pictures/Races/Painted/Painted_Main.bmp", vastrel::test::paintedBmp(100, 20, positional));
    // Twice the installed Main.bmp of the set, shown at its size.
    mod.write("Pictures/Races/Thessari/Thessari_Main.bmp", vastrel::test::paintedBmp(200, 40, positional));
    mod.write("Pictures/Races/Least/Least_Main.bmp", vastrel::test::paintedBmp(29, 14, positional));
    mod.write("Pictures/Races/Narrow/Narrow_Main.bmp", vastrel::test::paintedBmp(28, 14, positional));
    mod.write("Pictures/Races/Short/Short_Main.bmp", vastrel::test::paintedBmp(29, 13, positional));
    TextureCache& textures = makeCache();
    auto colourAt = [](std::uint32_t x, std::uint32_t y) {
        vastrel::test::Rgba const rgba = positional(x, y);
        // Packs the colour as 0xRRGGBB. The pixel at 28, 13 has red 84, green 39 and blue 200,
        // which gives 0x5427C8.
        return std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
    };
    EXPECT_EQ(textures.raceColor("Painted"), colourAt(28, 13));
    EXPECT_EQ(textures.image("Pictures/Races/Thessari/Thessari_Main.bmp", false).logicalWidth, 100);
    EXPECT_EQ(textures.raceColor("Thessari"), colourAt(57, 27));
    EXPECT_EQ(textures.raceColor("Least"), colourAt(28, 13));
    EXPECT_EQ(textures.raceColor("Narrow"), std::nullopt);
    EXPECT_EQ(textures.raceColor("Short"), std::nullopt);
    // A set without a Main.bmp of its own has the generic set's colour.
    EXPECT_EQ(textures.raceColor("Nobody"), 0x969696u);

    // Kept through a filter change, which forgets the decoded pictures: the
    // file is gone, and the colour is still known.
    std::filesystem::remove(mod.path() / "Pictures/Races/Painted/Painted_Main.bmp");
    textures.setFilter(gfx::TextureFilter::Nearest);
    textures.setUiScale(2);
    EXPECT_EQ(textures.raceColor("Painted"), colourAt(28, 13));
    EXPECT_EQ(textures.raceColor("Narrow"), std::nullopt);
}

// A design is offered when a mod has both its mini and its portrait directly in the set's folder
// or the generic one. The two may differ in file type and letter case, and may not be in a
// sub-folder, which rules out Deep even though a portrait of it lies in the right place.
TEST_F(TextureCacheTest, DesignPicturesThatModsOffer) {
    std::string const mini = vastrel::test::paintedBmp(36, 36, positional);
    std::string const portrait = vastrel::test::paintedBmp(16, 16, positional);
    struct File {
        char const* name;
        // Refers to one of the two strings above, which outlive the loop, so the pictures are not
        // copied for each file.
        std::string const& bytes;
    };
    for (File const& file : {
             File{"Pictures/Races/X/X_Mini_Raider.png", mini},
             File{"Pictures/Races/X/X_Portrait_raider.bmp", portrait},
             // Without its portrait.
             File{"Pictures/Races/X/X_Mini_Lone.bmp", mini},
             // In a sub-folder, its portrait beside it and in the set's folder.
             File{"Pictures/Races/X/Deep/X_Mini_Deep.bmp", mini},
             File{"Pictures/Races/X/Deep/X_Portrait_Deep.bmp", portrait},
             File{"Pictures/Races/X/X_Portrait_Deep.bmp", portrait},
             // No name, not a picture, another set's prefix.
             File{"Pictures/Races/X/X_Mini_.bmp", mini},
             File{"Pictures/Races/X/X_Portrait_.bmp", portrait},
             File{"Pictures/Races/X/X_Mini_Notes.txt", mini},
             File{"Pictures/Races/X/X_Portrait_Notes.txt", portrait},
             File{"Pictures/Races/X/Y_Mini_Other.bmp", mini},
             File{"Pictures/Races/X/Y_Portrait_Other.bmp", portrait},
             // The Races folder's letter case wins.
             File{"Pictures/RaceNeutral/X/X_Mini_RAIDER.bmp", mini},
             File{"Pictures/RaceNeutral/X/X_Portrait_RAIDER.bmp", portrait},
             File{"Pictures/RaceNeutral/X/x_mini_hulk.bmp", mini},
             File{"Pictures/RaceNeutral/X/X_PORTRAIT_Hulk.png", portrait},
             File{"Pictures/RaceGeneric/Generic_Mini_Barge.png", mini},
             File{"Pictures/RaceGeneric/Generic_Portrait_Barge.png", portrait},
         }) {
        mod.write(file.name, file.bytes);
    }
    TextureCache& textures = makeCache();
    // Sorted without regard to letter case, as an ordering by bytes would put Raider before hulk.
    // Raider appears once although both race folders have it, and Barge comes from the generic
    // set, which is offered for any set's name, even an empty one.
    EXPECT_EQ(textures.designPictureNames("X"), (std::vector<std::string>{"Barge", "hulk", "Raider"}));
    EXPECT_EQ(textures.designPictureNames(""), std::vector<std::string>{"Barge"});
    // The installed game's own pictures are not offered.
    EXPECT_EQ(textures.designPictureNames("Morrow"), std::vector<std::string>{"Barge"});
    EXPECT_TRUE(textures.hasDesignMini("X", "Raider"));
    // The hull's names lead to no picture, so the portrait can only be the design's own.
    EXPECT_EQ(made(textures.designPortrait("X", hullNamed("Gone", "Gone"), "Raider").texture).desc.label,
              "pictures/races/x/x_portrait_raider.bmp#k");
}

// The caller passes the layout's folder, and a name that is missing or empty gets Starmap.bmp from
// that same folder, so a fallback never mixes the two layouts.
TEST_F(TextureCacheTest, SystemBackgroundsAndIntroScreensOfEachLayout) {
    TextureCache& textures = makeCache();
    Picture const nebula = textures.systemPicture("Nebula", kLargeSystems);
    ASSERT_FALSE(nebula.empty());
    EXPECT_EQ(nebula.width, 40);
    EXPECT_EQ(textures.systemPicture("Nebula.BMP", kLargeSystems).texture, nebula.texture);
    // The second spelling of the name made no texture of its own.
    EXPECT_EQ(device.madeCount(), 1u);
    EXPECT_EQ(textures.systemPicture("Nebula", kSmallSystems).width, 30);
    EXPECT_EQ(textures.systemPicture("Gone", kLargeSystems).texture,
              textures.picture("Pictures/Systems/1024X768/Starmap.bmp", false).texture);
    EXPECT_EQ(textures.systemPicture("", kSmallSystems).texture,
              textures.picture("Pictures/Systems/800X600/Starmap.bmp", false).texture);

    EXPECT_EQ(made(textures.introPicture(false).texture).desc.label, "pictures/game/screens/1024x768/intro.bmp#o");
    EXPECT_EQ(made(textures.introPicture(true).texture).desc.label, "pictures/game/screens/800x600/intro.bmp#o");
}

TEST_F(TextureCacheTest, TheOtherLayoutsIntroStandsIn) {
    // An installation of one intro screen, and one of none.
    test::TempFolder one;
    one.write("Pictures/Game/Screens/1024X768/Intro.bmp", vastrel::test::paintedBmp(8, 6, positional));
    // Made on the fixture's device but owned by the test body. It is gone before TearDown looks
    // for textures left alive, so the fixture's checks cover it as well.
    TextureCache onlyLarge(device, MediaFiles(one.path()));
    Picture const intro = onlyLarge.introPicture(true);
    ASSERT_FALSE(intro.empty());
    EXPECT_EQ(intro.width, 8);

    test::TempFolder none;
    TextureCache without(device, MediaFiles(none.path()));
    LogSince log;
    EXPECT_TRUE(without.introPicture(true).empty());
    EXPECT_EQ(log.count("Not in the installed game: Pictures/Game/Screens/800X600/Intro.bmp"), 1u);
    // Both layouts' files are missing, but only the one that was asked for is noted.
    EXPECT_EQ(log.count(kNotes), 1u);
}

TEST_F(TextureCacheTest, NamesFromOutsideStayInsideTheirFolder) {
    TextureCache& textures = makeCache();
    // A hull without pictures, so that nothing of the hull's can stand in and an empty answer
    // speaks for the design's name alone.
    game::Hull const nowhere = hullNamed("Wraith", "Spectre");
    // Each of these, read as a path, leads to the general sheet.
    std::string const general = (test::installation() / "Pictures/Game/General").string();
    EXPECT_TRUE(textures.eventPicture("../Game/General").empty());
    // An absolute path needs its own case: std::filesystem drops the left side when joining it to
    // an absolute right side, so the folder in front would be lost without any .. in the name.
    EXPECT_TRUE(textures.eventPicture(general).empty());
    EXPECT_TRUE(textures.systemFilePicture("../Game/General.bmp").empty());
    EXPECT_FALSE(textures.hasDesignMini("Thessari", "../../../Game/General"));
    EXPECT_TRUE(textures.vehicleMini("Thessari", nowhere, "../../../Game/General", true, 0).empty());
    EXPECT_TRUE(textures.designPortrait("Thessari", nowhere, "../../../Game/General").empty());
    EXPECT_TRUE(textures.namedMini("Thessari", "../../../Game/General", true, 0).empty());
    EXPECT_TRUE(textures.shipSetPicture("../Game", "General.bmp", false).empty());
    // Counts textures over all the asks above, so none of them got as far as the device.
    EXPECT_EQ(device.madeCount(), 0u);

    // Empty files are enough, because names are offered from the file names without decoding the
    // pictures.
    mod.write("Pictures/Races/X/X_Mini_Raider.bmp", "");
    mod.write("Pictures/Races/X/X_Portrait_Raider.bmp", "");
    // A new cache is needed, as the first was made before the mod folder held any pictures. It
    // replaces the fixture's cache and destroys the old one, so textures must not be used from
    // here on.
    TextureCache& modded = makeCache();
    EXPECT_EQ(modded.designPictureNames("X"), std::vector<std::string>{"Raider"});
    // Both spellings would lead to the folder of X, whose Raider was just offered. They give
    // nothing because a set's name must be a plain folder name.
    EXPECT_TRUE(modded.designPictureNames("../Races/X").empty());
    EXPECT_TRUE(modded.designPictureNames("X/../X").empty());
}

}  // namespace
}  // namespace vastrel::client
