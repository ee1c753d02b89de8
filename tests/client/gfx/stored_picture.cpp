/*
 * Puts a drawn picture into the working folder, reads it back as RGBA and compares it pixel by
 * pixel with the one under VASTREL_TEST_DATA. A capture is first encoded as a PNG and a finished
 * screenshot is copied; both then go through readPng and expectSimilarPictures, and a capture has
 * its texts held as well. A fatal assertion leaves only the function it stands in, so a failed
 * size check in the comparison does not keep the texts from being checked.
 */
#include "stored_picture.h"

#include "client/gfx/capture_png.h"
#include "stored_texts.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace vastrel::gfx::test {

std::optional<PngPicture> readPng(std::string const& path) {
    PngPicture picture;
    int channels = 0;
    // The 4 asks stb_image for RGBA whatever the file holds; `channels` only receives the file's
    // own count. The deleter frees the buffer on both returns.
    std::unique_ptr<stbi_uc, void (*)(void*)> const data(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (!data) return std::nullopt;
    // Starting with a std::size_t keeps the whole product out of int arithmetic.
    picture.pixels.assign(data.get(), data.get() + std::size_t{4} * picture.width * picture.height);
    return picture;
}

void expectStoredPicture(Capture const& capture, std::string const& writtenName, std::string const& storedName) {
    std::string const written = std::filesystem::absolute(writtenName).string();
    ASSERT_TRUE(writeCapturePng(written, capture));
    std::optional<PngPicture> const drawn = readPng(written);
    ASSERT_TRUE(drawn) << written;
    ASSERT_EQ(drawn->width, capture.width);
    ASSERT_EQ(drawn->height, capture.height);
    // Exact, unlike the compare with the stored picture: PNG is lossless, so a difference here
    // comes from writing or reading, not from a driver.
    EXPECT_EQ(drawn->pixels, capture.pixels) << "the PNG holds what was captured";

    std::string const stored = std::string(VASTREL_TEST_DATA) + "/" + storedName;
    std::optional<PngPicture> const expected = readPng(stored);
    ASSERT_TRUE(expected) << stored << " cannot be read; this run drew " << written;
    expectSimilarPictures(*drawn, *expected, written + " with " + stored);
    expectStoredTexts(written, storedName);
}

void expectStoredPng(std::filesystem::path const& drawn, std::string const& storedName) {
    // Only the file name is kept: "client/gfx/a.png" is copied to "a.png" in the working folder.
    std::filesystem::path const kept = std::filesystem::current_path() / std::filesystem::path(storedName).filename();
    std::error_code copied;
    // Removed first: MinGW-w64's copy_file refuses to overwrite.
    std::filesystem::remove(kept, copied);
    // Removing a file that is not there sets no error, so a first run gets to the copy too.
    if (!copied) std::filesystem::copy_file(drawn, kept, copied);
    ASSERT_FALSE(copied) << drawn << ": " << copied.message();
    std::optional<PngPicture> const picture = readPng(kept.string());
    ASSERT_TRUE(picture) << kept;
    std::string const stored = std::string(VASTREL_TEST_DATA) + "/" + storedName;
    std::optional<PngPicture> const expected = readPng(stored);
    ASSERT_TRUE(expected) << stored << " cannot be read; the run drew " << kept;
    expectSimilarPictures(*picture, *expected, kept.string() + " with " + stored);
}

void expectSimilarPictures(PngPicture const& drawn, PngPicture const& expected, std::string const& compare) {
    // Fatal, because the loop below indexes both pixel vectors with offsets taken from `drawn`
    // alone.
    ASSERT_EQ(expected.width, drawn.width);
    ASSERT_EQ(expected.height, drawn.height);
    int off = 0;
    int worst = 0;
    for (std::size_t pixel = 0; pixel < drawn.pixels.size(); pixel += 4) {
        int difference = 0;
        for (std::size_t channel = 0; channel < 4; ++channel) {
            int const drawnValue = drawn.pixels[pixel + channel];
            // Both bytes are widened to int before subtracting, so 10 against 250 gives -240 and
            // counts as 240.
            difference = std::max(difference, std::abs(drawnValue - expected.pixels[pixel + channel]));
        }
        worst = std::max(worst, difference);
        // A pixel counts once, by its worst channel: differences of 0, 9, 3 and 0 make it one
        // pixel off, while 8 is still let through.
        if (difference > 8) ++off;
    }
    int const pixels = drawn.width * drawn.height;
    // Integer division: 640 by 480 pixels allow 3072 to be off, and a picture of fewer than 100
    // pixels allows none.
    EXPECT_LE(off, pixels / 100) << "pixels off by more than 8 (compare " << compare << ")";
    EXPECT_LE(worst, 64) << "compare " << compare;
}

}  // namespace vastrel::gfx::test
