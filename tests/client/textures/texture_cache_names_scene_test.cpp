// The classic picture names on the OpenGL device over the test installation:
// a system's background in each layout, a planet, component icons, a race's
// emblems and a ship's map picture (its hull's alternate picture) in all
// eight directions, over a grey ground so that keyed black shows as the
// ground, held against the stored picture.
#include "client/textures/texture_cache.h"

#include "client/classic/kit/classic_layout.h"
#include "client/gfx/stored_picture.h"
#include "ruleset/tables/hull.h"
#include "texture_cache_scene.h"

#include <gtest/gtest.h>

#include <optional>

namespace vastrel::client {
namespace {

using test::TextureCacheScene;

TEST_F(TextureCacheScene, PictureNamesMatchTheStoredPicture) {
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    textures.setFilter(gfx::TextureFilter::Nearest);

    // The same system in the 1024 by 768 layout and in the 800 by 600 one.
    place(textures.systemPicture("Nebula", classic::classicLayout(false).systemsFolder), 2, 2);
    place(textures.systemPicture("Nebula", classic::classicLayout(true).systemsFolder), 44, 2);
    place(textures.planetPicture(1), 76, 2);
    place(textures.componentIcon(2), 110, 2);
    place(textures.componentIcon(13), 110, 40);
    place(textures.planetIcon(12, true), 72, 40);
    place(textures.raceEmblem("Morrow", true), 2, 46);
    place(textures.raceEmblem("Morrow", false), 30, 46);
    place(textures.populationIcon("Thessari"), 46, 46);

    // The hull has no picture of its primary name, so its alternate one,
    // turned 45 degrees further clockwise each time.
    game::Hull lancer;
    lancer.primaryBitmapName = "Lancer";
    lancer.alternateBitmapName = "Escort";
    for (int direction = 0; direction < 8; ++direction) {
        place(textures.vehicleMini("Morrow", lancer, "", true, direction), 1 + 20.0f * direction, 80);
    }

    std::optional<gfx::Capture> const capture = gfx::test::drawFrame(*device, {0.35f, 0.35f, 0.35f, 1}, {list.list()});
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "texture_cache_names_scene.png", "client/texture_cache_names_scene.png");
}

}  // namespace
}  // namespace vastrel::client
