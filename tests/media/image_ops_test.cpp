// The image operations textures are sized with: the area-weighted resize
// with colour weighted by alpha, crops past the edges, and turns about the
// centre with the uncovered corners keyed or black.
#include "media/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::client {
namespace {

using Pixels = std::vector<std::uint8_t>;

Image imageOf(std::int32_t width, std::int32_t height, Pixels pixels) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

// A square whose pixels are numbered 1, 2, ... in their red byte, row by row.
Image numbered(std::int32_t side) {
    Pixels pixels;
    for (int i = 0; i < side * side; ++i) pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i + 1), 0, 0, 255});
    return imageOf(side, side, pixels);
}

std::vector<int> redsOf(Image const& image) {
    std::vector<int> reds;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) reds.push_back(image.pixels[at]);
    return reds;
}

TEST(ResampleImage, AreaWeightsWithAlphaWeightedColour) {
    struct Case {
        char const* what;
        Image source;
        std::int32_t width, height;
        Pixels expected;
    };
    Image const redAndClear = imageOf(2, 1, {255, 0, 0, 255, 0, 255, 0, 0});
    Image const clear = imageOf(2, 2, {250, 250, 250, 0, 250, 250, 250, 0, 250, 250, 250, 0, 250, 250, 250, 0});
    for (Case const& c : {
             // Half covered: 127.5 rounds away from zero.
             Case{"red and transparent", redAndClear, 1, 1, {255, 0, 0, 128}},
             // Transparent pixels lend no colour.
             Case{"all transparent", clear, 1, 1, {0, 0, 0, 0}},
             Case{"the same size", redAndClear, 2, 1, {255, 0, 0, 255, 0, 0, 0, 0}},
             Case{"enlarged", imageOf(1, 1, {10, 20, 30, 40}), 2, 1, {10, 20, 30, 40, 10, 20, 30, 40}},
             // Three to two: the middle pixel is split between both.
             Case{"three to two", imageOf(3, 1, {0, 0, 0, 255, 90, 0, 0, 255, 180, 0, 0, 255}), 2, 1,
                  {30, 0, 0, 255, 150, 0, 0, 255}},
             Case{"no width", redAndClear, 0, 1, {}},
             Case{"empty source", Image{}, 2, 2, {}},
         }) {
        Image const result = resampleImage(c.source, c.width, c.height);
        EXPECT_EQ(result.pixels, c.expected) << c.what;
        if (!c.expected.empty()) {
            EXPECT_EQ(result.width, c.width) << c.what;
            EXPECT_EQ(result.height, c.height) << c.what;
        } else {
            EXPECT_TRUE(result.empty()) << c.what;
        }
    }
}

TEST(ResampleImage, HalvingAveragesBlocks) {
    Image const halved = resampleImage(numbered(4), 2, 2);
    // Blocks {1,2,5,6}, {3,4,7,8}, {9,10,13,14}, {11,12,15,16}: 3.5 rounds up.
    EXPECT_EQ(redsOf(halved), (std::vector<int>{4, 6, 12, 14}));
}

TEST(CropImage, PastTheEdgesIsTransparentBlack) {
    Image const source = numbered(3);
    Image const inside = cropImage(source, 1, 1, 2, 2);
    EXPECT_EQ(redsOf(inside), (std::vector<int>{5, 6, 8, 9}));
    Image const past = cropImage(source, 2, -1, 2, 2);
    EXPECT_EQ(past.pixels, (Pixels{0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 255, 0, 0, 0, 0}));
    EXPECT_TRUE(isFullyTransparent(cropImage(source, 5, 5, 2, 2)));
    EXPECT_TRUE(cropImage(source, 0, 0, 0, 2).pixels.empty());
    EXPECT_TRUE(cropImage(source, 0, 0, 2, -2).pixels.empty());
}

TEST(RotateImage, ClockwiseAboutTheCentre) {
    Image const source = numbered(3);
    EXPECT_EQ(rotateImage(source, 0, true).pixels, source.pixels);
    // The top-left pixel goes to the top right.
    EXPECT_EQ(redsOf(rotateImage(source, 90, true)), (std::vector<int>{7, 4, 1, 8, 5, 2, 9, 6, 3}));
    EXPECT_EQ(redsOf(rotateImage(source, 180, true)), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(redsOf(rotateImage(source, 270, true)), (std::vector<int>{3, 6, 9, 2, 5, 8, 1, 4, 7}));
}

TEST(RotateImage, UncoveredCornersKeyedOrBlack) {
    Image const source = numbered(4);
    Image const keyed = rotateImage(source, 45, true);
    Image const opaque = rotateImage(source, 45, false);
    ASSERT_EQ(keyed.width, 4);
    ASSERT_EQ(keyed.height, 4);
    // The corner pixels turn in from outside the square.
    EXPECT_EQ(Pixels(keyed.pixels.begin(), keyed.pixels.begin() + 4), (Pixels{0, 0, 0, 0}));
    EXPECT_EQ(Pixels(opaque.pixels.begin(), opaque.pixels.begin() + 4), (Pixels{0, 0, 0, 255}));
    // The centre stays covered.
    EXPECT_NE(keyed.pixels[(1 * 4 + 1) * 4 + 3], 0);
    Image const none = rotateImage(imageOf(3, 0, {}), 90, true);
    EXPECT_EQ(none.width, 3);
    EXPECT_TRUE(none.pixels.empty());
}

TEST(IsFullyTransparent, EveryAlphaZero) {
    EXPECT_TRUE(isFullyTransparent(Image{}));
    EXPECT_TRUE(isFullyTransparent(imageOf(1, 2, {9, 9, 9, 0, 1, 1, 1, 0})));
    EXPECT_FALSE(isFullyTransparent(imageOf(1, 2, {9, 9, 9, 0, 1, 1, 1, 1})));
}

}  // namespace
}  // namespace vastrel::client
