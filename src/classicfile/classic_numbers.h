#pragma once
// The small readings of classic numbers that every conversion shares: a
// sector byte as a place in a system, a date as a turn, a treaty byte, a
// real as experience, and the test that a text from a file may name a
// folder or a file.

#include "classicfile/classic_real.h"

#include "game/model/location.h"
#include "game/names/model_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::classicfile {

inline constexpr std::uint8_t kClassicSystemGrid = 13;
// A sector byte of 169 or more reads as the centre.
inline constexpr std::uint8_t kClassicCentreSector = 84;
// 2400.0 in tenths of a year: turn 0.
inline constexpr std::int32_t kClassicStartDate = 24000;
// Experience is kept in tenths up to this many.
inline constexpr std::int64_t kMostExperienceTenths = 100000;

// A classic sector byte numbers the 13 by 13 sectors row by row.
[[nodiscard]] constexpr game::Sector sectorOf(std::uint8_t classic) noexcept {
    std::uint8_t const k = classic >= kClassicSystemGrid * kClassicSystemGrid ? kClassicCentreSector : classic;
    return game::Sector{static_cast<std::uint8_t>(k % kClassicSystemGrid), static_cast<std::uint8_t>(k / kClassicSystemGrid)};
}

// The same of a sector stored in 16 bits (starting points).
[[nodiscard]] constexpr game::Sector sectorOfWord(std::uint16_t classic) noexcept {
    return sectorOf(classic >= kClassicSystemGrid * kClassicSystemGrid ? kClassicCentreSector : static_cast<std::uint8_t>(classic));
}

// A classic date in tenths of a year as an engine turn; 0 up to 2400.0.
[[nodiscard]] constexpr std::int32_t turnOfDate(std::int32_t date) noexcept {
    return date <= kClassicStartDate ? 0 : date - kClassicStartDate;
}

// The classic treaty byte: 1 War to 11 Partnership, 3 and 4 both None, and
// None for anything else.
[[nodiscard]] constexpr game::Treaty treatyOf(std::uint8_t classic) noexcept {
    switch (classic) {
    case 1: return game::Treaty::War;
    case 2: return game::Treaty::NonIntercourse;
    case 5: return game::Treaty::NonAggression;
    case 6: return game::Treaty::Subjugation;
    case 7: return game::Treaty::Protectorate;
    case 8: return game::Treaty::TradeAlliance;
    case 9: return game::Treaty::TradeAndResearchAlliance;
    case 10: return game::Treaty::MilitaryAlliance;
    case 11: return game::Treaty::Partnership;
    default: return game::Treaty::None;
    }
}

struct Experience {
    std::int32_t whole = 0;
    std::int32_t tenths = 0;
};

// A classic experience real in tenths (halves to even), held to 0 to
// 10,000.0 and split as the engine keeps it.
[[nodiscard]] inline Experience experienceOf(ClassicReal const& real) noexcept {
    std::int64_t const tenths = std::clamp<std::int64_t>(real.toTenths(), 0, kMostExperienceTenths);
    return Experience{static_cast<std::int32_t>(tenths / 10), static_cast<std::int32_t>(tenths % 10)};
}

// The other way, for the exports. A value outside a field's range becomes
// the nearest bound.
template <typename Field>
[[nodiscard]] constexpr Field clampToField(std::int64_t value) noexcept {
    return static_cast<Field>(std::clamp<std::int64_t>(value, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max()));
}

// A system id as a classic system byte: 0 for none, id + 1 up to id 253,
// 255 for every larger id.
[[nodiscard]] constexpr std::uint8_t systemNumber(std::int32_t system) noexcept {
    if (system == -1) return 0;
    return system >= 0 && system <= 253 ? static_cast<std::uint8_t>(system + 1) : 255;
}

// A sector as a classic sector byte: x + 13 y on the grid, the centre off it.
[[nodiscard]] constexpr std::uint8_t sectorCode(game::Sector sector) noexcept {
    if (sector.x >= kClassicSystemGrid || sector.y >= kClassicSystemGrid) return kClassicCentreSector;
    return static_cast<std::uint8_t>(sector.x + kClassicSystemGrid * sector.y);
}

// An id as a 1-based classic word: 0 for none (-1), 65,535 for ids of
// 65,534 and above.
[[nodiscard]] constexpr std::uint16_t wordNumber(std::int32_t id) noexcept {
    if (id == -1) return 0;
    return id >= 0 && id < 65534 ? static_cast<std::uint16_t>(id + 1) : std::uint16_t{65535};
}

// An index + 1 as a classic word with the index read unsigned: 65,535 for
// 65,534 and above, none included.
[[nodiscard]] constexpr std::uint16_t wordOfIndex(std::int32_t index) noexcept {
    auto const unsignedIndex = static_cast<std::uint32_t>(index);
    return unsignedIndex < 65534 ? static_cast<std::uint16_t>(unsignedIndex + 1) : std::uint16_t{65535};
}

// An engine treaty as the classic treaty byte: War 1 to Partnership 11,
// None and anything else 4 (3 means no contact, which the caller decides).
[[nodiscard]] constexpr std::uint8_t treatyCode(std::uint8_t treaty) noexcept {
    switch (static_cast<game::Treaty>(treaty)) {
    case game::Treaty::War: return 1;
    case game::Treaty::NonIntercourse: return 2;
    case game::Treaty::NonAggression: return 5;
    case game::Treaty::Subjugation: return 6;
    case game::Treaty::Protectorate: return 7;
    case game::Treaty::TradeAlliance: return 8;
    case game::Treaty::TradeAndResearchAlliance: return 9;
    case game::Treaty::MilitaryAlliance: return 10;
    case game::Treaty::Partnership: return 11;
    default: return 4;
    }
}

// A turn as a classic date, held to the 32-bit range (the turn read
// unsigned).
[[nodiscard]] constexpr std::int32_t dateOfTurn(std::int32_t turn) noexcept {
    return clampToField<std::int32_t>(std::int64_t{static_cast<std::uint32_t>(turn)} + kClassicStartDate);
}

// The classic atmosphere byte: 0 and 1 None, 2 Methane, 3 Oxygen, 4
// Hydrogen, 5 and above Carbon Dioxide.
inline constexpr std::array<std::string_view, 5> kClassicAtmospheres{"None", "Methane", "Oxygen", "Hydrogen", "Carbon Dioxide"};
inline constexpr std::uint8_t kClassicOxygen = 3;

[[nodiscard]] constexpr std::string_view atmosphereOf(std::uint8_t number) noexcept {
    return kClassicAtmospheres[number <= 1 ? 0 : std::min<std::size_t>(number, kClassicAtmospheres.size()) - 1];
}

// The classic surface byte: 0 and 1 Rock, 2 Ice, 3 and above Gas Giant.
[[nodiscard]] constexpr std::string_view surfaceOf(std::uint8_t number) noexcept {
    if (number <= 1) return "Rock";
    if (number == 2) return "Ice";
    return "Gas Giant";
}

// The byte of an atmosphere name (data-set name matching); none for one the
// classic game lacks.
[[nodiscard]] std::optional<std::uint8_t> atmosphereCode(std::string_view atmosphere) noexcept;
// The byte of a surface name; "Gas" is a gas giant too, anything else rock.
[[nodiscard]] std::uint8_t surfaceCode(std::string_view surface) noexcept;

// A system's classic physical-type byte as the engine's text: 0 and 1
// "Normal", 2 "Nebulae", 3 and above "Black Hole"; and the byte of a text
// (1 for any other).
[[nodiscard]] constexpr std::string_view physicalTypeText(std::uint8_t classic) noexcept {
    if (classic <= 1) return game::kSystemPhysicalTypes[0];
    if (classic == 2) return game::kSystemPhysicalTypes[1];
    return game::kSystemPhysicalTypes[2];
}
[[nodiscard]] std::uint8_t physicalTypeCode(std::string_view physical) noexcept;

// The text without the spaces and tabs around it.
[[nodiscard]] inline std::string trimmedBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(begin, end - begin));
}

// A classic password as the engine takes it: without the blanks around it
// and with its capitals A to Z lowered (the classic game ignores their case).
[[nodiscard]] inline std::string classicPasswordText(std::string_view password) {
    std::string text = trimmedBlanks(password);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Texts from a file that later name a folder or a file (a race style, a
// ship-name list): one plain path component, nothing that could leave the
// folder it is joined to.
[[nodiscard]] inline bool isPlainComponent(std::string_view text) noexcept {
    if (text.empty() || text == "." || text == "..") return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        auto const byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace vastrel::classicfile
