#pragma once
// Draws a parsed learning document (a manual page, a lesson step's text)
// into the current Dear ImGui window: headings, paragraphs, lists, tables
// and tip boxes, with its own word wrap. It reserves the space it draws
// with invisible items so the window scrolls, keeps nothing between frames,
// and tells the caller the link clicked this frame. Span texts come from
// anyone's folder: they are drawn as plain text, never as a format.
#include "client/classic/kit/painter.h"
#include "learn/links.h"
#include "learn/markdown_blocks.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// What a view tells the renderer about links; owned by the view.
struct DocumentLinks {
    // The anchor of the heading to bring to the top; cleared once it is
    // drawn, kept when no heading carries it.
    std::string scrollAnchor;
    // Whether a link can be followed now; none: every link can. Left as
    // made, a link that names no page, openable window or Help tab cannot.
    std::function<bool(learn::Link const&)> canFollow = learn::mayFollow;
    // The tooltip over a link that canFollow refuses.
    std::string refusal;
};

// Once per frame inside an open window or child region. The clicked link's
// target as the span holds it, unparsed.
[[nodiscard]] std::optional<std::string> drawDocument(Painter const& painter,
                                                      std::vector<learn::MarkdownBlock> const& blocks,
                                                      DocumentLinks& links);

}  // namespace vastrel::client::classic
