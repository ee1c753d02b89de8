#pragma once
// What one empire detects among the things of one system, for callers that
// ask about many of them at once (the contact check): the empire's sight of
// the system (whether it is in view, and the sensor levels of its group
// there) is worked out once, on the first question that needs it. The
// answers are those of Rules::detectsVehicle and Rules::detectsPlanet.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/sensor_levels.h"

#include <optional>

namespace vastrel::game {

class Rules;

class SystemSight {
public:
    // Holds the rules and the state by reference; neither may change while
    // the sight is asked.
    SystemSight(Rules const& rules, GameState const& state, EmpireId empire, SystemId system) noexcept
        : rules_(&rules), state_(&state), empire_(empire), system_(system) {}

    // A vehicle of the system (its location names the system).
    [[nodiscard]] bool detects(Vehicle const& vehicle);
    // A space object the system lists.
    [[nodiscard]] bool detects(Object const& object);

private:
    // Null when the system is out of sight.
    SensorLevels const* levels();

    Rules const* rules_;
    GameState const* state_;
    EmpireId empire_;
    SystemId system_;
    std::optional<bool> inSight_;
    SensorLevels levels_{};
};

}  // namespace vastrel::game
