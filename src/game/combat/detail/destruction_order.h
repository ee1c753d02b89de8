#pragma once
// The drawn order in which the candidate components of a hit fall.

#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat::detail {

struct Candidate {
    std::size_t entry = 0;
    std::int32_t structure = 0;  // its weight in the draws, at least 0
    bool armor = false;
};

// The working lists of a hit, kept from one hit to the next on a thread so
// that a hit allocates nothing once they have grown.
struct DestructionLists {
    std::vector<Candidate> candidates;
    std::vector<std::uint32_t> order;  // positions in candidates
    std::vector<std::int64_t> tree;
    std::vector<std::uint8_t> taken;
};

// The thread's lists.
[[nodiscard]] DestructionLists& destructionLists();

// Fills lists.order with the order in which lists.candidates fall: one draw
// per candidate while the weights left add up to 2 or more, each picking the
// first candidate still standing whose running weight passes the draw; once
// nothing weighs anything the rest fall in list order. Armor goes to the
// front, so every armor component falls before any other, armor in the
// reverse of the order drawn.
void destructionOrder(DestructionLists& lists, Random& random);

// The same order, always found by walking a tree of running weights (the
// way long lists and very heavy ones take); for tests.
void destructionOrderByTree(DestructionLists& lists, Random& random);

}  // namespace vastrel::game::combat::detail
