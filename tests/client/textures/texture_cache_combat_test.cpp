// Combat backgrounds over the test installation's tile sets and mods' tiles
// made here: the layout drawn from the seed cell by cell, the tiles used
// and passed over, the tile size from the tiles and the UI scale, the star
// map's corner when a set has none, and the entries kept.
#include "client/textures/texture_cache.h"

#include "client/textures/texture_keys.h"
#include "game/numbers/random.h"
#include "media/picture_decode.h"
#include "texture_cache_fixture.h"

#include "sdk/log_lines.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using sdk::testing::LogSince;

constexpr char kStarMap[] = "Pictures/Systems/1024X768/Starmap.bmp";

std::string tileName(std::string const& set, int number) {
    return "Pictures/Systems/" + set + "Tile" + std::to_string(number) + ".bmp";
}

// A tile of a mod's own, in the colour of its number.
test::Rgba modTile(std::uint32_t x, std::uint32_t y, std::uint8_t number) {
    return {static_cast<std::uint8_t>(40 * number), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255};
}

// The tile indexes of the 36 cells, row by row, as the seed draws them.
std::vector<std::uint64_t> layoutOf(std::uint64_t seed, std::uint64_t tiles) {
    game::RandomState random = game::RandomState::fromSeed(seed);
    std::vector<std::uint64_t> cells;
    for (int i = 0; i < 36; ++i) cells.push_back(random.below(tiles));
    return cells;
}

class CombatBackgroundTest : public test::TextureCacheFixture {
protected:
    // The tile as the media index finds it, opaque.
    [[nodiscard]] Image tileImage(std::string const& set, int number) const {
        std::optional<fs::path> const path = cache->media().findPicture(tileName(set, number));
        EXPECT_TRUE(path) << set << number;
        std::optional<Image> image = path ? loadPicture(*path, false) : std::nullopt;
        return image.value_or(Image{});
    }

    // Every cell of the background `side` pixels square holds tiles[cells[i]].
    void expectCells(Picture const& background, std::int32_t side, std::vector<Image> const& tiles,
                     std::vector<std::uint64_t> const& cells) const {
        ASSERT_FALSE(background.empty());
        EXPECT_EQ(background.width, 432);
        EXPECT_EQ(background.height, 432);
        test::RecordingDevice::Made const& texture = made(background.texture);
        ASSERT_EQ(texture.desc.width, 6 * side);
        ASSERT_EQ(texture.desc.height, 6 * side);
        Image canvas;
        canvas.width = texture.desc.width;
        canvas.height = texture.desc.height;
        canvas.pixels = texture.pixels;
        for (int i = 0; i < 36; ++i) {
            Image const cell = cropImage(canvas, (i % 6) * side, (i / 6) * side, side, side);
            EXPECT_EQ(cell.pixels, tiles.at(cells[i]).pixels) << "cell " << i;
        }
    }

};

TEST_F(CombatBackgroundTest, TileSetsWithAFirstTile) {
    TextureCache& textures = makeCache();
    EXPECT_TRUE(textures.hasCombatTiles("Reef"));
    EXPECT_TRUE(textures.hasCombatTiles("REEF"));
    EXPECT_TRUE(textures.hasCombatTiles("Nebula"));
    EXPECT_FALSE(textures.hasCombatTiles("Nowhere"));
    EXPECT_FALSE(textures.hasCombatTiles(""));
}

TEST_F(CombatBackgroundTest, TheSeedLaysTheTilesRowByRow) {
    TextureCache& textures = makeCache();
    std::vector<Image> const reef = {tileImage("Reef", 1), tileImage("Reef", 2), tileImage("Reef", 3),
                                     tileImage("Reef", 4)};
    for (std::uint64_t seed : {0ull, 7ull, 18446744073709551615ull}) {
        Picture const background = textures.combatBackground("Reef", seed);
        expectCells(background, 72, reef, layoutOf(seed, 4));
        EXPECT_EQ(made(background.texture).desc.label, combatBackgroundKey("reef", seed));
        EXPECT_EQ(textures.combatBackground("reef", seed).texture, background.texture) << "one entry per name";
    }
    EXPECT_NE(layoutOf(0, 4), layoutOf(7, 4));
    EXPECT_EQ(device.madeCount(), 3u) << "tiles are not kept as textures";
}

TEST_F(CombatBackgroundTest, TheFirstMissingTileEndsTheSet) {
    TextureCache& textures = makeCache();
    std::vector<Image> const gap = {tileImage("Gap", 1), tileImage("Gap", 2), tileImage("Gap", 3)};
    // Tile 5 is there, but after the missing 4th.
    ASSERT_TRUE(textures.media().findPicture(tileName("Gap", 5)));
    expectCells(textures.combatBackground("Gap", 99), 72, gap, layoutOf(99, 3));
}

TEST_F(CombatBackgroundTest, TilesTooSmallOrUnreadableArePassedOver) {
    // The mod's third Reef tile is no picture.
    mod.write(tileName("Reef", 3), "not a picture");
    TextureCache& textures = makeCache();
    std::vector<Image> const shortSet = {tileImage("Short", 1), tileImage("Short", 3)};
    ASSERT_EQ(tileImage("Short", 2).width, 60);
    expectCells(textures.combatBackground("Short", 5), 72, shortSet, layoutOf(5, 2));

    LogSince log;
    std::vector<Image> const reef = {tileImage("Reef", 1), tileImage("Reef", 2), tileImage("Reef", 4)};
    expectCells(textures.combatBackground("Reef", 5), 72, reef, layoutOf(5, 3));
    EXPECT_EQ(log.count("Cannot load image"), 1u);
}

TEST_F(CombatBackgroundTest, OneTileFillsEveryCell) {
    TextureCache& textures = makeCache();
    std::vector<Image> const lone = {tileImage("Lone", 1)};
    expectCells(textures.combatBackground("Lone", 3), 72, lone, std::vector<std::uint64_t>(36, 0));
}

TEST_F(CombatBackgroundTest, TheInstalledGamesLargerTilesAreCutToTheirCorner) {
    TextureCache& textures = makeCache();
    std::vector<Image> const broad = {cropImage(tileImage("Broad", 1), 0, 0, 72, 72), tileImage("Broad", 2)};
    expectCells(textures.combatBackground("Broad", 11), 72, broad, layoutOf(11, 2));
}

TEST_F(CombatBackgroundTest, WithoutTilesTheStarMapsCornerStandsIn) {
    TextureCache& textures = makeCache();
    Image const map = *loadPicture(*textures.media().findPicture(kStarMap), false);
    ASSERT_LT(map.width, 432);
    for (char const* set : {"", "Nowhere"}) {
        Picture const background = textures.combatBackground(set, 1);
        ASSERT_FALSE(background.empty()) << set;
        EXPECT_EQ(background.width, 432);
        EXPECT_EQ(background.height, 432);
        // The test map is smaller than the corner: transparent beyond it.
        EXPECT_EQ(made(background.texture).desc.width, 432);
        EXPECT_EQ(made(background.texture).pixels, cropImage(map, 0, 0, 432, 432).pixels) << set;
    }
}

TEST_F(CombatBackgroundTest, AModsFinerStarMapGivesTheSameCorner) {
    // Twice the classic map's 660 pixels.
    mod.write(kStarMap, test::paintedBmp(1320, 1320, [](std::uint32_t x, std::uint32_t y) {
                  return test::Rgba{static_cast<std::uint8_t>(x / 8), static_cast<std::uint8_t>(y / 8), 90, 255};
              }));
    TextureCache& textures = makeCache();
    textures.setUiScale(2);
    Picture const background = textures.combatBackground("", 4);
    ASSERT_FALSE(background.empty());
    EXPECT_EQ(background.width, 432);
    Image const map = *loadPicture(*textures.media().findPicture(kStarMap), false);
    EXPECT_EQ(made(background.texture).desc.width, 864);
    EXPECT_EQ(made(background.texture).pixels, cropImage(map, 0, 0, 864, 864).pixels);
    textures.setUiScale(1);
    EXPECT_EQ(made(textures.combatBackground("", 4).texture).desc.width, 432) << "made again for the new scale";
}

TEST_F(CombatBackgroundTest, NothingToShowIsKeptAsAFailure) {
    test::TempFolder empty;
    TextureCache& textures = makeCache(empty.path());
    LogSince log;
    EXPECT_TRUE(textures.combatBackground("Reef", 1).empty());
    EXPECT_TRUE(textures.combatBackground("Reef", 1).empty());
    EXPECT_EQ(log.count("Not in the installed game: Pictures/Systems/1024X768/Starmap.bmp"), 1u);
    TextureCache::Entry const* const entry = textures.findEntry(combatBackgroundKey("Reef", 1));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texture, 0u);
    EXPECT_EQ(device.madeCount(), 0u);
}

TEST_F(CombatBackgroundTest, TheTileSizeFollowsTheTilesAndTheUiScale) {
    // A mod's tiles of 144 pixels, shown at the classic 72.
    for (std::uint8_t n = 1; n <= 3; ++n) {
        mod.write(tileName("Fine", n), test::paintedBmp(144, 144, [n](std::uint32_t x, std::uint32_t y) {
                      return modTile(x, y, n);
                  }));
    }
    TextureCache& textures = makeCache();
    std::vector<Image> fine;
    std::vector<Image> halved;
    for (int n = 1; n <= 3; ++n) {
        fine.push_back(tileImage("Fine", n));
        halved.push_back(resampleImage(fine.back(), 72, 72));
    }
    std::vector<std::uint64_t> const cells = layoutOf(21, 3);

    // The classic tiles at UI scale 2 stay at 72, and nothing is made again.
    textures.setUiScale(2);
    Picture const classic = textures.combatBackground("Reef", 21);
    EXPECT_EQ(made(classic.texture).desc.width, 432);
    // The mod's tiles at their own resolution.
    Picture const sharp = textures.combatBackground("Fine", 21);
    expectCells(sharp, 144, fine, cells);

    // At scale 1 the same layout of halved tiles, and at 2 again the sharp
    // one: the fine tiles' background is made again when the scale changes.
    textures.setUiScale(1);
    EXPECT_EQ(device.destroyedCount(sharp.texture), 1);
    EXPECT_EQ(device.destroyedCount(classic.texture), 0);
    Picture const small = textures.combatBackground("Fine", 21);
    expectCells(small, 72, halved, cells);
    textures.setUiScale(2);
    expectCells(textures.combatBackground("Fine", 21), 144, fine, cells);
    EXPECT_EQ(textures.combatBackground("Reef", 21).texture, classic.texture);

    // One tile as coarse as the classic ones brings all to 72.
    mod.write(tileName("Fine", 4), test::paintedBmp(72, 72, [](std::uint32_t x, std::uint32_t y) {
                  return modTile(x, y, 4);
              }));
    TextureCache& again = makeCache();
    again.setUiScale(2);
    EXPECT_EQ(made(again.combatBackground("Fine", 21).texture).desc.width, 432);
}

}  // namespace
}  // namespace vastrel::client
