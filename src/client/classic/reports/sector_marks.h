#pragma once
// What the system panel draws in one sector: the planet it shows, one flag
// per owner when several share it, or the one stack's picture with its
// count. Worked out for every occupied sector in every frame, so it finds
// records by id and allocates only the owners' list.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

inline constexpr std::int32_t kOwnerFlagWidth = 10;

struct SectorMarks {
    std::optional<game::ObjectId> planet;  // the object whose picture and colony box stand there
    std::uint32_t objects = 0;
    // How many of the given vehicles each empire owns, ascending by empire.
    std::vector<std::pair<game::EmpireId, std::uint32_t>> owners;
    bool flags = false;  // one small flag with a count per owner instead of a picture
    std::int32_t flagWidth = kOwnerFlagWidth;
    std::optional<game::VehicleId> leadVehicle;  // the picture of the sector's one stack
    bool fleetMark = false;  // the lead is the viewer's ship or base in a fleet
    std::optional<std::int32_t> count;
    bool unitGroup = false;  // the count is the size of a unit group
    bool cloaked = false;

    friend bool operator==(SectorMarks const&, SectorMarks const&) = default;
};

// The width of one owner flag: the cell shared out when ten pixels each
// would not fit, else ten.
[[nodiscard]] std::int32_t flagWidth(std::int32_t owners, std::int32_t cellSize) noexcept;

// `objects` as visibleObjects gives them for the sector, `vehicles` those
// in it that the viewer sees, `cellSize` the sector's size in whole pixels.
[[nodiscard]] SectorMarks sectorMarks(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                                      std::span<game::ObjectId const> objects,
                                      std::span<game::Vehicle const* const> vehicles, std::int32_t cellSize);

}  // namespace vastrel::client::classic
