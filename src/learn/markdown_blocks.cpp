/*
 * Parses the lines of a Markdown text into headings, paragraphs, lists, tables and tip boxes, and
 * gives blocks copying, comparing and destruction that do not recurse through nested boxes.
 * BlockParser keeps a stack of line ranges: a tip box has its '>' marks stripped in place and its
 * range pushed, so its content is read before the lines after it. For other lines the order of
 * tests decides the block, and each block method answers the first line it did not take. Mistakes
 * go to the ProblemSink while parsing carries on.
 */
#include "learn/markdown_blocks.h"

#include "core/format.h"
#include "learn/text_blanks.h"

#include <utility>

namespace vastrel::learn {

// Without a list the message is dropped, so callers can report without testing for one.
void ProblemSink::add(std::int32_t line, std::string message) const {
    if (problems != nullptr) problems->push_back(Problem{std::string(file), line, std::move(message)});
}

// Copies, compares and destroys tip boxes level by level, with a stack of
// their own: a box may hold boxes as deep as its '>' marks went.

namespace {

// Leaves out `children`, which the callers walk themselves. A field added to MarkdownBlock must be
// added here and in sameOwnFields, or copies lose it and comparisons overlook it.
void copyOwnFields(MarkdownBlock& to, MarkdownBlock const& from) {
    to.kind = from.kind;
    to.line = from.line;
    to.level = from.level;
    to.anchor = from.anchor;
    to.spans = from.spans;
    to.list = from.list;
    to.header = from.header;
    to.aligns = from.aligns;
    to.rows = from.rows;
}

// The child counts are compared too, since operator== then walks both lists with one index.
bool sameOwnFields(MarkdownBlock const& a, MarkdownBlock const& b) {
    return a.kind == b.kind && a.line == b.line && a.level == b.level && a.anchor == b.anchor && a.spans == b.spans &&
           a.list == b.list && a.header == b.header && a.aligns == b.aligns && a.rows == b.rows &&
           a.children.size() == b.children.size();
}

}  // namespace

MarkdownBlock::MarkdownBlock(MarkdownBlock const& other) {
    copyOwnFields(*this, other);
    std::vector<std::pair<MarkdownBlock const*, MarkdownBlock*>> pending{{&other, this}};
    while (!pending.empty()) {
        auto const [from, to] = pending.back();
        pending.pop_back();
        // Filled whole before any pointer to its elements is kept.
        to->children.resize(from->children.size());
        for (std::size_t i = 0; i < from->children.size(); ++i) {
            copyOwnFields(to->children[i], from->children[i]);
            // Each children vector is resized once, before its elements are pointed to, so the
            // pointers on the stack stay valid.
            if (!from->children[i].children.empty()) pending.emplace_back(&from->children[i], &to->children[i]);
        }
    }
}

MarkdownBlock& MarkdownBlock::operator=(MarkdownBlock const& other) {
    // The copy is complete before it is moved in, so `other` may even be a block inside this one,
    // and a copy that throws leaves this block unchanged.
    if (this != &other) *this = MarkdownBlock(other);
    return *this;
}

MarkdownBlock::~MarkdownBlock() {
    // Ends the chain: the loop below only lets blocks die whose children have been taken out, and
    // their destructors return here.
    if (children.empty()) return;
    std::vector<MarkdownBlock> pending = std::move(children);
    children.clear();
    while (!pending.empty()) {
        MarkdownBlock last = std::move(pending.back());
        pending.pop_back();
        // Lifts the children onto the flat list, so that depth costs list entries and not call
        // stack.
        for (MarkdownBlock& child : last.children) pending.push_back(std::move(child));
        last.children.clear();
    }
}

bool operator==(MarkdownBlock const& a, MarkdownBlock const& b) {
    if (!sameOwnFields(a, b)) return false;
    std::vector<std::pair<MarkdownBlock const*, MarkdownBlock const*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto const [x, y] = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < x->children.size(); ++i) {
            if (!sameOwnFields(x->children[i], y->children[i])) return false;
            // The pair's child counts were already found equal, so the index fits both sides when
            // it is popped.
            if (!x->children[i].children.empty()) pending.emplace_back(&x->children[i], &y->children[i]);
        }
    }
    return true;
}

// Reads "- text" as a bullet and "12. Build" as an ordered item with number 12 and text "Build".
// The indent is trimmed away; callers measure it with indentOf.
ListMarker parseListMarker(std::string_view text) noexcept {
    text = trimBlanks(text);
    ListMarker marker;
    if (text.empty()) return marker;
    // Trimming turns "- " into "-", so an empty bullet has to be recognised without its blank. A
    // number has no such case: "3." alone is plain text.
    if (text == "-") {
        marker.isItem = true;
        return marker;
    }
    if (text.size() >= 2 && text[0] == '-' && (text[1] == ' ' || text[1] == '\t')) {
        marker.isItem = true;
        marker.text = trimBlanks(text.substr(2));
        return marker;
    }
    std::size_t digits = 0;
    std::int32_t number = 0;
    // Nine digits at most, so the number fits an int32. With ten digits, the tenth stands where
    // the '.' must be and the line is no item.
    while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9') {
        number = number * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits + 1 >= text.size() || text[digits] != '.') return marker;
    if (text[digits + 1] != ' ' && text[digits + 1] != '\t') return marker;
    marker.isItem = true;
    marker.ordered = true;
    marker.number = number;
    marker.text = trimBlanks(text.substr(digits + 2));
    return marker;
}

// Splits a row into trimmed cells: "| a \| b | c |" gives "a | b" and "c". The answer has at least
// one cell, so an empty row counts as one empty column.
std::vector<std::string> splitTableRow(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return {std::string()};
    if (text.front() == '|') {
        text.remove_prefix(1);
        if (text.empty() || text == "|") return {std::string()};
    }
    // Drops the closing '|' so that it does not open one more empty cell; an escaped one belongs
    // to the last cell's text.
    if (text.back() == '|' && !(text.size() >= 2 && text[text.size() - 2] == '\\')) text.remove_suffix(1);
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        // The backtick stays in the cell for parseInline; here it only keeps a '|' inside code
        // from splitting. An escaped '|' is unescaped inside code as well.
        if (c == '`') {
            inCode = !inCode;
            cell.push_back(c);
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '|') {
            cell.push_back('|');
            ++i;
        } else if (c == '|' && !inCode) {
            cells.emplace_back(trimBlanks(cell));
            cell.clear();
            inCode = false;
        } else {
            cell.push_back(c);
        }
    }
    cells.emplace_back(trimBlanks(cell));
    return cells;
}

// "|:--|--:|:-:|" gives Left, Right and Center. `aligns` may be null for a mere test and is
// written only when the whole row is valid.
bool parseTableSeparator(std::string_view text, std::vector<TableAlign>* aligns) {
    text = trimBlanks(text);
    if (text.empty() || text.front() != '|') return false;
    std::vector<TableAlign> found;
    for (std::string const& cell : splitTableRow(text)) {
        std::string_view dashes = cell;
        bool const left = !dashes.empty() && dashes.front() == ':';
        if (left) dashes.remove_prefix(1);
        bool const right = !dashes.empty() && dashes.back() == ':';
        if (right) dashes.remove_suffix(1);
        // Each cell needs at least one dash after its colons are removed, so ":" or an empty cell
        // means this is no separator.
        if (dashes.empty() || dashes.find_first_not_of('-') != std::string_view::npos) return false;
        found.push_back(left && right ? TableAlign::Center : right ? TableAlign::Right : TableAlign::Left);
    }
    if (aligns != nullptr) *aligns = std::move(found);
    return true;
}

namespace {

// A tab counts as 4, so one tab is enough to make an item nested.
std::size_t indentOf(std::string_view text) noexcept {
    std::size_t indent = 0;
    for (char const c : text) {
        if (c == ' ') {
            indent += 1;
        } else if (c == '\t') {
            indent += 4;
        } else {
            break;
        }
    }
    return indent;
}

// Stops at 7, enough for isHeadingLine to tell too many from the six it accepts.
std::size_t leadingHashes(std::string_view text) noexcept {
    std::size_t count = 0;
    while (count < text.size() && count < 7 && text[count] == '#') ++count;
    return count;
}

bool isHeadingLine(std::string_view text) noexcept {
    text = trimBlanks(text);
    std::size_t const hashes = leadingHashes(text);
    if (hashes == 0 || hashes > 6) return false;
    // "#" alone is an empty heading, while "#mines" stays text for want of a blank.
    return hashes == text.size() || text[hashes] == ' ' || text[hashes] == '\t';
}

bool isTipLine(std::string_view text) noexcept {
    text = trimBlanks(text);
    return !text.empty() && text.front() == '>';
}

bool isTopLevelItem(std::string_view text) noexcept { return indentOf(text) < 2 && parseListMarker(text).isItem; }

constexpr std::string_view kTipBoxContent = "a tip box holds only paragraphs and lists";
// Boxes in boxes are already a mistake; deeper ones would cost a block and a
// problem for every '>' of a hostile page.
constexpr std::size_t kMaxTipBoxDepth = 16;

// The lines of one level: the whole text, or the content lines of a tip box,
// which take the place of the box's own lines in the work list (the level
// around the box never reads them again).
struct Level {
    std::size_t next;
    std::size_t end;
    // Points to the result or to the children of a block in the level below. That level adds
    // nothing until this one is popped, so neither this pointer nor `box` is left dangling by a
    // growing vector.
    std::vector<MarkdownBlock>* out;
    MarkdownBlock const* box;  // null for the whole text
    std::size_t depth;         // of boxes around these lines
};

class BlockParser {
public:
    BlockParser(std::vector<SourceLine> const& lines, ProblemSink const& sink) : lines_(lines), sink_(sink) {}

    std::vector<MarkdownBlock> run() {
        std::vector<MarkdownBlock> blocks;
        std::vector<Level> levels{{0, lines_.size(), &blocks, nullptr, 0}};
        while (!levels.empty()) {
            // A copy, because pushing a box's level may move the stack's elements. Progress is
            // written back through levels.back().
            Level const level = levels.back();
            if (level.next >= level.end) {
                levels.pop_back();
                // The box is checked once its range is used up, when its children are complete; an
                // inner box is therefore checked before the one around it.
                if (level.box != nullptr) checkTipBox(*level.box);
                continue;
            }
            std::size_t const i = level.next;
            std::string_view const text = lines_[i].text;
            std::size_t next = i + 1;
            if (isBlankText(text)) {
                // skipped
            } else if (isTipLine(text) && level.depth < kMaxTipBoxDepth) {
                next = tipBoxLines(i, level.end);
                MarkdownBlock& box = add(*level.out, BlockKind::TipBox, lines_[i].line);
                // Set before the push, after which back() is the box's own level.
                levels.back().next = next;
                // The box's content is read before the lines after it.
                levels.push_back({i, next, &box.children, &box, level.depth + 1});
                continue;
            } else if (isTipLine(text)) {
                if (!tooDeepReported_) {
                    sink_.add(lines_[i].line, core::format("tip boxes nest at most {} deep; the '>' beyond are shown as text",
                                                           kMaxTipBoxDepth));
                    tooDeepReported_ = true;
                }
                // paragraph() takes its first line untested, so a line too deep for a box still
                // becomes text and the parser moves on.
                next = paragraph(*level.out, i, level.end);
            } else if (isHeadingLine(text)) {
                heading(*level.out, i);
            } else if (isTableStart(i, level.end)) {
                next = table(*level.out, i, level.end);
            } else if (isTopLevelItem(text)) {
                next = list(*level.out, i, level.end);
            } else {
                next = paragraph(*level.out, i, level.end);
            }
            levels.back().next = next;
        }
        return blocks;
    }

private:
    static MarkdownBlock& add(std::vector<MarkdownBlock>& out, BlockKind kind, std::int32_t line) {
        MarkdownBlock& block = out.emplace_back();
        block.kind = kind;
        block.line = line;
        return block;
    }

    // The separator must lie inside the same level, so a table's header and separator cannot
    // straddle the end of a tip box.
    bool isTableStart(std::size_t i, std::size_t end) const {
        std::string_view const text = trimBlanks(lines_[i].text);
        return !text.empty() && text.front() == '|' && i + 1 < end && parseTableSeparator(lines_[i + 1].text);
    }

    // Turns the box's lines into its content lines, in place; answers the
    // first line after the box.
    std::size_t tipBoxLines(std::size_t i, std::size_t end) {
        std::size_t k = i;
        for (; k < end && isTipLine(lines_[k].text); ++k) {
            // Takes off one '>' and at most one space: ">> deep" becomes "> deep", which the inner
            // level reads as a box again. Further spaces remain and count as indent for lists.
            std::string_view content = trimBlanks(lines_[k].text).substr(1);
            if (!content.empty() && content.front() == ' ') content.remove_prefix(1);
            lines_[k].text = content;
        }
        return k;
    }

    void checkTipBox(MarkdownBlock const& box) const {
        // Looks at direct children only, as each inner box gets its own check. The unwanted blocks
        // are reported but kept.
        for (MarkdownBlock const& child : box.children) {
            if (child.kind == BlockKind::Heading || child.kind == BlockKind::Table || child.kind == BlockKind::TipBox) {
                sink_.add(child.line, std::string(kTipBoxContent));
            }
        }
    }

    void heading(std::vector<MarkdownBlock>& out, std::size_t i) const {
        std::string_view text = trimBlanks(lines_[i].text);
        std::size_t const hashes = leadingHashes(text);
        MarkdownBlock& block = add(out, BlockKind::Heading, lines_[i].line);
        block.level = static_cast<std::int32_t>(hashes);
        if (hashes > 3) {
            sink_.add(lines_[i].line, "only #, ## and ### headings are used; this one is shown as ###");
            // "#### Mines" is reported and kept as a level 3 heading.
            block.level = 3;
        }
        // Closing marks are removed as well: "## Mines ##" gives "Mines".
        text = trimBlanks(text.substr(hashes));
        while (!text.empty() && text.back() == '#') text.remove_suffix(1);
        block.spans = parseInline(trimBlanks(text));
    }

    static std::vector<Span> cellSpans(std::string const& cell) { return parseInline(cell); }

    std::size_t table(std::vector<MarkdownBlock>& out, std::size_t i, std::size_t end) const {
        MarkdownBlock& block = add(out, BlockKind::Table, lines_[i].line);
        for (std::string const& cell : splitTableRow(lines_[i].text)) block.header.push_back(cellSpans(cell));
        // The header fixes the width: afterwards the alignments and each row have exactly this
        // many entries.
        std::size_t const columns = block.header.size();
        // The answer is not needed, since isTableStart has already accepted this line.
        parseTableSeparator(lines_[i + 1].text, &block.aligns);
        if (block.aligns.size() != columns) {
            sink_.add(lines_[i + 1].line, "the separator row has a different number of columns");
        }
        block.aligns.resize(columns, TableAlign::Left);
        std::size_t k = i + 2;
        for (; k < end; ++k) {
            std::string_view const text = trimBlanks(lines_[k].text);
            if (text.empty() || text.front() != '|') break;
            std::vector<std::string> const cells = splitTableRow(text);
            if (cells.size() > columns) {
                sink_.add(lines_[k].line, core::format("this row has {} cells, the header {}", cells.size(), columns));
            }
            TableRow& row = block.rows.emplace_back();
            // Cells beyond the header's width are left out after the report above; a short row is
            // filled with empty cells without one.
            for (std::size_t c = 0; c < columns; ++c) row.push_back(c < cells.size() ? cellSpans(cells[c]) : TableCell{});
        }
        return k;
    }

    struct NestedEntry {
        bool ordered = false;
        std::string text;
    };

    // Text is collected raw and parsed once the list ends, so inline marks may open on one line
    // and close on the next.
    struct ItemDraft {
        std::string text;
        std::vector<NestedEntry> nested;
        std::int32_t nestedStart = 1;
    };

    static void appendText(std::string& to, std::string_view text) {
        if (!to.empty()) to.push_back(' ');
        to += text;
    }

    // Line i must be a top-level item, as run() has tested. That puts an item in `items` on the
    // first pass, and items.back() below relies on it.
    std::size_t list(std::vector<MarkdownBlock>& out, std::size_t i, std::size_t end) const {
        ListMarker const first = parseListMarker(lines_[i].text);
        std::vector<ItemDraft> items;
        bool afterBlank = false;
        std::size_t k = i;
        for (; k < end; ++k) {
            std::string_view const text = lines_[k].text;
            if (isBlankText(text)) {
                // A blank line alone does not end the list; items may follow it, but plain text
                // after it starts a new block.
                afterBlank = true;
                continue;
            }
            ListMarker const marker = parseListMarker(text);
            std::size_t const indent = indentOf(text);
            if (marker.isItem && indent < 2) {
                // A change between bullets and numbers ends the list here, and run() starts
                // another from this line.
                if (marker.ordered != first.ordered) break;
                items.push_back(ItemDraft{std::string(marker.text), {}, 1});
            } else if (marker.isItem) {
                ItemDraft& last = items.back();
                // The first nested item may be indented by any amount from 2; only a later one at
                // 4 or more is reported, and it still joins the same nested list.
                if (indent > 3 && !last.nested.empty()) {
                    sink_.add(lines_[k].line, "lists nest one level only; this item joins the nested list");
                }
                if (!last.nested.empty() && last.nested.front().ordered != marker.ordered) {
                    sink_.add(lines_[k].line, "a nested list mixes bullets and numbers");
                }
                // Only the first nested item sets the start, so "3." followed by "7." numbers from
                // 3.
                if (last.nested.empty()) last.nestedStart = marker.ordered ? marker.number : 1;
                last.nested.push_back(NestedEntry{marker.ordered, std::string(marker.text)});
            } else {
                if (afterBlank || isHeadingLine(text) || isTipLine(text) || isTableStart(k, end)) break;
                ItemDraft& last = items.back();
                // A continuation line belongs to the item read last, nested or not.
                appendText(last.nested.empty() ? last.text : last.nested.back().text, trimBlanks(text));
            }
            afterBlank = false;
        }

        MarkdownBlock& block = add(out, BlockKind::List, lines_[i].line);
        block.list.ordered = first.ordered;
        block.list.start = first.ordered ? first.number : 1;
        for (ItemDraft const& draft : items) {
            ListItem& item = block.list.items.emplace_back();
            item.spans = parseInline(draft.text);
            if (draft.nested.empty()) continue;
            // An item gets at most one nested list, whose kind is that of its first entry even
            // where the kinds are mixed.
            MarkdownList& nested = item.children.emplace_back();
            nested.ordered = draft.nested.front().ordered;
            nested.start = draft.nestedStart;
            for (NestedEntry const& entry : draft.nested) nested.items.push_back(ListItem{parseInline(entry.text), {}});
        }
        return k;
    }

    std::size_t paragraph(std::vector<MarkdownBlock>& out, std::size_t i, std::size_t end) const {
        std::string text(trimBlanks(lines_[i].text));
        // Starts after line i, which is taken whatever it holds, so at least one line is used up.
        std::size_t k = i + 1;
        for (; k < end; ++k) {
            std::string_view const line = lines_[k].text;
            // These are the starts of the other blocks that run() knows; a new kind of block needs
            // its test here too, or a paragraph right above would swallow it.
            if (isBlankText(line) || isHeadingLine(line) || isTipLine(line) || isTableStart(k, end) || isTopLevelItem(line)) {
                break;
            }
            text.push_back(' ');
            text += trimBlanks(line);
        }
        MarkdownBlock& block = add(out, BlockKind::Paragraph, lines_[i].line);
        block.spans = parseInline(text);
        return k;
    }

    std::vector<SourceLine> lines_;  // a copy: tip boxes rewrite their lines
    // A reference, so the sink must outlive the parser.
    ProblemSink const& sink_;
    bool tooDeepReported_ = false;  // once a text
};

}  // namespace

std::vector<MarkdownBlock> parseMarkdown(std::vector<SourceLine> const& lines, ProblemSink const& sink) {
    return BlockParser(lines, sink).run();
}

}  // namespace vastrel::learn
