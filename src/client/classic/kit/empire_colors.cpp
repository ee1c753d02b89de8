#include "client/classic/kit/empire_colors.h"

#include "client/textures/texture_cache.h"
#include "game/model/empire.h"

#include <optional>

namespace vastrel::client::classic {
namespace {

constexpr std::uint32_t kUnknownEmpireRgb = 0xC8C8C8;

}  // namespace

std::uint32_t empireColorRgb(game::GameState const& state, game::EmpireId empire) {
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= state.empires.size()) return kUnknownEmpireRgb;
    game::Empire const& shown = state.empires[static_cast<std::size_t>(empire.value)];
    // The race's pictures are its picture style's ship set; a race without
    // one has no picture of its own to sample.
    TextureCache* const textures = TextureCache::current();
    if (textures != nullptr && !shown.race.style.empty()) {
        if (std::optional<std::uint32_t> const sampled = textures->raceColor(shown.race.style)) return *sampled;
    }
    return shown.color & 0xFFFFFF;
}

ImU32 empireColor(game::GameState const& state, game::EmpireId empire) {
    std::uint32_t const rgb = empireColorRgb(state, empire);
    return IM_COL32(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
}

}  // namespace vastrel::client::classic
