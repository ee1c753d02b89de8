#pragma once
// Raster (bitmap) font faces in Dear ImGui's font atlas, through a font
// loader of our own: a face scales to any size by nearest neighbour, with
// no smoothing, and maps code points to its bytes by the Windows-1252 code
// page. The faces are kept for the whole run, so fonts made from them stay
// valid across atlas rebuilds.

#include "media/raster_font.h"

#include <imgui.h>

namespace vastrel::client::classic {

// Moves the face into the process-wide store and adds it to the atlas at
// its own size (height less internal leading, at least 1). The atlas only
// refers to the stored face.
ImFont* addBitmapFont(ImFontAtlas& atlas, RasterFont face);

// The loader behind every bitmap font, "bitmap font", made on first use.
[[nodiscard]] ImFontLoader const& bitmapFontLoader();

}  // namespace vastrel::client::classic
