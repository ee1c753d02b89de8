#pragma once
// The thirteen computer-player sections in reading order, and how one
// section's file is handed to its reader over a record.

#include "datafile/data_file.h"
#include "game/ai/data/race_ai_data.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vastrel::game::ai {

inline constexpr std::size_t kAiSectionCount = 13;
inline constexpr std::size_t kUnitsSection = 12;  // "Construction_Units"
// Read by the loader itself from a Construction_Units file's first record.
inline constexpr std::string_view kUnitReserveKey = "Percentage of Resources To Reserve For Unit Construction";

[[nodiscard]] std::array<std::string_view, kAiSectionCount> const& aiSectionNames() noexcept;
// The section's place in the table, matched by sameName.
[[nodiscard]] std::optional<std::size_t> findAiSection(std::string_view name) noexcept;

// Runs the reader of section `index` over `file` (at least one record) into
// `data`: the first record for the five rule sections, all records for the
// list sections, the whole file for Construction_Units. With `keepFlags`
// false the readers are given no invalid flag and `data` keeps its own.
void applyAiSection(std::size_t index, datafile::DataFile const& file, RaceAiData& data, bool keepFlags);

}  // namespace vastrel::game::ai
