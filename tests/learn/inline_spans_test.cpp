// Inline spans: the four marks with their partners, escapes, the add rule,
// and texts of many marks that stay linear in time and bounded in stack.
#include "learn/inline_spans.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vastrel::learn {
namespace {

// The three flags are bold, italic and code, in that order, and the last field is the link target,
// left empty here.
Span plain(std::string text) { return Span{std::move(text), false, false, false, ""}; }
Span bold(std::string text) { return Span{std::move(text), true, false, false, ""}; }
Span italic(std::string text) { return Span{std::move(text), false, true, false, ""}; }
Span code(std::string text) { return Span{std::move(text), false, false, true, ""}; }
// Takes the span by value and adds only the target, so linked(bold("Units"), "units") keeps its
// style.
Span linked(Span span, std::string target) {
    span.link = std::move(target);
    return span;
}

// The whole list is compared, so a case fixes where spans are split and merged as well as their
// styles.
struct Case {
    std::string_view text;
    std::vector<Span> spans;
};

TEST(InlineSpans, Marks) {
    // A mark without a partner stays as text: in "**a*" one star of the pair is left over, and the
    // other pairs with the last star. "****" leaves no span, yet "``" leaves an empty code span. A
    // backslash is dropped only before a mark or another backslash, so "\\a" keeps it.
    Case const cases[] = {
        {"a **b** c", {plain("a "), bold("b"), plain(" c")}},
        {"2 * 3", {plain("2 * 3")}},
        {"x**y", {plain("x**y")}},
        {"**a*", {plain("*"), italic("a")}},
        {"*a **b**", {italic("a "), Span{"b", true, true, false, ""}}},
        {"****", {}},
        {"**a**b", {bold("a"), plain("b")}},
        {"`a|b`", {code("a|b")}},
        {"``", {code("")}},
        {"`a``b`", {code("ab")}},
        {"`*a*`", {code("*a*")}},
        {"`open", {plain("`open")}},
        {"\\*not italic\\*", {plain("*not italic*")}},
        {"\\a", {plain("\\a")}},
        {"end\\", {plain("end\\")}},
        {"\\\\*x*", {plain("\\"), italic("x")}},
        {"<b>x</b> &amp; <script>", {plain("<b>x</b> &amp; <script>")}},
        {"", {}},
        {"caf\xc3\xa9 *\xc3\xa9*", {plain("caf\xc3\xa9 "), italic("\xc3\xa9")}},
    };
    for (Case const& c : cases) EXPECT_EQ(parseInline(c.text), c.spans) << c.text;
}

TEST(InlineSpans, Links) {
    // Links do not nest: the inner one keeps its own target, and the outer label is split around
    // it. A star opened inside a label finds no partner outside it, but one opened before the link
    // reaches across it. A bracket inside code does not close a label.
    Case const cases[] = {
        {"[Settings](settings#mods)", {linked(plain("Settings"), "settings#mods")}},
        {"[**Units**](units)", {linked(bold("Units"), "units")}},
        {"[see ( here)](  x  )", {linked(plain("see ( here)"), "x")}},
        {"[a](b", {plain("[a](b")}},
        {"[a] (b)", {plain("[a] (b)")}},
        {"[a", {plain("[a")}},
        {"[](x)", {}},
        {"[a [b] c](x)", {linked(plain("a [b] c"), "x")}},
        {"[`]`](x)", {linked(code("]"), "x")}},
        {"[a *b](x) c*", {linked(plain("a *b"), "x"), plain(" c*")}},
        {"*[a](x) b*", {linked(italic("a"), "x"), italic(" b")}},
        {"[x [a](in) y](out)", {linked(plain("x "), "out"), linked(plain("a"), "in"), linked(plain(" y"), "out")}},
        {"[a\\](x)", {plain("[a](x)")}},
        {"[a](x) [a](x)", {linked(plain("a"), "x"), plain(" "), linked(plain("a"), "x")}},
        {"[a][b](x)", {plain("[a]"), linked(plain("b"), "x")}},
        {"[a `b](x)", {plain("[a `b](x)")}},
    };
    for (Case const& c : cases) EXPECT_EQ(parseInline(c.text), c.spans) << c.text;
}

TEST(InlineSpans, NeighboursNeverShareAStyle) {
    std::string_view const texts[] = {"`a`b`c`", "**a****b**", "[a](x)[b](x)", "*a**b**c*", "x\\*y\\*z"};
    for (std::string_view const text : texts) {
        auto const spans = parseInline(text);
        // Starts at 1 to look back at the neighbour, so a list of one span or none passes without
        // a comparison.
        for (std::size_t i = 1; i < spans.size(); ++i) {
            Span const& a = spans[i - 1];
            Span const& b = spans[i];
            // At least one of style and target has to differ; otherwise the two should have been
            // merged into one span.
            EXPECT_FALSE(a.bold == b.bold && a.italic == b.italic && a.code == b.code && a.link == b.link) << text;
        }
    }
    // Two links in a row with the same target count as the same style and become one.
    EXPECT_EQ(parseInline("[a](x)[b](x)"), (std::vector<Span>{linked(plain("ab"), "x")}));
}

TEST(InlineSpans, SpansText) {
    EXPECT_EQ(spansText(parseInline("a **b** `c` [d](e)")), "a b c d");
    EXPECT_EQ(spansText({}), "");
}

// A megabyte of one mark, or of nested labels, answers at once: each "is
// there a later partner" is asked of an index, and labels wait on a list.
// The bound is far above the time taken; it only catches a quadratic scan,
// which takes minutes here.
TEST(InlineSpansLarge, MegabyteTextsStayFast) {
    constexpr std::size_t kSize = 1 << 20;
    std::string nested;
    // Writes 131,072 openings and then as many ends, 786,432 bytes in all, so the first label
    // closes last.
    for (std::size_t i = 0; i < kSize / 8; ++i) nested += "[a";
    for (std::size_t i = 0; i < kSize / 8; ++i) nested += "](x)";
    std::string const texts[] = {std::string(kSize, '['), std::string(kSize, '*'), std::string(kSize, '`'),
                                 std::string(kSize, ']'), nested};
    for (std::string const& text : texts) {
        // The steady clock never runs backwards, so a change of the system time cannot upset the
        // measurement.
        auto const started = std::chrono::steady_clock::now();
        auto const spans = parseInline(text);
        auto const took = std::chrono::steady_clock::now() - started;
        // Parsing only takes marks and targets away, so the text left cannot be longer than the
        // input.
        EXPECT_LE(spansText(spans).size(), text.size());
        EXPECT_LT(took, std::chrono::seconds(5)) << text.substr(0, 8);
    }
    auto const spans = parseInline(nested);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().link, "x");
    // All labels share the target x; only their letters remain as text, one for each opening.
    EXPECT_EQ(spansText(spans), std::string(kSize / 8, 'a'));
}

}  // namespace
}  // namespace vastrel::learn
