#pragma once
// Galaxy generation: a new quadrant made from the data set's quadrant types
// and system types. The same rules, settings and random state always give the
// same galaxy and the same warnings, system for system and object for object,
// so a game's setup preview and the game made from it agree.
//
// A run touches nothing but its arguments and takes no lock: threads with
// random states of their own may generate galaxies at the same time.

#include "core/result.h"
#include "game/model/galaxy.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;
struct GameOptions;
struct QuadrantType;

// What the caller chooses for a new quadrant.
struct GalaxySettings {
    std::string quadrantType;  // a quadrant type's name; empty: the data set's first
    std::uint32_t systems = 0;  // systems wanted; 0: drawn from the quadrant size
    std::uint8_t quadrantSize = 1;  // 0 small, 1 medium, 2 large
    bool allWarpPointsConnected = true;
    bool noWarpPoints = false;
    bool warpPointsAnywhere = false;
    bool noRuins = false;
    bool finiteResources = false;

    friend bool operator==(GalaxySettings const&, GalaxySettings const&) = default;
};

// The quadrant type a name asks for, as generation finds it: compared as
// data-set names, the first of the data set for an empty name; none when the
// data set has no such type (or none at all).
[[nodiscard]] QuadrantType const* findQuadrantType(Rules const& rules, std::string_view name);

// The settings a game's options ask for, the quadrant size clamped to 0..2.
// A negative system count stays out of range (it comes out above any
// maximum), so that generation refuses it rather than pick a count itself.
[[nodiscard]] GalaxySettings galaxySettings(GameOptions const& options);

// A generated quadrant: 67 by 46 squares, with the warnings met on the way,
// in the order they arose. Generation never logs them; callers decide.
struct GeneratedGalaxy {
    Galaxy galaxy;
    std::vector<std::string> warnings;

    friend bool operator==(GeneratedGalaxy const&, GeneratedGalaxy const&) = default;
};

inline constexpr std::int32_t kQuadrantWidth = 67;
inline constexpr std::int32_t kQuadrantHeight = 46;

// The generated galaxy, or why none can be made (an unknown quadrant type, a
// quadrant type without system types, too many systems). A refusal comes
// before the first draw: the random state is then as it was.
[[nodiscard]] core::Result<GeneratedGalaxy, std::string> generateGalaxy(Rules const& rules,
                                                                       GalaxySettings const& settings,
                                                                       Random& random);

}  // namespace vastrel::game
