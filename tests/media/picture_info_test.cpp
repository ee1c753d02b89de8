// Picture headers: kinds by their first bytes, sizes through the info read,
// and the refusals of files whose headers do not fit what they hold.
#include "media/picture_info.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

namespace vastrel::client {
namespace {

// The span only borrows the string's storage, so the string has to outlive each use of it; the
// tests keep their strings in the case table or in named locals.
std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

// The kind is compared in every row, even for refused data: a PNG cut to 20 bytes is still
// recognised as a PNG. Width and height are compared only in rows that read, so the zeros in
// refused rows are fillers.
struct Case {
    char const* what;
    std::string bytes;
    PictureKind kind;
    std::int32_t width;
    std::int32_t height;
    // Compared as a beginning, so a row that stops at "it cannot be read: " leaves the rest of the
    // reason open.
    std::string error;  // empty when it reads
};

TEST(PictureInfo, KindsSizesAndRefusals) {
    std::string const png = test::pngPicture(72, 36);
    // The PNG above the limit is a 1 by 1 picture with its size overwritten. Width and height lie
    // big-endian at byte 16, after the 8-byte signature and the chunk's length and type: 00 00 40
    // 00 is 16384 and 00 00 20 01 is 8193, about 134 million pixels.
    std::vector<Case> const cases = {
        {"bmp", test::bmpPicture(72, 72), PictureKind::Bmp, 72, 72, ""},
        {"png", png, PictureKind::Png, 72, 36, ""},
        {"jpeg marker only", "\xFF\xD8\xFF\xE0", PictureKind::Jpeg, 0, 0, "it cannot be read: "},
        {"gif", "GIF89a\x01\x00\x01\x00", PictureKind::Unknown, 0, 0, "it is not a BMP, PNG or JPEG picture"},
        {"empty", "", PictureKind::Unknown, 0, 0, "it is not a BMP, PNG or JPEG picture"},
        {"truncated png header", png.substr(0, 20), PictureKind::Png, 0, 0, "it cannot be read: "},
        {"bmp without its pixels", test::bmpPicture(72, 72, false), PictureKind::Bmp, 0, 0,
         "it cannot be read: the file ends before its pixels do"},
        {"bmp of 2^31 by 2^31", test::bmpPicture(0x80000000u, 0x80000000u, false), PictureKind::Bmp, 0, 0,
         "it cannot be read: "},
        {"bmp above 64 megapixels", test::bmpPicture(16384, 8193, false), PictureKind::Bmp, 0, 0,
         "it cannot be read: at 16384x8193 it is larger than 64 megapixels"},
        {"png above 64 megapixels", test::pngPicture(1, 1).replace(16, 8, std::string("\x00\x00\x40\x00\x00\x00\x20\x01", 8)),
         PictureKind::Png, 0, 0, "it cannot be read: "},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(pictureKindOf(bytesOf(c.bytes)), c.kind) << c.what;
        PictureInfoResult const info = readPictureInfo(bytesOf(c.bytes));
        if (c.error.empty()) {
            // An ASSERT, because the lines below call value(), which needs a result that was read.
            // It ends the whole test, so later rows are not tried.
            ASSERT_TRUE(info) << c.what << ": " << info.error();
            EXPECT_EQ(info.value().kind, c.kind) << c.what;
            EXPECT_EQ(info.value().width, c.width) << c.what;
            EXPECT_EQ(info.value().height, c.height) << c.what;
        } else {
            ASSERT_FALSE(info) << c.what;
            EXPECT_TRUE(info.error().starts_with(c.error)) << c.what << ": " << info.error();
        }
    }
}

// The two pictures differ only in the last argument, so the flag can come only from the header's
// colour type, not from the size.
TEST(PictureInfo, AlphaOnlyForPngsWithIt) {
    std::string const withAlpha = test::pngPicture(4, 4, true);
    std::string const without = test::pngPicture(4, 4, false);
    EXPECT_TRUE(readPictureInfo(bytesOf(withAlpha)).value().alpha);
    EXPECT_FALSE(readPictureInfo(bytesOf(without)).value().alpha);
}

TEST(PictureInfo, KindNames) {
    EXPECT_EQ(pictureKindName(PictureKind::Bmp), "BMP");
    EXPECT_EQ(pictureKindName(PictureKind::Png), "PNG");
    EXPECT_EQ(pictureKindName(PictureKind::Jpeg), "JPEG");
    EXPECT_EQ(pictureKindName(PictureKind::Unknown), "unknown");
    // A number outside the four kinds above must still get a name.
    EXPECT_EQ(pictureKindName(static_cast<PictureKind>(9)), "unknown");
}

TEST(PictureInfo, Files) {
    test::TempFolder temp;
    auto const big = temp.write("big.png", test::pngPicture(400, 200));
    EXPECT_EQ(readPictureSize(big), (PictureSize{400, 200}));
    auto const info = readPictureInfo(big);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info.value().width, 400);

    EXPECT_EQ(readPictureInfo(temp.path() / "none.bmp").error(), "it cannot be opened");
    // The size alone carries no reason: a missing file, an empty one and one holding text all give
    // the same empty result.
    EXPECT_FALSE(readPictureSize(temp.path() / "none.bmp"));
    EXPECT_FALSE(readPictureSize(temp.write("empty.bmp", "")));
    EXPECT_FALSE(readPictureSize(temp.write("text.bmp", "hello")));
}

}  // namespace
}  // namespace vastrel::client
