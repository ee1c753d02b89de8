// Documents: lines, the front matter, anchors, the page title, plain text
// and the one-line text of a problem.
#include "learn/document.h"

#include <gtest/gtest.h>

namespace vastrel::learn {
namespace {

// Lets a test compare a document's problems as whole lines, in the order they were reported.
std::vector<std::string> texts(std::vector<Problem> const& problems) {
    std::vector<std::string> out;
    for (Problem const& problem : problems) out.push_back(problem.text());
    return out;
}

TEST(Document, Lines) {
    // One carriage return before a line feed belongs to the line end, and a second one stays in
    // the text, as in "c\r". The final line feed starts one more line, which is empty; an empty
    // text likewise has one empty line.
    auto const lines = splitLines("a\r\nb\n\nc\r\r\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "b");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "c\r");
    EXPECT_EQ(lines[3].line, 4);
    EXPECT_EQ(lines[4].text, "");
    ASSERT_EQ(splitLines("").size(), 1u);
    EXPECT_EQ(parseDocument("# T\r\n\r\npara\r\n", "f", false), parseDocument("# T\n\npara\n", "f", false));
}

TEST(Document, FrontMatter) {
    Document const page = parseDocument("---\nwindows:  game-menu , ,learn \n# a comment\n\nwindows\n---\n# Start\n", "p.md", true);
    // The value is split at commas, the parts are trimmed and empty ones dropped. Comments, blank
    // lines and a key without a colon are passed over without a problem.
    EXPECT_EQ(page.windows, (std::vector<std::string>{"game-menu", "learn"}));
    EXPECT_TRUE(page.problems.empty());
    EXPECT_EQ(page.title, "Start");
    ASSERT_EQ(page.blocks.size(), 1u);
    EXPECT_EQ(page.blocks[0].line, 7);

    Document const empty = parseDocument("---\n---\ntext", "p.md", true);
    ASSERT_EQ(empty.blocks.size(), 1u);
    EXPECT_EQ(empty.blocks[0].line, 3);
    EXPECT_TRUE(empty.problems.empty());

    Document const keys = parseDocument("---\ntitle: X\n: x\nwindows: a, b\nwindows: c\n---\n", "p.md", true);
    EXPECT_EQ(texts(keys.problems), (std::vector<std::string>{"p.md:2: unknown front matter key 'title'",
                                                              "p.md:3: unknown front matter key ''"}));
    // A repeated windows key adds to the earlier one, and the unknown keys before it do not stop
    // the reading.
    EXPECT_EQ(keys.windows, (std::vector<std::string>{"a", "b", "c"}));

    Document const unclosed = parseDocument("---", "p.md", true);
    EXPECT_EQ(texts(unclosed.problems), std::vector<std::string>{"p.md:1: the front matter has no closing '---'"});
    ASSERT_EQ(unclosed.blocks.size(), 1u);
    // Without a closing mark the opening one is ordinary text, so nothing of the page is lost.
    EXPECT_EQ(spansText(unclosed.blocks[0].spans), "---");

    // Blanks around the opening mark are allowed. Since no closing mark follows, the windows line
    // is not taken as a key.
    Document const open = parseDocument(" --- \nwindows: x\ntext", "p.md", true);
    EXPECT_EQ(open.problems.size(), 1u);
    EXPECT_TRUE(open.windows.empty());

    // With false as the last argument no front matter is looked for, and the same three lines
    // become one paragraph.
    Document const lesson = parseDocument("---\nwindows: x\n---", "", false);
    EXPECT_TRUE(lesson.problems.empty());
    EXPECT_TRUE(lesson.windows.empty());
    ASSERT_EQ(lesson.blocks.size(), 1u);
    EXPECT_EQ(lesson.blocks[0].kind, BlockKind::Paragraph);
}

TEST(Document, Title) {
    Document const two = parseDocument("# One\ntext\n# Two", "p.md", true);
    EXPECT_EQ(two.title, "One");
    // The second title is reported but stays a block, and the first one keeps its place as the
    // page title.
    EXPECT_EQ(two.blocks.size(), 3u);
    EXPECT_EQ(texts(two.problems), std::vector<std::string>{"p.md:3: a page has one '#' title; use ## for sections"});

    // An empty heading does not count as the title, so the next one may take it without a problem.
    // The title is plain text, without the marks.
    Document const emptyFirst = parseDocument("#\n# Later **bold**", "p.md", true);
    EXPECT_EQ(emptyFirst.title, "Later bold");
    EXPECT_TRUE(emptyFirst.problems.empty());

    Document const inTip = parseDocument("> # Tip\n## Section", "p.md", true);
    EXPECT_EQ(inTip.title, "");
}

TEST(Document, Anchors) {
    Document const page = parseDocument("# Overview\n## Overview\n> ## Overview\n## A\n## A\n## A-1\n## Supply, cargo and repair\n## A  B\n## Caf\xc3\xa9!", "p.md", true);
    std::vector<std::string> anchors;
    walkBlocks(page.blocks, [&](MarkdownBlock const& b) { if (b.kind == BlockKind::Heading) anchors.push_back(b.anchor); },
               [](MarkdownBlock const&) {});
    // Repeats are numbered across the whole page, headings inside a tip included. Letters become
    // lower case, each space a hyphen (two spaces give two), the comma and the exclamation mark
    // are dropped, and the accented letter stays.
    EXPECT_EQ(anchors, (std::vector<std::string>{"overview", "overview-1", "overview-2", "a", "a-1", "a-1",
                                                 "supply-cargo-and-repair", "a--b", "caf\xc3\xa9"}));
    EXPECT_EQ(anchorSlug("`Code` *x*"), "code-x");
}

TEST(Document, PlainText) {
    EXPECT_EQ(plainText(parseDocument("# A\n\nHello **x**", "", false).blocks), "A\nHello x\n");
    // List items and table cells are joined by spaces, and each block ends with a line feed. The
    // tip's two inner blocks end with their own and the tip adds one more, hence the two at the
    // end.
    EXPECT_EQ(plainText(parseDocument("- a\n  - b\n- c\n\n| h | i |\n|-|-|\n| 1 | 2 |\n> tip\n> - t", "", false).blocks),
              "a b c\nh i 1 2\ntip\nt\n\n");
    EXPECT_EQ(plainText({}), "");
}

TEST(Problem, OneLineText) {
    EXPECT_EQ((Problem{"f.md", 3, "bad"}).text(), "f.md:3: bad");
    // A positive line is shown even without a file name. Zero or less leaves the number out, and
    // with no file either only the message remains.
    EXPECT_EQ((Problem{"", 3, "bad"}).text(), ":3: bad");
    EXPECT_EQ((Problem{"f.md", 0, "bad"}).text(), "f.md: bad");
    EXPECT_EQ((Problem{"f.md", -2, "bad"}).text(), "f.md: bad");
    EXPECT_EQ((Problem{"", 0, "bad"}).text(), "bad");
}

}  // namespace
}  // namespace vastrel::learn
