// Raster fonts: FNT resources of both versions with every refusal and its
// text, the face name's ends, the fonts of a module in resource order with a
// damaged one passed over, the walks that end where the data does, the
// bound on what a file unpacks, the glyph lookup and files from disk.
#include "media/raster_font.h"

#include "support/test_files.h"
#include "support/test_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::FontResource;

// The span borrows the string. Many tests pass a temporary, which is gone at the end of the
// statement, and look at the font afterwards, so a RasterFont has to own its name and pixels and
// must not point into the data it was read from.
std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

// Changes one 16-bit field of a file that is already built, so that a test can damage a single
// value and keep the rest as the writer laid it out.
void put16(std::string& bytes, std::size_t at, std::uint32_t value) { test::overwriteLe(bytes, at, value, 2); }

// The glyph as the writer drew it.
std::vector<std::uint8_t> inkOf(FontResource const& f, std::uint8_t c) {
    // An empty width or ink function in the description stands for the writer's default. The same
    // fallback is needed here, or the expected glyph would differ from the one in the file.
    std::uint32_t const width = f.width ? f.width(c) : test::defaultGlyphWidth(f, c);
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t y = 0; y < f.height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // One byte a pixel, row by row from the top, where the file packs eight pixels into a
            // byte. This is the order in which RasterGlyph holds its pixels.
            pixels.push_back(f.ink ? f.ink(c, x, y) : test::defaultInk(c, x, y));
        }
    }
    return pixels;
}

void expectGlyphs(RasterFont const& font, FontResource const& f) {
    // The range includes both ends, hence the one added: 'a' to 'e' is 101 - 97 + 1 = 5 glyphs. A
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(font.glyphs.size(), std::size_t(f.lastChar - f.firstChar) + 1);
    // The counter is wider than a byte on purpose: with a lastChar of 255, an 8-bit counter would
    // wrap to 0 and the loop would never end.
    for (unsigned c = f.firstChar; c <= f.lastChar; ++c) {
        RasterGlyph const& glyph = font.glyphs[c - f.firstChar];
        std::vector<std::uint8_t> const expected = inkOf(f, static_cast<std::uint8_t>(c));
        EXPECT_EQ(glyph.width * font.height, static_cast<std::int32_t>(expected.size())) << c;
        EXPECT_EQ(glyph.pixels, expected) << "glyph " << c;
    }
}

// Letters of eleven columns, so each crosses a column of bytes, with a
// pattern of ink that tells every pixel's place.
FontResource patterned(std::uint16_t version) {
    FontResource f;
    f.version = version;
    // The names tell the two versions apart once both sit in one module, where the tests check
    // order by name.
    f.face = version == 0x0300 ? "Third" : "Second";
    f.points = 12;
    f.ascent = 8;
    f.internalLeading = 2;
    f.italic = 1;
    f.weight = 700;
    f.height = 10;
    f.firstChar = 'a';
    f.lastChar = 'e';
    // An index counted from firstChar, not a character code: 2 means 'c'.
    f.defaultChar = 2;
    // The letter 'c' has no columns at all. An empty glyph in the middle must not disturb the ones
    // that follow it.
    f.width = [](std::uint8_t c) { return c == 'c' ? 0u : 11u; };
    // A step right changes the remainder by 2 and a step down by 3, so swapped or shifted pixels
    // show up. For 'a' (97) at the top left, 97 % 5 is 2 and there is no ink; two columns on, 111
    // % 5 is 1 and there is.
    f.ink = [](std::uint8_t c, std::uint32_t x, std::uint32_t y) { return (x * 7 + y * 3 + c) % 5 < 2; };
    return f;
}

TEST(ReadFontResource, BothVersionsWithTheirFields) {
    for (std::uint16_t version : {0x0200, 0x0300}) {
        FontResource const f = patterned(version);
        std::string error;
        std::optional<RasterFont> const font = readFontResource(bytesOf(test::fontResource(f)), &error);
        ASSERT_TRUE(font) << version << ": " << error;
        EXPECT_EQ(font->name, f.face);
        EXPECT_EQ(font->height, 10);
        EXPECT_EQ(font->ascent, 8);
        EXPECT_EQ(font->internalLeading, 2);
        EXPECT_EQ(font->points, 12);
        EXPECT_EQ(font->weight, 700);
        EXPECT_TRUE(font->italic);
        EXPECT_EQ(font->firstChar, 'a');
        EXPECT_EQ(font->lastChar, 'e');
        EXPECT_EQ(font->defaultChar, 2);
        expectGlyphs(*font, f);
        // Index 2 is 'c', the letter without columns.
        EXPECT_EQ(font->glyphs[2].width, 0);
        EXPECT_TRUE(error.empty());
    }
}

// A glyph takes 32 bytes a row for 255 rows, 8,160 bytes, so ten take 81,600. The later bitmaps
// lie beyond what a 16-bit offset can name, which a reader that cuts version 3.0 offsets short
// would get wrong.
TEST(ReadFontResource, VersionThreeOffsetsReachPastSixtyFourKilobytes) {
    FontResource f;
    f.version = 0x0300;
    f.height = 255;
    f.firstChar = 0;
    f.lastChar = 9;
    f.width = [](std::uint8_t) { return 256u; };
    // The diagonal is the same in each glyph; the upright line in column c is what tells one glyph
    // from another.
    f.ink = [](std::uint8_t c, std::uint32_t x, std::uint32_t y) { return x == y || x == c; };
    std::string const bytes = test::fontResource(f);
    // Guards the test's own premise: with smaller data, it would pass without reaching the long
    // offsets.
    ASSERT_GT(bytes.size(), 65536u);
    std::optional<RasterFont> const font = readFontResource(bytesOf(bytes));
    ASSERT_TRUE(font);
    expectGlyphs(*font, f);
}

TEST(ReadFontResource, RefusalsInOrderWithTheirTexts) {
    FontResource const base;  // 'A' to 'C', version 2.0
    std::string const good = test::fontResource(base);
    // Builds a resource from a fresh copy of the base with one change applied, so that each row
    // has a single cause for its refusal.
    auto made = [&base](auto change) {
        FontResource f = base;
        change(f);
        return test::fontResource(f);
    };
    // The first two glyphs drawn from the start of the data, and the data
    // cut inside the third's table entry.
    std::size_t const table = test::fontHeaderSize(0x0200);
    std::string noTable = good;
    // An entry of version 2.0 is a 16-bit width followed by a 16-bit offset, so the offsets of the
    // first two entries are at 2 and 6. Were they left alone, their bitmaps would lie past the
    // cut, and a glyph could be refused before the table's end is noticed.
    put16(noTable, table + 2, 0);
    put16(noTable, table + 6, 0);
    noTable.resize(table + 2 * test::fontEntrySize(0x0200) + 3);
    // The last glyph's bitmap, placed just before the face name, moved on
    // by one byte.
    std::string oneShort = made([](FontResource& f) {
        f.face.clear();
        f.terminateFace = false;
    });
    std::size_t const lastEntry = test::fontHeaderSize(0x0200) + 2 * test::fontEntrySize(0x0200);
    put16(oneShort, lastEntry + 2, static_cast<std::uint32_t>(oneShort.size() - 4 * base.height + 1));
    put16(oneShort, lastEntry, 4 * 8 + 1);  // four columns of bytes

    struct Case {
        char const* what;
        std::string bytes;
        char const* error;
    };
    // Data too short to hold a version counts as version 0x0000, not as a truncated header. The
    // number in a glyph's refusal is its character code, not its index: 66 is 'B' and 67 is 'C'.
    Case const cases[] = {
        {"empty", "", "unsupported font version 0x0000"},
        {"one byte", "\x02", "unsupported font version 0x0000"},
        {"version 1.0", made([](FontResource& f) { f.version = 0x0100; }), "unsupported font version 0x0100"},
        {"version 3.1", made([](FontResource& f) { f.version = 0x0301; }), "unsupported font version 0x0301"},
        {"2.0 header cut", good.substr(0, 117), "font header is truncated"},
        {"3.0 header cut", made([](FontResource& f) { f.version = 0x0300; }).substr(0, 147),
         "font header is truncated"},
        {"vector font", made([](FontResource& f) { f.type = 1; }), "vector fonts are not supported"},
        {"height 0", made([](FontResource& f) { f.height = 0; }), "font has no glyphs"},
        {"last before first", made([](FontResource& f) {
             f.firstChar = 'C';
             f.lastChar = 'A';
         }),
         "font has no glyphs"},
        {"table cut", noTable, "character table is truncated"},
        {"257 columns", made([](FontResource& f) {
             f.width = [](std::uint8_t c) { return c == 'B' ? 257u : 3u; };
         }),
         "glyph 66 lies outside the font"},
        {"bitmap one byte short", oneShort, "glyph 67 lies outside the font"},
    };
    for (Case const& c : cases) {
        // Declared inside the loop so that no reason is carried over from the row before.
        std::string error;
        EXPECT_FALSE(readFontResource(bytesOf(c.bytes), &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // 256 columns and a bitmap that ends with the data are still read.
    std::string widest = made([](FontResource& f) {
        f.width = [](std::uint8_t) { return 256u; };
        f.face.clear();
        f.terminateFace = false;
    });
    std::optional<RasterFont> const font = readFontResource(bytesOf(widest));
    ASSERT_TRUE(font);
    // 256 is the widest glyph accepted; the row with 257 columns above is refused.
    EXPECT_EQ(font->glyphs.back().width, 256);
}

TEST(ReadFontResource, FaceNamesEndAtZeroTheDataOrSixtyFourBytes) {
    struct Case {
        std::string face;
        bool terminated;
        std::string name;
    };
    // Longer than the limit of 64 bytes, so both the terminated and the open name have to be cut
    // at the same place.
    std::string const long70(70, 'x');
    for (Case const& c : {Case{"Plain", true, "Plain"}, Case{"Open", false, "Open"},
                          Case{long70, true, long70.substr(0, 64)}, Case{long70, false, long70.substr(0, 64)},
                          Case{"", true, ""}}) {
        FontResource f;
        f.face = c.face;
        f.terminateFace = c.terminated;
        std::optional<RasterFont> const font = readFontResource(bytesOf(test::fontResource(f)));
        ASSERT_TRUE(font) << c.face;
        EXPECT_EQ(font->name, c.name);
    }
    // A face offset outside the data gives no name.
    std::string bytes = test::fontResource(FontResource{});
    // The face offset is a 32-bit little-endian field at byte 105 of the header. The two halves
    // make 0x7FFFFFFF, far past the data, and the font must still be read, only without a name.
    put16(bytes, 105, 0xFFFF);
    put16(bytes, 107, 0x7FFF);
    std::optional<RasterFont> const font = readFontResource(bytesOf(bytes));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "");
}

TEST(RasterFont, GlyphsOfBytesOutsideTheRangeAreTheDefaultOrTheFirst) {
    FontResource f = patterned(0x0200);  // 'a' to 'e', default index 2
    std::optional<RasterFont> font = readFontResource(bytesOf(test::fontResource(f)));
    ASSERT_TRUE(font);
    // Addresses are compared, not contents: glyph() hands out a pointer into the font's own list,
    // which is good only as long as that list is unchanged.
    EXPECT_EQ(font->glyph('a'), &font->glyphs[0]);
    EXPECT_EQ(font->glyph('e'), &font->glyphs[4]);
    // 'A' lies below the range and 255 above it; both take the glyph at the default index.
    EXPECT_EQ(font->glyph('A'), &font->glyphs[2]);
    EXPECT_EQ(font->glyph(255), &font->glyphs[2]);
    // One past the last of the five glyphs. A default that is itself out of range falls back to
    // the first glyph.
    font->defaultChar = 5;
    EXPECT_EQ(font->glyph(0), &font->glyphs[0]);
    // With no glyphs there is nothing to fall back to, so callers must expect null.
    EXPECT_EQ(RasterFont{}.glyph('a'), nullptr);
}

TEST(ReadFontModule, FontsInResourceOrder) {
    FontResource const second = patterned(0x0200);
    FontResource const third = patterned(0x0300);
    // A module states the places of its resources in units of 1 << shift bytes: single bytes, 16
    // and 512 here. The fonts must come out the same for each.
    for (std::uint16_t shift : {0, 4, 9}) {
        std::string const module = test::fonModule({test::fontResource(second), test::fontResource(third)}, {}, shift);
        std::string error;
        std::vector<RasterFont> const fonts = readFontModule(bytesOf(module), &error);
        ASSERT_EQ(fonts.size(), 2u) << shift << ": " << error;
        EXPECT_EQ(fonts[0].name, "Second");
        EXPECT_EQ(fonts[1].name, "Third");
        expectGlyphs(fonts[1], third);
        EXPECT_TRUE(error.empty());
    }
    // Entries in another order, and one named twice.
    std::string const module =
        test::fonModule({test::fontResource(second), test::fontResource(third)}, {1, 0, 1});
    std::vector<RasterFont> const fonts = readFontModule(bytesOf(module));
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].name, "Third");
    EXPECT_EQ(fonts[1].name, "Second");
    EXPECT_EQ(fonts[2].name, "Third");
    // A bare resource is a file of one font.
    std::vector<RasterFont> const bare = readFontModule(bytesOf(test::fontResource(third)));
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].name, "Third");
}

TEST(ReadFontModule, ADamagedFontIsPassedOverAndItsReasonKept) {
    FontResource damaged;
    // Type 1 marks a vector font, which the reader refuses although the rest of the resource is in
    // order.
    damaged.type = 1;
    std::string const module = test::fonModule({test::fontResource(damaged), test::fontResource(patterned(0x0200))});
    std::string error;
    std::vector<RasterFont> const fonts = readFontModule(bytesOf(module), &error);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].name, "Second");
    // The reason is set even though a font was returned. A caller learns from the list whether
    // anything was read, not from an empty error.
    EXPECT_EQ(error, "vector fonts are not supported");
}

TEST(ReadFontModule, RefusalsWithTheirTexts) {
    std::string const good = test::fonModule({test::fontResource(FontResource{})});
    auto with16 = [&good](std::size_t at, std::uint32_t value) {
        std::string out = good;
        put16(out, at, value);
        return out;
    };
    std::string noNe = good;
    // The second header begins at byte 64, so this turns its "NE" into "NX".
    noNe[65] = 'X';
    // A resource entry beyond the end of the data is passed over.
    std::string outside = with16(test::kFonFontTypeAt + 8, 0xFFFF);
    struct Case {
        char const* what;
        std::string bytes;
        char const* error;
    };
    // The place of the second header is stored in the last four bytes of the 64-byte MZ header, so
    // 63 bytes cut it off. The field at 36 of the NE header gives the resource table's place
    // counted from that header; good.size() - 64 therefore puts the table exactly at the end of
    // the data, with nothing left to read.
    Case const cases[] = {
        {"empty", "", "not a font file"},
        {"one byte", "M", "not a font file"},
        {"text", "hello", "not a font file"},
        {"MZ alone", "MZ", "not a 16-bit Windows font module"},
        {"short MZ", good.substr(0, 63), "not a 16-bit Windows font module"},
        {"no NE", noNe, "not a 16-bit Windows font module"},
        {"header past the end", good.substr(0, 65), "not a 16-bit Windows font module"},
        {"alignment 17", with16(test::kFonResourceTable, 17), "bad resource alignment"},
        {"only a directory", with16(test::kFonFontTypeAt, 0x8009), "no raster fonts in the file"},
        {"font outside", outside, "no raster fonts in the file"},
        {"table cut at the font type", good.substr(0, test::kFonFontTypeAt), "no raster fonts in the file"},
        {"table at the end", with16(64 + 36, static_cast<std::uint32_t>(good.size() - 64)),
         "no raster fonts in the file"},
    };
    for (Case const& c : cases) {
        std::string error;
        EXPECT_TRUE(readFontModule(bytesOf(c.bytes), &error).empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // A module's damaged font keeps its own reason over the module's.
    FontResource empty;
    empty.height = 0;
    std::string error;
    EXPECT_TRUE(readFontModule(bytesOf(test::fonModule({test::fontResource(empty)})), &error).empty());
    EXPECT_EQ(error, "font has no glyphs");
}

// MZ and NE headers, one font resource, and at the very end the resource
// table, whose font type claims 65,535 entries of which one is there.
std::string moduleEndingInItsTable(std::string const& resource) {
    std::string out = "MZ";
    out.resize(60, '\0');
    // Written at byte 60, where an MZ header keeps the place of the next header, and so it ends at
    // 64, where "NE" follows.
    test::detail::put32le(out, 64);
    out += "NE";
    // Fills up to a round place for the resource, which the table entry below names as 128.
    out.resize(128, '\0');
    out += resource;
    // Has to come before the table is appended, while the size is still the place where the table
    // will begin.
    put16(out, 64 + 36, static_cast<std::uint32_t>(out.size() - 64));
    test::detail::put16le(out, 0);  // no alignment
    test::detail::put16le(out, 0x8008);
    test::detail::put16le(out, 0xFFFF);
    test::detail::put32le(out, 0);
    test::detail::put16le(out, 128);
    // With an alignment of 0 the place and length are plain bytes in 16-bit fields, so the
    // resource must stay below 64 KiB.
    test::detail::put16le(out, static_cast<std::uint32_t>(resource.size()));
    // Completes the entry's 12 bytes: two for the place, two for the length and these eight. The
    // data ends right behind it.
    out.append(8, '\0');
    return out;
}

TEST(ReadFontModule, EntriesPastTheEndOfTheDataEndTheWalk) {
    std::string const module = moduleEndingInItsTable(test::fontResource(patterned(0x0200)));
    std::string error;
    std::vector<RasterFont> const fonts = readFontModule(bytesOf(module), &error);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].name, "Second");
    // Running out of data after a font was read is no failure, although 65,534 of the claimed
    // entries are absent.
    EXPECT_TRUE(error.empty()) << error;
    // Cut inside its one entry, nothing is read.
    EXPECT_TRUE(readFontModule(bytesOf(module.substr(0, module.size() - 1)), &error).empty());
    EXPECT_EQ(error, "no raster fonts in the file");
}

TEST(ReadFontModule, WhatAFileUnpacksIsBounded) {
    // Every character 256 by 255 pixels: almost 16 MiB a font, from a
    // resource of 2 MB that ten entries name.
    FontResource large;
    large.version = 0x0300;
    large.height = 255;
    large.firstChar = 0;
    large.lastChar = 255;
    large.width = [](std::uint8_t) { return 256u; };
    large.ink = [](std::uint8_t, std::uint32_t x, std::uint32_t y) { return x == y; };
    large.face = "Large";
    std::string const module =
        test::fonModule({test::fontResource(large)}, std::vector<std::size_t>(10, 0), 8);
    std::string error;
    std::vector<RasterFont> const fonts = readFontModule(bytesOf(module), &error);
    // A font unpacks to 256 x 256 x 255 = 16,711,680 pixels. Four make 66,846,720 and are kept;
    // the fifth would bring the sum to 83,558,400 and ends the reading, with the error set beside
    // the fonts.
    EXPECT_EQ(fonts.size(), 4u) << "the fonts read before the bound are kept";
    EXPECT_EQ(error, "the font file is too large");
    for (RasterFont const& font : fonts) EXPECT_EQ(font.name, "Large");
}

TEST(LoadFontFile, FilesReadWholeOrTheirPathsNamed) {
    test::TempFolder folder;
    fs::path const fon = folder.write("Fonts/Small.FON", test::fonModule({test::fontResource(patterned(0x0300))}));
    std::string error;
    std::vector<RasterFont> const fonts = loadFontFile(fon, &error);
    ASSERT_EQ(fonts.size(), 1u) << error;
    EXPECT_EQ(fonts[0].name, "Third");

    fs::path const missing = folder.path() / "Fonts/Gone.fon";
    EXPECT_TRUE(loadFontFile(missing, &error).empty());
    EXPECT_EQ(error, "cannot open " + missing.string());
    // Growing the file leaves the font at its front intact, so only the size, one byte over 16
    // MiB, can be the cause of the refusal.
    fs::resize_file(fon, (std::uint64_t{16} << 20) + 1);
    // Still holds the text about the missing file; cleared so that the next check sees only this
    // call's reason.
    error.clear();
    EXPECT_TRUE(loadFontFile(fon, &error).empty());
    EXPECT_EQ(error, "cannot read " + fon.string());
}

}  // namespace
}  // namespace vastrel::client
