#pragma once
// How a crew's experience reads in reports and windows: a rank from whole
// percent and tenths together, and the rank with the bonus it gives.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game::combat {

// "Novice", "Experienced", "Veteran", "Elite" or "Legendary"; the tenths only
// move the rank.
[[nodiscard]] std::string_view experienceRank(std::int32_t percent, std::int32_t tenths) noexcept;

// "{rank} (+{percent}%)": the bonus shown is the whole percent only.
[[nodiscard]] std::string experienceLabel(std::int32_t percent, std::int32_t tenths);

}  // namespace vastrel::game::combat
