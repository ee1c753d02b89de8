#pragma once
// The seven checksums of data-set files that classic saved games carry, as
// the classic game defines them, worked out from the files of the loaded
// data set: per record its position, whole-number fields (some weighted),
// positions of enumerated texts in fixed lists and lengths of texts, all in
// 32-bit wrapping arithmetic.

#include "datafile/data_file.h"

#include "core/result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile {

inline constexpr std::size_t kChecksumFiles = 7;

// "Components.txt", "Facility.txt", "VehicleSize.txt", "PlanetSize.txt",
// "TechArea.txt", "CompEnhancement.txt", "RacialTraits.txt".
[[nodiscard]] std::array<std::string_view, kChecksumFiles> const& checksumFileNames() noexcept;

struct DataChecksums {
    std::array<std::int32_t, kChecksumFiles> sums{};

    friend bool operator==(DataChecksums const&, DataChecksums const&) = default;
};

// The files read afresh from the data set's folder.
[[nodiscard]] core::Result<DataChecksums, std::string> dataChecksums(game::Rules const& rules);

// The seven parsed files in the order of checksumFileNames.
[[nodiscard]] DataChecksums checksumsOfDataFiles(std::array<datafile::DataFile const*, kChecksumFiles> const& files);

// One record's sum; r counts from 1.
[[nodiscard]] std::int32_t componentChecksum(datafile::Record const& record, std::int32_t r, datafile::DataFile const& techAreas);
[[nodiscard]] std::int32_t facilityChecksum(datafile::Record const& record, std::int32_t r, datafile::DataFile const& techAreas);
[[nodiscard]] std::int32_t vehicleSizeChecksum(datafile::Record const& record, std::int32_t r, datafile::DataFile const& techAreas);
[[nodiscard]] std::int32_t planetSizeChecksum(datafile::Record const& record, std::int32_t r);
[[nodiscard]] std::int32_t techAreaChecksum(datafile::Record const& record, std::int32_t r, datafile::DataFile const& techAreas);
[[nodiscard]] std::int32_t compEnhancementChecksum(datafile::Record const& record, std::int32_t r);
[[nodiscard]] std::int32_t racialTraitChecksum(datafile::Record const& record, std::int32_t r, datafile::DataFile const& traits);

// The lookups the sums share.
[[nodiscard]] std::int32_t weaponTypeNumber(std::string_view text) noexcept;
[[nodiscard]] std::int32_t damageTypeNumber(std::string_view text) noexcept;
[[nodiscard]] std::int32_t traitTypeNumber(std::string_view text) noexcept;
// Characters of a UTF-8 text: the bytes that are not continuation bytes.
[[nodiscard]] std::int32_t characterCount(std::string_view text) noexcept;
// The first 20 blank-separated pieces, each its whole number or 0.
[[nodiscard]] std::int32_t damageAtRangeSum(std::string_view text) noexcept;

}  // namespace vastrel::classicfile
