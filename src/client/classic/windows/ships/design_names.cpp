/*
 * Tells whether a design name is in use and finds a free one for an upgraded design. The checks
 * end in listsName, which looks up the ids an empire lists in the state's design table.
 * upgradedDesignName counts up from the name's own numeral until designNameTaken finds no use of
 * the result.
 */
#include "client/classic/windows/ships/design_names.h"

#include "client/classic/windows/parts/level_numeral.h"
#include "core/format.h"
#include "game/model/game_state.h"

#include <span>

namespace vastrel::client::classic {
namespace {

constexpr std::int32_t kLastNumeral = 39;

bool listsName(game::GameState const& state, std::span<std::int32_t const> ids, std::string_view name,
               std::int32_t skip) {
    for (std::int32_t const id : ids) {
        if (id == skip || id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        if (state.designs[static_cast<std::size_t>(id)].name == name) return true;
    }
    return false;
}

// The n of a trailing numeral I to XXXIX, else 0.
std::int32_t numeralValue(std::string_view text) {
    for (std::int32_t n = 1; n <= kLastNumeral; ++n)
        if (levelNumeral(n) == text) return n;
    return 0;
}

}  // namespace

bool designNameTaken(game::GameState const& state, game::Empire const& empire, std::string_view name) {
    return designNameUsedByOther(state, empire, name, -1);
}

bool designNameUsedByOther(game::GameState const& state, game::Empire const& empire, std::string_view name,
                           std::int32_t skip) {
    // The given empire is searched by itself, so the answer does not depend on its being among
    // state.empires.
    if (listsName(state, empire.designs, name, skip)) return true;
    for (game::Empire const& each : state.empires)
        if (listsName(state, each.designs, name, skip)) return true;
    return false;
}

std::string upgradedDesignName(game::GameState const& state, game::Empire const& empire, std::string_view name) {
    std::string_view base = name;
    std::int32_t start = 2;
    if (std::size_t const space = name.rfind(' '); space != std::string_view::npos) {
        // "Scout IV" gives the base "Scout" and starts at V, while plain "Scout" starts at II. A
        // last word that is no numeral stays in the base: "Big Scout" becomes "Big Scout II".
        if (std::int32_t const n = numeralValue(name.substr(space + 1)); n > 0) {
            base = name.substr(0, space);
            start = n + 1;
        }
    }
    for (std::int32_t k = start; k <= kLastNumeral; ++k) {
        std::string candidate = core::format("{} {}", base, levelNumeral(k));
        if (!designNameTaken(state, empire, candidate)) return candidate;
    }
    // Fewer designs exist than numbers tried before one is free.
    for (std::int32_t k = kLastNumeral + 1;; ++k) {
        std::string candidate = core::format("{} {}", base, k);
        if (!designNameTaken(state, empire, candidate)) return candidate;
    }
}

}  // namespace vastrel::client::classic
