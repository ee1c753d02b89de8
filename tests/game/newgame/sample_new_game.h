#pragma once
// The new game the sample data set is frozen with: the sample installation's
// rules and a setup of four empires (a human, two computers, a neutral) on
// 30 systems with two starting planets each.

#include "game/galaxy/game_setup.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace vastrel::game::testing {

inline Rules const& sampleInstallation() {
    static Rules const rules(sampleRuleset(), kSampleInstall);
    return rules;
}

inline GameSetup fourEmpires() {
    GameSetup setup;
    setup.seed = 20240607;
    setup.options.systems = 30;
    setup.options.starting_planets = 2;
    std::uint8_t const kinds[] = {kEmpireHuman, kEmpireComputer, kEmpireComputer, kEmpireNeutral};
    for (std::uint8_t const kind : kinds) {
        EmpireSetup empire;
        empire.kind = kind;
        setup.empires.push_back(empire);
    }
    return setup;
}

// The game, or an empty state after a failure naming the refusal.
inline GameState madeGame(GameSetup const& setup, NewGameExtras const& extras = {}) {
    auto outcome = newGame(sampleInstallation(), setup, extras);
    if (!outcome.ok()) {
        ADD_FAILURE() << outcome.error();
        return {};
    }
    return std::move(outcome).value();
}

}  // namespace vastrel::game::testing
