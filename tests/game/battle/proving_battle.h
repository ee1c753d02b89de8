#pragma once
// A seeded battle on the proving ground, made and not yet set up: the state,
// the turn and the generator it fights with live beside it, so the tests
// that play it a side's turn at a time can reach them all.

#include "game/battle/battle.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/support/proving_ground.h"

#include <cstdint>

namespace vastrel::game::testing {

struct ProvingBattle {
    ProvingBattle(Rules const& rules, ProvingFleets const& fleets, std::uint64_t seed)
        : state(provingGroundState(rules, fleets)), turn(rules, state), random(Random::fromSeed(seed)),
          battle(turn, kProvingField, random) {}
    ProvingBattle(ProvingBattle const&) = delete;
    ProvingBattle& operator=(ProvingBattle const&) = delete;

    GameState state;
    TurnContext turn;
    Random random;
    combat::Battle battle;
};

}  // namespace vastrel::game::testing
