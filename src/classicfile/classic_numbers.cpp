/*
 * Turns atmosphere, surface and physical-type names into classic bytes with data-set name
 * matching; only the atmosphere lookup can report that nothing matched.
 */
#include "classicfile/classic_numbers.h"

#include "datafile/names.h"

namespace vastrel::classicfile {

std::optional<std::uint8_t> atmosphereCode(std::string_view atmosphere) noexcept {
    for (std::size_t i = 0; i < kClassicAtmospheres.size(); ++i) {
        if (datafile::sameName(atmosphere, kClassicAtmospheres[i])) return static_cast<std::uint8_t>(i + 1);
    }
    return std::nullopt;
}

std::uint8_t surfaceCode(std::string_view surface) noexcept {
    if (datafile::sameName(surface, "Ice")) return 2;
    if (datafile::sameName(surface, "Gas Giant") || datafile::sameName(surface, "Gas")) return 3;
    return 1;
}

std::uint8_t physicalTypeCode(std::string_view physical) noexcept {
    // Entry 0 is skipped because its byte, 1, is also the fallback below; a match at index 2 gives
    // 3.
    for (std::size_t i = 1; i < game::kSystemPhysicalTypes.size(); ++i) {
        if (datafile::sameName(physical, game::kSystemPhysicalTypes[i])) return static_cast<std::uint8_t>(i + 1);
    }
    return 1;
}

}  // namespace vastrel::classicfile
