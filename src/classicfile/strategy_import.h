#pragma once
// A classic combat strategy as the engine's strategy: the settings of the
// data set's Strategies.txt, by the same names and value texts, so that the
// combat code reads it like any other.

#include "classicfile/empire_record.h"

#include "game/model/empire.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vastrel::classicfile {

// The classic slot that holds each engine target kind's entry of the
// strategy's 14-entry arrays, in the engine's order of kinds.
[[nodiscard]] std::array<std::size_t, kClassicTargetKinds> const& classicTargetSlots() noexcept;

// The movement text of a classic code (0 reads as 1, above 8 as 8) and the
// targeting text of a code (above 12 reads as 12).
[[nodiscard]] std::string_view classicMovementText(std::uint8_t code) noexcept;
[[nodiscard]] std::string_view classicTargetingText(std::uint8_t code) noexcept;

// Always 54 settings; every byte value maps to a text.
[[nodiscard]] game::Strategy strategyFromClassic(ClassicStrategy const& classic);

}  // namespace vastrel::classicfile
