#pragma once
// The short letter codes the system panel writes on a colony's sector to say
// which kinds of facilities it has ("R" supply, "S" spaceport, "Y" space
// yard, ...), in twelve groups the player turns on one by one, and how the
// codes pack into the lines of a sector's picture box from its right edge.

#include "game/abilities/ability.h"
#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct FacilityMarker {
    std::string_view text;
    std::vector<game::AbilityType> kinds;  // any one of them makes the code apply
    bool notWhileCloaked = false;          // hidden from others while the colony is cloaked
};

inline constexpr std::size_t kFacilityMarkerGroups = 12;

// The twelve groups in bit order, made once.
[[nodiscard]] std::span<std::vector<FacilityMarker> const, kFacilityMarkerGroups> facilityMarkerGroups();

// The codes of the colony for the groups whose bits are set, in group and
// table order, each once. Facility ids beyond the data set's are passed over.
[[nodiscard]] std::vector<std::string> facilityMarkers(game::Rules const& rules, game::Colony const& colony,
                                                       std::uint16_t groups);
// The same codes joined by single spaces.
[[nodiscard]] std::string facilityMarkerText(game::Rules const& rules, game::Colony const& colony,
                                             std::uint16_t groups);

struct MarkerPlace {
    std::int32_t x = 0;     // from the line's left edge
    std::int32_t line = 0;  // from 0

    friend bool operator==(MarkerPlace const&, MarkerPlace const&) = default;
};

// Texts of these widths filled into lines of `lineWidth` from the right
// edge leftward; a text that does not fit what is left starts a new line
// unless the line is still empty (a text wider than a line is still placed).
[[nodiscard]] std::vector<MarkerPlace> packMarkers(std::span<std::int32_t const> widths, std::int32_t lineWidth);

// The same empire, or allied with it.
[[nodiscard]] bool sameOrAllied(game::GameState const& state, game::EmpireId a, game::EmpireId b) noexcept;

}  // namespace vastrel::client::classic
