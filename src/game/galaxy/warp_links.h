#pragma once
// Which systems of a new galaxy are joined by warp links: each system looks
// at its nearest neighbours for links whose directions keep apart, and, when
// every system must be reachable, a last pass joins the groups left apart.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {

struct GalaxyBuilder;
struct QuadrantType;

// A system never holds more links than this.
inline constexpr std::size_t kMaxLinksPerSystem = 10;

// Fills the builder's links lists (one per placed system, in the order the
// links were made). Draws only the start of the connecting pass.
void linkSystems(GalaxyBuilder& builder, QuadrantType const& quadrant);

// Marks `start` and every system reachable from it through the links.
// Systems already marked stay so and are not walked again.
void markReachable(std::vector<bool>& reached, std::vector<std::vector<std::uint32_t>> const& links,
                   std::uint32_t start);

}  // namespace vastrel::game
