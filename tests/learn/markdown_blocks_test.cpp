// Markdown blocks: headings, paragraphs, lists with one nesting level,
// tables and tip boxes, each problem at its line, and deep tip boxes that
// keep the stack bounded.
#include "learn/markdown_blocks.h"

#include "learn/document.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vastrel::learn {
namespace {

// Blocks and problems of one parse, kept together so that a test can check the tree and the
// reports of the same run.
struct Parsed {
    std::vector<MarkdownBlock> blocks;
    std::vector<Problem> problems;
};

// The sink holds a pointer to the local problem list. It is a temporary that ends with the call to
// parseMarkdown, so the pointer is gone before the result is handed back.
Parsed parse(std::string_view text) {
    Parsed parsed;
    parsed.blocks = parseMarkdown(splitLines(text), ProblemSink{"page.md", &parsed.problems});
    return parsed;
}

// Flattens the spans to plain text, so that an expectation does not depend on how the parser cuts
// a line into spans.
std::string textOf(std::vector<Span> const& spans) { return spansText(spans); }

// Each text carries page, line and message, as in "page.md:2: ...", so comparing the whole list
// checks the position, the order and the absence of further problems at once.
std::vector<std::string> messages(Parsed const& parsed) {
    std::vector<std::string> out;
    for (Problem const& problem : parsed.problems) out.push_back(problem.text());
    return out;
}

// Blank lines give no block, also when they hold only blanks, a tab or a carriage return. With no
// lines at all, a default sink is enough.
TEST(MarkdownBlocks, NothingGivesNoBlocks) {
    EXPECT_TRUE(parse("").blocks.empty());
    EXPECT_TRUE(parse(" \n\t\n\r\n").blocks.empty());
    EXPECT_TRUE(parseMarkdown({}, ProblemSink{}).empty());
}

TEST(MarkdownBlocks, Headings) {
    struct Case {
        std::string_view line;
        BlockKind kind;
        int level;
        std::string_view text;
    };
    // One to six '#' followed by a blank or the line's end make a heading, and levels above 3 are
    // lowered to 3. A closing run of '#' is dropped even when it touches the word, so "## C#"
    // reads "C". Seven '#', or text right after the '#', leave a paragraph of level 0 with its
    // marks kept.
    Case const cases[] = {
        {"#", BlockKind::Heading, 1, ""},
        {"# Title #", BlockKind::Heading, 1, "Title"},
        {"## C#", BlockKind::Heading, 2, "C"},
        {"  ###\tThree  ", BlockKind::Heading, 3, "Three"},
        {"###### Six", BlockKind::Heading, 3, "Six"},
        {"#x", BlockKind::Paragraph, 0, "#x"},
        {"####### x", BlockKind::Paragraph, 0, "####### x"},
    };
    for (Case const& c : cases) {
        Parsed const parsed = parse(c.line);
        // This must stop the test when it fails, because the lines below index the first block.
        ASSERT_EQ(parsed.blocks.size(), 1u) << c.line;
        EXPECT_EQ(parsed.blocks[0].kind, c.kind) << c.line;
        EXPECT_EQ(parsed.blocks[0].level, c.level) << c.line;
        EXPECT_EQ(textOf(parsed.blocks[0].spans), c.text) << c.line;
    }
    Parsed const deep = parse("text\n#### Deep");
    ASSERT_EQ(deep.blocks.size(), 2u);
    EXPECT_EQ(deep.blocks[1].level, 3);
    EXPECT_EQ(textOf(deep.blocks[1].spans), "Deep");
    EXPECT_EQ(messages(deep),
              std::vector<std::string>{"page.md:2: only #, ## and ### headings are used; this one is shown as ###"});
}

TEST(MarkdownBlocks, ParagraphsJoinTheirLines) {
    Parsed const parsed = parse("one\n  two  \n  - nested looking\n\nthree\n# H\nfour\n> tip");
    ASSERT_EQ(parsed.blocks.size(), 5u);
    EXPECT_EQ(textOf(parsed.blocks[0].spans), "one two - nested looking");
    EXPECT_EQ(parsed.blocks[0].line, 1);
    EXPECT_EQ(textOf(parsed.blocks[1].spans), "three");
    EXPECT_EQ(parsed.blocks[1].line, 5);
    EXPECT_EQ(parsed.blocks[2].kind, BlockKind::Heading);
    EXPECT_EQ(textOf(parsed.blocks[3].spans), "four");
    EXPECT_EQ(parsed.blocks[4].kind, BlockKind::TipBox);
    EXPECT_EQ(textOf(parse("  - a").blocks.at(0).spans), "- a");
    Parsed const beforeTable = parse("text\n| a |\n|---|");
    ASSERT_EQ(beforeTable.blocks.size(), 2u);
    EXPECT_EQ(beforeTable.blocks[1].kind, BlockKind::Table);
    // A row of pipes becomes a table only when a separator row follows it. Without one, both lines
    // are ordinary paragraph text, pipes included.
    Parsed const noSeparator = parse("| a |\n| b |");
    ASSERT_EQ(noSeparator.blocks.size(), 1u);
    EXPECT_EQ(textOf(noSeparator.blocks[0].spans), "| a | | b |");
}

// Takes only the items' own text. Nested lists are left out, so a test must look into an item's
// children separately.
std::vector<std::string> itemTexts(MarkdownList const& list) {
    std::vector<std::string> texts;
    for (ListItem const& item : list.items) texts.push_back(textOf(item.spans));
    return texts;
}

TEST(MarkdownBlocks, Lists) {
    // A blank line between two items does not split the list. An unordered list still has a start
    // of 1.
    Parsed const two = parse("- a\n\n- b");
    ASSERT_EQ(two.blocks.size(), 1u);
    EXPECT_EQ(two.blocks[0].kind, BlockKind::List);
    EXPECT_FALSE(two.blocks[0].list.ordered);
    EXPECT_EQ(two.blocks[0].list.start, 1);
    EXPECT_EQ(itemTexts(two.blocks[0].list), (std::vector<std::string>{"a", "b"}));

    // After a blank line, text without indent ends the list instead of continuing the item.
    Parsed const ended = parse("- a\n\ncontinued");
    ASSERT_EQ(ended.blocks.size(), 2u);
    EXPECT_EQ(ended.blocks[1].kind, BlockKind::Paragraph);

    EXPECT_EQ(itemTexts(parse("- a\n  more").blocks.at(0).list), std::vector<std::string>{"a more"});

    // A continuation line goes to the item read last. Here that is the nested "b", although the
    // indent would fit "a" as well.
    Parsed const nestedMore = parse("- a\n  - b\n  more");
    ASSERT_EQ(nestedMore.blocks.at(0).list.items.at(0).children.size(), 1u);
    EXPECT_EQ(itemTexts(nestedMore.blocks[0].list.items[0].children[0]), std::vector<std::string>{"b more"});

    // At the top level a change from numbers to bullets starts a second list, at its own line and
    // with no need to join. Inside a nested list the same change is handled differently, as the
    // next test shows.
    Parsed const mixedTop = parse("1. a\n- b");
    ASSERT_EQ(mixedTop.blocks.size(), 2u);
    EXPECT_TRUE(mixedTop.blocks[0].list.ordered);
    EXPECT_FALSE(mixedTop.blocks[1].list.ordered);
    EXPECT_EQ(mixedTop.blocks[1].line, 2);

    Parsed const three = parse("3. c\n4. d");
    EXPECT_TRUE(three.blocks.at(0).list.ordered);
    EXPECT_EQ(three.blocks[0].list.start, 3);

    // The nested item after a blank line still belongs to "a", so the outer list goes on with "c"
    // and the page stays one block.
    Parsed const blankBeforeNested = parse("- a\n\n  - b\n- c");
    ASSERT_EQ(blankBeforeNested.blocks.size(), 1u);
    EXPECT_EQ(itemTexts(blankBeforeNested.blocks[0].list), (std::vector<std::string>{"a", "c"}));
}

TEST(MarkdownBlocks, NestedListProblems) {
    Parsed const mixed = parse("- a\n  1. b\n  - c");
    MarkdownList const& nested = mixed.blocks.at(0).list.items.at(0).children.at(0);
    EXPECT_TRUE(nested.ordered);
    EXPECT_EQ(nested.start, 1);
    EXPECT_EQ(itemTexts(nested), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(messages(mixed), std::vector<std::string>{"page.md:3: a nested list mixes bullets and numbers"});

    // The first nested item may be indented by any of the depths used here without a report, six
    // blanks included. A second item at that same indent is reported as too deep, yet still joins
    // the nested list.
    Parsed const deep = parse("- a\n      - b");
    EXPECT_TRUE(deep.problems.empty());
    EXPECT_EQ(itemTexts(deep.blocks.at(0).list.items.at(0).children.at(0)), std::vector<std::string>{"b"});
    Parsed const deeper = parse("- a\n      - b\n      - c");
    EXPECT_EQ(messages(deeper),
              std::vector<std::string>{"page.md:3: lists nest one level only; this item joins the nested list"});
    EXPECT_EQ(itemTexts(deeper.blocks.at(0).list.items.at(0).children.at(0)), (std::vector<std::string>{"b", "c"}));

    Parsed const startsAt = parse("- a\n  7. b\n\t8. c");
    MarkdownList const& numbered = startsAt.blocks.at(0).list.items.at(0).children.at(0);
    EXPECT_EQ(numbered.start, 7);
    EXPECT_EQ(messages(startsAt),
              std::vector<std::string>{"page.md:3: lists nest one level only; this item joins the nested list"});
}

TEST(MarkdownBlocks, ListMarkers) {
    struct Case {
        std::string_view text;
        bool item;
        bool ordered;
        int number;
        std::string_view rest;
    };
    // A dash needs a blank or the end of the line after it, while a number needs its dot and then
    // a blank, so "-" is an item and "1." is not. Nine digits are the most accepted, which keeps
    // the number within a 32-bit int. The rest is trimmed at both ends, and a line that is no item
    // leaves every other member at its empty value.
    Case const cases[] = {
        {"- a", true, false, 0, "a"},
        {"-", true, false, 0, ""},
        {"-\tb ", true, false, 0, "b"},
        {"-x", false, false, 0, ""},
        {"1.", false, false, 0, ""},
        {"1. a", true, true, 1, "a"},
        {"  12.\tb", true, true, 12, "b"},
        {"123456789. n", true, true, 123456789, "n"},
        {"1234567890. n", false, false, 0, ""},
        {"1) a", false, false, 0, ""},
        {"* a", false, false, 0, ""},
        {"+ a", false, false, 0, ""},
        {"", false, false, 0, ""},
    };
    for (Case const& c : cases) {
        ListMarker const marker = parseListMarker(c.text);
        EXPECT_EQ(marker.isItem, c.item) << c.text;
        EXPECT_EQ(marker.ordered, c.ordered) << c.text;
        EXPECT_EQ(marker.number, c.number) << c.text;
        EXPECT_EQ(marker.text, c.rest) << c.text;
    }
}

TEST(MarkdownBlocks, Tables) {
    Parsed const parsed = parse("| a | b |\n|---|:-:|\n| 1 |\n| x | y | z |\nafter");
    ASSERT_EQ(parsed.blocks.size(), 2u);
    MarkdownBlock const& table = parsed.blocks[0];
    EXPECT_EQ(table.kind, BlockKind::Table);
    EXPECT_EQ(table.line, 1);
    ASSERT_EQ(table.header.size(), 2u);
    EXPECT_EQ(textOf(table.header[0]), "a");
    EXPECT_EQ(table.aligns, (std::vector<TableAlign>{TableAlign::Left, TableAlign::Center}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(textOf(table.rows[0][0]), "1");
    EXPECT_TRUE(table.rows[0][1].empty());
    EXPECT_EQ(table.rows[1].size(), 2u);
    EXPECT_EQ(messages(parsed), std::vector<std::string>{"page.md:4: this row has 3 cells, the header 2"});

    // Alignments always match the header's columns: a column the separator lacks gets Left, and a
    // surplus one, such as ":--" in the next case, is dropped.
    Parsed const narrow = parse("| a | b |\n|---|\n|1|2|");
    EXPECT_EQ(narrow.blocks.at(0).aligns, (std::vector<TableAlign>{TableAlign::Left, TableAlign::Left}));
    EXPECT_EQ(messages(narrow), std::vector<std::string>{"page.md:2: the separator row has a different number of columns"});
    Parsed const wide = parse("| a |\n|--:|:--|");
    EXPECT_EQ(wide.blocks.at(0).aligns, std::vector<TableAlign>{TableAlign::Right});
}

TEST(MarkdownBlocks, TableRowsAndSeparators) {
    // A pipe inside a code span does not divide cells, and an escaped pipe loses its backslash.
    // The backticks stay in the cell, since marking code is left to the later parsing of spans.
    EXPECT_EQ(splitTableRow("| `a|b` | z\\| |"), (std::vector<std::string>{"`a|b`", "z|"}));
    // There is at least one cell for each of these inputs, so the empty line and the lone pipes
    // all give a single empty cell.
    EXPECT_EQ(splitTableRow(""), std::vector<std::string>{""});
    EXPECT_EQ(splitTableRow("|"), std::vector<std::string>{""});
    EXPECT_EQ(splitTableRow("||"), std::vector<std::string>{""});
    EXPECT_EQ(splitTableRow("a|b"), (std::vector<std::string>{"a", "b"}));
    // The escaped pipe at the end is text and not the closing border, so the cell keeps it: "a |".
    // A backslash before another character, as in the next case, stays as written.
    EXPECT_EQ(splitTableRow("| a \\|"), std::vector<std::string>{"a |"});
    EXPECT_EQ(splitTableRow("| a\\b |"), std::vector<std::string>{"a\\b"});

    std::vector<TableAlign> aligns;
    EXPECT_TRUE(parseTableSeparator("| :-- | :-: | --: | - |", &aligns));
    EXPECT_EQ(aligns, (std::vector<TableAlign>{TableAlign::Left, TableAlign::Center, TableAlign::Right, TableAlign::Left}));
    // Each cell needs a dash, with colons only at its ends, and the row must begin with a pipe.
    // That last rule is stricter than splitTableRow, which takes "a|b" as two cells. The output
    // list may be left out when only the answer matters.
    for (std::string_view const text : {"|:|", "|::|", "---|---", "| -- | |", "|-a-|", ""}) {
        EXPECT_FALSE(parseTableSeparator(text)) << text;
    }
    // The whole path for the cells tested above: the split keeps `a|b` together with its
    // backticks, then span parsing removes them and sets the code flag.
    Parsed const code = parse("| `a|b` | z\\| |\n|-|-|");
    ASSERT_EQ(code.blocks.at(0).header.size(), 2u);
    EXPECT_TRUE(code.blocks[0].header[0].at(0).code);
    EXPECT_EQ(textOf(code.blocks[0].header[0]), "a|b");
    EXPECT_EQ(textOf(code.blocks[0].header[1]), "z|");
}

TEST(MarkdownBlocks, TipBoxes) {
    // The contents of adjacent '>' lines are parsed together, so the two items form one list
    // inside one box and not two boxes. The child keeps the line number of the page.
    Parsed const list = parse("> - a\n> - b");
    ASSERT_EQ(list.blocks.size(), 1u);
    EXPECT_EQ(list.blocks[0].kind, BlockKind::TipBox);
    ASSERT_EQ(list.blocks[0].children.size(), 1u);
    EXPECT_EQ(itemTexts(list.blocks[0].children[0].list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.blocks[0].children[0].line, 1);
    EXPECT_TRUE(list.problems.empty());

    Parsed const heading = parse("text\n> # T\n> more");
    ASSERT_EQ(heading.blocks.size(), 2u);
    ASSERT_EQ(heading.blocks[1].children.size(), 2u);
    EXPECT_EQ(heading.blocks[1].line, 2);
    EXPECT_EQ(heading.blocks[1].children[0].kind, BlockKind::Heading);
    EXPECT_EQ(messages(heading), std::vector<std::string>{"page.md:2: a tip box holds only paragraphs and lists"});

    // A bare '>' still makes a box, one without children, so code that walks boxes must not expect
    // a first child.
    Parsed const alone = parse(">");
    ASSERT_EQ(alone.blocks.size(), 1u);
    EXPECT_TRUE(alone.blocks[0].children.empty());

    Parsed const spaces = parse(">  x");
    EXPECT_EQ(textOf(spaces.blocks.at(0).children.at(0).spans), "x");
    Parsed const table = parse("> | a |\n> |---|\n> | 1 |");
    EXPECT_EQ(table.blocks.at(0).children.at(0).kind, BlockKind::Table);
    EXPECT_EQ(messages(table), std::vector<std::string>{"page.md:1: a tip box holds only paragraphs and lists"});
    // Three reports for one line: the heading's level, the heading inside the inner box, and the
    // inner box inside the outer one.
    Parsed const nested = parse("> > #### x");
    EXPECT_EQ(messages(nested), (std::vector<std::string>{
                                    "page.md:1: only #, ## and ### headings are used; this one is shown as ###",
                                    "page.md:1: a tip box holds only paragraphs and lists",
                                    "page.md:1: a tip box holds only paragraphs and lists",
                                }));
    // Only lines that begin with '>' belong to the box. "next" is not drawn into it as a
    // continuation but starts a third block.
    Parsed const afterParagraph = parse("para\n> tip\nnext");
    ASSERT_EQ(afterParagraph.blocks.size(), 3u);
    EXPECT_EQ(afterParagraph.blocks[1].kind, BlockKind::TipBox);
}

TEST(MarkdownBlocks, TipBoxContentLines) {
    // The content line keeps what follows the one space after '>': a second
    // space or a tab begins it.
    std::vector<Problem> problems;
    // The numbers start at 4 to show that a block's line comes from the source line given and not
    // from its position in the list.
    std::vector<SourceLine> const lines{{">  x", 4}, {">\ty", 5}, {">z", 6}};
    auto const blocks = parseMarkdown(lines, ProblemSink{"f", &problems});
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].children.size(), 1u);
    EXPECT_EQ(blocks[0].line, 4);
    EXPECT_EQ(blocks[0].children[0].line, 4);
    EXPECT_EQ(textOf(blocks[0].children[0].spans), "x y z");
    // A tab of indent 4 makes ">\t- b" a nested item of "- a".
    auto const list = parseMarkdown({{"> - a", 1}, {">\t- b", 2}}, ProblemSink{"f", &problems});
    EXPECT_EQ(list.at(0).children.at(0).list.items.at(0).children.size(), 1u);
}

TEST(MarkdownBlocks, CopiesAndComparesWholeTrees) {
    // The first line gives three boxes around the paragraph "a"; "> b" and the table add siblings
    // at other depths, so that copying has to cover children as well as rows.
    Parsed const parsed = parse("> > > a\n> b\n\n| x |\n|---|\n| y |");
    std::vector<MarkdownBlock> const copy = parsed.blocks;
    EXPECT_EQ(copy, parsed.blocks);
    std::vector<MarkdownBlock> changed = copy;
    // Follows the three boxes down to the paragraph "a". The change sits at the deepest point, so
    // a comparison that stopped early would miss it, and a copy that shared its children would
    // change the original too.
    changed.at(0).children.at(0).children.at(0).children.at(0).spans.at(0).text = "other";
    EXPECT_NE(changed, parsed.blocks);
    // Assignment onto an existing block is tested apart from the copy construction above.
    MarkdownBlock assigned;
    assigned = copy[0];
    EXPECT_EQ(assigned, copy[0]);
}

// A megabyte of '>' would be a box in a box a million times over, a block
// and a problem for each '>': boxes stop at 16 deep, the rest is the text of
// the innermost box, with one problem. The time bound is far above the time
// taken; it only catches a quadratic walk.
TEST(MarkdownBlocksLarge, DeepTipBoxes) {
    constexpr std::size_t kDepth = 1 << 20;
    auto const started = std::chrono::steady_clock::now();
    {
        // The tree lives in an inner scope that closes before the clock is read, so the time to
        // destroy it counts toward the bound as well.
        Parsed const parsed = parse(std::string(kDepth, '>'));
        ASSERT_EQ(parsed.blocks.size(), 1u);
        std::vector<std::string> expected{"page.md:1: tip boxes nest at most 16 deep; the '>' beyond are shown as text"};
        // Grows the list from the one depth message to 16 entries. The 15 added ones stand for the
        // 15 boxes that lie inside another box.
        expected.resize(16, "page.md:1: a tip box holds only paragraphs and lists");
        EXPECT_EQ(messages(parsed), expected);
        std::size_t depth = 0;
        MarkdownBlock const* box = &parsed.blocks[0];
        // Counts boxes until the first block of another kind. A box without a child would make
        // at() throw, which fails the test instead of reading past the end.
        for (; box->kind == BlockKind::TipBox; box = &box->children.at(0)) ++depth;
        EXPECT_EQ(depth, 16u);
        EXPECT_EQ(box->kind, BlockKind::Paragraph);
        // The 16 boxes use up one '>' each, so 1048576 - 16 = 1048560 of them remain as text.
        EXPECT_EQ(textOf(box->spans), std::string(kDepth - 16, '>'));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

    // A line of a deeper box starts a paragraph of the 16th box, and the
    // depth is reported once.
    Parsed const lines = parse(std::string(20, '>') + " a\n" + std::string(17, '>') + " b\n" + std::string(16, '>') + " c");
    // Again 15 for the nested boxes and one for the depth, although two of the lines go too deep.
    EXPECT_EQ(lines.problems.size(), 16u);
    MarkdownBlock const* inner = &lines.blocks.at(0);
    // Starts at box 1 and takes 15 steps, which ends at box 16.
    for (int level = 1; level < 16; ++level) inner = &inner->children.at(0);
    ASSERT_EQ(inner->children.size(), 2u);
    EXPECT_EQ(inner->children[0].kind, BlockKind::Paragraph);
    // Of 20 marks 16 open boxes and 4 stay as text. The second line has 17, so one stays and a new
    // paragraph starts; the third has exactly 16, so "c" simply continues that paragraph.
    EXPECT_EQ(textOf(inner->children[0].spans), ">>>> a");
    EXPECT_EQ(textOf(inner->children[1].spans), "> b c");
}

// Deep enough that a copy or comparison by recursion would run out of stack.
TEST(MarkdownBlocksLarge, DeepTreesCopyAndCompare) {
    constexpr std::size_t kDepth = 200000;
    std::vector<MarkdownBlock> deep(1);
    MarkdownBlock* last = &deep[0];
    // Built by hand, because the parser stops at 16 boxes. The pointer stays valid as the chain
    // grows, since each list of children receives a single element and never has to move it.
    for (std::size_t i = 1; i < kDepth; ++i) {
        last->kind = BlockKind::TipBox;
        last = &last->children.emplace_back();
    }
    last->kind = BlockKind::Paragraph;
    // The span is taken from a real parse, so its other members hold what the parser would give
    // them.
    last->spans = parse("x").blocks.at(0).spans;
    std::vector<MarkdownBlock> copy = deep;
    EXPECT_EQ(copy, deep);
    MarkdownBlock* innermost = &copy.at(0);
    while (!innermost->children.empty()) innermost = &innermost->children[0];
    ASSERT_EQ(innermost->kind, BlockKind::Paragraph);
    // Only the innermost text differs, 199999 boxes down, so the comparison must walk the whole
    // chain to see it.
    innermost->spans.at(0).text = "y";
    EXPECT_NE(copy, deep);
    // Assigning over a tree that is already deep must also release the old one, and both trees are
    // destroyed when the test ends. Those steps need to manage the depth without recursion too.
    copy = deep;
    EXPECT_EQ(copy, deep);
}

}  // namespace
}  // namespace vastrel::learn
