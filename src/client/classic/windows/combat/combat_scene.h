#pragma once
// A battle drawn on the combat map and told as text, for every window that
// shows one: the background and grid, the pieces where the playback has
// them (mid-move and mid-turn while an event plays), the current frame's
// shot, blast or shield, the overview map, zoom and pan, the event sounds
// and the event lines. It reads the game state, the record and the playback
// for one frame and changes nothing; a missing picture is always drawn as a
// symbol in its place.

#include "client/classic/windows/combat/combat_playback.h"
#include "client/textures/picture.h"
#include "game/model/battle_record.h"

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
struct GameState;
struct Hull;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client {
class TextureCache;
}

namespace vastrel::client::classic {

class UiContext;

// Where the map is drawn: a cell point (px, py) lands at
// (originX + (px - centerX) * cell, originY + (py - centerY) * cell).
struct CombatView {
    float originX = 0;
    float originY = 0;
    float cell = 24;  // screen units per cell, the UI scale included
    float centerX = 0;
    float centerY = 0;

    [[nodiscard]] ImVec2 toScreen(float px, float py) const noexcept {
        return {originX + (px - centerX) * cell, originY + (py - centerY) * cell};
    }
    // The cell's square, half a unit of slack on every side, lies wholly in
    // the rectangle.
    [[nodiscard]] bool cellInside(ImVec2 min, ImVec2 max, int cellX, int cellY) const noexcept;
};

// A picture for a piece and whether it is drawn turned to the piece's facing.
struct CombatantPicture {
    Picture picture;
    bool turns = false;
};

// What one frame of a battle is drawn from. The rules are the running
// game's (none draws every weapon alike and names no hull).
struct CombatScene {
    UiContext& ui;
    game::Rules const* rules = nullptr;
    game::GameState const& state;
    game::BattleRecord const& record;
    CombatPlayback const& playback;

    // The rules from the UI context's session, when a game runs.
    CombatScene(UiContext& context, game::GameState const& shown, CombatPlayback const& played);
    CombatScene(UiContext& context, game::Rules const* gameRules, game::GameState const& shown,
                CombatPlayback const& played);

    // Screen point of the piece's centre.
    [[nodiscard]] ImVec2 piecePosition(CombatView const& view, int piece) const;
    // Radians, 0 up the map, clockwise.
    [[nodiscard]] float pieceFacing(int piece) const;
    // Cells per side; 1 for an index that names no piece.
    [[nodiscard]] float pieceSize(int piece) const;

    // Black, the battle's tiles in blocks of 12 by 12 cells, and with a
    // grid colour other than 0 a line along every cell boundary.
    void drawBackground(ImDrawList* list, ImVec2 min, ImVec2 max, CombatView const& view, ImU32 gridColor) const;
    // The visible pieces, this turn's shots and wrecks while paused, and the
    // current frame's effect while playing: the piece under the mouse
    // (smallest first, earliest among equals) when hover is allowed.
    std::optional<int> drawPieces(ImDrawList* list, CombatView const& view, bool hoverAllowed, ImVec2 mouse) const;
    // The frame of the event being played, for the event's own pieces.
    void drawEffect(ImDrawList* list, CombatView const& view, game::BattleRecord::Event const& event,
                    CombatPlayback::Frame const& frame) const;
    // Every visible piece as a square or outline in its side's or owner's
    // colour, at least `smallest` across.
    std::optional<int> drawOverviewPieces(ImDrawList* list, CombatView const& view, float smallest,
                                          bool hoverAllowed, ImVec2 mouse) const;

    // The event at a play position as the drawing sees it: none beyond the
    // end.
    [[nodiscard]] game::BattleRecord::Event const* eventAt(std::size_t position) const noexcept {
        return playback.eventAt(position);
    }
};

// The small overview map in the dialog's lower right corner, the main
// view's rectangle on it when asked; pressing it moves the main view.
void drawCombatOverview(UiContext& ui, ImVec2 dialog, CombatScene const& scene, CombatView const& mainView,
                        ImVec2 mainMapSize, bool showViewRect, float& centerX, float& centerY);
// The wheel zooms about the mouse (6 to 48 classic pixels a cell), the
// middle button drags; the centre stays on the 72 by 63 map.
void zoomCombatView(UiContext const& ui, ImVec2 mapPos, ImVec2 mapSize, bool hovered, bool active, float& centerX,
                    float& centerY, float& cell);
// The arrow keys move the centre at 30 cells a second.
void panCombatView(UiContext const& ui, float& centerX, float& centerY);
// The zoom step alone: the cell size after `wheel` notches, 6 to 48.
[[nodiscard]] float zoomedCell(float cell, float wheel) noexcept;

// Plays the sounds of the events applied between two play positions, when
// there are 1 to 8 of them; more at once would only be noise.
void playCombatSounds(CombatScene const& scene, std::size_t first, std::size_t end);
using CombatSoundPlayer = std::function<void(std::string_view)>;
void playCombatSounds(CombatScene const& scene, std::size_t first, std::size_t end, CombatSoundPlayer const& play);

// The event as a line of the combat log; empty for an unknown kind.
[[nodiscard]] std::string combatEventText(CombatScene const& scene, game::BattleRecord::Event const& event);
// The piece's name, with its owner in brackets when a piece of another
// owner has the same name; "?" for an index that names no piece.
[[nodiscard]] std::string combatantLabel(CombatScene const& scene, int piece);
[[nodiscard]] std::string combatantName(CombatScene const& scene, int piece);
// "Unknown" for none or an id the state lacks.
[[nodiscard]] std::string combatEmpireName(CombatScene const& scene, std::int32_t empire);
// The empire's race picture set; empty for none.
[[nodiscard]] std::string combatRaceSet(CombatScene const& scene, std::int32_t empire);
[[nodiscard]] game::Hull const* combatantHull(CombatScene const& scene, int combatant);
[[nodiscard]] std::string weaponName(game::Rules const* rules, std::int32_t component);

// The piece's picture in its owner's race set; empty when the set or the
// tables lack it.
[[nodiscard]] CombatantPicture combatantPicture(CombatScene const& scene, int combatant, std::int32_t owner);
// The rectangle (x, 0, width, height) of a race picture, black keyed: the
// set's own under Races or RaceNeutral, else the generic set's. A set that
// could reach outside its folder (a separator, "..", a drive) finds nothing.
[[nodiscard]] Picture racePictureRegion(TextureCache& textures, std::string_view raceSet, std::string_view file,
                                        std::int32_t x, std::int32_t width, std::int32_t height);
// Whether a race picture set from a game state or empire file is a plain
// folder name, fit to form media keys with.
[[nodiscard]] bool plainRaceSet(std::string_view raceSet) noexcept;

}  // namespace vastrel::client::classic
