#pragma once
// Where a new galaxy's systems stand on the 67 by 46 quadrant map: the five
// placement rules a quadrant type may name and the minimum distance kept
// between systems.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {

struct GalaxyBuilder;
struct QuadrantType;

enum class SystemPlacement : std::uint8_t { Random, Diffuse, Grid, Clusters, Spiral };

// The rule a quadrant type's "System Placement" names (the data set's name
// matching); none for any other text.
[[nodiscard]] std::optional<SystemPlacement> parseSystemPlacement(std::string_view text) noexcept;

// Places up to names.size() systems one after another, the k-th taking the
// k-th name, each at least the quadrant type's distance (plus the rule's
// extra) from every other in both directions. A system that finds no room in
// 1001 tries ends placement with a warning; the galaxy keeps those placed.
// An unknown rule places at random, with a warning.
void placeSystems(GalaxyBuilder& builder, QuadrantType const& quadrant, std::span<std::string const> names);

}  // namespace vastrel::game
