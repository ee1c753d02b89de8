#pragma once
// What a hull demands of a design on it, one line a rule, as the item report
// of a hull lists it.

#include <string>
#include <vector>

namespace vastrel::game {
struct Hull;
}

namespace vastrel::client::classic {

// In this order, each only when the hull sets it: the bridge, the auxiliary
// control, life support, crew quarters, the engines (always a line: their
// limit, or that it carries none, then the engines per movement point from
// 2), then the shares of fighter bays, colony modules and cargo space.
[[nodiscard]] std::vector<std::string> hullRequirementTexts(game::Hull const& hull);

}  // namespace vastrel::client::classic
