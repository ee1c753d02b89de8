/*
 * Lays out spans in two passes. The first cuts their text into pieces and gathers these into
 * words, measuring each piece; the second puts whole words on lines and gives each piece its line
 * and x. A last step shifts the pieces for centred or right-aligned text, which has to wait until
 * every line's width is known.
 */
#include "client/classic/windows/learn/document_layout.h"

namespace vastrel::client::classic {

namespace {

// Holds the state that outlives a span: `inWord` stays true across a span's end, so the next
// span's text joins the same word unless a space came between.
struct WordBuilder {
    SpanLayout& out;
    TextMetrics const& metrics;
    bool inWord = false;
    bool pendingSpace = false;

    void addPiece(std::size_t span, std::string_view text, std::size_t begin, std::size_t length, float extra) {
        if (!inWord) {
            // The first word of the sequence has no space before it.
            out.words.push_back({out.pieces.size(), 0, 0, pendingSpace && !out.words.empty()});
            pendingSpace = false;
            inWord = true;
        }
        float const width = metrics.measure(text.substr(begin, length)) + extra;
        out.pieces.push_back({static_cast<std::uint32_t>(span), static_cast<std::uint32_t>(begin),
                              static_cast<std::uint32_t>(length), 0, 0, width});
        // A word owns the run of pieces from `first` on, `count` long; this holds because pieces
        // are only ever added to the last word.
        SpanLayout::Word& word = out.words.back();
        ++word.count;
        word.width += width;
    }
};

}  // namespace

void layoutSpans(std::vector<learn::Span> const& spans, bool allBold, TextAlign align, float boxWidth,
                 TextMetrics const& metrics, SpanLayout& out) {
    out.pieces.clear();
    out.words.clear();
    out.lineWidths.clear();
    WordBuilder words{out, metrics};
    for (std::size_t index = 0; index < spans.size(); ++index) {
        learn::Span const& span = spans[index];
        std::string_view const text = span.text;
        float const extra = ((span.bold || allBold) ? metrics.boldExtra : 0) + (span.code ? metrics.codeExtra : 0);
        // Taken whole, without a search for spaces. It does not end the word either, so text
        // touching it on either side stays on its line.
        if (span.code) {
            words.addPiece(index, text, 0, text.size(), extra);
            continue;
        }
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] == ' ') {
                while (at < text.size() && text[at] == ' ') ++at;
                words.inWord = false;
                words.pendingSpace = true;
                continue;
            }
            std::size_t const begin = at;
            while (at < text.size() && text[at] != ' ') ++at;
            words.addPiece(index, text, begin, at - begin, extra);
        }
    }

    std::int32_t line = 0;
    float lineWidth = 0;
    bool lineEmpty = true;
    for (SpanLayout::Word const& word : out.words) {
        float gap = word.spaceBefore ? metrics.space : 0;
        // A word wider than the box still gets placed, alone on its line. With a box of 100, a
        // line at 60, a gap of 5 and a word of 40, 105 is too much: the word starts the next line
        // at x 0, its gap dropped.
        if (!lineEmpty && lineWidth + gap + word.width > boxWidth) {
            out.lineWidths.push_back(lineWidth);
            ++line;
            lineWidth = 0;
            lineEmpty = true;
        }
        if (lineEmpty) gap = 0;
        float x = lineWidth + gap;
        for (std::size_t p = word.first; p < word.first + word.count; ++p) {
            out.pieces[p].line = line;
            out.pieces[p].x = x;
            x += out.pieces[p].width;
        }
        lineWidth = x;
        lineEmpty = false;
    }
    // The last line is not closed by the loop. Without words this adds one line of width 0, so
    // `lines` is never below 1.
    out.lineWidths.push_back(lineWidth);
    out.lines = static_cast<std::int32_t>(out.lineWidths.size());
    if (align == TextAlign::Left) return;
    for (LaidPiece& piece : out.pieces) {
        // In a box of 100 a line of 60 leaves 40: centred pieces move by 20, right-aligned ones by
        // 40.
        float const free = boxWidth - out.lineWidths[static_cast<std::size_t>(piece.line)];
        piece.x += align == TextAlign::Center ? free / 2 : free;
    }
}

}  // namespace vastrel::client::classic
