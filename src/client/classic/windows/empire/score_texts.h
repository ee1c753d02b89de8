#pragma once
// The figures of the Scores window and of the windows that compare empires
// by the same statistics: the rows' names and values, shortened figures in
// thousands, millions or billions, ordinal ranks and dense ranks.

#include "game/model/economy.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// Score, resources, research, intelligence, tech levels, systems, planets,
// population (millions), units, ships and bases, by number.
inline constexpr std::int32_t kStatisticCount = 11;
inline constexpr std::int32_t kScoreStatistic = 0;
inline constexpr std::int32_t kPopulationStatistic = 7;

// "Score" ... "Bases"; "?" beyond them.
[[nodiscard]] std::string_view statisticName(std::int32_t statistic) noexcept;
// The figure of that row; 0 beyond the rows.
[[nodiscard]] std::int64_t statisticValue(game::EmpireStats const& stats, std::int32_t statistic) noexcept;

// x / 1000 rounded half up to tenths, "-" from -50 down: "12.3", "-0.1".
[[nodiscard]] std::string tenthsText(std::int64_t x);
// "12.3K" below a million either way, else "1.2M".
[[nodiscard]] std::string thousandsText(std::int64_t value);
// Millions as billions or trillions: "2.5B", "1.5T".
[[nodiscard]] std::string billionsText(std::int64_t millions);
// The same figures for a column of `width` points in the current font:
// without the tenths when they do not fit ("74K" for 74,287), then in the
// larger unit; the last form when none fits.
[[nodiscard]] std::string fittedThousands(std::int64_t value, float width);
[[nodiscard]] std::string fittedBillions(std::int64_t millions, float width);
// "1st", "2nd", "3rd", "4th" ... "11th", "21th".
[[nodiscard]] std::string ordinalText(std::int32_t rank);
// Each score's place among the distinct scores, highest first, from 1:
// equal scores share a place and the next lower one takes the next.
[[nodiscard]] std::vector<std::int32_t> denseRanks(std::vector<std::int64_t> const& scores);

// The shorter forms of a count, to try in order when the whole number does
// not fit: "12k", "1.5M", "-3B" ...; none below 1,000 either way.
[[nodiscard]] std::vector<std::string> shortCountForms(std::int64_t value);
// The whole number when it fits `width` points in the current font, else
// the first shorter form that fits, else the last one.
[[nodiscard]] std::string shortenedCount(std::int64_t value, float width);

}  // namespace vastrel::client::classic
