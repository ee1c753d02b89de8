#pragma once
// One entry of a piece's target list before it is ordered, and the sort
// that orders the list. The sort is a fixed quicksort rather than a
// library sort: equal candidates must come out in one order everywhere,
// or the same battle fought twice would pick different targets.

#include <array>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

struct TargetCandidate {
    std::int32_t piece = -1;
    std::int32_t eligible = 1;  // within the strategy's damage percent
    std::int32_t typePriority = 0;
    std::array<std::int64_t, 4> keys = {};  // one per targeting criterion, smaller first

    friend bool operator==(TargetCandidate const&, TargetCandidate const&) = default;
};

// x goes before y: with typeFirst, a lower type priority first; then the
// first key that differs, the lower first. Equal candidates: false.
[[nodiscard]] bool candidateBefore(TargetCandidate const& x, TargetCandidate const& y, bool typeFirst) noexcept;

// Sorts entries first to last (inclusive) in place. Indices outside the
// list are kept within it.
void sortTargetCandidates(std::vector<TargetCandidate>& list, std::int64_t first, std::int64_t last, bool typeFirst);

}  // namespace vastrel::game::combat
