#pragma once
// A game of the sample data set as the setup makes it by default, played
// by its own empires until a computer empire has a ship of its own design
// (the first turn does it): the state that rules scripts' effects are tried
// on. Nothing is handed to any empire.

#include "game/newgame/sample_new_game.h"
#include "game/queries/vehicle_queries.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace vastrel::sdk::testing {

// What the effects act on: an empire with its colony, ship and the ship's
// design; another living empire.
struct SampleThings {
    game::EmpireId empire;
    game::EmpireId other;
    std::int32_t planet = -1;
    game::VehicleId ship;
    std::int32_t design = -1;
};

inline std::optional<SampleThings> sampleThings(game::Rules const& rules, game::GameState const& state) {
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count < 1 || vehicle.design < 0 || vehicle.owner.isNone()) continue;
        game::Empire const& owner = state.empires[static_cast<std::size_t>(vehicle.owner.value)];
        if (!owner.isAlive() || owner.kind != game::kEmpireComputer) continue;
        game::Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
        if (design.owner != vehicle.owner || design.hull < 0 ||
            static_cast<std::size_t>(design.hull) >= rules.vehicleSizes.size() ||
            game::isUnit(rules.vehicleSizes[static_cast<std::size_t>(design.hull)].vehicleType))
            continue;
        SampleThings things;
        things.empire = vehicle.owner;
        things.ship = vehicle.id;
        things.design = vehicle.design;
        for (std::size_t i = 0; i < state.colonies.size() && things.planet < 0; ++i)
            if (state.colonies[i] && state.colonies[i]->owner == vehicle.owner) things.planet = static_cast<std::int32_t>(i);
        for (game::Empire const& empire : state.empires)
            if (empire.isAlive() && empire.id != vehicle.owner && things.other.isNone()) things.other = empire.id;
        if (things.planet >= 0 && things.other.isSome()) return things;
    }
    return std::nullopt;
}

// The default sample game, played until sampleThings finds what it needs
// (at most 20 turns); made once per test program.
inline game::GameState const& playedSample() {
    static game::GameState const played = [] {
        game::Rules const& rules = game::testing::sampleInstallation();
        game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
        for (int turn = 0; turn < 20 && !sampleThings(rules, state); ++turn)
            (void)game::processTurn(rules, state, {}, game::TurnOptions{});
        return state;
    }();
    return played;
}

}  // namespace vastrel::sdk::testing
