#pragma once
// The main screen's layer under its Dear ImGui panels: the system panel
// (the starmap) with the 13 by 13 sectors of the shown system, the small
// galaxy map and the classic frame pictures, drawn into the 2D draw batch in
// classic pixels. Every picture of the installed game used here has a drawn
// replacement (discs, triangles, filled rectangles, corner marks), so the
// map stays usable without the game's pictures. MainWindow::draw2D is the
// entry (starmap_drawing.cpp); these are its pieces that other map windows
// share. Main thread only.

#include "client/gfx/draw_batch.h"
#include "client/textures/picture.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <string_view>

namespace vastrel::game {
class Rules;
struct GameState;
struct Vehicle;
}  // namespace vastrel::game

namespace vastrel::client {
class TextureCache;
}

namespace vastrel::client::classic {

class UiContext;

// A 0xRRGGBB colour, opaque.
[[nodiscard]] gfx::Colour rgbColour(std::uint32_t rgb) noexcept;

// The top-left corner of a sector's cell, of the 36 by 36 box its picture
// fills (centred in the cell) and its centre, by this frame's panel
// geometry.
[[nodiscard]] gfx::Point sectorCell(game::Sector sector) noexcept;
[[nodiscard]] gfx::Point sectorPictureBox(game::Sector sector) noexcept;
[[nodiscard]] gfx::Point sectorCentre(game::Sector sector) noexcept;

// A frame picture of the layout in use, black transparent.
[[nodiscard]] Picture screenPicture(TextureCache& cache, std::string_view file);

// The picture across left..right at height y: at its own size when it is
// as wide, else its columns up to `split`, that one column stretched and the
// rest at the right end.
void drawStretched(gfx::DrawBatch& batch, Picture const& picture, float y, float left, float right, float split);

// The frame pictures around the panels, on the classic screen or widened.
void drawScreenFrame(gfx::DrawBatch& batch, UiContext const& ui);

// The vehicle's small map picture in the direction 0 to 7, black
// transparent; empty without a design, a hull or the picture.
[[nodiscard]] Picture mapVehiclePicture(game::GameState const& state, TextureCache& cache, game::Rules const& rules,
                                        game::Vehicle const& vehicle, std::int32_t direction);

// Whether the map shows the vehicle turned to its heading: ships with
// engines, fighters and drones.
[[nodiscard]] bool drawnTurned(game::GameState const& state, game::Rules const& rules, game::Vehicle const& vehicle);

// The vehicle centred on the point, its picture turned by the heading in
// degrees; a small triangle in its owner's colour without a picture.
void drawTurnedVehicle(gfx::DrawBatch& batch, UiContext const& ui, game::Vehicle const& vehicle, gfx::Point point,
                       float heading);

// Short marks at the four corners of the sector's picture box.
void drawSectorCorners(gfx::DrawBatch& batch, game::Sector sector, gfx::Colour const& colour);

}  // namespace vastrel::client::classic
