#include "stored_picture.h"

#include "client/gfx/capture_png.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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

}  // namespace

void expectMatchesStoredPicture(Capture const& capture, std::string const& name) {
    std::string const written = std::filesystem::absolute(name).string();
    ASSERT_TRUE(writeCapturePng(written, capture));
    std::optional<Picture> const drawn = readPng(written);
    ASSERT_TRUE(drawn) << written;
    ASSERT_EQ(drawn->width, capture.width);
    ASSERT_EQ(drawn->height, capture.height);
    EXPECT_EQ(drawn->pixels, capture.pixels) << "the PNG holds what was captured";

    std::string const stored = std::string(VASTREL_TEST_DATA) + "/client/gfx/" + name;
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

}  // namespace vastrel::gfx::test
