/*
 * Turns Markdown text into a Document and offers the helpers that work on its blocks.
 * parseDocument cuts the text with splitLines, takes an optional front matter off the top, hands
 * the remaining lines to parseMarkdown, then assigns anchors and picks the title from the finished
 * blocks. Problems from these steps go into one list in that order. Anchors, title and plain text
 * all rest on spansText, so they hold the text of the spans without their styles.
 */
#include "learn/document.h"

#include "core/format.h"
#include "learn/text_blanks.h"

#include <map>

namespace vastrel::learn {

std::vector<SourceLine> splitLines(std::string_view text) {
    std::vector<SourceLine> lines;
    std::int32_t number = 1;
    while (true) {
        std::size_t const feed = text.find('\n');
        std::string_view piece = text.substr(0, feed);
        // The last piece loses its carriage return too, even with no line feed behind it.
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        lines.push_back(SourceLine{piece, number++});
        // The check stands after the push, so "a\n" gives "a" and "", and the result is never
        // empty; lines.front() in parseDocument relies on that.
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
    return lines;
}

std::string anchorSlug(std::string_view text) {
    std::string slug;
    for (char const c : text) {
        // A plain char may be signed, which would make the bytes of UTF-8 letters negative and
        // fail the test against 0x80.
        auto const byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || byte >= 0x80) {
            slug.push_back(c);
        } else if (c >= 'A' && c <= 'Z') {
            slug.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == ' ') {
            slug.push_back('-');
        }
    }
    return slug;
}

void assignAnchors(std::vector<MarkdownBlock>& blocks) {
    std::map<std::string, int, std::less<>> counters;
    walkBlocks(
        blocks,
        [&](MarkdownBlock& block) {
            if (block.kind != BlockKind::Heading) return;
            std::string base = anchorSlug(spansText(block.spans));
            // A reference, so that the increment below reaches the map: three "Trade" headings get
            // "trade", "trade-1" and "trade-2".
            int& counter = counters[base];
            block.anchor = counter == 0 ? base : core::format("{}-{}", base, counter);
            ++counter;
        },
        [](MarkdownBlock&) {});
}

namespace {

void appendPiece(std::string& out, std::vector<Span> const& spans) {
    // No space at the very start or right after the line feed that ends a block.
    if (!out.empty() && out.back() != '\n') out.push_back(' ');
    out += spansText(spans);
}

void appendItems(std::string& out, MarkdownList const& list) {
    for (ListItem const& item : list.items) {
        appendPiece(out, item.spans);
        for (MarkdownList const& nested : item.children) appendItems(out, nested);
    }
}

}  // namespace

std::string plainText(std::vector<MarkdownBlock> const& blocks) {
    std::string out;
    walkBlocks(
        blocks,
        [&](MarkdownBlock const& block) {
            switch (block.kind) {
            case BlockKind::Heading:
            case BlockKind::Paragraph: appendPiece(out, block.spans); break;
            case BlockKind::List: appendItems(out, block.list); break;
            case BlockKind::Table:
                for (TableCell const& cell : block.header) appendPiece(out, cell);
                for (TableRow const& row : block.rows) {
                    for (TableCell const& cell : row) appendPiece(out, cell);
                }
                break;
            case BlockKind::TipBox: break;
            }
        },
        [&](MarkdownBlock const&) { out.push_back('\n'); });
    return out;
}

Document parseDocument(std::string_view text, std::string_view file, bool frontMatter) {
    Document document;
    std::vector<SourceLine> lines = splitLines(text);
    std::size_t bodyStart = 0;
    if (frontMatter && trimBlanks(lines.front().text) == "---") {
        std::size_t close = 1;
        while (close < lines.size() && trimBlanks(lines[close].text) != "---") ++close;
        // Without a closing line bodyStart stays 0, so the whole text, the opening "---" included,
        // is parsed as body.
        if (close == lines.size()) {
            document.problems.push_back(Problem{std::string(file), 1, "the front matter has no closing '---'"});
        } else {
            for (std::size_t i = 1; i < close; ++i) {
                std::string_view const entry = trimBlanks(lines[i].text);
                if (entry.empty() || entry.front() == '#') continue;
                std::size_t const colon = entry.find(':');
                std::string_view const key = trimBlanks(entry.substr(0, colon));
                if (key != "windows") {
                    document.problems.push_back(
                        Problem{std::string(file), lines[i].line, core::format("unknown front matter key '{}'", key)});
                    continue;
                }
                // Here npos + 1 would wrap to 0 and make the word "windows" itself a window name.
                if (colon == std::string_view::npos) continue;
                std::string_view rest = entry.substr(colon + 1);
                while (true) {
                    std::size_t const comma = rest.find(',');
                    std::string_view const window = trimBlanks(rest.substr(0, comma));
                    // Empty pieces are dropped: "windows: Fleet,, Map," gives "Fleet" and "Map".
                    if (!window.empty()) document.windows.emplace_back(window);
                    if (comma == std::string_view::npos) break;
                    rest.remove_prefix(comma + 1);
                }
            }
            bodyStart = close + 1;
        }
    }
    // The remaining lines keep the numbers splitLines gave them, so problems in the body still
    // point at lines of the whole text.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(bodyStart));
    document.blocks = parseMarkdown(lines, ProblemSink{file, &document.problems});
    assignAnchors(document.blocks);
    for (MarkdownBlock const& block : document.blocks) {
        if (block.kind != BlockKind::Heading || block.level != 1) continue;
        // A heading without text leaves the title empty, so a later '#' heading can still fill it
        // without a problem.
        if (!document.title.empty()) {
            document.problems.push_back(
                Problem{std::string(file), block.line, "a page has one '#' title; use ## for sections"});
        } else {
            document.title = spansText(block.spans);
        }
    }
    return document;
}

}  // namespace vastrel::learn
