#pragma once
// What the empires detect in one system, for callers that ask about many
// things and empires there at once (the contact check after every movement
// step): one pass over the state's vehicles finds the system's living
// vehicles; each empire's sight of the system (whether it is in view, and
// its sensor group's levels there) and each vehicle's obscuration are worked
// out from them once, on the first question that needs them. The answers
// are those of Rules::detectsVehicle and Rules::detectsPlanet.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/sensor_levels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {

class Rules;

class SystemSight {
public:
    // Holds the rules and the state by reference: vehicles, colonies,
    // treaties and knowledge must not change while the sight is asked.
    SystemSight(Rules const& rules, GameState const& state, System const& system);

    [[nodiscard]] System const& system() const noexcept { return *system_; }
    // The system's living vehicles, in the state's order.
    [[nodiscard]] std::span<Vehicle const* const> vehicles() const noexcept { return vehicles_; }

    // The vehicle at this position of vehicles().
    [[nodiscard]] bool detectsVehicleAt(EmpireId empire, std::size_t index);
    // A space object the system lists.
    [[nodiscard]] bool detects(EmpireId empire, Object const& object);

private:
    struct Sight {
        bool inSight = false;
        SensorLevels levels{};
    };

    // Null for an id that names no empire.
    Sight const* sightOf(EmpireId empire);
    Sight makeSight(EmpireId empire);
    // What the ships and bases in the sector cast over it, at least `floor`.
    std::int32_t castOver(Sector sector, std::int32_t floor);
    SensorLevels const& obscurationOf(std::size_t vehicle);
    SensorLevels planetObscuration(Object const& object);

    Rules const* rules_;
    GameState const* state_;
    System const* system_;
    std::vector<Vehicle const*> vehicles_;
    std::vector<std::optional<Sight>> sights_;                 // by empire id
    std::optional<std::vector<EmpireFlags>> groups_;           // the state's sensor groups
    // By position in the vehicle list:
    std::vector<std::optional<SensorLevels>> sourceLevels_;  // none: no sensor source
    bool sourcesKnown_ = false;
    std::vector<std::int32_t> casts_;  // vehicleSightObscuration
    std::vector<std::optional<SensorLevels>> obscurations_;
};

}  // namespace vastrel::game
