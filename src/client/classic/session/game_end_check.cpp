/*
 * Works out which game ends to announce by comparing the kinds that hold now with those remembered
 * for the empire. Calls go through a replaceable check shared by the process, while the memory
 * belongs to the caller and must be kept from call to call.
 */
#include "client/classic/session/game_end_check.h"

#include "client/classic/session/game_end_kinds.h"

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {
namespace {

GameEndCheck& installedCheck() {
    static GameEndCheck check;
    return check;
}

}  // namespace

void installGameEndCheck(GameEndCheck check) { installedCheck() = std::move(check); }

std::vector<std::uint8_t> newGameEndKinds(GameEndMemory& memory, game::GameState const& state,
                                          game::EmpireId empire, SessionMode mode) {
    GameEndCheck const& check = installedCheck();
    if (!check) return checkGameEnds(memory, state, empire, mode);
    return check(memory, state, empire, mode);
}

std::vector<std::uint8_t> checkGameEnds(GameEndMemory& memory, game::GameState const& state, game::EmpireId empire,
                                        SessionMode mode) {
    game::EmpireId const turnHolder = state.options.simultaneous ? game::EmpireId::none() : state.player_turn.empire;
    // A repeated call for the same turn, empire and turn holder returns nothing, even if the state
    // changed in between. Simultaneous games use no holder, so player_turn cannot cause a new
    // check there.
    if (memory.started && memory.turn == state.turn && memory.empire == empire && memory.turnHolder == turnHolder) {
        return {};
    }
    memory.started = true;
    memory.turn = state.turn;
    memory.empire = empire;
    memory.turnHolder = turnHolder;
    std::vector<std::uint8_t> kinds;
    for (GameEndKind const kind : gameEndKinds(state, empire, mode)) kinds.push_back(static_cast<std::uint8_t>(kind));
    std::vector<std::uint8_t>& found = memory.found[empire];
    bool const goesOn = state.options.simultaneous && state.last_turn != 0 && state.game_over == 0;
    std::vector<std::uint8_t> fresh;
    for (std::uint8_t const kind : kinds) {
        // If victory is met on turn 40 and game_over stays 0, Victory is returned again on turns
        // 41 and 42, although found already has it. Lose, once found, is not repeated while it
        // holds.
        bool const again = goesOn && kind == static_cast<std::uint8_t>(GameEndKind::Victory);
        if (again || std::find(found.begin(), found.end(), kind) == found.end()) fresh.push_back(kind);
    }
    // What holds now, so that an end that stops and comes back is shown again.
    found = std::move(kinds);
    return fresh;
}

}  // namespace vastrel::client::classic
