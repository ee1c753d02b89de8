#pragma once
// Experience in whole points and tenths, as vehicles and fleets keep it.

#include <cstdint>
#include <limits>

namespace vastrel::game {

// Adds a number of tenths of a point (negative takes away) to experience held
// as whole points and tenths (0 to 9); the whole points saturate at the
// 32-bit limits rather than wrap.
constexpr void addExperienceTenths(std::int32_t& experience, std::int32_t& tenths, std::int64_t added) noexcept {
    std::int64_t constexpr limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} * 10 + 9;
    std::int64_t total = std::int64_t{experience} * 10 + tenths + added;
    total = total > limit ? limit : total < -limit ? -limit : total;
    std::int64_t whole = total / 10;
    std::int64_t rest = total % 10;
    if (rest < 0) {
        // Keep the tenths in 0 to 9 for a negative total.
        rest += 10;
        whole -= 1;
    }
    experience = static_cast<std::int32_t>(whole);
    tenths = static_cast<std::int32_t>(rest);
}

}  // namespace vastrel::game
