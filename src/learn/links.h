#pragma once
// The targets of the learning content's links: a manual page with an
// optional section ("settings#controls", "#mines"), an in-game window
// ("window:empires"), a tab of the Help window ("help:hotkeys") or a web
// address.

#include "learn/markdown_blocks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

enum class LinkKind : std::uint8_t { Page = 0, Window = 1, Help = 2, Web = 3, Invalid = 4 };

struct Link {
    LinkKind kind = LinkKind::Invalid;
    // The page slug (maybe empty: this page), the window id, the Help tab or
    // the whole web address; empty for an invalid link.
    std::string target;
    std::string anchor;  // a page link's section, maybe empty

    friend bool operator==(Link const&, Link const&) = default;
};

// A link as it stands in a list of blocks.
struct LinkRef {
    std::string target;     // as the span holds it, unparsed
    std::int32_t line = 0;  // of the block it stands in

    friend bool operator==(LinkRef const&, LinkRef const&) = default;
};

// Never fails; what it cannot read is Invalid. Whether the page, section,
// window or tab exists is for the link checks.
//
// A Web link is any text beginning "http://" or "https://", and its target
// is text from a file of any folder. Whoever opens one (the client, when it
// is clicked) hands the whole address to SDL_OpenURL, the client's one
// opener (openInBrowser, client/classic/windows/learn/learning_content.h):
// the address is one argument, never a text a shell reads. No other scheme
// is a Web link, so "file:", "javascript:" and the like open nothing.
[[nodiscard]] Link parseLink(std::string_view text);

// Whether a click may act on the link now. Content from any folder may
// name a window that needs a chosen planet, a battle or a question, or a
// Help tab that does not exist; the link checks only report those, so the
// one who acts on a click asks here again: a window link opens only a
// known, openable window, a Help link only a known tab. A page link still
// needs its page found, and an invalid link is never followed.
[[nodiscard]] bool mayFollow(Link const& link) noexcept;

// Every link, in reading order: within one run of spans (a heading's, a
// paragraph's, an item's, a cell's), each span whose link differs from the
// span before it.
[[nodiscard]] std::vector<LinkRef> linksOf(std::vector<MarkdownBlock> const& blocks);

// The anchors of every heading, tip boxes' included, in block order.
[[nodiscard]] std::vector<std::string> anchorsOf(std::vector<MarkdownBlock> const& blocks);

}  // namespace vastrel::learn
