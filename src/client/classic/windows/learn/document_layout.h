#pragma once
// The word wrap of the document renderer, apart from Dear ImGui: a span
// sequence becomes pieces placed on lines in a box. Words are never broken;
// a word made of several spans (a bold fragment glued between letters) stays
// whole. The layout reuses the storage of the value it fills, so a view that
// lays out the same text in every frame does not allocate once warm.
#include "learn/inline_spans.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

enum class TextAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct TextMetrics {
    std::function<float(std::string_view)> measure;  // the width of a text
    float space = 0;      // the width of one space
    float boldExtra = 0;  // the second stroke's offset of bold text
    float codeExtra = 0;  // the padding of a code piece
};

// A run of one span's text within one word, its x from the box's left.
struct LaidPiece {
    std::uint32_t span = 0;
    std::uint32_t begin = 0;  // bytes into the span's text
    std::uint32_t length = 0;
    std::int32_t line = 0;
    float x = 0;
    float width = 0;
};

struct SpanLayout {
    std::vector<LaidPiece> pieces;
    std::int32_t lines = 1;  // at least one, even without words

    // Scratch of the layout, kept for its storage.
    struct Word {
        std::size_t first = 0;
        std::size_t count = 0;
        float width = 0;
        bool spaceBefore = false;
    };
    std::vector<Word> words;
    std::vector<float> lineWidths;
};

// Only the character 32 separates words; a code span is one piece, its
// spaces included. Never fails; linear in the text.
void layoutSpans(std::vector<learn::Span> const& spans, bool allBold, TextAlign align, float boxWidth,
                 TextMetrics const& metrics, SpanLayout& out);

[[nodiscard]] inline std::string_view pieceText(std::vector<learn::Span> const& spans, LaidPiece const& piece) {
    return std::string_view(spans[piece.span].text).substr(piece.begin, piece.length);
}

}  // namespace vastrel::client::classic
