#pragma once
// The Select Waypoint window (kind 26): the current empire's waypoints,
// one of which is given either to a ship or fleet, as a Move To Waypoint
// order after its other orders, or to a construction queue, as the
// waypoint its new vehicles move to (the queue's other switches as they
// are). The window closes once the engine takes the choice; a refusal
// stays on its status line.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/game_state.h"
#include "game/model/orders.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::client::classic {

// "{number} - {name} ({system})", numbered from 1, for a set slot of the empire (the system's
// name empty when the place names none); nothing for a slot not set, one
// past the empire's slots, or an unknown empire.
[[nodiscard]] std::optional<std::string> waypointRow(game::GameState const& state, game::EmpireId empire,
                                                     std::int32_t slot);

// The order that sends a ship or fleet to the waypoint in the slot.
[[nodiscard]] game::Order moveToWaypointOrder(std::int32_t slot) noexcept;

class SelectWaypointScreen final : public Screen {
public:
    explicit SelectWaypointScreen(ScreenArgs const& args)
        : vehicle_(args.vehicle),
          fleet_(args.fleet),
          object_(args.object),
          forQueue_(args.text == "queue" || (args.vehicle == -1 && args.object != -1)) {}
    bool draw(UiContext& ui) override;

    [[nodiscard]] bool forQueue() const noexcept { return forQueue_; }
    [[nodiscard]] StatusLine const& status() const noexcept { return status_; }

private:
    // Whether the engine took the choice of the slot.
    bool pick(UiContext const& ui, std::int32_t slot);

    std::int32_t vehicle_ = -1;
    std::int32_t fleet_ = -1;
    std::int32_t object_ = -1;
    bool forQueue_ = false;
    StatusLine status_;
};

}  // namespace vastrel::client::classic
