#pragma once
// The steps of galaxy generation that follow placement: the warp links, each
// system's type and objects, and the warp points that carry the links, each
// leading to its partner. Generation calls it once, with every system placed
// and named; afterwards the builder's links list has one entry per system.

namespace vastrel::game {

struct GalaxyBuilder;
struct QuadrantType;

void completeGalaxy(GalaxyBuilder& builder, QuadrantType const& quadrant);

}  // namespace vastrel::game
