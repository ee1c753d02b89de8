// The order of a piece's target candidates.

#include "game/battle/target_candidates.h"

#include <algorithm>
#include <utility>

namespace vastrel::game::combat {

bool candidateBefore(TargetCandidate const& x, TargetCandidate const& y, bool typeFirst) noexcept {
    if (typeFirst && x.typePriority != y.typePriority) return x.typePriority < y.typePriority;
    for (std::size_t k = 0; k < x.keys.size(); ++k) {
        if (x.keys[k] != y.keys[k]) return x.keys[k] < y.keys[k];
    }
    return false;
}

void sortTargetCandidates(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst) {
    if (list.empty()) return;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(list.size()) - 1);
    auto at = [&](std::int64_t index) -> TargetCandidate& { return list[static_cast<std::size_t>(index)]; };
    // The left part recursively, the right part by looping: the partition
    // and the pivot in the middle fix where equal entries end up.
    while (first < last) {
        TargetCandidate const pivot = at(first + (last - first) / 2);
        std::int64_t i = first;
        std::int64_t j = last;
        for (;;) {
            while (i < last && candidateBefore(at(i), pivot, typeFirst)) ++i;
            while (j > first && candidateBefore(pivot, at(j), typeFirst)) --j;
            if (i > j) break;
            std::swap(at(i), at(j));
            ++i;
            --j;
            if (j < i) break;
        }
        if (first < j) sortTargetCandidates(list, first, j, typeFirst);
        first = i;
    }
}

}  // namespace vastrel::game::combat
