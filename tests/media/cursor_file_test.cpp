// Cursor and icon files: every refusal in the order the reader checks, with
// its text; palette, 24- and 32-bit colour, the mask (and when a 32-bit
// image's alpha makes it moot), rows from the bottom, the hotspot moved
// inside, icons at (0, 0), and files read whole from disk.
#include "media/cursor_file.h"

#include "media/reader_errors.h"

#include "support/test_cursors.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::CursorPicture;
using test::Rgba;

std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

// Pixels lie row by row from the top, four bytes each: in a picture 10 wide, pixel (4, 2) starts
// at (2 * 10 + 4) * 4 = 96. x and y must be inside the image.
Rgba pixelAt(CursorImage const& image, int x, int y) {
    std::size_t const at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// Red follows the column and green the row, so a picture that is shifted or flipped shows wrong
// colours. Alpha 255 makes the mask moot. The values wrap in a byte from 26 on: 10 * 26 + 1 = 261
// is stored as 5.
CursorPicture opaque32(std::uint32_t width, std::uint32_t height) {
    CursorPicture c;
    c.width = width;
    c.height = height;
    c.colour = [](std::uint32_t x, std::uint32_t y) {
        return Rgba{static_cast<std::uint8_t>(10 * x + 1), static_cast<std::uint8_t>(10 * y + 1), 200, 255};
    };
    return c;
}

// White and black, masked and not, give the four pairs that a two-colour cursor can have. At 10
// pixels wide, a row of one-bit pixels also runs into a second byte.
CursorPicture twoColours() {
    CursorPicture c;
    c.bitsPerPixel = 1;
    c.width = 10;
    c.height = 3;
    c.palette = {Rgba{0, 0, 0, 0}, Rgba{255, 255, 255, 0}};
    // White on the left half; the mask covers the top row.
    c.index = [](std::uint32_t x, std::uint32_t) { return x < 5 ? 1u : 0u; };
    c.masked = [](std::uint32_t, std::uint32_t y) { return y == 0; };
    return c;
}

// Each case breaks one thing, and the cases follow the order of the reader's checks, since a file
// with several faults is reported by the first one met.
TEST(ReadCursor, RefusalsInOrderWithTheirTexts) {
    std::string const good = test::cursorFile(opaque32(4, 4));
    std::size_t const image = test::kCursorImageAt;
    // Overwrites one little-endian field in a copy, leaving the rest of the file as it was. The
    // offsets are those of the icon format: type at 2, image count at 4, then in the directory
    // entry the image's size at 14 and its offset at 18.
    auto with = [&good](std::size_t at, std::uint32_t value, int bytes) {
        std::string out = good;
        test::overwriteLe(out, at, value, bytes);
        return out;
    };
    // Changes the picture before the file is built, so that the rest of the file fits the change,
    // unlike a field patched afterwards.
    auto picture = [](auto change) {
        CursorPicture c = opaque32(4, 4);
        change(c);
        return test::cursorFile(c);
    };
    std::string png = good;
    // The first two bytes of the PNG signature, put where the header's size would be; they are
    // enough for the reader to name the format.
    png[image] = '\x89';
    png[image + 1] = 'P';
    std::string const exact = picture([](CursorPicture&) {});
    // The image's bytes from its header to the end of the file, which is what the directory's size
    // field is measured against.
    std::size_t const size = exact.size() - image;

    struct Case {
        char const* what;
        std::string bytes;
        char const* error;
    };
    // An offset of 0xFFFFFFF0 plus a header of 40 bytes wraps to 24 in 32 bits, so the bounds
    // check must not add that way. The height field counts picture and mask together: hence 7 is
    // refused as odd, and 514 because it means 257 rows. 0xFFFFFFF8 is -8 when read as signed.
    Case const cases[] = {
        {"empty", "", "not a cursor or icon file"},
        {"five bytes", good.substr(0, 5), "not a cursor or icon file"},
        {"reserved set", with(0, 1, 2), "not a cursor or icon file"},
        {"type 3", with(2, 3, 2), "not a cursor or icon file"},
        {"type 0", with(2, 0, 2), "not a cursor or icon file"},
        {"header alone", good.substr(0, 6), "the file holds no image"},
        {"directory cut", good.substr(0, 21), "the file holds no image"},
        {"no images", with(4, 0, 2), "the file holds no image"},
        {"offset past the end", with(18, static_cast<std::uint32_t>(good.size() + 1), 4),
         "the image lies outside the file"},
        {"39 bytes left", with(18, static_cast<std::uint32_t>(good.size() - 39), 4), "the image lies outside the file"},
        {"offset near 2^32", with(18, 0xFFFFFFF0u, 4), "the image lies outside the file"},
        {"PNG image", png, "PNG-compressed cursors are not supported"},
        {"header of 39", with(image, 39, 4), "bad image header"},
        {"width 0", with(image + 4, 0, 4), "bad image header"},
        {"width 257", with(image + 4, 257, 4), "bad image header"},
        {"negative width", with(image + 4, 0xFFFFFFFFu, 4), "bad image header"},
        {"height 0", with(image + 8, 0, 4), "bad image header"},
        {"odd height", with(image + 8, 7, 4), "bad image header"},
        {"negative height", with(image + 8, 0xFFFFFFF8u, 4), "bad image header"},
        {"height 514", with(image + 8, 514, 4), "bad image header"},
        {"16 bits", picture([](CursorPicture& c) { c.bitsPerPixel = 16; }),
         "unsupported image (16 bits per pixel, compression 0)"},
        {"RLE", picture([](CursorPicture& c) {
             // Eight bits with a full palette is a form the reader takes, so the compression is
             // all that is left to refuse.
             c.bitsPerPixel = 8;
             c.compression = 1;
             c.palette.assign(256, Rgba{});
         }),
         "unsupported image (8 bits per pixel, compression 1)"},
        {"compression near 2^32", with(image + 16, 0xFFFFFFFFu, 4),
         "unsupported image (32 bits per pixel, compression 4294967295)"},
        {"257 colours", picture([](CursorPicture& c) {
             // Eight bits can index 256 colours; one more is refused, with the text for a
             // truncated image.
             c.bitsPerPixel = 8;
             c.palette.assign(257, Rgba{});
         }),
         "the image is truncated"},
        {"one byte short", exact.substr(0, exact.size() - 1), "the image is truncated"},
        {"resource size four short", with(14, static_cast<std::uint32_t>(size - 4), 4), "the image is truncated"},
        {"header size near 2^32", with(image, 0xFFFFFFF0u, 4), "the image is truncated"},
    };
    for (Case const& c : cases) {
        // A new text for each case, because the reader keeps an error that is already there and
        // the next case would compare against the old one.
        std::string error;
        EXPECT_FALSE(readCursor(bytesOf(c.bytes), &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // Without an error text to fill, a refusal is nothing more.
    EXPECT_FALSE(readCursor(bytesOf(png)));
}

TEST(ReadCursor, TheDirectorysSizeIsCheckedOnlyWhenGivenAndThreeBytesShortPass) {
    std::string const exact = test::cursorFile(opaque32(4, 4));
    std::uint32_t const size = static_cast<std::uint32_t>(exact.size() - test::kCursorImageAt);
    // 0 means that no size is given. A size three short passes while four short is refused in the
    // test above, and a size larger than the file does no harm.
    for (std::uint32_t declared : {0u, size, size - 3, size + 100}) {
        std::string bytes = exact;
        test::overwriteLe(bytes, 14, declared, 4);
        std::string error;
        EXPECT_TRUE(readCursor(bytesOf(bytes), &error)) << declared << ": " << error;
    }
    // Bytes after the image do no harm.
    EXPECT_TRUE(readCursor(bytesOf(exact + std::string(9, '\x7F'))));
}

TEST(ReadCursor, ThirtyTwoBitsWithAlphaIgnoreTheMask) {
    CursorPicture c = opaque32(3, 2);
    // All the alphas are 0 except one of 1 at (2, 1), and that turns the whole picture to using
    // its own alpha.
    c.colour = [](std::uint32_t x, std::uint32_t y) {
        // One pixel with alpha 1 is enough.
        return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7,
                    static_cast<std::uint8_t>(x == 2 && y == 1 ? 1 : 0)};
    };
    // Everything is masked, so if the mask were used, pixel (0, 0) with its blue of 7 would come
    // out as opaque black and not with alpha 0.
    c.masked = [](std::uint32_t, std::uint32_t) { return true; };
    std::optional<CursorImage> const image = readCursor(bytesOf(test::cursorFile(c)));
    ASSERT_TRUE(image);
    // The stored colour stays even where alpha is 0; it is not cleared to black.
    EXPECT_EQ(pixelAt(*image, 0, 0), (Rgba{0, 0, 7, 0}));
    EXPECT_EQ(pixelAt(*image, 1, 1), (Rgba{1, 1, 7, 0}));
    EXPECT_EQ(pixelAt(*image, 2, 1), (Rgba{2, 1, 7, 1}));
}

TEST(ReadCursor, ThirtyTwoBitsWithoutAlphaTakeTheMask) {
    CursorPicture c = opaque32(3, 2);
    // With alpha 0 throughout, the picture has no alpha of its own and the mask decides. Column 0
    // is black and the others coloured, so the top row shows masked black and masked colour, and
    // the row below shows both unmasked: pixel (2, 1) is 50 * 2 = 100, 1, 9 and opaque.
    c.colour = [](std::uint32_t x, std::uint32_t y) {
        return x == 0 ? Rgba{0, 0, 0, 0} : Rgba{static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(y), 9, 0};
    };
    // The mask covers the top row only.
    c.masked = [](std::uint32_t, std::uint32_t y) { return y == 0; };
    std::optional<CursorImage> const image = readCursor(bytesOf(test::cursorFile(c)));
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelAt(*image, 0, 0), (Rgba{0, 0, 0, 0})) << "masked black is transparent";
    EXPECT_EQ(pixelAt(*image, 1, 0), (Rgba{0, 0, 0, 255})) << "masked colour shows as black";
    EXPECT_EQ(pixelAt(*image, 0, 1), (Rgba{0, 0, 0, 255})) << "black without the mask is opaque";
    EXPECT_EQ(pixelAt(*image, 2, 1), (Rgba{100, 1, 9, 255}));
}

TEST(ReadCursor, OneBitBlackAndWhiteUnderTheMask) {
    std::optional<CursorImage> const image = readCursor(bytesOf(test::cursorFile(twoColours())));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 10);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(pixelAt(*image, 0, 0), (Rgba{0, 0, 0, 255})) << "masked white: opaque black";
    EXPECT_EQ(pixelAt(*image, 9, 0), (Rgba{0, 0, 0, 0})) << "masked black: transparent";
    // Columns 4 and 5 are the two sides of the colour change and lie in the same byte, so bits
    // read in the wrong order would show here. Row 2 is the last row and outside the mask, so a
    // picture left upside down would fail as well.
    EXPECT_EQ(pixelAt(*image, 4, 2), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(*image, 5, 2), (Rgba{0, 0, 0, 255}));
}

TEST(ReadCursor, PalettesAndTrueColourRowsFromTheTop) {
    // Each pixel's own colour, so that any mix-up of bits, rows or channels
    // shows; widths that leave padding at the end of each row.
    std::vector<Rgba> palette;
    // Red goes up as green goes down, so no two entries are alike and a wrong index cannot pass
    // unseen.
    for (unsigned i = 0; i < 256; ++i) {
        palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 3, 0});
    }
    for (std::uint16_t bits : {1, 4, 8, 24, 32}) {
        CursorPicture c;
        c.bitsPerPixel = bits;
        // Rows are padded to four bytes: five pixels take 15 bytes at 24 bits and are stored as
        // 16, at 8 bits 5 and 8. At 32 bits the 20 bytes need no padding.
        c.width = 5;
        c.height = 3;
        // The test on the depth also keeps the shift legal, since 1u << 32 is undefined for a
        // 32-bit unsigned. True colour gets 0, which leaves the palette empty.
        unsigned const colours = bits <= 8 ? 1u << bits : 0;
        c.palette.assign(palette.begin(), palette.begin() + colours);
        // Steps by 3 across and by 7 down, wrapped to the palette: at 4 bits, pixel (4, 2) is 26 %
        // 16 = 10. With no colours the remainder would divide by zero, so this is for the palette
        // depths.
        c.index = [colours](std::uint32_t x, std::uint32_t y) { return (x * 3 + y * 7) % colours; };
        c.colour = [](std::uint32_t x, std::uint32_t y) {
            return Rgba{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 40, 255};
        };
        std::string error;
        std::optional<CursorImage> const image = readCursor(bytesOf(test::cursorFile(c)), &error);
        ASSERT_TRUE(image) << bits << ": " << error;
        // Fatal, since pixelAt below indexes the buffer on the strength of this size.
        ASSERT_EQ(image->pixels.size(), 5u * 3 * 4);
        for (std::uint32_t y = 0; y < 3; ++y) {
            for (std::uint32_t x = 0; x < 5; ++x) {
                Rgba expected = bits <= 8 ? palette[c.index(x, y)] : c.colour(x, y);
                // The palette's fourth byte is 0 in the file and is not taken as alpha; without a
                // mask, the pixel must come out opaque.
                expected[3] = 255;
                EXPECT_EQ(pixelAt(*image, int(x), int(y)), expected) << bits << " bits at " << x << ", " << y;
            }
        }
    }
}

TEST(ReadCursor, APaletteIndexPastTheEndReadsAsBlack) {
    CursorPicture c;
    c.bitsPerPixel = 8;
    c.width = 1;
    c.height = 2;
    c.palette = {Rgba{9, 8, 7, 0}};
    // One entry in the palette: row 0 uses it, while row 1 asks for entry 255, which is not there.
    // That gives opaque black and not a refusal.
    c.index = [](std::uint32_t, std::uint32_t y) { return y == 0 ? 0u : 255u; };
    std::optional<CursorImage> const image = readCursor(bytesOf(test::cursorFile(c)));
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelAt(*image, 0, 0), (Rgba{9, 8, 7, 255}));
    EXPECT_EQ(pixelAt(*image, 0, 1), (Rgba{0, 0, 0, 255}));
}

TEST(ReadCursor, HotspotsInsideThePictureAndIconsAtTheCorner) {
    struct Case {
        std::uint16_t type, x, y;
        std::int32_t hotspotX, hotspotY;
    };
    // The picture is 16 by 8, so hotspots are held to 15 and 7 at most: 40 becomes 15, 100 becomes
    // 7, and each axis is treated by itself. In an icon, type 1, the same two fields hold the
    // colour planes and the bits per pixel, so 1 and 32 must not be read as a point and the
    // hotspot is (0, 0).
    for (Case const& c : {Case{2, 3, 7, 3, 7}, Case{2, 40, 3, 15, 3}, Case{2, 5, 100, 5, 7},
                          Case{2, 65535, 65535, 15, 7}, Case{1, 1, 32, 0, 0}}) {
        CursorPicture picture = opaque32(16, 8);
        picture.type = c.type;
        picture.hotspotX = c.x;
        picture.hotspotY = c.y;
        std::optional<CursorImage> const image = readCursor(bytesOf(test::cursorFile(picture)));
        ASSERT_TRUE(image) << c.x << ", " << c.y;
        EXPECT_EQ(image->width, 16);
        EXPECT_EQ(image->height, 8);
        EXPECT_EQ(image->hotspotX, c.hotspotX) << c.type << ": " << c.x;
        EXPECT_EQ(image->hotspotY, c.hotspotY) << c.type << ": " << c.y;
    }
}

TEST(ReadCursor, LargestAndOddHeaders) {
    CursorPicture c = opaque32(256, 256);
    // A header longer than the basic 40 bytes: the pixels must be looked for after the size that
    // the header states, or the colours below would be shifted.
    c.headerSize = 124;
    std::optional<CursorImage> const large = readCursor(bytesOf(test::cursorFile(c)));
    ASSERT_TRUE(large);
    // 10 x 255 + 1 in a byte.
    EXPECT_EQ(pixelAt(*large, 255, 255), (Rgba{247, 247, 200, 255}));
    // A palette of 2^bits when the count is 0.
    CursorPicture full = twoColours();
    full.bitsPerPixel = 4;
    // Keeps the black and white of the first two entries and adds 14 of the new colour, so index 2
    // is the first that shows it.
    full.palette.resize(16, Rgba{1, 2, 3, 0});
    full.coloursUsed = 0;
    full.index = [](std::uint32_t x, std::uint32_t) { return x % 16; };
    std::optional<CursorImage> const sixteen = readCursor(bytesOf(test::cursorFile(full)));
    ASSERT_TRUE(sixteen);
    // Column 2 has index 2, and row 1 is outside the mask. If a count of 0 were taken as no
    // palette, this pixel would be black.
    EXPECT_EQ(pixelAt(*sixteen, 2, 1), (Rgba{1, 2, 3, 255}));
}

TEST(KeepFirstError, TheFirstStays) {
    std::string error;
    keepFirstError(&error, "first");
    keepFirstError(&error, "second");
    EXPECT_EQ(error, "first");
    keepFirstError(nullptr, "nowhere");
    std::string const bytes = "not a cursor";
    // readCursor follows the same rule with a text from an earlier failure, so a caller who uses
    // one string again must clear it to see the new reason.
    EXPECT_FALSE(readCursor(bytesOf(bytes), &error));
    EXPECT_EQ(error, "first");
}

TEST(LoadCursorFile, FilesReadWholeOrTheirPathsNamed) {
    test::TempFolder folder;
    fs::path const cursor = folder.write("arrow.cur", test::cursorFile(twoColours()));
    std::string error;
    std::optional<CursorImage> const image = loadCursorFile(cursor, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 10);

    fs::path const missing = folder.path() / "gone.cur";
    // The text is still empty after the successful load, so it needs no clearing here; before the
    // later failures it does.
    EXPECT_FALSE(loadCursorFile(missing, &error));
    EXPECT_EQ(error, "cannot open " + missing.string());
    error.clear();
    // A folder exists but cannot be read as a file, and is reported like a missing one.
    EXPECT_FALSE(loadCursorFile(folder.path(), &error));
    EXPECT_EQ(error, "cannot open " + folder.path().string());

    // Past the limit the file is not read at all.
    fs::path const huge = folder.write("huge.cur", test::cursorFile(twoColours()));
    // Lengthens the good file to one byte past the limit. The picture at its start is still whole,
    // so it is the size alone that gets it refused.
    fs::resize_file(huge, kMaxCursorOrFontFileBytes + 1);
    error.clear();
    EXPECT_FALSE(loadCursorFile(huge, &error));
    EXPECT_EQ(error, "cannot read " + huge.string());
    // Exactly at the limit the file loads; the bytes added after the image are ignored, as with
    // the nine trailing bytes tested above.
    fs::resize_file(huge, kMaxCursorOrFontFileBytes);
    EXPECT_TRUE(loadCursorFile(huge));
}

}  // namespace
}  // namespace vastrel::client
