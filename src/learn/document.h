#pragma once
// One Markdown text of the learning content, read whole: a manual page with
// its front matter, or a text inside a lesson. Like the blocks it holds, a
// document is plain text in spans, never markup for another renderer.

#include "learn/markdown_blocks.h"
#include "learn/problem.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct Document {
    std::string title;                  // the plain text of the first '#' heading
    std::vector<std::string> windows;   // as the front matter names them, unchecked
    std::vector<MarkdownBlock> blocks;  // every heading with its anchor
    std::vector<Problem> problems;      // in the order found

    friend bool operator==(Document const&, Document const&) = default;
};

// Never fails. `frontMatter` is for manual pages: a first line "---" opens
// the front matter. The document keeps no view into the text.
[[nodiscard]] Document parseDocument(std::string_view text, std::string_view file, bool frontMatter);

// The text cut at line feeds, one carriage return dropped before each; an
// empty text, or the end after a last line feed, is one empty line.
[[nodiscard]] std::vector<SourceLine> splitLines(std::string_view text);

// Lower-case ASCII letters and digits, '-' for a space, '-' and bytes from
// 0x80 kept, all else dropped; nothing merged or trimmed.
[[nodiscard]] std::string anchorSlug(std::string_view text);

// Gives every heading, tip boxes' included, its anchor: the slug, then "-1",
// "-2" ... for the later headings of the same slug.
void assignAnchors(std::vector<MarkdownBlock>& blocks);

// The blocks' text without marks: the pieces of one block joined by spaces,
// a line feed after each block.
[[nodiscard]] std::string plainText(std::vector<MarkdownBlock> const& blocks);

}  // namespace vastrel::learn
