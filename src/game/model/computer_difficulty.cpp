// The difficulty the game's computer players play at, read from the empires
// that are not human.

#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include <algorithm>
#include <optional>

namespace vastrel::game {

namespace {

// Levels above the hardest the computer players know read as the hardest.
constexpr std::int32_t kHardest = 2;
constexpr std::int32_t kWhenNoneSet = 1;
constexpr std::int32_t kLow = 0;
// "Notice" in ASCII: keeps these draws apart from every other use of the seed.
constexpr std::uint64_t kNoticeSalt = 0x4E6F74696365ULL;
constexpr std::uint64_t kNoticedPercent = 90;

std::uint64_t outputStep(std::uint64_t x) noexcept { return splitMix64Mix(x + kSplitMix64Increment); }

}  // namespace

std::int32_t GameState::computerDifficulty() const noexcept {
    std::optional<std::int32_t> highest;
    for (Empire const& empire : empires) {
        if (empire.isHuman() || empire.ai_difficulty < 0) continue;
        std::int32_t const level = std::min(empire.ai_difficulty, kHardest);
        highest = std::max(highest.value_or(level), level);
    }
    return highest.value_or(kWhenNoneSet);
}

std::int32_t GameState::effectiveDifficulty(EmpireId empire) const noexcept {
    Empire const* const found = findEmpire(empire);
    if (found == nullptr || found->isHuman()) return kWhenNoneSet;
    if (found->ai_difficulty >= 0) return std::min(found->ai_difficulty, kHardest);
    // The game options' per-empire flag list marks the randomly drawn players.
    auto const index = static_cast<std::size_t>(empire.value);
    std::vector<std::uint8_t> const& marks = options.option_flags;
    if (index < marks.size() && marks[index] != 0) return std::clamp(options.ai_difficulty, 0, kHardest);
    return kWhenNoneSet;
}

bool GameState::computerNotices(EmpireId empire, std::uint64_t salt) const noexcept {
    if (effectiveDifficulty(empire) != kLow) return true;
    auto const who = static_cast<std::uint64_t>(static_cast<std::uint32_t>(empire.value)) << 32;
    std::uint64_t const h =
        outputStep(outputStep(outputStep(seed ^ kNoticeSalt) ^ static_cast<std::uint32_t>(turn)) ^ (who ^ salt));
    return h % 100 < kNoticedPercent;
}

}  // namespace vastrel::game
