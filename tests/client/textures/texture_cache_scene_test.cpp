// The texture cache on the OpenGL device: pictures of the test installation
// drawn whole, cut into regions and tiles, and turned, at their logical
// sizes over a grey ground (so keyed black shows as the ground), held
// against the stored picture.
#include "client/textures/texture_cache.h"

#include "client/gfx/stored_picture.h"
#include "texture_cache_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::client {
namespace {

using test::TextureCacheScene;

constexpr char kMini[] = "Pictures/Races/Thessari/Thessari_Mini_Frigate.bmp";
constexpr char kGeneral[] = "Pictures/Game/General.bmp";
constexpr char kPlanets[] = "Pictures/Planets/Planets.bmp";
constexpr char kPopulation[] = "Pictures/Races/Thessari/Thessari_Pop_Mini.bmp";

TEST_F(TextureCacheScene, MatchesTheStoredPicture) {
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    textures.setFilter(gfx::TextureFilter::Nearest);

    // The ship's map picture in its first four directions.
    for (int direction = 0; direction < 4; ++direction) {
        place(textures.rotated(kMini, direction, true), 2 + 39.0f * direction, 2);
    }
    // Icons of the general sheet: four of its top row and one of the row
    // below; tiles from both rows of the planets' sheet.
    for (int n = 0; n < 4; ++n) place(textures.region(kGeneral, 16 * n, 0, 16, 16, true), 2 + 18.0f * n, 41);
    place(textures.region(kGeneral, 64, 32, 32, 32, true), 2, 60);
    place(textures.tile(kPlanets, 0, 36, 36, true), 36, 60);
    place(textures.tile(kPlanets, 13, 36, 36, true), 76, 41);
    // Whole pictures: one opaque, a small one opaque and keyed, and a race's
    // large emblem.
    place(textures.picture("Pictures/Game/Screens/800X600/Intro.bmp", false), 116, 41);
    place(textures.picture(kPopulation, false), 76, 79);
    place(textures.picture(kPopulation, true), 96, 79);
    place(textures.region("Pictures/Races/Korvane/Korvane_Main.bmp", 0, 0, 26, 18, false), 118, 76);

    std::optional<gfx::Capture> const capture = gfx::test::drawFrame(*device, {0.35f, 0.35f, 0.35f, 1}, {list.list()});
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "texture_cache_scene.png", "client/texture_cache_scene.png");
}

}  // namespace
}  // namespace vastrel::client
