#pragma once
// The layout audit: what a rendered Dear ImGui frame shows, read back from
// its draw data, and the faults a player sees in it. Every text the kit and
// Dear ImGui draw goes through the font atlas as one quad a glyph, so the
// audit needs no help from the code that drew: it reads the glyph quads
// back into texts (a text's glyphs follow each other at their advances, in
// one colour, on one line), notes the pictures (quads of any other
// texture) and reports
//   - two texts whose ink overlaps, or on one line comes closer than half
//     a space (they read as one: "Points Availab3674"), or, in one colour,
//     closer than a space's advance (column heads that read as one phrase:
//     "FlagEmpire Name"),
//   - a text cut across by its clip rectangle (its cell, its window, the
//     screen) without an ellipsis at its end (a row half out at the top or
//     bottom of a scrolled list is not cut),
//   - a text a picture drawn later in its window covers,
//   - a text drawn over the edge of a picture drawn before it in its
//     window: part on the picture, part off it, as a name run over a
//     portrait. A text wholly on one picture (a button's label on its
//     image, a line on a window's backdrop) is written on it on purpose;
//     pictures laid edge to edge (a tiled backdrop, a frame's pieces)
//     count as one.
// Texts of different windows are not compared: a window in front hides the
// ones behind.

#include <imgui.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::test {

struct DrawnText {
    std::string text;  // UTF-8; "?" for a glyph the atlas no longer knows
    std::string spaced;  // the same with the spaces its glyphs leave room for
    ImVec2 min;        // the ink of its glyphs
    ImVec2 max;
    std::vector<ImVec4> glyphs;  // each glyph's ink: left, top, right, bottom
    ImVec4 clip;       // the clip rectangle of its draw command
    float space = 0;   // the advance of a space in its font and size
    ImU32 colour = 0;  // of its glyphs
    bool cut = false;        // a glyph lies partly left or right of the clip rectangle
    bool shortened = false;  // it ends with an ellipsis
    std::string window;      // the draw list's owner
    std::size_t list = 0;    // the draw list's place in the frame
    std::size_t order = 0;   // its place among the quads of its list
};

struct DrawnPicture {
    ImVec2 min;  // the quad as drawn
    ImVec2 max;
    ImVec4 clip;  // the clip rectangle of its draw command
    std::size_t list = 0;
    std::size_t order = 0;
};

struct DrawnLayout {
    std::vector<DrawnText> texts;
    std::vector<DrawnPicture> pictures;
};

// The texts and pictures of a rendered frame (after ImGui::Render), the
// glyphs looked up in the atlas.
[[nodiscard]] DrawnLayout readLayout(ImDrawData const& data, ImFontAtlas const& atlas);
// The same for the current context's last frame.
[[nodiscard]] DrawnLayout readLastFrame();

enum class LayoutFaultKind { Overlap, Cut, UnderPicture, OverPictureEdge };

struct LayoutFault {
    LayoutFaultKind kind = LayoutFaultKind::Overlap;
    std::string window;
    std::string first;
    std::string second;  // the other text of an overlap
    ImVec2 at;
};

// "overlap in Research: \"Research Points Availab\" and \"3674\" at (120,40)".
[[nodiscard]] std::string describe(LayoutFault const& fault);

[[nodiscard]] std::vector<LayoutFault> auditLayout(DrawnLayout const& layout);

}  // namespace vastrel::test
