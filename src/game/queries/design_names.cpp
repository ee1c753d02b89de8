/*
 * Finds names for designs and vehicles by scanning what the game state holds, and keeps strategy
 * numbers within an empire's list. No counter is stored: a design name is tried against the
 * designs the empires list, and a vehicle's next serial is read back from the names of vehicles of
 * the same design.
 */
#include "core/format.h"
#include "game/model/game_state.h"
#include "game/numbers/roman_numeral.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The serial at the end of a vehicle name ("Scout 0007" gives 7).
std::optional<std::int32_t> serialOf(std::string_view name) noexcept {
    if (name.size() < 4) return std::nullopt;
    std::string_view const tail = name.substr(name.size() - 4);
    if (!std::all_of(tail.begin(), tail.end(), isDigit)) return std::nullopt;
    std::int32_t serial = 0;
    for (char const c : tail) serial = serial * 10 + (c - '0');
    return serial;
}

}  // namespace

bool GameState::designNameUsed(std::string_view name) const {
    for (Empire const& empire : empires) {
        for (std::int32_t const id : empire.designs) {
            // A listed id is checked against both ends of the design table before it is used as an
            // index.
            if (id >= 0 && static_cast<std::size_t>(id) < designs.size() &&
                designs[static_cast<std::size_t>(id)].name == name)
                return true;
        }
    }
    return false;
}

std::string GameState::uniqueDesignName(std::string_view name) const {
    std::string const base{name.empty() ? std::string_view{"Design"} : name};
    if (!designNameUsed(base)) return base;
    // Fewer designs are listed than numerals tried before one is free, so
    // the search ends.
    for (std::int32_t n = 2;; ++n) {
        // Counting starts at 2, so with "Scout" taken the next try is "Scout II".
        std::string candidate = core::format("{} {}", base, romanNumeral(n));
        if (!designNameUsed(candidate)) return candidate;
    }
}

std::string GameState::newVehicleName(Design const& design) const {
    std::int32_t highest = 0;
    for (Vehicle const& vehicle : vehicles) {
        if (vehicle.design != design.id) continue;
        if (auto const serial = serialOf(vehicle.name)) highest = std::max(highest, *serial);
    }
    // Gaps are not refilled: serials 3 and 7 lead to 0008, and a design without numbered vehicles
    // starts at 0001.
    return core::format("{} {:04d}", design.name, highest + 1);
}

std::int32_t GameState::keptStrategy(EmpireId empire, std::int32_t strategy) const noexcept {
    Empire const* const owner = findEmpire(empire);
    std::size_t const count = std::max<std::size_t>(owner == nullptr ? 0 : owner->strategies.size(), 1);
    // With three strategies 2 is kept and 3 falls back to 0.
    return strategy >= 0 && static_cast<std::size_t>(strategy) < count ? strategy : 0;
}

}  // namespace vastrel::game
