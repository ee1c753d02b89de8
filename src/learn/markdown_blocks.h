#pragma once
// The block level of the learning content's Markdown dialect: headings,
// paragraphs, lists with one level of nesting, tables and tip boxes. The
// parser is this program's own and knows no HTML: blocks hold spans of plain
// text (see inline_spans.h), never markup for another renderer.
//
// Whatever the lines hold, the parser makes blocks of them, the nearest the
// rules give, and reports what it could not take as written. Tip boxes nest
// as deep as their '>' marks go; the parser, the copies and the destructor of
// blocks, and the walks over them keep their stack bounded however deep.

#include "learn/inline_spans.h"
#include "learn/problem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct SourceLine {
    std::string_view text;  // without its line feed and one carriage return before it
    std::int32_t line = 0;  // from 1
};

struct ProblemSink {
    std::string_view file;
    std::vector<Problem>* problems = nullptr;

    void add(std::int32_t line, std::string message) const;
};

enum class BlockKind : std::uint8_t { Heading = 0, Paragraph = 1, List = 2, Table = 3, TipBox = 4 };

enum class TableAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct ListItem;

struct MarkdownList {
    bool ordered = false;
    std::int32_t start = 1;  // the first number of a numbered list
    std::vector<ListItem> items;

    friend bool operator==(MarkdownList const&, MarkdownList const&) = default;
};

struct ListItem {
    std::vector<Span> spans;
    // Empty, or the one nested list; nested items have no children.
    std::vector<MarkdownList> children;

    friend bool operator==(ListItem const&, ListItem const&) = default;
};

using TableCell = std::vector<Span>;
using TableRow = std::vector<TableCell>;

struct MarkdownBlock {
    BlockKind kind = BlockKind::Paragraph;
    std::int32_t line = 0;   // of its first line: a table's header, a tip box's first '>'
    std::int32_t level = 0;  // 1 to 3 for a heading
    std::string anchor;      // a heading's, once the document has given it one
    std::vector<Span> spans;
    MarkdownList list;
    std::vector<TableCell> header;
    std::vector<TableAlign> aligns;  // one per header cell
    std::vector<TableRow> rows;      // each as long as the header
    std::vector<MarkdownBlock> children;  // a tip box's content

    MarkdownBlock() = default;
    MarkdownBlock(MarkdownBlock const& other);
    MarkdownBlock(MarkdownBlock&&) noexcept = default;
    MarkdownBlock& operator=(MarkdownBlock const& other);
    MarkdownBlock& operator=(MarkdownBlock&&) noexcept = default;
    ~MarkdownBlock();

    friend bool operator==(MarkdownBlock const& a, MarkdownBlock const& b);
};

// In text order. Never fails.
[[nodiscard]] std::vector<MarkdownBlock> parseMarkdown(std::vector<SourceLine> const& lines, ProblemSink const& sink);

struct ListMarker {
    bool isItem = false;
    bool ordered = false;
    std::int32_t number = 0;  // 0 for a bullet
    std::string_view text;
};

// "- text", "-" alone, or up to nine digits, '.' and a blank.
[[nodiscard]] ListMarker parseListMarker(std::string_view text) noexcept;
// The trimmed cell texts; a '|' inside back-quotes or after a backslash
// does not split.
[[nodiscard]] std::vector<std::string> splitTableRow(std::string_view text);
// Whether the line is a table's separator row ("|---|:-:|--:|"); its
// alignments, one per cell, go to `aligns` when given.
bool parseTableSeparator(std::string_view text, std::vector<TableAlign>* aligns = nullptr);

// Visits every block of a list (const or not) in reading order, going into
// the children of tip boxes where they stand: `enter` before a block's
// children, `leave` after them. The walk keeps its own stack.
template <typename Blocks, typename Enter, typename Leave>
void walkBlocks(Blocks& blocks, Enter&& enter, Leave&& leave) {
    struct Level {
        Blocks* blocks;
        std::size_t next;
    };
    std::vector<Level> stack{{&blocks, 0}};
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next == top.blocks->size()) {
            stack.pop_back();
            if (!stack.empty()) leave((*stack.back().blocks)[stack.back().next - 1]);
            continue;
        }
        auto& block = (*top.blocks)[top.next++];
        enter(block);
        if (block.children.empty()) {
            leave(block);
        } else {
            stack.push_back({&block.children, 0});
        }
    }
}

}  // namespace vastrel::learn
