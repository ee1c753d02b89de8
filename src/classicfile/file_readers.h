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

}  // namespace vastrel::classicfile
