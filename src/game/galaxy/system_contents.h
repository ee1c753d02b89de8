#pragma once
// A new galaxy's systems filled from the data set's system types: each
// system's type drawn by the quadrant type's chances, and the stars, planets,
// asteroid fields and storms its entries describe, each in a sector worked
// out from the entry's position, with a sector type, maybe an ability,
// planet values and a name.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::game {

struct Galaxy;
struct GalaxyBuilder;
struct Object;
struct QuadrantType;

// The system type the quadrant type's chances give: one draw of 1 to 1000
// walked along the chances (negative ones and unknown types weigh nothing),
// wrapping round; of the types named alike, the last. Type 0 without a draw
// when nothing weighs anything.
[[nodiscard]] std::uint32_t drawSystemType(GalaxyBuilder& builder, QuadrantType const& quadrant);

// Gives the system its type (drawn) and the objects of that type's entries.
void fillSystem(GalaxyBuilder& builder, QuadrantType const& quadrant, std::uint32_t system);

// The sector an entry's Position text names ("Ring 3", "Coord 4,7",
// "Same 1", "Circle Radius 2"; anything else is placed at random with a
// warning). `slots` holds the sectors of the system type's entries worked
// out so far ((0, 0) for the rest); the builder's used sectors are avoided
// where the form allows.
[[nodiscard]] Sector entrySector(GalaxyBuilder& builder, std::uint32_t system, std::string_view position,
                                 std::span<Sector const> slots);

// Appends the object to the galaxy and to the system's list: its id and
// slot become the number of objects so far, its system the system's id. The
// system must be one of the galaxy's.
ObjectId addObjectToSystem(Galaxy& galaxy, std::uint32_t system, Object object);
ObjectId addObjectToSystem(GalaxyBuilder& builder, std::uint32_t system, Object object);

}  // namespace vastrel::game
