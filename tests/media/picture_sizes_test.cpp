// The sizes the game draws pictures at, by their game-relative names.
#include "media/picture_info.h"

#include <gtest/gtest.h>

namespace vastrel::client {
namespace {

// Each name goes through expectedPictureSize as plain text; no picture is created or opened here.
// An empty size is an answer too: it says that the name sets no size, and it is compared like the
// others.
TEST(ExpectedPictureSize, ByName) {
    struct Case {
        char const* name;
        std::optional<PictureSize> size;
    };
    // Several rows differ only in what a looser match would mix up. X_Pop_Mini is 20 by 20 where
    // another Mini is 36 by 36, and X_Pop_Portrait is 36 by 36 where X_Race_Portrait is 128 by
    // 128. A resolution folder gives its own numbers under Screens, but a square under Systems:
    // 1024x768 becomes 660 by 660. Case and the direction of slashes must not matter.
    std::vector<Case> const cases = {
        {"Pictures/Races/Abbidon/Abbidon_Mini_Frigate.bmp", PictureSize{36, 36}},
        {"pictures\\races\\abbidon\\ABBIDON_PORTRAIT_FRIGATE.PNG", PictureSize{128, 128}},
        {"Pictures/RaceGeneric/Generic_Mini_Frigate.bmp", PictureSize{36, 36}},
        {"Pictures/RaceNeutral/Neutral_Main.bmp", PictureSize{100, 20}},
        {"Pictures/Races/X/X_Shields.bmp", PictureSize{288, 36}},
        {"Pictures/Races/X/X_Pop_Mini.bmp", PictureSize{20, 20}},
        {"Pictures/Races/X/X_Pop_Portrait.bmp", PictureSize{36, 36}},
        {"Pictures/Races/X/X_BigExplosion.bmp", PictureSize{576, 72}},
        {"Pictures/Races/X/X_Race_Portrait.bmp", PictureSize{128, 128}},
        {"Pictures/Races/X/X_Flag.bmp", std::nullopt},
        {"Pictures/Components/Comp_001.bmp", PictureSize{128, 128}},
        {"Pictures/Components/Comp_001.wav", std::nullopt},
        {"Pictures/Facilities/Facil_002.png", PictureSize{128, 128}},
        {"Pictures/Planets/p0001.bmp", PictureSize{128, 128}},
        {"PICTURES\\PLANETS\\P0013.PNG", PictureSize{128, 128}},
        // The sheet of icons keeps its own size, and so does a planet
        // picture of a name that is not numbered.
        {"Pictures/Planets/Planets.bmp", std::nullopt},
        {"Pictures/Planets/planets.png", std::nullopt},
        {"Pictures/Planets/P_Ice1.bmp", std::nullopt},
        {"Pictures/Planets/p0001.jpg", std::nullopt},
        {"Pictures/Events/Storm.bmp", PictureSize{128, 128}},
        {"Pictures/Systems/1024x768/Nebula.bmp", PictureSize{660, 660}},
        {"Pictures/Systems/800x600/Nebula.bmp", PictureSize{490, 490}},
        {"Pictures/Systems/StarTile.bmp", PictureSize{72, 72}},
        {"Pictures/Systems/Star.bmp", PictureSize{128, 128}},
        {"Pictures/Game/Screens/1024x768/Intro.png", PictureSize{1024, 768}},
        {"Pictures/Game/Screens/800x600/intro.bmp", PictureSize{800, 600}},
        {"Pictures/Game/Screens/800x600/intro.jpg", std::nullopt},
        {"Pictures/Components/Components.bmp", std::nullopt},
    };
    // EXPECT keeps the loop going, so one run reports each wrong name.
    for (Case const& c : cases) EXPECT_EQ(expectedPictureSize(c.name), c.size) << c.name;
}

}  // namespace
}  // namespace vastrel::client
