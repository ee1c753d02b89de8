#pragma once
// Where the empires of a new game start: a homeworld for every empire, from
// the map's starting points when there are any, else from the planets of
// the quadrant that fit the race, kept apart by jumps when the game asks for
// it; a planet of the race's kind is added where none fits. Every draw comes
// from the new game's random state in a fixed order, so one seed always
// gives the same homeworlds.

#include "core/result.h"
#include "game/galaxy/home_request.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

// What a new game hands the placement, from its options and its map.
struct HomeworldOptions {
    bool evenlyDistributed = true;   // keep homeworlds apart by jumps
    bool sameSystemAllowed = false;  // several homeworlds may share a system
    // 0 poor, 1 average, 2 good homeworlds; any other value counts as 1.
    std::int32_t homePlanetValue = 1;
    bool finiteResources = false;     // for the values of added planets
    bool allPlanetsSameSize = true;   // every homeworld has the home size
    std::vector<StartingPoint> startingPoints;  // the map's; empty without a map

    friend bool operator==(HomeworldOptions const&, HomeworldOptions const&) = default;
};

inline constexpr char const* kNoSystemsRefusal = "The quadrant has no systems.";

// The system's type is one of the data set's and lets empires start in it.
[[nodiscard]] bool empiresMayStartIn(Rules const& rules, System const& system) noexcept;

// The planet size number (1 Tiny to 5 Huge) a homeworld of the race should
// have: the smallest size of the planet sector types that fit its surface
// and atmosphere, raised to at least Small for poor homeworlds, Large for
// good ones and Medium otherwise; that least size when no sector type fits.
[[nodiscard]] std::int32_t homeSize(Rules const& rules, std::int32_t homePlanetValue, std::string_view surface,
                                    std::string_view atmosphere);

// Adds a planet of the surface and atmosphere at the place and gives its id
// (and slot) the number of objects before it. Its sector type is drawn among
// those that fit the size (0: any), surface and atmosphere, then any size,
// then any planet type; its values and conditions are drawn as a generated
// planet's. It is named after the system with the numeral of one more than
// the sectors of the system that already hold a planet. The place's system
// must be one of the galaxy's.
ObjectId addPlanet(Rules const& rules, Galaxy& galaxy, Location const& place, std::string_view surface,
                   std::string_view atmosphere, std::int32_t sizeNumber, bool finiteResources, Random& random);

// One homeworld per request, in request order, or kNoSystemsRefusal (and
// nothing changed) for a galaxy without systems. Planets of the galaxy may
// be converted to the race's kind, and planets may be added. When
// `leftover` is given it is replaced by the map's valid starting points,
// less those the empires drew from the points open to anyone.
[[nodiscard]] core::Result<std::vector<ObjectId>, std::string> placeHomeworlds(
    Galaxy& galaxy, Rules const& rules, std::span<HomeRequest const> requests, HomeworldOptions const& options,
    Random& random, std::vector<StartingPoint>* leftover = nullptr);

}  // namespace vastrel::game
