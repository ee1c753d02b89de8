// "Vastrel Tiny", the font the client always has at hand: 95 patterns of our
// own, one per character from 32 to 126, each a text of rows separated by
// '|' with '#' for ink. Capitals and digits are five rows from cell row 1 to
// the baseline under row 5, lower case four rows high with ascenders above,
// and the characters that reach below the baseline have six or seven rows.
#include "media/raster_font.h"

#include <string_view>

namespace vastrel::client {

namespace {

constexpr std::string_view kPatterns[95] = {
    "..|..|..|..|..",                       // space
    "#|#|#|.|#",                            // !
    "#.#|#.#|...|...|...",                  // "
    ".#.#.|#####|.#.#.|#####|.#.#.",        // #
    ".##|##.|.#.|.##|##.",                  // $
    "#.#|..#|.#.|#..|#.#",                  // %
    ".#..|#.#.|.##.|#.#.|.#.#",             // &
    "#|#|.|.|.",                            // '
    ".#|#.|#.|#.|.#",                       // (
    "#.|.#|.#|.#|#.",                       // )
    "...|#.#|.#.|#.#|...",                  // *
    "...|.#.|###|.#.|...",                  // +
    ".|.|.|.|#|#",                          // ,
    "...|...|###|...|...",                  // -
    ".|.|.|.|#",                            // .
    "..#|..#|.#.|#..|#..",                  // /
    "###|#.#|#.#|#.#|###",                  // 0
    ".#.|##.|.#.|.#.|###",                  // 1
    "##.|..#|.#.|#..|###",                  // 2
    "##.|..#|.#.|..#|##.",                  // 3
    "#.#|#.#|###|..#|..#",                  // 4
    "###|#..|##.|..#|##.",                  // 5
    ".##|#..|###|#.#|###",                  // 6
    "###|..#|.#.|.#.|.#.",                  // 7
    "###|#.#|###|#.#|###",                  // 8
    "###|#.#|###|..#|##.",                  // 9
    ".|#|.|#|.",                            // :
    ".|#|.|.|#|#",                          // ;
    "..#|.#.|#..|.#.|..#",                  // <
    "...|###|...|###|...",                  // =
    "#..|.#.|..#|.#.|#..",                  // >
    "##.|..#|.#.|...|.#.",                  // ?
    ".##.|#.##|#.##|#...|.##.",             // @
    ".#.|#.#|###|#.#|#.#",                  // A
    "##.|#.#|##.|#.#|##.",                  // B
    ".##|#..|#..|#..|.##",                  // C
    "##.|#.#|#.#|#.#|##.",                  // D
    "###|#..|##.|#..|###",                  // E
    "###|#..|##.|#..|#..",                  // F
    ".##|#..|#.#|#.#|.##",                  // G
    "#.#|#.#|###|#.#|#.#",                  // H
    "###|.#.|.#.|.#.|###",                  // I
    "..#|..#|..#|#.#|.#.",                  // J
    "#.#|#.#|##.|#.#|#.#",                  // K
    "#..|#..|#..|#..|###",                  // L
    "#...#|##.##|#.#.#|#...#|#...#",        // M
    "#..#|##.#|#.##|#..#|#..#",             // N
    ".##.|#..#|#..#|#..#|.##.",             // O
    "##.|#.#|##.|#..|#..",                  // P
    ".##.|#..#|#..#|#.#.|.#.#",             // Q
    "##.|#.#|##.|#.#|#.#",                  // R
    ".##|#..|.#.|..#|##.",                  // S
    "###|.#.|.#.|.#.|.#.",                  // T
    "#.#|#.#|#.#|#.#|###",                  // U
    "#.#|#.#|#.#|#.#|.#.",                  // V
    "#...#|#...#|#.#.#|##.##|#...#",        // W
    "#.#|#.#|.#.|#.#|#.#",                  // X
    "#.#|#.#|.#.|.#.|.#.",                  // Y
    "###|..#|.#.|#..|###",                  // Z
    "##|#.|#.|#.|##",                       // [
    "#..|#..|.#.|..#|..#",                  // backslash
    "##|.#|.#|.#|##",                       // ]
    ".#.|#.#|...|...|...",                  // ^
    "...|...|...|...|...|###",              // _
    "#.|.#|..|..|..",                       // `
    "...|.##|#.#|#.#|.##",                  // a
    "#..|##.|#.#|#.#|##.",                  // b
    "...|.##|#..|#..|.##",                  // c
    "..#|.##|#.#|#.#|.##",                  // d
    "...|.#.|###|#..|.##",                  // e
    ".##|.#.|###|.#.|.#.",                  // f
    "...|.##|#.#|#.#|.##|..#|##.",          // g
    "#..|##.|#.#|#.#|#.#",                  // h
    "#|.|#|#|#",                            // i
    ".#|..|.#|.#|.#|.#|#.",                 // j
    "#..|#.#|##.|##.|#.#",                  // k
    "#|#|#|#|#",                            // l
    ".....|####.|#.#.#|#.#.#|#.#.#",        // m
    "...|##.|#.#|#.#|#.#",                  // n
    "...|.#.|#.#|#.#|.#.",                  // o
    "...|##.|#.#|#.#|##.|#..|#..",          // p
    "...|.##|#.#|#.#|.##|..#|..#",          // q
    "...|#.#|##.|#..|#..",                  // r
    "...|.##|#..|..#|##.",                  // s
    ".#.|###|.#.|.#.|..#",                  // t
    "...|#.#|#.#|#.#|.##",                  // u
    "...|#.#|#.#|#.#|.#.",                  // v
    ".....|#...#|#.#.#|#.#.#|.#.#.",        // w
    "...|#.#|.#.|.#.|#.#",                  // x
    "...|#.#|#.#|#.#|.##|..#|##.",          // y
    "...|###|..#|.#.|###",                  // z
    ".##|.#.|#..|.#.|.##",                  // {
    "#|#|#|#|#|#|#",                        // |
    "##.|.#.|..#|.#.|##.",                  // }
    "....|.#.#|#.#.|....|....",             // ~
};

constexpr std::int32_t kCellHeight = 8;

// A glyph one column wider than its pattern, the pattern's first row at
// cell row 1; rows past the cell are dropped.
RasterGlyph glyphOf(std::string_view pattern) {
    std::size_t const columns = pattern.find('|');
    RasterGlyph glyph;
    glyph.width = static_cast<std::int32_t>(columns + 1);
    glyph.pixels.assign(std::size_t(glyph.width) * kCellHeight, 0);
    std::size_t row = 1;
    for (std::size_t start = 0; start <= pattern.size() && row < kCellHeight; start += columns + 1, ++row) {
        for (std::size_t x = 0; x < columns && start + x < pattern.size(); ++x) {
            if (pattern[start + x] == '#') glyph.pixels[row * std::size_t(glyph.width) + x] = 1;
        }
    }
    return glyph;
}

RasterFont makeFallbackFont() {
    RasterFont font;
    font.name = "Vastrel Tiny";
    font.height = kCellHeight;
    font.ascent = 6;
    font.internalLeading = 0;
    font.points = 6;
    font.weight = 400;
    font.italic = false;
    font.firstChar = 32;
    font.lastChar = 126;
    font.defaultChar = '?' - 32;
    for (std::string_view pattern : kPatterns) font.glyphs.push_back(glyphOf(pattern));
    return font;
}

}  // namespace

RasterFont const& fallbackFont() {
    static RasterFont const font = makeFallbackFont();
    return font;
}

}  // namespace vastrel::client
