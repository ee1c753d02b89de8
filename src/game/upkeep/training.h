#pragma once
// The two ways training raises experience, on experience held as tenths of a
// point (whole * 10 + tenths). Ship training in a sector stops exactly at its
// cap; system training of ships and every fleet training keep the tenths digit
// when they reach the cap. Nothing is ever raised past 50.0.

#include "game/numbers/saturating.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::game {

inline constexpr std::int64_t kMostExperienceTenths = 500;

// The tenths digit of experience held as tenths, 0 to 9 also below zero.
[[nodiscard]] constexpr std::int64_t tenthsDigit(std::int64_t tenths) noexcept { return ((tenths % 10) + 10) % 10; }

// Experience after training at `rate` whole points a turn up to `cap` whole
// points, reaching the cap with the tenths digit kept.
[[nodiscard]] constexpr std::int64_t raiseKeepingTenths(std::int64_t tenths, std::int64_t rate,
                                                         std::int64_t cap) noexcept {
    std::int64_t const capTenths = saturatingMultiply(cap, 10);
    if (tenths >= capTenths) return tenths;
    std::int64_t const raised = tenths > saturatingMultiply(saturatingSubtract(cap, rate), 10)
                                    ? saturatingAdd(capTenths, tenthsDigit(tenths))
                                    : saturatingAdd(tenths, saturatingMultiply(rate, 10));
    return std::min(raised, kMostExperienceTenths);
}

// The same, stopping exactly at the cap.
[[nodiscard]] constexpr std::int64_t raiseToExactCap(std::int64_t tenths, std::int64_t rate,
                                                      std::int64_t cap) noexcept {
    std::int64_t const capTenths = saturatingMultiply(cap, 10);
    if (tenths >= capTenths) return tenths;
    return std::min({saturatingAdd(tenths, saturatingMultiply(rate, 10)), capTenths, kMostExperienceTenths});
}

}  // namespace vastrel::game
