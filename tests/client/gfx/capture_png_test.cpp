// Screenshots as PNG files: what is written reads back the same, and a
// capture with nothing to show makes no file.
#include "client/gfx/capture_png.h"

#include "support/test_files.h"

#include <stb_image.h>

#include <gtest/gtest.h>

namespace vastrel::gfx {
namespace {

// Writes captures to PNG files in a temporary folder, reads a good one back with stb_image, and
// expects false for captures or paths that cannot be written.
TEST(WriteCapturePng, WritesRgbaRowsTopFirst) {
    test::TempFolder folder;
    Capture capture{3, 2, {}};
    // 3 x 2 pixels of four bytes make 24 values, 0 to 230 in tens. All differ, so swapped rows or
    // channels would show.
    for (std::uint8_t i = 0; i < 24; ++i) capture.pixels.push_back(static_cast<std::uint8_t>(i * 10));
    std::string const path = (folder.path() / "shot.png").string();
    ASSERT_TRUE(writeCapturePng(path, capture));
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last 0 asks for the file's own channel count, so the 4 expected below proves that alpha
    // was stored.
    stbi_uc* const read = stbi_load(path.c_str(), &width, &height, &channels, 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + 24), capture.pixels);
    stbi_image_free(read);
}

TEST(WriteCapturePng, NothingToShowMakesNoFile) {
    test::TempFolder folder;
    // Each case breaks one condition: 2 x 2 pixels need 16 bytes, so 15 is one short, while the
    // negative width comes with a full 16.
    struct Case {
        char const* what;
        Capture capture;
    };
    std::vector<Case> const cases = {
        {"width 0", Capture{0, 2, {}}},
        {"height 0", Capture{2, 0, {}}},
        {"negative width", Capture{-2, 2, std::vector<std::uint8_t>(16)}},
        {"fewer pixels than its size", Capture{2, 2, std::vector<std::uint8_t>(15)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const path = folder.path() / (std::string(c.what) + ".png");
        EXPECT_FALSE(writeCapturePng(path.string(), c.capture));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(WriteCapturePng, AFolderThatIsMissingFails) {
    test::TempFolder folder;
    EXPECT_FALSE(writeCapturePng((folder.path() / "no" / "shot.png").string(), Capture{1, 1, {1, 2, 3, 4}}));
}

}  // namespace
}  // namespace vastrel::gfx
