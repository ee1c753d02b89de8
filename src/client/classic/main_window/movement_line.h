#pragma once
// The selected ship's or fleet's movement line as the map overlay keeps it:
// planned once and held until the mover, the session's state, its turn or
// the choice of the state planned on changes, since planning a fleet's
// route through a large galaxy takes far longer than a frame may.

#include "client/classic/movement/route_lines.h"
#include "game/movement/route_preview.h"

#include <cstdint>

namespace vastrel::client::classic {

struct MovementLineCache {
    MoverKey mover;
    std::uint64_t session = 0;  // the session's serial
    std::uint64_t changeCount = 0;
    std::int32_t turn = 0;
    bool earlierState = false;  // planned on the state the playback starts from
    game::movement::RoutePreview route;
    bool valid = false;
};

}  // namespace vastrel::client::classic
