#pragma once
// Every warp link of a new galaxy becomes two warp points, one on the edge
// of each system facing the other, alike in look and ability, each leading
// to the other.

#include <cstdint>

namespace vastrel::game {

struct GalaxyBuilder;

// The system's warp points, one per entry of its links list and in that
// order, after its own objects. The lower-numbered end of a link draws the
// ability and sector type; the higher one copies them.
void addWarpPoints(GalaxyBuilder& builder, std::uint32_t system);

// Points every warp point made by addWarpPoints at its partner.
void connectWarpPoints(GalaxyBuilder& builder);

}  // namespace vastrel::game
