// Fitting searches for its cut instead of dropping one character at a time:
// on a face whose glyphs differ in width, the cut and the size are those the
// character-by-character walk gives (kept here as the reference), for seeded
// random texts of blanks, letters and multi-byte characters in every room;
// and a name of a megabyte is cut as its first hundred characters are.
#include "client/app/bitmap_fonts.h"
#include "client/classic/kit/fitted_text.h"

#include "client/script/headless_imgui.h"
#include "client/test_faces.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// FLT_MAX and a wrap width of 0 keep the text on one line. The explicit end is needed because a
// string_view need not end in a null.
ImVec2 measured(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
}

// UTF-8 bytes after the lead have the form 10xxxxxx: in C3 A9 the mask gives 80 for A9 but C0 for
// C3, so walking back stops at the lead.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The walk fitting was first written as: shrink, then one code point and the
// blanks before it off the end until the rest and the ellipsis fit.
FitResult walkedFit(ImFont* font, float size, float minSize, float step, std::string_view text, float width) {
    auto fits = [width](ImVec2 m) { return m.x <= width + 0.01f; };
    FitResult result;
    result.fontSize = size;
    result.text = std::string(text);
    result.measured = measured(font, size, text);
    if (width <= 0 || fits(result.measured)) return result;
    // First guess in proportion: 24 wide at size 12 in a room of 18 gives 18 * 12 / 24 = 9. The
    // return above leaves only measured widths over 0 here.
    result.fontSize = std::max(width * result.fontSize / result.measured.x, minSize);
    result.measured = measured(font, result.fontSize, text);
    while (result.fontSize > minSize && !fits(result.measured)) {
        // Glyph widths need not scale evenly, so the guess can still be too wide. A step of 0 or
        // less would never end the loop, hence the jump to the minimum.
        result.fontSize = step > 0 ? std::max(result.fontSize - step, minSize) : minSize;
        result.measured = measured(font, result.fontSize, text);
    }
    if (fits(result.measured)) return result;
    std::string_view const ellipsis = font->IsGlyphInFont(0x2026) ? kEllipsis : "...";
    std::size_t n = text.size();
    for (;;) {
        while (n > 0 && continuation(text[n - 1])) --n;
        // The loop above stops just behind a lead byte, which goes here: for Ab and C3 A9, n falls
        // from 4 to 3, then to 2.
        if (n > 0) --n;
        while (n > 0 && text[n - 1] == ' ') --n;
        result.text.assign(text.substr(0, n));
        result.text += ellipsis;
        result.measured = measured(font, result.fontSize, result.text);
        // At n == 0 the ellipsis stands alone and is kept even if it is too wide.
        if (fits(result.measured) || n == 0) break;
    }
    result.cut = true;
    return result;
}

// The reference for ellipsize: the size stays, blanks before the cut stay, the ending is three
// stops whatever the font has, and measured widths are divided by the scale before they meet the
// room.
std::string walkedEllipsis(float scale, ImFont* font, float size, std::string_view text, float width) {
    auto fits = [&](std::string_view candidate) { return measured(font, size, candidate).x / scale <= width + 0.01f; };
    if (fits(text)) return std::string(text);
    std::size_t n = text.size();
    while (n > 0) {
        while (n > 0 && continuation(text[n - 1])) --n;
        if (n > 0) --n;
        std::string candidate(text.substr(0, n));
        candidate += "...";
        if (fits(candidate)) return candidate;
    }
    return "...";
}

// Glyph widths 2 to 9 at size 10; U+2026 is byte 133.
client::test::FaceShape proportional() {
    client::test::FaceShape shape;
    shape.lastChar = 133;
    // A blank is 2 wide, W 9 and a stop 8, so three stops take 24 where U+2026 takes 2 + 133 % 8 =
    // 7.
    shape.width = [](std::uint8_t c) { return 2 + c % 8; };
    return shape;
}

// The imgui member is constructed before the constructor body adds the font and destroyed after
// EndFrame, so the context outlives the frame.
class FitSearch : public ::testing::Test {
protected:
    FitSearch() {
        font = addBitmapFont(*ImGui::GetIO().Fonts, client::test::testFace(proportional()));
        ImGui::NewFrame();
    }
    ~FitSearch() override { ImGui::EndFrame(); }

    script::test::HeadlessImGui imgui;
    ImFont* font = nullptr;
};

std::string randomText(std::mt19937& random) {
    // Whole characters of 1 to 4 bytes keep the text valid UTF-8, and the blanks can form runs
    // before a cut.
    static std::string_view const pieces[] = {"a", "W", "i", " ", "  ", "m", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80", "7"};
    std::uniform_int_distribution<std::size_t> length(0, 24);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += pieces[piece(random)];
    return text;
}

TEST_F(FitSearch, CutsAndSizesAsTheCharacterWalkDoes) {
    std::mt19937 random(409);
    std::uniform_real_distribution<float> room(-2, 160);
    for (int round = 0; round < 600; ++round) {
        std::string const text = randomText(random);
        float const width = room(random);
        for (float const minSize : {10.0f, 7.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" in " << width << " from 12 to " << minSize);
            FitResult const searched = fitText(font, 12, minSize, 0.5f, text, width);
            FitResult const walked = walkedFit(font, 12, minSize, 0.5f, text, width);
            ASSERT_EQ(searched.text, walked.text);
            // Compared exactly: a search that settles on a neighbouring size step fails.
            ASSERT_EQ(searched.fontSize, walked.fontSize);
            ASSERT_EQ(searched.cut, walked.cut);
            ASSERT_EQ(searched.measured.x, walked.measured.x);
        }
        for (float const scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" ellipsized in " << width << " at " << scale);
            ASSERT_EQ(ellipsize(scale, font, 10, text, width), walkedEllipsis(scale, font, 10, text, width));
        }
    }
}

TEST_F(FitSearch, AMegabyteNameIsCutAsItsBeginningIs) {
    std::string huge;
    while (huge.size() < (1U << 20)) huge += "Grand Empire of the \xC3\x89toiles ";
    // 200 bytes end 26 bytes into the seventh 29-byte repeat, past its two-byte character, so none
    // is split. Their 186 ASCII characters alone, at least 2 wide each at size 10, pass the widest
    // room of 300.
    std::string const beginning = huge.substr(0, 200);
    for (float const width : {1.0f, 40.0f, 300.0f}) {
        SCOPED_TRACE(width);
        FitResult const whole = fitText(font, 12, 8, 0.5f, huge, width);
        FitResult const start = fitText(font, 12, 8, 0.5f, beginning, width);
        EXPECT_TRUE(whole.cut);
        EXPECT_EQ(whole.text, start.text);
        EXPECT_EQ(whole.fontSize, 8.0f);
        EXPECT_EQ(ellipsize(1, font, 10, huge, width), ellipsize(1, font, 10, beginning, width));
    }
}

}  // namespace
}  // namespace vastrel::client::classic
