#pragma once
// The fonts the classic windows draw with: the classic game's own raster
// fonts when the installation has them, the program's own otherwise. Held
// by the classic mode; painters and the UI context point to it. A font left
// none draws in Dear ImGui's current font.

#include <imgui.h>

#include <string_view>

namespace vastrel::client {
class MediaFiles;
}

namespace vastrel::client::classic {

struct FontSet;
struct Painter;

struct ClassicFonts {
    ImFont* body = nullptr;    // ordinary classic text
    ImFont* medium = nullptr;  // the classic medium font
    ImFont* button = nullptr;  // buttons, headings and dialog titles
    ImFont* small = nullptr;
    ImFont* tiny = nullptr;     // the program's own tiny bitmap font
    bool classicPresent = false;  // the classic medium font was found
    // Two further fonts of the program's font set, copied unchanged.
    ImFont* extraA = nullptr;
    ImFont* extraB = nullptr;
};

// The program's fonts with the installation's "FutMed.fon" as body and
// medium, "FutSml.fon" as small (else body) and "FCSTXBTN.FON" as button,
// each where it loads, and the tiny font added to the current atlas. A
// font that does not load is only logged.
[[nodiscard]] ClassicFonts loadClassicFonts(FontSet const& defaults, MediaFiles const& media);

// The first face of "Fonts/NAME" of the installation in the current atlas;
// none, with a warning, when the file is not there or cannot be read.
[[nodiscard]] ImFont* loadClassicFont(MediaFiles const& media, std::string_view fileName);

// Pushes the font at `size` classic pixels, as the painter scales them and
// with the user's text scale; the caller pops it.
void pushClassicFont(Painter const& painter, ImFont* font, float size);

}  // namespace vastrel::client::classic
