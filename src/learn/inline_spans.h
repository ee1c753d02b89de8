#pragma once
// The running text of the learning content's Markdown dialect (a heading, a
// paragraph, a list item, a table cell) as runs of one style each.
//
// The parser is this program's own and knows exactly four marks: "**" for
// bold, "*" for italic, back-quotes for code and "[label](target)" for a
// link; a backslash makes the punctuation character after it plain. There is
// no HTML and no other markup: text such as "<b>x</b>", "<script>" or "&amp;"
// stays literal text in a span. Nothing in a span is markup for another
// renderer, so whoever draws spans draws their text as it stands and never
// hands it to an HTML or rich-text engine.

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct Span {
    std::string text;  // UTF-8 passed through; empty only for an empty code span
    bool bold = false;
    bool italic = false;
    bool code = false;
    // The link target as written between the parentheses, trimmed; empty
    // when the span is no part of a link.
    std::string link;

    friend bool operator==(Span const&, Span const&) = default;
};

// The running style of the scanner.
struct InlineStyle {
    bool bold = false;
    bool italic = false;
    std::string link;
};

// Neighbours never share one style: such runs are always one span. Any
// input gives a list, possibly empty. Time and stack stay linear and bounded
// in the length of the text, however the marks nest.
[[nodiscard]] std::vector<Span> parseInline(std::string_view text);

// The spans' texts joined without separators.
[[nodiscard]] std::string spansText(std::vector<Span> const& spans);

}  // namespace vastrel::learn
