#pragma once
// How long a steady income takes to pay a cost.

#include "game/model/resources.h"

#include <cstdint>

namespace vastrel::game {

// The turns until `rate` per turn has paid `cost`: the longest of the three
// resources, each rounded up; 0 when nothing is owed; -1 when something is
// owed of a resource that does not come in.
[[nodiscard]] std::int32_t turnsAt(Resources const& cost, Resources const& rate) noexcept;

}  // namespace vastrel::game
