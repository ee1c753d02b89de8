#pragma once
// A new simultaneous game of the sample data set with one human and eleven
// computer players, named Alpha to Lima so that their first three letters
// differ, every pair in contact at Non-Aggression and every score public:
// the most empire columns a page shows, and two more.
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "game/newgame/new_game.h"

#include <array>
#include <stdexcept>

namespace vastrel::client::classic::testing {

inline constexpr std::array<char const*, 12> kTwelveNames{"Alpha", "Bravo",  "Charlie", "Delta",  "Echo", "Foxtrot",
                                                          "Golf",  "Hotel", "India",   "Juliet", "Kilo", "Lima"};

inline game::GameState twelveEmpires() {
    game::GameSetup setup;
    setup.seed = 11;
    setup.options.systems = 30;
    setup.options.simultaneous = true;
    setup.options.score_display = 2;
    game::NewGameExtras extras;
    for (std::size_t i = 0; i < kTwelveNames.size(); ++i) {
        game::EmpireSetup empire;
        empire.kind = i == 0 ? kHuman : kComputer;
        setup.empires.push_back(empire);
        extras.startingShips.emplace_back();
    }
    auto made = game::newGame(*sharedSampleRules(), setup, extras);
    if (!made.ok()) throw std::runtime_error(made.error());
    game::GameState state = std::move(made).value();
    for (game::Empire& empire : state.empires) {
        empire.name = kTwelveNames[static_cast<std::size_t>(empire.id.value)];
        for (std::size_t j = 0; j < empire.relations.size(); ++j) {
            if (j == static_cast<std::size_t>(empire.id.value)) continue;
            empire.relations[j].contact = 1;
            empire.relations[j].treaty = static_cast<std::uint8_t>(game::Treaty::NonAggression);
        }
    }
    return state;
}

}  // namespace vastrel::client::classic::testing
