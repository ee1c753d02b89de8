#pragma once
// The fonts the classic windows draw with: the classic game's own raster
// fonts when the installation has them, the program's own otherwise. Held
// by the classic mode; painters and the UI context point to it. A font left
// none draws in Dear ImGui's current font.

#include <imgui.h>

namespace vastrel::client::classic {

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

}  // namespace vastrel::client::classic
