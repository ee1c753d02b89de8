/*
 * Turns a link's text into a kind and target, decides whether a click may act on it, and gathers
 * links and heading anchors from parsed blocks. parseLink judges spelling alone; mayFollow then
 * looks window ids and Help tabs up in the vocabulary. linksOf hands out link texts unparsed, so a
 * caller that needs the kind runs parseLink on them.
 */
#include "learn/links.h"

#include "learn/text_blanks.h"
#include "learn/window_vocabulary.h"

namespace vastrel::learn {

Link parseLink(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return {};
    for (auto const& [prefix, kind] : {std::pair{std::string_view("window:"), LinkKind::Window},
                                      std::pair{std::string_view("help:"), LinkKind::Help}}) {
        // Blanks around the name are dropped, so "window: empires " gives the Window target
        // "empires"; a bare "window:" is Invalid.
        if (!text.starts_with(prefix)) continue;
        std::string_view const rest = trimBlanks(text.substr(prefix.size()));
        if (rest.empty()) return {};
        return Link{kind, std::string(rest), {}};
    }
    if (text.starts_with("https://") || text.starts_with("http://")) return Link{LinkKind::Web, std::string(text), {}};
    // Must follow the prefix and web tests, whose texts hold a colon themselves. Here a colon or
    // inner blank makes the link Invalid.
    if (text.find_first_of(": \t") != std::string_view::npos) return {};
    std::size_t const hash = text.find('#');
    if (hash == std::string_view::npos) return Link{LinkKind::Page, std::string(text), {}};
    if (text.size() == 1) return {};
    // Splits at the first '#': "settings#controls" gives both parts, "#mines" an empty target,
    // "settings#" an empty anchor.
    return Link{LinkKind::Page, std::string(text.substr(0, hash)), std::string(text.substr(hash + 1))};
}

bool mayFollow(Link const& link) noexcept {
    switch (link.kind) {
    case LinkKind::Page:
    case LinkKind::Web: return true;
    case LinkKind::Window: {
        WindowInfo const* window = findWindow(link.target);
        return window != nullptr && window->openable;
    }
    case LinkKind::Help: return isHelpTab(link.target);
    case LinkKind::Invalid: break;
    }
    return false;
}

namespace {

void addLinks(std::vector<LinkRef>& links, std::vector<Span> const& spans, std::int32_t line) {
    std::string_view previous;
    for (Span const& span : spans) {
        // One link broken into several spans, by bold text for example, counts once. A span
        // without a link resets `previous`, so the same link further on counts again.
        if (!span.link.empty() && span.link != previous) links.push_back(LinkRef{span.link, line});
        previous = span.link;
    }
}

void addListLinks(std::vector<LinkRef>& links, MarkdownList const& list, std::int32_t line) {
    for (ListItem const& item : list.items) {
        addLinks(links, item.spans, line);
        for (MarkdownList const& nested : item.children) addListLinks(links, nested, line);
    }
}

}  // namespace

std::vector<LinkRef> linksOf(std::vector<MarkdownBlock> const& blocks) {
    std::vector<LinkRef> links;
    walkBlocks(
        blocks,
        [&](MarkdownBlock const& block) {
            switch (block.kind) {
            case BlockKind::Heading:
            case BlockKind::Paragraph: addLinks(links, block.spans, block.line); break;
            case BlockKind::List: addListLinks(links, block.list, block.line); break;
            case BlockKind::Table:
                for (TableCell const& cell : block.header) addLinks(links, cell, block.line);
                for (TableRow const& row : block.rows) {
                    for (TableCell const& cell : row) addLinks(links, cell, block.line);
                }
                break;
            // The parser gives a box children only, so the box itself adds nothing.
            case BlockKind::TipBox: break;
            }
        },
        [](MarkdownBlock const&) {});
    return links;
}

std::vector<std::string> anchorsOf(std::vector<MarkdownBlock> const& blocks) {
    std::vector<std::string> anchors;
    walkBlocks(
        blocks,
        [&](MarkdownBlock const& block) {
            if (block.kind == BlockKind::Heading) anchors.push_back(block.anchor);
        },
        [](MarkdownBlock const&) {});
    return anchors;
}

}  // namespace vastrel::learn
