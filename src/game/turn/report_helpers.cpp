/*
 * Turns locations, designs and numbers into the text and figures that reports use, without
 * changing any state.
 */
#include "game/turn/report_helpers.h"

#include "core/format.h"

namespace vastrel::game {

std::string locationText(std::vector<System> const& systems, Location const& location) {
    std::string name = "?";
    std::int32_t const system = location.system.value;
    bool const inGrid = location.sector.x <= kSectorMax && location.sector.y <= kSectorMax;
    // The system's number is its index in the list: with 3 systems, 0 to 2 find a name. The sector
    // is printed even when the name stays "?".
    if (inGrid && system >= 0 && static_cast<std::size_t>(system) < systems.size()) {
        name = systems[static_cast<std::size_t>(system)].name;
    }
    return core::format("the {} system, sector ({}, {})", name, location.sector.x, location.sector.y);
}

DesignStats designFigures(Rules const& rules, Empire const& empire, Design const& design) {
    return designStats(rules, &empire, design.hull, design.entries);
}

int compareExtended(Extended a, Extended b) noexcept {
    // The representation is canonical, so the exact order is the order of
    // sign, then exponent, then significand.
    auto const order = a <=> b;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Divides after converting, so 25 gives a quarter where integer division would give 0.
Extended percentToFraction(std::int64_t n) { return Extended::fromInteger(n) / Extended::fromInteger(100); }

}  // namespace vastrel::game
