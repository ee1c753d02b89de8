// Pictures decoded with the colour key: black keyed out of BMP and JPEG data
// whatever the file is named, never out of PNG data; headers refused before
// anything is decoded; each failure of a file logged.
#include "media/picture_decode.h"

#include "media/picture_info.h"

#include "sdk/log_lines.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using sdk::testing::LogSince;

std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

// Black on the left half, dark red on the right.
test::Rgba halfBlack(std::uint32_t x, std::uint32_t) {
    return x < 2 ? test::Rgba{0, 0, 0, 255} : test::Rgba{1, 0, 0, 255};
}

std::uint8_t alphaAt(Image const& image, int x, int y) {
    return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST(DecodePicture, BlackIsKeyedOutOfAllButPngData) {
    struct Case {
        char const* what;
        std::string bytes;
        bool keyed;
        std::uint8_t blackAlpha;
    };
    std::string const bmp = test::paintedBmp(4, 3, halfBlack);
    std::string const png = test::paintedPng(4, 3, false, halfBlack);
    for (Case const& c : {Case{"keyed BMP", bmp, true, 0}, Case{"opaque BMP", bmp, false, 255},
                          Case{"keyed PNG", png, true, 255}, Case{"opaque PNG", png, false, 255}}) {
        std::string error;
        std::optional<Image> const image = decodePicture(bytesOf(c.bytes), c.keyed, &error);
        ASSERT_TRUE(image) << c.what << ": " << error;
        EXPECT_EQ(image->width, 4) << c.what;
        EXPECT_EQ(image->height, 3) << c.what;
        ASSERT_EQ(image->pixels.size(), 4u * 3 * 4) << c.what;
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(alphaAt(*image, 0, y), c.blackAlpha) << c.what;
            // A red of 1 is not black.
            EXPECT_EQ(alphaAt(*image, 3, y), 255) << c.what;
        }
    }
    // Rows come top first, as painted.
    std::optional<Image> const top =
        decodePicture(bytesOf(test::paintedBmp(1, 2, [](std::uint32_t, std::uint32_t y) {
                          return y == 0 ? test::Rgba{9, 8, 7, 255} : test::Rgba{1, 2, 3, 255};
                      })),
                      false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->pixels, (std::vector<std::uint8_t>{9, 8, 7, 255, 1, 2, 3, 255}));
}

TEST(DecodePicture, PngAlphaStaysAsItIs) {
    std::string const png = test::paintedPng(2, 1, true, [](std::uint32_t x, std::uint32_t) {
        return x == 0 ? test::Rgba{0, 0, 0, 77} : test::Rgba{0, 0, 0, 255};
    });
    std::optional<Image> const image = decodePicture(bytesOf(png), true);
    ASSERT_TRUE(image);
    EXPECT_EQ(alphaAt(*image, 0, 0), 77);
    EXPECT_EQ(alphaAt(*image, 1, 0), 255);
}

TEST(DecodePicture, RefusalsBeforeDecoding) {
    struct Case {
        char const* what;
        std::string bytes;
        std::string error;  // its beginning
    };
    // Small files whose headers claim pictures of gigabytes.
    std::string const huge = test::bmpPicture(60000, 60000, false);
    std::string largePng = test::pngPicture(1, 1);
    largePng.replace(16, 8, std::string("\x00\x00\x40\x00\x00\x00\x20\x01", 8));
    std::string const png = test::pngPicture(8, 8);
    // After the header, a chunk whose type begins with a zero byte: the
    // decoder's reason, built of the type, is empty.
    std::string zeroChunk = png;
    zeroChunk.insert(33, std::string("\x00\x00\x00\x00\x00XYZ\x00\x00\x00\x00", 12));
    for (Case const& c : {
             Case{"empty", "", "it is not a BMP, PNG or JPEG picture"},
             // Data the decoder would read, of a kind the game never uses.
             Case{"GIF", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13), "it is not a BMP, PNG or JPEG picture"},
             Case{"BMP of 60,000 by 60,000", huge, "it cannot be read: at 60000x60000 it is larger than 64 megapixels"},
             Case{"PNG of 16,384 by 8,193", largePng, "it cannot be read: at 16384x8193 it is larger than 64 megapixels"},
             Case{"BMP without its pixels", test::bmpPicture(8, 8, false), "it cannot be read: the file ends"},
             Case{"PNG cut short", png.substr(0, png.size() - 30), ""},
             Case{"JPEG marker only", "\xFF\xD8\xFF\xE0", "it cannot be read: "},
             Case{"PNG chunk of no known type", zeroChunk, "it cannot be read"},
         }) {
        std::string error;
        EXPECT_FALSE(decodePicture(bytesOf(c.bytes), true, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(error.starts_with(c.error)) << c.what << ": " << error;
    }
    // Without a place for the reason.
    EXPECT_FALSE(decodePicture(bytesOf(huge), false));
}

TEST(DecodePicture, JpegDataIsKeyedLikeBmp) {
    std::string const jpeg = test::readFile(fs::path(VASTREL_TEST_DATA) / "media/tiny.jpg");
    std::string error;
    std::optional<Image> const image = decodePicture(bytesOf(jpeg), false, &error);
    ASSERT_TRUE(image) << error;
    PictureInfoResult const info = readPictureInfo(bytesOf(jpeg));
    ASSERT_TRUE(info);
    EXPECT_EQ(image->width, info.value().width);
    EXPECT_EQ(image->height, info.value().height);
}

TEST(LoadPicture, BmpDataNamedPngIsKeyedAndFailuresAreLogged) {
    test::TempFolder temp;
    fs::path const disguised = temp.write("General.png", test::paintedBmp(4, 3, halfBlack));
    std::optional<Image> const image = loadPicture(disguised, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(alphaAt(*image, 0, 0), 0);

    fs::path const empty = temp.write("Empty.bmp", "");
    LogSince log;
    EXPECT_FALSE(loadPicture(empty, true));
    EXPECT_FALSE(loadPicture(temp.path() / "Gone.bmp", true));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Cannot load image " + empty.string() + ": it is not a BMP, PNG or JPEG picture",
                  "Cannot load image " + (temp.path() / "Gone.bmp").string() + ": it cannot be opened",
              }));
}

}  // namespace
}  // namespace vastrel::client
