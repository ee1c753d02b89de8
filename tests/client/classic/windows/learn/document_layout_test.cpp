// The renderer's word wrap with widths of 6 per byte, a space of 6, a bold
// extra of 1 and a code extra of 4.
#include "client/classic/windows/learn/document_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The second member makes a span bold, the fourth makes it code, and the last is its link target,
// empty throughout these tests.
learn::Span plain(std::string text) { return {std::move(text), false, false, false, {}}; }
learn::Span bold(std::string text) { return {std::move(text), true, false, false, {}}; }
learn::Span code(std::string text) { return {std::move(text), false, false, true, {}}; }

// A width linear in bytes lets expected positions be worked out by hand. The extras are added once
// to a piece, not once to a letter: bold "cd" is 2 * 6 + 1 = 13.
TextMetrics metrics() {
    TextMetrics made;
    made.measure = [](std::string_view text) { return 6.0f * static_cast<float>(text.size()); };
    made.space = 6;
    made.boldExtra = 1;
    made.codeExtra = 4;
    return made;
}

// Lays out into a fresh SpanLayout, so no result depends on an earlier call; the reuse test calls
// layoutSpans itself for that reason.
SpanLayout laid(std::vector<learn::Span> const& spans, float width, TextAlign align = TextAlign::Left,
                bool allBold = false) {
    SpanLayout out;
    layoutSpans(spans, allBold, align, width, metrics(), out);
    return out;
}

// A text of spaces yields no pieces, yet still counts a line, so an empty paragraph keeps its
// height.
TEST(DocumentLayout, EmptyTextStillTakesOneLine) {
    EXPECT_EQ(laid({}, 100).lines, 1);
    EXPECT_EQ(laid({plain("   ")}, 100).lines, 1);
    EXPECT_TRUE(laid({plain("   ")}, 100).pieces.empty());
}

TEST(DocumentLayout, BoldGluedBetweenLettersIsOneWordAndSpacesMakeItsOwn) {
    std::vector<learn::Span> const glued{plain("ab"), bold("cd"), plain("ef")};
    // 12 + 13 + 12 = 37, wider than the box: one word, alone and whole.
    SpanLayout const one = laid(glued, 20);
    // A piece belongs to one span, so a single word can hold several: "cd" starts at 12, and "ef"
    // at 12 + 13 = 25.
    ASSERT_EQ(one.pieces.size(), 3U);
    EXPECT_EQ(one.lines, 1);
    EXPECT_FLOAT_EQ(one.pieces[1].x, 12);
    EXPECT_FLOAT_EQ(one.pieces[2].x, 25);

    std::vector<learn::Span> const spaced{plain("ab "), bold("cd"), plain(" ef")};
    // Even two of the words do not fit in 20, since 12 + 6 + 13 = 31, so they take a line apiece.
    SpanLayout const three = laid(spaced, 20);
    EXPECT_EQ(three.lines, 3);
    SpanLayout const wide = laid(spaced, 100);
    EXPECT_EQ(wide.lines, 1);
    EXPECT_FLOAT_EQ(wide.pieces[1].x, 18);
    EXPECT_FLOAT_EQ(wide.pieces[2].x, 18 + 13 + 6);
}

// The run is 18 + 40 + 18 = 76 wide in a box of 10 and still stays on one line, because the spaces
// inside code are no places to break.
TEST(DocumentLayout, CodeKeepsItsSpacesNeverBreaksAndIsFourWider) {
    SpanLayout const out = laid({plain("run"), code(" a  b "), plain("now")}, 10);
    ASSERT_EQ(out.pieces.size(), 3U);
    EXPECT_EQ(out.pieces[1].length, 6U);
    EXPECT_FLOAT_EQ(out.pieces[1].width, 36 + 4);
    // Glued to its neighbours: one word on one line.
    EXPECT_EQ(out.lines, 1);
}

TEST(DocumentLayout, OverWideWordStandsAloneAndOverflows) {
    SpanLayout const out = laid({plain("a verylongword b")}, 30);
    // Lines count from 0. The middle word is 12 * 6 = 72 wide, so neither neighbour can share its
    // line.
    ASSERT_EQ(out.pieces.size(), 3U);
    EXPECT_EQ(out.lines, 3);
    EXPECT_EQ(out.pieces[1].line, 1);
    EXPECT_FLOAT_EQ(out.pieces[1].x, 0);
    EXPECT_FLOAT_EQ(out.pieces[1].width, 72);
}

TEST(DocumentLayout, LeadingAndTrailingSpacesAddNothing) {
    SpanLayout const out = laid({plain("   ab  cd   ")}, 30, TextAlign::Right);
    ASSERT_EQ(out.pieces.size(), 2U);
    // "ab cd" is 30 wide: right alignment leaves no room.
    EXPECT_FLOAT_EQ(out.pieces[0].x, 0);
    // The two spaces between the words shrink to one: 12 + 6 = 18.
    EXPECT_FLOAT_EQ(out.pieces[1].x, 18);
}

TEST(DocumentLayout, AlignmentPlacesEachLine) {
    struct Case {
        TextAlign align;
        float first;
        float second;
    };
    // "abcd" (24) and "ef" (12) in 30.
    for (Case const& c : {Case{TextAlign::Left, 0, 0}, Case{TextAlign::Center, 3, 9}, Case{TextAlign::Right, 6, 18}}) {
        // Together the words need 24 + 6 + 12 = 42, so they wrap, and the free room is worked out
        // for each line: centred, (30 - 24) / 2 = 3 and (30 - 12) / 2 = 9.
        SpanLayout const out = laid({plain("abcd ef")}, 30, c.align);
        ASSERT_EQ(out.lines, 2);
        EXPECT_FLOAT_EQ(out.pieces[0].x, c.first) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(out.pieces[1].x, c.second) << static_cast<int>(c.align);
    }
}

TEST(DocumentLayout, AllBoldWidensEveryPieceAndGreedyBreaksAtTheEdge) {
    // The width equals the text's 32 exactly, which still fits; one less, 31, pushes "cd" to a
    // second line.
    SpanLayout const out = laid({plain("ab cd")}, 13 + 6 + 13, TextAlign::Left, true);
    EXPECT_EQ(out.lines, 1);
    EXPECT_FLOAT_EQ(out.pieces[1].x, 19);
    EXPECT_EQ(laid({plain("ab cd")}, 31, TextAlign::Left, true).lines, 2);
}

TEST(DocumentLayout, ReusedLayoutKeepsItsStorage) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "word ";
    std::vector<learn::Span> const spans{plain(text)};
    SpanLayout out;
    layoutSpans(spans, false, TextAlign::Left, 100, metrics(), out);
    auto const* const pieces = out.pieces.data();
    auto const* const words = out.words.data();
    // The same text again must neither reallocate the vectors nor append to them: the addresses
    // stay, and there are 200 pieces, not 400.
    layoutSpans(spans, false, TextAlign::Left, 100, metrics(), out);
    EXPECT_EQ(out.pieces.data(), pieces);
    EXPECT_EQ(out.words.data(), words);
    EXPECT_EQ(out.pieces.size(), 200U);
}

}  // namespace
}  // namespace vastrel::client::classic
