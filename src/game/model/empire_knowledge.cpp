#include "game/model/empire_knowledge.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// The list is kept in ascending design order, so lookups are binary searches.
template <typename List>
auto lowerBound(List& list, std::int32_t design) {
    return std::lower_bound(list.begin(), list.end(), design,
                            [](SeenDesign const& entry, std::int32_t key) { return entry.design < key; });
}

}  // namespace

bool EmpireKnowledge::hasSeenDesign(std::int32_t design) const noexcept {
    return designSeenTurn(design).has_value();
}

std::optional<std::int32_t> EmpireKnowledge::designSeenTurn(std::int32_t design) const noexcept {
    auto const found = lowerBound(seen_designs, design);
    if (found == seen_designs.end() || found->design != design) {
        return std::nullopt;
    }
    return found->turn;
}

void EmpireKnowledge::markDesignSeen(std::int32_t design, std::int32_t turn) {
    if (design == -1) {
        return;
    }
    auto const found = lowerBound(seen_designs, design);
    if (found == seen_designs.end() || found->design != design) {
        seen_designs.insert(found, SeenDesign{design, turn});
        return;
    }
    found->turn = std::max(found->turn, turn);
}

std::vector<std::int32_t> EmpireKnowledge::seenDesigns() const {
    std::vector<std::int32_t> designs;
    designs.reserve(seen_designs.size());
    for (SeenDesign const& entry : seen_designs) {
        designs.push_back(entry.design);
    }
    return designs;
}

}  // namespace vastrel::game
