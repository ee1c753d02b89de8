#include "game/codec/options.h"

#include <limits>

namespace vastrel::game {

namespace {

constexpr std::int32_t kTurnsPerStoredYear = 10;

}  // namespace

std::int32_t turnsToStoredYears(std::int32_t turns) noexcept { return turns / kTurnsPerStoredYear; }

std::int32_t storedYearsToTurns(std::int32_t years) noexcept {
    // Saturates rather than overflow: a duration of 214 million years or more
    // is "never" either way.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    if (years > kMax / kTurnsPerStoredYear) return kMax;
    if (years < kMin / kTurnsPerStoredYear) return kMin;
    return years * kTurnsPerStoredYear;
}

void writeGameOptions(ByteWriter& out, GameOptions const& options) { writeRecord(out, options); }

void readGameOptions(ByteReader& in, GameOptions& options) { readRecord(in, options); }

}  // namespace vastrel::game
