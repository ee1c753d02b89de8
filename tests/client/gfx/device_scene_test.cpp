// One scene of every kind of drawing (textures with either filter, solid and
// translucent colour, discs, rings, glows over colour, lines, a clip partly
// outside the frame), captured, written as a PNG, read back and held against
// the stored picture.
#include "window_fixture.h"

#include "stored_picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::gfx::test {
namespace {

using DeviceScene = DeviceTest;

TEST_F(DeviceScene, MatchesTheStoredPicture) {
    TextureHandle const nearest = checkerTexture(*device, TextureFilter::Nearest);
    TextureHandle const linear = checkerTexture(*device, TextureFilter::Linear);
    Rect const shape{-1, -1, 2, 2};
    ListBuilder back;
    back.quad({8, 8, 32, 32}, {255, 255, 255, 255}).command(nearest);
    back.quad({48, 8, 32, 32}, {255, 255, 255, 255}).command(linear);
    back.quad({24, 24, 40, 24}, {40, 220, 90, 160}).command(0);
    back.quad({86, 50, 70, 12}, {30, 60, 200, 255}).command(0);
    ListBuilder front;
    front.quad({90, 8, 28, 28}, {250, 220, 40, 255}, VertexMode::Disc, 0, shape)
        .quad({124, 8, 28, 28}, {60, 220, 230, 255}, VertexMode::Disc, 0.6f, shape)
        .quad({86, 36, 40, 40}, {255, 140, 30, 255}, VertexMode::Glow, 2, shape)
        .quad({8, 62, 70, 6}, {255, 255, 255, 255}, VertexMode::Line, 0, shape)
        .quad({8, 74, 70, 2}, {255, 80, 80, 200}, VertexMode::Line, 0, shape)
        .command(0);
    front.quad({120, 70, 60, 60}, {220, 40, 200, 255}).command(0, std::array<std::int64_t, 4>{132, 80, 200, 200});

    std::optional<Capture> const capture = drawFrame(*device, {0.1f, 0.1f, 0.15f, 1}, {back.list(), front.list()});
    ASSERT_TRUE(capture);
    expectStoredPicture(*capture, "device_scene.png", "client/gfx/device_scene.png");
}

}  // namespace
}  // namespace vastrel::gfx::test
