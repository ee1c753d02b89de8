#pragma once
// The Quadrant page of the Game Setup screen: the quadrant type, size and
// general options of the new game, the seed, and a preview of the quadrant
// exactly as a new game of that seed and those options generates it, kept
// up to date one generation per change of its inputs; a loaded map (see
// saved_maps.h) takes the generated quadrant's place. The rules of the page
// are plain functions here, so that tests reach them without a window;
// drawQuadrantPage only draws and acts on clicks.

#include "client/classic/new_game/saved_maps.h"
#include "core/result.h"
#include "game/galaxy/galaxy_generation.h"
#include "game/galaxy/galaxy_queries.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameOptions;
struct GalaxyMap;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class MenuWindow;
struct NewGameForm;

// The one-line notice a page hands the screen to show under its pages.
struct SetupNotice {
    std::string text;
    bool error = false;

    friend bool operator==(SetupNotice const&, SetupNotice const&) = default;
};

// The generator inputs a preview was made from; the visibility options and
// equal homeworld sizes are not among them, since they change no galaxy.
struct PreviewKey {
    std::uint64_t seed = 0;
    std::string quadrantType;
    std::int32_t systems = 0;
    std::int32_t quadrantSize = 0;
    bool allWarpPointsConnected = false;
    bool noWarpPoints = false;
    bool warpPointsAnywhere = false;
    bool noRuins = false;
    bool finiteResources = false;

    friend bool operator==(PreviewKey const&, PreviewKey const&) = default;
};
[[nodiscard]] PreviewKey previewKeyOf(NewGameForm const& form);

// What the page keeps between frames; owned by the screen.
struct QuadrantPageState {
    std::optional<PreviewKey> previewKey;         // the inputs of `preview`
    std::optional<game::GeneratedGalaxy> preview;  // generated, or the loaded map's copy
    std::string previewError;                      // the generator's refusal
    bool previewIsMap = false;   // `preview` holds the loaded map
    bool mapGenerated = false;   // "Generate Map Now" was pressed
    std::vector<std::string> mapNotes;  // what came with the loaded map
    std::uint64_t generations = 0;      // previews generated so far
    // The saved maps' popups (saved_map_popups.h).
    std::vector<MapEntry> mapList;  // as listed when Load Map was opened
    std::string mapName;            // the Save Map box, kept between openings
    char const* popupToOpen = nullptr;  // opened at the next frame's popups
};

// The range of system counts of a quadrant size, the size held to 0..2 as
// generation holds it.
[[nodiscard]] game::SystemCountRange systemsForSize(game::Rules const& rules, std::int32_t quadrantSize);

// The quadrant a new game of this seed and these options generates: the
// game's own seeding (game/newgame/galaxy_seed.h), the options through
// game::galaxySettings; or the generator's refusal.
[[nodiscard]] core::Result<game::GeneratedGalaxy, std::string> generatePreview(game::Rules const& rules,
                                                                               std::uint64_t seed,
                                                                               game::GameOptions const& options);

// The map takes the place of the generated quadrant; dropping it brings the
// generated one back.
void setSetupMap(NewGameForm& form, game::GalaxyMap map);
void clearSetupMap(NewGameForm& form);

// The seed "Generate Map Now" gives after `seed`: 1 to 1,000,000,000, the
// same on every computer.
[[nodiscard]] std::uint64_t nextQuadrantSeed(std::uint64_t seed) noexcept;
// The seed box's text read: digits appended while the value is below 10^17,
// every other character skipped; 1 for an empty text or 0.
[[nodiscard]] std::uint64_t seedFromText(std::string_view text) noexcept;

// One frame's upkeep of the preview: a loaded map copied in once, else,
// after the first "Generate Map Now", a new generation whenever a key input
// changed. True when it generated.
bool upkeepPreview(game::Rules const& rules, NewGameForm const& form, QuadrantPageState& state);
// Whether the page draws, counts and saves the preview.
[[nodiscard]] bool previewShown(NewGameForm const& form, QuadrantPageState const& state) noexcept;
// "Generate Map Now": a new seed, the loaded map dropped (with a notice).
[[nodiscard]] std::optional<SetupNotice> generateMapNow(NewGameForm& form, QuadrantPageState& state);

// Where a quadrant of that many squares lies in the map frame: a square
// (x, y) at (x0 + k x, y0 + k y) in menu units; a side of 1 counts as 2.
struct QuadrantPlacement {
    float k = 0;
    float x0 = 0;
    float y0 = 0;
};
[[nodiscard]] QuadrantPlacement quadrantPlacement(std::int32_t width, std::int32_t height) noexcept;

// How a system is drawn: a filled dot in `rgb`, or a ring for an unusual
// physical type without a coloured star.
struct SystemMark {
    std::uint32_t rgb = 0;
    bool ring = false;

    friend bool operator==(SystemMark const&, SystemMark const&) = default;
};
[[nodiscard]] SystemMark systemMark(game::Galaxy const& galaxy, game::System const& system);

// The statistics: warp points with a destination, halved, and systems whose
// type lets empires start there.
[[nodiscard]] std::int32_t warpLinkCount(game::Galaxy const& galaxy) noexcept;
[[nodiscard]] std::int32_t startingSystemCount(game::Rules const& rules, game::Galaxy const& galaxy) noexcept;

// The system nearest to `mouse` (window pixels) within `reach` pixels, the
// first of equally near ones; none when none is that near. `at` gives a
// system's window position.
template <typename At>
[[nodiscard]] std::optional<std::size_t> nearestSystem(game::Galaxy const& galaxy, ImVec2 mouse, float reach, At at) {
    std::optional<std::size_t> best;
    float bestDistance = reach * reach;
    for (std::size_t i = 0; i < galaxy.systems.size(); ++i) {
        ImVec2 const p = at(galaxy.systems[i]);
        float const dx = p.x - mouse.x;
        float const dy = p.y - mouse.y;
        float const distance = dx * dx + dy * dy;
        if (best ? distance < bestDistance : distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// One frame of the page, its popups included; a notice when it has one.
[[nodiscard]] std::optional<SetupNotice> drawQuadrantPage(MenuWindow const& window, game::Rules const& rules,
                                                          NewGameForm& form, QuadrantPageState& state);

}  // namespace vastrel::client::classic
