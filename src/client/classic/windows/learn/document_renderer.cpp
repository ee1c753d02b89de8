/*
 * Draws parsed Markdown blocks into the current Dear ImGui window and returns the link clicked in
 * that frame, if there is one. drawBlocks hands each block to the method for its kind, and all
 * text ends up in drawSpans, which lays it out, finds the link under the mouse and paints. The
 * text goes straight to the draw list and does not move the cursor, so the callers reserve its
 * height afterwards. The renderer lives for one frame's drawing; what lasts longer, such as the
 * anchor to scroll to, is in the caller's DocumentLinks.
 */
#include "client/classic/windows/learn/document_renderer.h"

#include "client/classic/windows/learn/document_layout.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {

namespace {

constexpr ImU32 rgb(int r, int g, int b) { return IM_COL32(r, g, b, 255); }

constexpr ImU32 kLabel = rgb(125, 159, 255);
constexpr ImU32 kBody = rgb(228, 228, 228);
constexpr ImU32 kRule = rgb(79, 101, 162);
constexpr ImU32 kRefused = rgb(96, 96, 96);
constexpr ImU32 kHovered = rgb(216, 240, 255);
constexpr ImU32 kLink = rgb(143, 208, 255);
constexpr ImU32 kItalic = rgb(232, 216, 152);
constexpr ImU32 kCodeBox = rgb(16, 28, 64);
constexpr ImU32 kTipBox = rgb(10, 20, 48);
// Dear ImGui refuses tables wider than this; a document may ask for more.
constexpr std::size_t kMostColumns = 64;

// The end is passed explicitly because a string_view need not be zero-terminated. FLT_MAX and a
// wrap width of 0 keep the text on a single line.
float textWidth(ImFont* font, float size, std::string_view text) {
    if (text.empty()) return 0;
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

class DocumentRenderer {
public:
    // A missing body font falls back to the window's current one, and a missing button font to the
    // text font. All sizes follow both the interface scale and the text scale, the paddings based
    // on `s_` the interface scale alone.
    DocumentRenderer(Painter const& painter, DocumentLinks& links) : painter_(painter), links_(links) {
        s_ = painter.uiScale();
        float const t = painter.textScale;
        ImFont* const current = ImGui::GetFont();
        textFont_ = painter.fonts && painter.fonts->body ? painter.fonts->body : current;
        titleFont_ = painter.fonts && painter.fonts->button ? painter.fonts->button : textFont_;
        textSize_ = 13 * s_ * t;
        titleSize_ = 17 * s_ * t;
        lineHeight_ = textSize_;
        gap_ = lineHeight_ + 2 * s_;
        space_ = textWidth(textFont_, textSize_, " ");
        // The offset of the second stroke of bold text, in whole pixels and at least 1: a text
        // size of 26 gives 2, and one of 10 still gives 1.
        unit_ = std::max(1.0f, std::round(textSize_ / 13));
    }

    // The target of the link clicked during this pass; empty when none was clicked or the link may
    // not be followed.
    std::optional<std::string> result;

    void drawBlocks(std::vector<learn::MarkdownBlock> const& blocks, float indent, bool inTip);

private:
    float drawSpans(std::vector<learn::Span> const& spans, ImFont* font, float size, ImU32 colour, bool allBold,
                    TextAlign align, float x, float width, float y);
    void drawHeading(learn::MarkdownBlock const& block, float indent);
    void drawList(learn::MarkdownList const& list, float indent);
    void drawTable(learn::MarkdownBlock const& block, float indent);
    void drawTip(learn::MarkdownBlock const& block, float indent);
    // Without a `canFollow` function every link counts as one to follow.
    [[nodiscard]] bool follows(std::string const& target) const {
        return !links_.canFollow || links_.canFollow(learn::parseLink(target));
    }
    // Claims the room of text already painted through the draw list, so that the cursor moves
    // below it and the window knows its extent. It also becomes the last item, whose rectangle
    // drawHeading reads.
    void reserve(float x, float y, float width, float height) {
        ImGui::SetCursorScreenPos({x, y});
        ImGui::Dummy({std::max(width, 0.0f), height});
    }

    Painter const& painter_;
    DocumentLinks& links_;
    ImFont* textFont_ = nullptr;
    ImFont* titleFont_ = nullptr;
    float s_ = 1;
    float textSize_ = 13;
    float titleSize_ = 17;
    float lineHeight_ = 13;
    float gap_ = 15;
    float space_ = 0;
    float unit_ = 1;
    // Overwritten by each drawSpans call and kept for its storage; nothing may rely on it after
    // the next call.
    SpanLayout layout_;
    // The target under the mouse. It stays set for the rest of the pass, so pieces drawn later
    // with the same target light up too.
    std::string hovered_;
    std::string recorded_;
};

// Returns the height used and leaves the cursor alone; the caller must claim the room. The pieces
// are gone through twice: the hovered link has to be known before painting, so that all pieces of
// a link broken over several lines light up together.
float DocumentRenderer::drawSpans(std::vector<learn::Span> const& spans, ImFont* font, float size, ImU32 colour,
                                  bool allBold, TextAlign align, float x, float width, float y) {
    TextMetrics metrics;
    metrics.measure = [font, size](std::string_view text) { return textWidth(font, size, text); };
    // The body text's space was measured once in the constructor; another font or size needs its
    // own.
    metrics.space = font == textFont_ && size == textSize_ ? space_ : textWidth(font, size, " ");
    metrics.boldExtra = unit_;
    // Two units on each side of the code's text: the painting below shifts the text by 2 inside
    // its box.
    metrics.codeExtra = 4 * s_;
    layoutSpans(spans, allBold, align, width, metrics, layout_);
    // Never less than the body's line distance, so that a smaller font does not draw the lines
    // together.
    float const lineHeight = std::max(size + 2 * s_, gap_);

    bool const recording = script::itemRecordingOn();
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    ImVec2 const clipMin = drawList->GetClipRectMin();
    ImVec2 const clipMax = drawList->GetClipRectMax();
    ImVec2 const mouse = ImGui::GetIO().MousePos;
    bool const windowHovered = ImGui::IsWindowHovered();
    std::string const* hoveredHere = nullptr;
    for (LaidPiece const& piece : layout_.pieces) {
        learn::Span const& span = spans[piece.span];
        if (span.link.empty()) continue;
        float const left = x + piece.x;
        float const top = y + static_cast<float>(piece.line) * lineHeight;
        // Recorded before the hover test, so links are noted wherever the mouse is.
        if (recording) {
            recorded_.assign("link:").append(span.link);
            script::recordItem(recorded_, {left, top}, {left + piece.width, top + lineHeight}, 0);
        }
        if (!windowHovered) continue;
        // Cut to the visible part, so a link scrolled out of view cannot be hit through what
        // covers its place. The right and bottom edges do not count, so two touching pieces never
        // both claim the mouse.
        float const x0 = std::max(left, clipMin.x);
        float const y0 = std::max(top, clipMin.y);
        float const x1 = std::min(left + piece.width, clipMax.x);
        float const y1 = std::min(top + lineHeight, clipMax.y);
        if (mouse.x >= x0 && mouse.x < x1 && mouse.y >= y0 && mouse.y < y1) hoveredHere = &span.link;
    }
    if (hoveredHere) {
        hovered_ = *hoveredHere;
        if (follows(hovered_)) {
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) result = hovered_;
        } else {
            // Goes through "%s" so that a percent sign in the text is not taken for a format.
            ImGui::SetTooltip("%s", links_.refusal.c_str());
        }
    }

    for (LaidPiece const& piece : layout_.pieces) {
        learn::Span const& span = spans[piece.span];
        bool const isHovered = !span.link.empty() && !hovered_.empty() && span.link == hovered_;
        ImU32 pieceColour = colour;
        if (!span.link.empty()) {
            // A refused link keeps its grey even under the mouse. A link's colour also goes before
            // those of code and italics.
            pieceColour = !follows(span.link) ? kRefused : isHovered ? kHovered : kLink;
        } else if (span.code) {
            pieceColour = kLabel;
        } else if (span.italic) {
            pieceColour = kItalic;
        }
        float const left = x + piece.x;
        float const top = y + static_cast<float>(piece.line) * lineHeight;
        float const right = left + piece.width;
        float textLeft = left;
        if (span.code) {
            drawList->AddRectFilled({left, top}, {right, top + size + s_}, kCodeBox);
            textLeft += 2 * s_;
        }
        std::string_view const text = pieceText(spans, piece);
        if (!text.empty()) {
            char const* const begin = text.data();
            char const* const end = begin + text.size();
            drawList->AddText(font, size, {textLeft, top}, pieceColour, begin, end);
            // Bold is the same text painted again, `unit_` to the right. The layout has added that
            // much to the piece's width, so the next piece is not touched.
            if (span.bold || allBold) drawList->AddText(font, size, {textLeft + unit_, top}, pieceColour, begin, end);
        }
        if (isHovered) drawList->AddLine({left, top + size}, {right, top + size}, pieceColour, 1);
    }
    // The layout counts at least one line, so an empty paragraph or cell still has a line's
    // height.
    return static_cast<float>(layout_.lines) * lineHeight;
}

void DocumentRenderer::drawHeading(learn::MarkdownBlock const& block, float indent) {
    ImVec2 const at = ImGui::GetCursorScreenPos();
    float const room = ImGui::GetContentRegionAvail().x;
    // Has to run while the cursor is still at the heading's top, which is the place scrolled to.
    // The request is cleared once met; otherwise every frame would pull the view back here.
    if (!links_.scrollAnchor.empty() && links_.scrollAnchor == block.anchor) {
        ImGui::SetScrollHereY(0);
        links_.scrollAnchor.clear();
    }
    // Levels 1 and 2 use the title font and size. Deeper ones keep the body's and are told apart
    // by being bold throughout, which is what passing `!title` does.
    bool const title = block.level <= 2;
    ImU32 const colour = block.level <= 1 ? rgb(255, 255, 255) : block.level == 2 ? rgb(125, 159, 255) : rgb(192, 192, 192);
    float const height = drawSpans(block.spans, title ? titleFont_ : textFont_, title ? titleSize_ : textSize_, colour,
                                   !title, TextAlign::Left, at.x + indent, room - indent, at.y);
    reserve(at.x + indent, at.y, room - indent, height);
    // Comes after `reserve`, because the rectangle recorded is that of the item made there.
    if (!block.anchor.empty() && script::itemRecordingOn()) {
        recorded_.assign("anchor:").append(block.anchor);
        script::recordItem(recorded_, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
    // Only the top level gets a rule under it, with 3 units of room below.
    if (block.level <= 1) {
        float const below = ImGui::GetCursorScreenPos().y;
        ImGui::GetWindowDrawList()->AddLine({at.x + indent, below}, {at.x + room, below}, kRule, 1);
        ImGui::Dummy({0, 3 * s_});
    }
}

// Walks depth first: an item's text, then its child lists, then the next item. Each level adds one
// marker's width to the indent.
void DocumentRenderer::drawList(learn::MarkdownList const& top, float indent) {
    // Nested lists are walked with a stack of their own: a document's
    // nesting never becomes the program's.
    struct Level {
        learn::MarkdownList const* list;
        std::size_t next;
        float indent;
    };
    std::vector<Level> stack{{&top, 0, indent}};
    float const marker = 20 * s_;
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.list->items.size()) {
            stack.pop_back();
            continue;
        }
        // Moved on before the children are pushed, so that the walk goes on with the next item
        // when it comes back to this level.
        std::size_t const index = level.next++;
        learn::ListItem const& item = level.list->items[index];
        // Copied because the pushes below may move the stack's storage, after which `level` must
        // not be used. `item` belongs to the document and stays valid.
        float const at = level.indent;
        ImVec2 const cursor = ImGui::GetCursorScreenPos();
        float const room = ImGui::GetContentRegionAvail().x;
        ImDrawList* const drawList = ImGui::GetWindowDrawList();
        if (level.list->ordered) {
            char number[24];
            // Added up in the wider type so that a large start number does not overflow. A list
            // starting at 3 shows "5." for its third item, index 2.
            long long const value = static_cast<long long>(level.list->start) + static_cast<long long>(index);
            int const length = std::snprintf(number, sizeof number, "%lld.", value);
            float const width = textWidth(textFont_, textSize_, std::string_view(number, static_cast<std::size_t>(length)));
            // Set from the right, ending 4 units before the text, so that "9." and "10." line up
            // at their dots.
            drawList->AddText(textFont_, textSize_, {cursor.x + at + marker - width - 4 * s_, cursor.y}, kLabel, number,
                              number + length);
        } else {
            drawList->AddCircleFilled({cursor.x + at + 0.45f * marker, cursor.y + 0.45f * gap_},
                                      std::max(2.2f * s_, 1.5f), kLabel);
        }
        // Deep nesting could use up all the room; the text keeps at least 40 units and may then
        // reach past the window's edge.
        float const width = std::max(room - (at + marker), 40 * s_);
        float const height =
            drawSpans(item.spans, textFont_, textSize_, kBody, false, TextAlign::Left, cursor.x + at + marker, width, cursor.y);
        reserve(cursor.x + at + marker, cursor.y, width, height);
        // Pushed last to first, so the first child list lies on top of the stack and is drawn
        // first.
        for (auto child = item.children.rbegin(); child != item.children.rend(); ++child) {
            stack.push_back({&*child, 0, at + marker});
        }
    }
}

// The header sets the number of columns: further cells of a row are left out, missing ones drawn
// empty. The header must not be empty, as Dear ImGui needs at least one column; drawBlocks sees to
// that.
void DocumentRenderer::drawTable(learn::MarkdownBlock const& block, float indent) {
    std::size_t const columns = std::min(block.header.size(), kMostColumns);
    auto naturalWidth = [this](learn::TableCell const& cell) {
        float width = 0;
        for (learn::Span const& span : cell) width += textWidth(textFont_, textSize_, span.text);
        // Capped so that one long text does not take the width from all other columns; beyond this
        // it wraps.
        return std::min(width, 320 * s_);
    };
    // At most kMostColumns, on the stack.
    float widths[kMostColumns];
    // At least 30 units, even for an empty heading. These are stretch weights, not final widths:
    // columns of 60 and 180 share the table's width as 1 to 3.
    for (std::size_t j = 0; j < columns; ++j) widths[j] = std::max(30 * s_, naturalWidth(block.header[j]));
    for (learn::TableRow const& row : block.rows) {
        for (std::size_t j = 0; j < columns && j < row.size(); ++j) widths[j] = std::max(widths[j], naturalWidth(row[j]));
    }
    // Tested because Dear ImGui takes an indent of 0 to mean its default indent. The Unindent at
    // the end has the same test, so the two stay paired.
    if (indent > 0) ImGui::Indent(indent);
    // Every table is called "##table"; the block's address tells them apart.
    ImGui::PushID(&block);
    ImGuiTableFlags const flags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingStretchProp;
    if (ImGui::BeginTable("##table", static_cast<int>(columns), flags)) {
        char id[24];  // "##c" and any column number
        for (std::size_t j = 0; j < columns; ++j) {
            std::snprintf(id, sizeof id, "##c%zu", j);
            ImGui::TableSetupColumn(id, ImGuiTableColumnFlags_WidthStretch, widths[j]);
        }
        auto alignOf = [&block](std::size_t j) {
            learn::TableAlign const align = j < block.aligns.size() ? block.aligns[j] : learn::TableAlign::Left;
            return align == learn::TableAlign::Center ? TextAlign::Center
                   : align == learn::TableAlign::Right ? TextAlign::Right
                                                       : TextAlign::Left;
        };
        // A named object rather than a temporary, so that a missing cell can be bound by reference
        // just like a present one.
        static learn::TableCell const empty;
        auto drawRow = [&](learn::TableRow const& cells, bool header) {
            ImGui::TableNextRow();
            if (header) ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, kCodeBox);
            for (std::size_t j = 0; j < columns; ++j) {
                ImGui::TableSetColumnIndex(static_cast<int>(j));
                ImVec2 const at = ImGui::GetCursorScreenPos();
                float const width = std::max(ImGui::GetContentRegionAvail().x, 10 * s_);
                learn::TableCell const& cell = j < cells.size() ? cells[j] : empty;
                float const height = drawSpans(cell, textFont_, textSize_, header ? kLabel : kBody, header, alignOf(j),
                                               at.x, width, at.y);
                // Gives the cell its height; the row becomes as high as its tallest cell, and the
                // next row starts below that.
                ImGui::Dummy({width, height});
            }
        };
        drawRow(block.header, true);
        for (learn::TableRow const& row : block.rows) drawRow(row, false);
        ImGui::EndTable();
    }
    ImGui::PopID();
    if (indent > 0) ImGui::Unindent(indent);
}

// The box goes behind its text, but its height is known only after the text is drawn. So the text
// is painted into channel 1 first, then the box into channel 0, and the merge puts channel 0
// underneath. A draw list cannot be split again while split, so a tip must not hold another.
void DocumentRenderer::drawTip(learn::MarkdownBlock const& block, float indent) {
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    drawList->ChannelsSplit(2);
    drawList->ChannelsSetCurrent(1);
    ImVec2 const at = ImGui::GetCursorScreenPos();
    float const room = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy({0, 4 * s_});
    drawBlocks(block.children, indent + 12 * s_, true);
    ImGui::Dummy({0, 4 * s_});
    float const bottom = ImGui::GetCursorScreenPos().y;
    drawList->ChannelsSetCurrent(0);
    // The box, then a bar 3 units wide along its left edge, painted over it. Both span the 4 units
    // of padding above and below the text.
    drawList->AddRectFilled({at.x + indent, at.y}, {at.x + room, bottom}, kTipBox);
    drawList->AddRectFilled({at.x + indent, at.y}, {at.x + indent + 3 * s_, bottom}, kLabel);
    drawList->ChannelsMerge();
}

// Puts a gap before every block but the first, larger before a heading so that it stands off from
// the text above. Tips call back into this with `inTip` set, and then tables and further tips are
// passed over.
void DocumentRenderer::drawBlocks(std::vector<learn::MarkdownBlock> const& blocks, float indent, bool inTip) {
    // A tip inside a tip is not drawn, so this goes at most two deep.
    bool first = true;
    for (learn::MarkdownBlock const& block : blocks) {
        if (!first) {
            bool const bigHeading = block.kind == learn::BlockKind::Heading && block.level <= 2;
            bool const smallHeading = block.kind == learn::BlockKind::Heading && block.level >= 3;
            // With a `gap_` of 15 this is 13.5 before a level 1 or 2 heading, 9 before a deeper
            // one and 6.75 before other blocks.
            float const f = bigHeading ? 0.9f : smallHeading ? 0.6f : 0.45f;
            ImGui::Dummy({0, f * gap_});
        }
        first = false;
        switch (block.kind) {
            case learn::BlockKind::Heading:
                drawHeading(block, indent);
                break;
            case learn::BlockKind::Paragraph: {
                ImVec2 const at = ImGui::GetCursorScreenPos();
                float const width = std::max(ImGui::GetContentRegionAvail().x - indent, 40 * s_);
                float const height =
                    drawSpans(block.spans, textFont_, textSize_, kBody, false, TextAlign::Left, at.x + indent, width, at.y);
                reserve(at.x + indent, at.y, width, height);
                break;
            }
            case learn::BlockKind::List:
                drawList(block.list, indent);
                break;
            case learn::BlockKind::Table:
                if (!inTip && !block.header.empty()) drawTable(block, indent);
                break;
            case learn::BlockKind::TipBox:
                if (!inTip) drawTip(block, indent);
                break;
        }
    }
}

}  // namespace

// Must be called between the Begin and End of a Dear ImGui window, since it draws at that window's
// cursor. It may clear `links.scrollAnchor`.
std::optional<std::string> drawDocument(Painter const& painter, std::vector<learn::MarkdownBlock> const& blocks,
                                        DocumentLinks& links) {
    DocumentRenderer renderer(painter, links);
    // Without vertical spacing the reserved heights follow each other exactly, and the only gaps
    // are those drawBlocks puts in. The horizontal spacing is kept.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 0});
    renderer.drawBlocks(blocks, 0, false);
    ImGui::PopStyleVar();
    // Moved explicitly: a member of a local object is not moved from by a plain return.
    return std::move(renderer.result);
}

}  // namespace vastrel::client::classic
