#pragma once
// Roman numerals: the numbers behind planet names ("Sol III") and the
// suffixes that keep new design names apart ("Scout II").

#include <cstdint>
#include <string>

namespace vastrel::game {

// n written greedily from M, CM, D, CD, C, XC, L, XL, X, IX, V, IV, I; empty
// for n of 0 or less. There is no upper limit: 4000 is "MMMM".
[[nodiscard]] std::string romanNumeral(std::int32_t n);

}  // namespace vastrel::game
