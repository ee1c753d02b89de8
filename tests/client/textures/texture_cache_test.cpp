// The texture cache over the test installation, with mods made here, on a
// device that records what it is asked: one texture per key, failures kept,
// regions, tiles and turns, mods' larger pictures at the classic size, the
// filter and UI scale, the combat backgrounds kept, and every handle
// destroyed exactly once.
#include "client/textures/texture_cache.h"

#include "client/textures/texture_keys.h"
#include "texture_cache_fixture.h"

#include "sdk/log_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using sdk::testing::LogSince;
using test::decodedFile;
using test::positional;
using test::TextureCacheTest;

constexpr char kGeneral[] = "Pictures/Game/General.bmp";
constexpr char kPlanets[] = "Pictures/Planets/Planets.bmp";
constexpr char kMini[] = "Pictures/Races/Thessari/Thessari_Mini_Frigate.bmp";

// Both spellings fold to the key pictures/game/general.bmp#k, so the second request finds the
// first texture. The opaque one is filed under a key ending in #o and needs a texture of its own,
// because keying changes the alpha of the pixels; that makes two in all.
TEST_F(TextureCacheTest, OneTexturePerNameInAnyCaseAndAnotherOpaque) {
    TextureCache& textures = makeCache();
    Picture const keyed = textures.picture(kGeneral, true);
    ASSERT_NE(keyed.texture, 0u);
    EXPECT_EQ(keyed.width, 380);
    EXPECT_EQ(keyed.height, 176);
    EXPECT_EQ(keyed.left, 0);
    EXPECT_EQ(keyed.bottom, 1);
    EXPECT_EQ(textures.picture("PICTURES/game/GENERAL.BMP", true).texture, keyed.texture);
    Picture const opaque = textures.picture(kGeneral, false);
    EXPECT_NE(opaque.texture, 0u);
    EXPECT_NE(opaque.texture, keyed.texture);
    EXPECT_EQ(device.madeCount(), 2u);

    // The sheet's black corner: transparent when keyed, opaque otherwise.
    EXPECT_EQ(made(keyed.texture).pixels[3], 0);
    EXPECT_EQ(made(opaque.texture).pixels[3], 255);
    EXPECT_EQ(made(keyed.texture).desc.label, "pictures/game/general.bmp#k");
    EXPECT_EQ(made(keyed.texture).desc.filter, gfx::TextureFilter::Linear);
}

TEST_F(TextureCacheTest, MissingAndBrokenPicturesAreKeptAsFailures) {
    TextureCache& textures = makeCache();
    LogSince log;
    // The second pass meets the failures kept by the first. That is why each log line below is
    // counted once although both names are asked for twice.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(textures.picture("Pictures/Game/Gone.bmp", true).empty());
        // The sample data set's placeholder is no picture.
        EXPECT_TRUE(textures.picture("Pictures/Races/Thessari/Thessari_Portrait.bmp", false).empty());
    }
    EXPECT_EQ(log.count("Not in the installed game: Pictures/Game/Gone.bmp"), 1u);
    EXPECT_EQ(log.count("Cannot load image"), 1u);
    TextureCache::Entry const* const failure = textures.findEntry(pictureKey("Pictures/Game/Gone.bmp", true));
    ASSERT_NE(failure, nullptr) << "the failure is kept, so the index is asked once";
    EXPECT_EQ(failure->texture, 0u);
    // The two lookups answer differently for a kept failure: findEntry gives the entry with
    // texture 0, while pictureEntry gives null. Code that needs to tell "failed before" from "not
    // asked yet" has to use findEntry.
    EXPECT_EQ(textures.pictureEntry("Pictures/Game/Gone.bmp", true), nullptr);
    EXPECT_EQ(device.madeCount(), 0u);
    // What is cut from a missing picture is empty too.
    EXPECT_TRUE(textures.region("Pictures/Game/Gone.bmp", 0, 0, 1, 1, true).empty());
    EXPECT_TRUE(textures.tile("Pictures/Game/Gone.bmp", 0, 1, 1, true).empty());
    EXPECT_TRUE(textures.rotated("Pictures/Game/Gone.bmp", 3, true).empty());
}

TEST_F(TextureCacheTest, PicturesTooLargeAreFailures) {
    // A header of 60,000 by 60,000 pixels in a file of a few bytes.
    mod.write("Pictures/Game/Huge.png", test::bmpPicture(60000, 60000, false));
    TextureCache& textures = makeCache();
    LogSince log;
    // The mod's file is Huge.png but the name asked for is Huge.bmp, so the lookup has to accept
    // the other extension before the size is met at all. The 3,600 million pixels claimed by the
    // header are then refused with a message that gives the size.
    EXPECT_TRUE(textures.picture("Pictures/Game/Huge.bmp", true).empty());
    EXPECT_EQ(log.count("it cannot be read: at 60000x60000 it is larger than 64 megapixels"), 1u);

    // Within that bound but beyond what the device holds: no texture, and
    // not asked for again.
    device.largestSide = 100;
    // Both sides of the 380 by 176 sheet are over the limit of 100 just set. The failure is filed
    // under the picture's key like that of a missing file.
    EXPECT_TRUE(textures.picture(kGeneral, true).empty());
    EXPECT_TRUE(textures.picture(kGeneral, true).empty());
    EXPECT_EQ(device.madeCount(), 0u);
    EXPECT_NE(textures.findEntry(pictureKey(kGeneral, true)), nullptr);
}

TEST_F(TextureCacheTest, RegionsShareOrCutTextures) {
    TextureCache& textures = makeCache();
    Picture const whole = textures.picture(kGeneral, true);
    // A region that covers the whole picture is answered with the picture's own texture, so no
    // second copy of the same pixels is made.
    EXPECT_EQ(textures.region(kGeneral, 0, 0, 380, 176, true).texture, whole.texture);
    std::size_t const entries = textures.entryCount();
    struct Refused {
        char const* what;
        std::int32_t x, y, width, height;
    };
    // Each case breaks one rule: a positive size, a corner inside the picture, and a far edge
    // within it. From x = 1 a width of 380 ends at 381, past the sheet's 380; from y = 1 a height
    // of 176 ends at 177, past its 176.
    for (Refused const& c : {Refused{"one pixel too wide", 1, 0, 380, 176}, Refused{"one pixel too tall", 0, 1, 1, 176},
                             Refused{"no width", 0, 0, 0, 4}, Refused{"negative height", 0, 0, 4, -1},
                             Refused{"left of the picture", -1, 0, 4, 4}, Refused{"above it", 0, -1, 4, 4}}) {
        EXPECT_TRUE(textures.region(kGeneral, c.x, c.y, c.width, c.height, true).empty()) << c.what;
    }
    EXPECT_EQ(textures.entryCount(), entries) << "refused regions leave no entry";

    Picture const icon = textures.region(kGeneral, 32, 0, 16, 16, true);
    ASSERT_NE(icon.texture, 0u);
    EXPECT_EQ(icon.width, 16);
    EXPECT_EQ(textures.region(kGeneral, 32, 0, 16, 16, true).texture, icon.texture);
    // The expected pixels are decoded from the same file apart from the cache's textures and keyed
    // before the cut. The region must therefore equal a crop of the keyed sheet byte for byte,
    // with no scaling at UI scale 1.
    Image const sheet = decodedFile(*textures.media().findPicture(kGeneral), true);
    EXPECT_EQ(made(icon.texture).pixels, cropImage(sheet, 32, 0, 16, 16).pixels);
    EXPECT_EQ(made(icon.texture).desc.label, "pictures/game/general.bmp#k@32,0,16,16");
}

TEST_F(TextureCacheTest, TilesAreRegionsOfWholeTilesPerRow) {
    TextureCache& textures = makeCache();
    // Tiles count from 0, left to right and then down. The sheet is 360 wide, so 360 / 36 gives
    // ten per row, and tile 11 is column 1 of row 1, with its corner at (36, 36). The region with
    // that corner shares the tile's texture, so both go by the same key.
    Picture const eleventh = textures.tile(kPlanets, 11, 36, 36, true);
    ASSERT_NE(eleventh.texture, 0u);
    EXPECT_EQ(textures.region(kPlanets, 36, 36, 36, 36, true).texture, eleventh.texture);
    EXPECT_EQ(textures.tile(kPlanets, 0, 36, 36, true).texture, textures.region(kPlanets, 0, 0, 36, 36, true).texture);
    // Ten per row and two rows: the twentieth is below the picture.
    EXPECT_TRUE(textures.tile(kPlanets, 20, 36, 36, true).empty());
    EXPECT_TRUE(textures.tile(kPlanets, -1, 36, 36, true).empty());
    // The tiles per row come from dividing by the tile's width, so a width of 0 has to be refused
    // before the division.
    EXPECT_TRUE(textures.tile(kPlanets, 0, 0, 36, true).empty());
    // At ten per row this index lies in row 214,748,364, whose top edge at 36 pixels a row is
    // about 7.7 thousand million, more than 32 bits hold. The result must be empty and not some
    // tile reached by a wrapped offset.
    EXPECT_TRUE(textures.tile(kPlanets, std::numeric_limits<std::int32_t>::max(), 36, 36, true).empty());
    // No whole tile across a picture narrower than one.
    EXPECT_TRUE(textures.tile(kPlanets, 0, 361, 36, true).empty());
}

TEST_F(TextureCacheTest, TurnsInStepsOfFortyFiveDegrees) {
    TextureCache& textures = makeCache();
    Picture const upright = textures.picture(kMini, true);
    ASSERT_NE(upright.texture, 0u);
    EXPECT_EQ(textures.rotated(kMini, 0, true).texture, upright.texture);
    // Directions repeat after eight steps: 8 is 0, 10 is 2 and 9 is 1. A negative one counts
    // backwards, so -6 is 2 as well; the remainder operator alone would leave -6, which needs 8
    // added. Equal directions share a texture, and direction 0 is the upright picture's own.
    EXPECT_EQ(textures.rotated(kMini, 8, true).texture, upright.texture);
    Picture const quarter = textures.rotated(kMini, 2, true);
    ASSERT_NE(quarter.texture, 0u);
    EXPECT_EQ(textures.rotated(kMini, 10, true).texture, quarter.texture);
    EXPECT_EQ(textures.rotated(kMini, -6, true).texture, quarter.texture);
    EXPECT_EQ(textures.rotated(kMini, 9, true).texture, textures.rotated(kMini, 1, true).texture);
    EXPECT_EQ(quarter.width, 36);
    Image const source = decodedFile(*textures.media().findPicture(kMini), true);
    // Step 2 is 2 * 45 = 90 degrees, turned from the keyed source.
    EXPECT_EQ(made(quarter.texture).pixels, rotateImage(source, 90, true).pixels);
    EXPECT_EQ(made(quarter.texture).desc.label, "pictures/races/thessari/thessari_mini_frigate.bmp#r2#k");
}

TEST_F(TextureCacheTest, TheFirstNameThatGivesATexture) {
    TextureCache& textures = makeCache();
    LogSince log;
    std::vector<std::string> const names = {"Pictures/Game/Gone.bmp", "Pictures/Races/Thessari/Thessari_Portrait.bmp",
                                            kGeneral};
    // The first name is not found and the second is found but cannot be decoded; the search goes
    // on past both kinds of failure to the third.
    EXPECT_EQ(textures.firstPicture(names, true).texture, textures.picture(kGeneral, true).texture);
    EXPECT_EQ(log.count("Not in the installed game"), 0u) << "names not found are passed over unnoted";
    std::vector<std::string> const none = {"Pictures/Game/First.bmp", "Pictures/Game/Second.bmp"};
    EXPECT_TRUE(textures.firstPicture(none, true).empty());
    // When no name gives a texture, the first alone is noted as missing. An empty list has no
    // first name and simply gives an empty picture.
    EXPECT_EQ(log.count("Not in the installed game: Pictures/Game/First.bmp"), 1u);
    EXPECT_EQ(log.count("Second"), 0u);
    EXPECT_TRUE(textures.firstPicture({}, true).empty());
}

TEST_F(TextureCacheTest, AModsLargerPictureShowsAtTheClassicSize) {
    // Twice the classic mini, and twice the installed event picture (which is
    // smaller than the classic size of event pictures).
    std::string const mini = test::paintedBmp(72, 72, positional);
    mod.write(kMini, mini);
    mod.write("Pictures/Events/Event1.bmp", test::paintedBmp(64, 48, positional));
    // Smaller than the classic mini it replaces.
    mod.write("Pictures/Races/Korvane/Korvane_Mini_Frigate.bmp", test::paintedBmp(30, 30, positional));
    TextureCache& textures = makeCache();

    // The picture keeps two sizes apart: 72 pixels stored and 36 logical. Callers lay out by the
    // logical one, so a mod's finer picture does not move anything on the screen, while image()
    // still gives all 72 pixels to cut from.
    Picture const shown = textures.picture(kMini, true);
    ASSERT_NE(shown.texture, 0u);
    EXPECT_EQ(shown.width, 36);
    EXPECT_EQ(shown.height, 36);
    EXPECT_EQ(made(shown.texture).desc.width, 36) << "no more pixels than the UI scale shows";
    EXPECT_EQ(textures.image(kMini, true).logicalWidth, 36);
    EXPECT_EQ(textures.image(kMini, true).width, 72);

    Picture const event = textures.picture("Pictures/Events/Event1.bmp", false);
    EXPECT_EQ(event.width, 32);
    EXPECT_EQ(event.height, 24);
    // The classic size only bounds larger pictures. This one of 30 is below it and is shown at 30,
    // not stretched to 36.
    EXPECT_EQ(textures.picture("Pictures/Races/Korvane/Korvane_Mini_Frigate.bmp", true).width, 30);

    // A region's logical rectangle covers twice as many of the mod's pixels.
    textures.setUiScale(2);
    // The rectangle is given in logical units and the source has 72 / 36 = 2 pixels for each, so
    // (10, 10, 20, 20) becomes (20, 20, 40, 40) in the file. At UI scale 2 the 20 logical units
    // also need 40 pixels, so the crop is used unscaled and can be compared exactly.
    Picture const part = textures.region(kMini, 10, 10, 20, 20, true);
    ASSERT_NE(part.texture, 0u);
    EXPECT_EQ(part.width, 20);
    auto const source = decodePicture({reinterpret_cast<std::uint8_t const*>(mini.data()), mini.size()}, true);
    ASSERT_TRUE(source);
    EXPECT_EQ(made(part.texture).desc.width, 40);
    EXPECT_EQ(made(part.texture).pixels, cropImage(*source, 20, 20, 40, 40).pixels);
    EXPECT_EQ(made(textures.picture(kMini, true).texture).desc.width, 72);
}

TEST_F(TextureCacheTest, UiScaleStepsOfAHalfAndTheScaledEntriesRemade) {
    mod.write(kMini, test::paintedBmp(72, 72, positional));
    TextureCache& textures = makeCache();
    struct Step {
        float asked;
        float stored;
    };
    // Scales are rounded up to the next half and are at least 1. A small excess is forgiven: 1.004
    // stays at 1, whereas 1.506 is too far past 1.5 and becomes 2. NaN compares false with
    // everything, so it needs an answer of its own, here 1. The stored values are exact in binary,
    // which allows comparing them with EXPECT_EQ.
    for (Step const& c : {Step{1.004f, 1}, Step{1.25f, 1.5f}, Step{1.5f, 1.5f}, Step{1.506f, 2}, Step{0.3f, 1},
                          Step{3, 3}, Step{std::nanf(""), 1}}) {
        textures.setUiScale(c.asked);
        EXPECT_EQ(textures.uiScale(), c.stored) << c.asked;
    }

    // The NaN step left the scale at 1, so the mod's picture is made at 36 pixels here. Going to
    // 1.2, stored as 1.5, drops it because its pixel count depends on the scale: the next one has
    // 36 * 1.5 = 54. The general sheet is shown at its own size and keeps its texture.
    Picture const big = textures.picture(kMini, true);
    Picture const own = textures.picture(kGeneral, true);
    textures.setUiScale(1.2f);
    EXPECT_EQ(device.destroyedCount(big.texture), 1);
    EXPECT_EQ(device.destroyedCount(own.texture), 0);
    EXPECT_EQ(textures.findEntry(pictureKey(kMini, true)), nullptr);
    Picture const again = textures.picture(kMini, true);
    EXPECT_EQ(made(again.texture).desc.width, 54);
    // 1.4 is the same step as 1.2.
    textures.setUiScale(1.4f);
    EXPECT_EQ(textures.picture(kMini, true).texture, again.texture);
    EXPECT_EQ(device.destroyedTotal(), 1u);
}

TEST_F(TextureCacheTest, ANewFilterRemakesEverything) {
    TextureCache& textures = makeCache();
    Picture const whole = textures.picture(kGeneral, true);
    Picture const icon = textures.region(kGeneral, 0, 0, 16, 16, true);
    // Linear is already the filter in use, so setting it again must cost nothing: no texture is
    // destroyed and the handles stay valid.
    textures.setFilter(gfx::TextureFilter::Linear);
    EXPECT_EQ(device.destroyedTotal(), 0u);
    EXPECT_EQ(textures.picture(kGeneral, true).texture, whole.texture);

    // The filter is part of each texture's description, so a new one empties the cache. The
    // pictures held in whole and icon still carry the destroyed handles; a caller has to ask for
    // its pictures again after this call.
    textures.setFilter(gfx::TextureFilter::Nearest);
    EXPECT_EQ(device.destroyedCount(whole.texture), 1);
    EXPECT_EQ(device.destroyedCount(icon.texture), 1);
    EXPECT_EQ(textures.entryCount(), 0u);
    Picture const remade = textures.picture(kGeneral, true);
    EXPECT_EQ(made(remade.texture).desc.filter, gfx::TextureFilter::Nearest);
}

TEST_F(TextureCacheTest, OnlyTheLatestCombatBackgroundsAreKept) {
    TextureCache& textures = makeCache();
    Image backdrop;
    backdrop.width = 2;
    backdrop.height = 2;
    backdrop.pixels.assign(16, 90);
    // Files a background the way a caller that paints its own would: the texture is made first and
    // then handed to insertEntry under a combat key. That key is what marks the entry as one of
    // the limited backgrounds.
    auto fileBackground = [&](std::uint64_t seed) {
        std::string const key = combatBackgroundKey("Nebula", seed);
        return textures.insertEntry(key, textures.createTexture(backdrop, 432, 432, key)).texture;
    };
    Picture const kept = textures.picture(kGeneral, true);
    std::vector<gfx::TextureHandle> handles;
    // Seeds 1000 to 5000 make five backgrounds where four are kept, so the fifth pushes out the
    // oldest, seed 1000. An ordinary picture such as the one in kept does not count towards the
    // four, though it was filed before them all.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) handles.push_back(fileBackground(seed * 1000));
    EXPECT_EQ(combatBackgroundKey("Nebula", 12345), "#combat#nebula#12345");
    EXPECT_EQ(textures.findEntry(combatBackgroundKey("Nebula", 1000)), nullptr);
    EXPECT_EQ(device.destroyedCount(handles[0]), 1);
    for (std::size_t i = 1; i < 5; ++i) {
        // handles[i] belongs to seed (i + 1) * 1000. The name is in lower case here on purpose,
        // since the key folds it.
        ASSERT_NE(textures.findEntry(combatBackgroundKey("nebula", (i + 1) * 1000)), nullptr) << i;
        EXPECT_EQ(device.destroyedCount(handles[i]), 0) << i;
    }
    EXPECT_EQ(textures.entryCount(), 5u) << "four backgrounds and the picture";
    EXPECT_EQ(textures.picture(kGeneral, true).texture, kept.texture);

    // Backgrounds dropped with the rest are no longer counted.
    textures.setFilter(gfx::TextureFilter::Nearest);
    // If the four dropped by the new filter were still counted, these would push each other out
    // and fewer than four would remain.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) fileBackground(seed);
    EXPECT_EQ(textures.entryCount(), 4u);
}

TEST_F(TextureCacheTest, TheCurrentCacheIsForgottenWithIt) {
    TextureCache& textures = makeCache();
    EXPECT_EQ(TextureCache::current(), nullptr);
    TextureCache::setCurrent(&textures);
    EXPECT_EQ(TextureCache::current(), &textures);
    EXPECT_NE(textures.picture(kGeneral, true).texture, 0u);
    // Destroying the cache has to clear the current pointer, which would otherwise dangle. The
    // reference textures is dead from here on as well.
    cache.reset();
    EXPECT_EQ(TextureCache::current(), nullptr);
}

TEST(TextureKeys, LowerCaseLettersOnlyAndTheirMarks) {
    EXPECT_EQ(pictureKey("Pictures/Game/General.BMP", true), "pictures/game/general.bmp#k");
    // The bytes C3 84 are a capital letter outside ASCII and stay as they are. The backslash stays
    // too, so a name written with backslashes has another key than the same name with slashes.
    EXPECT_EQ(pictureKey("Pictures\\\xC3\x84.bmp", false), "pictures\\\xC3\x84.bmp#o");
    EXPECT_EQ(regionKey("Pictures/Game/General.bmp", true, 32, 0, 16, 16), "pictures/game/general.bmp#k@32,0,16,16");
    EXPECT_EQ(rotatedKey("Pictures/Races/X/X_Mini_Frigate.bmp", 3, true),
              "pictures/races/x/x_mini_frigate.bmp#r3#k");
    // The seed is the largest 64-bit value, which a signed conversion would print as -1.
    EXPECT_EQ(combatBackgroundKey("NEBULA", 18446744073709551615ull), "#combat#nebula#18446744073709551615");
    EXPECT_TRUE(isCombatBackgroundKey("#combat#nebula#1"));
    // The mark counts only at the start of a key, so a file whose path contains it is not taken
    // for a background.
    EXPECT_FALSE(isCombatBackgroundKey("pictures/#combat#"));
}

}  // namespace
}  // namespace vastrel::client
