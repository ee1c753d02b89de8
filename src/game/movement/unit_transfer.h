#pragma once
// Launching units from the cargo of ships, bases and colonies into space as
// unit groups, and recovering fighters and satellites back aboard: the plan
// of what would move and why not more, the plan carried out, the per-turn
// launch capacities and the moving of unit stacks.

#include "game/commands/seams/immediate_seams.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/movement/launch_counts.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vastrel::game {

class Rules;
struct TurnContext;

// Which units an action is about: one design, or every design of a type.
struct UnitChoice {
    std::int32_t design = -1;
    VehicleType type = VehicleType::Ship;
    bool byType = false;

    // False for -1 or an unknown design; by type, the design's hull type is
    // the choice's; else the design is the choice's (cargo_choice.cpp).
    [[nodiscard]] bool matches(Rules const& rules, GameState const& state, std::int32_t designId) const;
};

struct TransferEntry {
    std::int32_t design = -1;
    std::int64_t count = 0;
    VehicleId group;  // the source unit group; none for launches
};

struct TransferPlan {
    TransferOutcome outcome;
    std::vector<TransferEntry> entries;
};

// The plan of launching up to `most` units (negative: no bound) of the
// choice from the holder: the vehicle when given, else the colony on the
// object.
[[nodiscard]] TransferPlan planLaunch(Rules const& rules, GameState const& state, LaunchCounts const& counts,
                                      VehicleId holderVehicle, ObjectId holderObject, UnitChoice choice,
                                      std::int64_t most);
// The plan carried out in the context's state, the launches counted.
TransferOutcome launchUnits(TurnContext& context, LaunchCounts& counts, VehicleId holderVehicle,
                            ObjectId holderObject, UnitChoice choice, std::int64_t most);
// A turn-based launch between moves, counted in the state's list.
TransferOutcome launchUnitsNow(TurnContext& context, VehicleId holderVehicle, ObjectId holderObject,
                               std::int32_t design, std::int64_t most);
// What launchUnitsNow would do; nothing changes.
[[nodiscard]] TransferOutcome previewLaunch(Rules const& rules, GameState const& state, VehicleId holderVehicle,
                                            ObjectId holderObject, std::int32_t design, std::int64_t most);

// The plan of recovering up to `most` units (negative: no bound) into the
// holder, from the group when one is given, else from every group in slot
// order. In a turn-based game fighters that moved this turn stay out.
[[nodiscard]] TransferPlan planRecover(Rules const& rules, GameState const& state, bool turnBased,
                                       VehicleId holderVehicle, ObjectId holderObject, UnitChoice choice,
                                       std::int64_t most, VehicleId group);
TransferOutcome recoverUnits(TurnContext& context, VehicleId holderVehicle, ObjectId holderObject,
                             UnitChoice choice, std::int64_t most, VehicleId group);
// A turn-based recovery between moves; a design of -1 takes every design.
TransferOutcome recoverUnitsNow(TurnContext& context, VehicleId holderVehicle, ObjectId holderObject,
                                VehicleId group, std::int32_t design, std::int64_t most);
[[nodiscard]] TransferOutcome previewRecover(Rules const& rules, GameState const& state, VehicleId holderVehicle,
                                             ObjectId holderObject, VehicleId group, std::int32_t design,
                                             std::int64_t most);

// Per-turn capacity and what is left of it this turn, for Fighter,
// Satellite, Mine and Drone; -1 capacity (and 0 left) for a holder that
// cannot launch that kind.
struct LaunchCapacities {
    std::array<std::int64_t, 4> capacity{};
    std::array<std::int64_t, 4> left{};
};
[[nodiscard]] LaunchCapacities launchCapacities(Rules const& rules, GameState const& state,
                                                VehicleId holderVehicle, ObjectId holderObject);

// Moves up to `amount` units of the design from the first source stack of
// it to the destination; answers the number moved.
std::int64_t moveUnits(UnitStacks& source, UnitStacks& destination, std::int32_t design,
                       std::int64_t amount);

}  // namespace vastrel::game
