#pragma once
// The large generated game the codec and live-command benchmarks share: made
// once per program, so that their figures describe the same state.

#include "game/codec/state_samples.h"
#include "game/model/game_state.h"

namespace vastrel::game::bench {

inline GameState const& largeState() {
    static GameState const state = [] {
        test::GeneratedSizes sizes;
        sizes.systems = 255;
        sizes.objectsPerSystem = 8;
        sizes.empires = 20;
        sizes.designsPerEmpire = 30;
        sizes.vehicles = 6000;
        sizes.fleets = 600;
        sizes.messages = 200;
        sizes.battles = 40;
        return test::StateGenerator(2024).generate(sizes);
    }();
    return state;
}

}  // namespace vastrel::game::bench
