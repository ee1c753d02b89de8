#pragma once
// What the main window carries out when the turn-movement playback reaches
// it: the view going to where the engine's step went, the marked sector held
// while the viewer's ships start to move, the sector selected again after
// the tags went, and a turn message released once the moves before it were
// shown. And the moving groups of one frame, from which the window sees a
// group leave or reach a sector.

#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <optional>

namespace vastrel::client::classic {

// Where the view goes: a step of the engine's own result, read for its
// empire, its mover and its destination.
struct ViewChange {
    game::EmpireId empire;
    game::VehicleId vehicle;
    game::FleetId fleet;  // carried along; the window does not read it
    game::ObjectId object;
    game::SystemId system;
    game::Sector sector{6, 6};
    // Only the sector is shown: the step has no mover to select.
    bool sectorOnly = false;
    // The step ended a live turn or advanced a live game: the view selects
    // what it goes to.
    bool select = false;

    friend bool operator==(ViewChange const&, ViewChange const&) = default;
};

// A turn message: the empire it is for, its title and text, and how many of
// the call's events came before it; the window only passes it on.
using TurnMessage = game::ReplayNote;

[[nodiscard]] ViewChange viewChangeOf(game::MovementStep const& step, bool select) noexcept;

struct MapEvent {
    enum Kind : std::uint32_t { View = 0, Hold = 1, Reselect = 2, Message = 3 };
    // Hold and Reselect carry one with no ids, no system and sector (6, 6).
    ViewChange view;
    Kind kind = View;
    std::optional<TurnMessage> message;

    friend bool operator==(MapEvent const&, MapEvent const&) = default;
};

// A group of the playback that has started to slide, in whole sectors.
struct Crossing {
    game::VehicleId lead;
    game::Sector from;
    game::Sector to;
    double start = 0;

    friend bool operator==(Crossing const&, Crossing const&) = default;
};

}  // namespace vastrel::client::classic
