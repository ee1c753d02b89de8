// One scene of every kind of drawing (textures with either filter, solid and
// translucent colour, discs, rings, glows over colour, lines, a clip partly
// outside the frame), captured, written as a PNG, read back and held against
// the stored picture. Software drivers differ a little at antialiased
// edges, so a few pixels may be a little off.
#include "window_fixture.h"

#include "client/gfx/capture_png.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::gfx::test {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

std::optional<Picture> readPng(std::string const& path) {
    Picture picture;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> const data(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (!data) return std::nullopt;
    picture.pixels.assign(data.get(), data.get() + std::size_t{4} * picture.width * picture.height);
    return picture;
}

TextureHandle checker(Device& device, TextureFilter filter) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool const light = (x + y) % 2 == 0;
            auto const blue = static_cast<std::uint8_t>(x * 60);
            pixels.insert(pixels.end(), light ? std::initializer_list<std::uint8_t>{240, 200, blue, 255}
                                              : std::initializer_list<std::uint8_t>{40, 60, blue, 255});
        }
    }
    return device.createTexture(TextureDesc{4, 4, filter, "checker"}, pixels.data());
}

using DeviceScene = DeviceTest;

TEST_F(DeviceScene, MatchesTheStoredPicture) {
    TextureHandle const nearest = checker(*device, TextureFilter::Nearest);
    TextureHandle const linear = checker(*device, TextureFilter::Linear);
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
    std::string const written = std::filesystem::absolute("device_scene.png").string();
    ASSERT_TRUE(writeCapturePng(written, *capture));
    std::optional<Picture> const drawn = readPng(written);
    ASSERT_TRUE(drawn) << written;
    ASSERT_EQ(drawn->width, capture->width);
    ASSERT_EQ(drawn->height, capture->height);
    EXPECT_EQ(drawn->pixels, capture->pixels) << "the PNG holds what was captured";

    std::string const stored = std::string(VASTREL_TEST_DATA) + "/client/gfx/device_scene.png";
    std::optional<Picture> const expected = readPng(stored);
    ASSERT_TRUE(expected) << stored << " cannot be read; this run drew " << written;
    ASSERT_EQ(expected->width, drawn->width);
    ASSERT_EQ(expected->height, drawn->height);
    int off = 0;
    int worst = 0;
    for (std::size_t pixel = 0; pixel < drawn->pixels.size(); pixel += 4) {
        int difference = 0;
        for (std::size_t channel = 0; channel < 4; ++channel) {
            int const drawnValue = drawn->pixels[pixel + channel];
            difference = std::max(difference, std::abs(drawnValue - expected->pixels[pixel + channel]));
        }
        worst = std::max(worst, difference);
        if (difference > 8) ++off;
    }
    int const pixels = drawn->width * drawn->height;
    EXPECT_LE(off, pixels / 100) << "pixels off by more than 8 (compare " << written << " with " << stored << ")";
    EXPECT_LE(worst, 64) << "compare " << written << " with " << stored;
}

}  // namespace
}  // namespace vastrel::gfx::test
