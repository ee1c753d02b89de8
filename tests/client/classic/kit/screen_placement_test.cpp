// How the classic screen is scaled and centred into windows of several
// shapes, widened or not, with whole-number scales or not.
#include "client/classic/kit/screen_placement.h"

#include <gtest/gtest.h>

namespace vastrel::client::classic {
namespace {

TEST(ScreenPlacement, ScaledCentredAndWidened) {
    struct Case {
        char const* name;
        std::int32_t width;
        std::int32_t height;
        bool small;
        Widescreen widescreen;
        bool integerScaling;
        float scale;
        float originX;
        float originY;
        float visibleLeft;
        float visibleRight;
    };
    constexpr Widescreen kExtended = Widescreen::Extended;
    constexpr Widescreen kClassic = Widescreen::Classic;
    Case const cases[] = {
        // F = 1920 x 768 / 1080 = 1365.33 classic pixels shown across.
        {"16:9 widened", 1920, 1080, false, kExtended, false, 1.40625f, 240, 0, -170.67f, 1194.67f},
        {"16:9 classic", 1920, 1080, false, kClassic, false, 1.40625f, 240, 0, 0, 1024},
        // Scale 1, and F = 1792: the 21:9 limit, not the 1920 the window has.
        {"16:9 widened, whole scales", 1920, 1080, false, kExtended, true, 1, 448, 156, -384, 1408},
        {"16:9 classic, whole scales", 1920, 1080, false, kClassic, true, 1, 448, 156, 0, 1024},
        {"narrower than 4:3", 1000, 1000, false, kExtended, false, 0.9765625f, 0, 125, 0, 1024},
        // F = 1152, and a scale below 1 stays as it is.
        {"smaller than the classic screen", 900, 600, false, kExtended, true, 0.78125f, 50, 0, -64, 1088},
        // F = 1834.67 is clamped to 1792.
        {"wider than 21:9", 3440, 1440, false, kExtended, false, 1.875f, 760, 0, -384, 1408},
        {"the small screen is never widened", 1920, 1080, true, kExtended, false, 1.8f, 240, 0, 0, 800},
        {"the small screen, whole scales", 1920, 1080, true, kExtended, true, 1, 560, 240, 0, 800},
        {"4:3 exactly", 2048, 1536, false, kExtended, false, 2, 0, 0, 0, 1024},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPlacement const p =
            screenPlacement(c.width, c.height, classicLayout(c.small), c.widescreen, c.integerScaling);
        EXPECT_NEAR(p.scale, c.scale, 1e-5);
        EXPECT_NEAR(p.originX, c.originX, 0.01);
        EXPECT_NEAR(p.originY, c.originY, 0.01);
        EXPECT_NEAR(p.visibleLeft, c.visibleLeft, 0.01);
        EXPECT_NEAR(p.visibleRight, c.visibleRight, 0.01);
        // Classic x = 0 stays the left edge of the classic screen, centred
        // in the window.
        float const classicWidth = classicLayout(c.small).width;
        EXPECT_NEAR(p.originX + p.scale * classicWidth / 2, c.width / 2.0f, 0.01);
    }
}

TEST(ScreenPlacement, AWindowWithNoHeightShowsNothing) {
    ScreenPlacement const p = screenPlacement(640, 0, classicLayout(false), Widescreen::Extended, false);
    EXPECT_EQ(p.scale, 0);
    EXPECT_NEAR(p.visibleLeft, (1024 - 1792) / 2.0f, 0.01) << "the widest range, never a division by zero";
}

}  // namespace
}  // namespace vastrel::client::classic
