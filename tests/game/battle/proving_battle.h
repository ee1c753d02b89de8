#pragma once
// A seeded battle on the proving ground, made and not yet set up: the state,
// the turn and the generator it fights with live beside it, so the tests
// that play it a side's turn at a time can reach them all.

#include "game/battle/battle.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/support/proving_ground.h"

#include <gtest/gtest.h>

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

// The seeded battles the kept battle tables are proved on, twenty ships a
// side against ten or twenty, played a side's turn at a time (at most 400
// turns each): `start` once a battle is set up, `check` after every turn.
template <typename Start, typename Check>
void playSeededSideTurns(Rules const& rules, Start&& start, Check&& check) {
    for (std::uint64_t const seed : {5U, 6U, 99U}) {
        ProvingBattle proving(rules, {{20, seed % 2 == 1 ? 10 : 20}, 6, 10}, seed);
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp()) << "seed " << seed;
        start(battle);
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            check(battle);
        }
    }
}

}  // namespace vastrel::game::testing
