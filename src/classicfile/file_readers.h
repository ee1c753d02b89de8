#pragma once
// The readers of whole classic files, the mirrors of the file writers.
// Every record starts from its defaults, every list is sized to the count
// the file gives and its items read in place, and fields a file's version
// lacks keep their defaults. A file must be read to its last byte.

#include "classicfile/file_records.h"

#include "core/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::classicfile {

// The trait counts the probes try: a saved game's up to 64, an empire
// file's up to 80.
inline constexpr std::uint64_t kMostSaveTraits = 64;
inline constexpr std::uint64_t kMostEmpireTraits = 80;

[[nodiscard]] core::Result<ClassicSave, std::string> readSave(std::span<std::uint8_t const> bytes, std::uint64_t racialTraitCount);
[[nodiscard]] core::Result<ClassicEmpire, std::string> readEmpire(std::span<std::uint8_t const> bytes,
                                                                 std::uint64_t racialTraitCount);
[[nodiscard]] core::Result<ClassicMap, std::string> readMap(std::span<std::uint8_t const> bytes);

// The racial-trait counts from 0 to 64 (or 80), ascending, with which the
// bytes read as a saved game (or an empire file) to their end.
[[nodiscard]] std::vector<std::uint64_t> racialTraitCountsThatRead(std::span<std::uint8_t const> bytes);
[[nodiscard]] std::vector<std::uint64_t> empireTraitCountsThatRead(std::span<std::uint8_t const> bytes);

// A saved game (or an empire file) read for a data set of `racialTraitCount`
// traits, every error text beginning with `shown` (the file's name as the
// user knows it). When the bytes read whole with another count only, the
// file belongs to another data set, and the error says so and what to do.
[[nodiscard]] core::Result<ClassicSave, std::string> readSaveOfDataSet(std::span<std::uint8_t const> bytes,
                                                                      std::uint64_t racialTraitCount,
                                                                      std::string_view shown);
[[nodiscard]] core::Result<ClassicEmpire, std::string> readEmpireOfDataSet(std::span<std::uint8_t const> bytes,
                                                                          std::uint64_t racialTraitCount,
                                                                          std::string_view shown);

}  // namespace vastrel::classicfile
