#pragma once
// The check of which ways the game has ended for an empire that were not
// announced before (the kinds of game_end_kinds.h as their numbers): each
// once per empire while it holds, and Victory again each turn of a
// simultaneous game whose victory is met but that goes on. Tests may put
// another check in its place.

#include "client/classic/session/classic_session.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vastrel::client::classic {

// What the check remembers between calls: the turn, the empire and the turn
// holder of its last call, and per empire the kinds already found.
struct GameEndMemory {
    std::int32_t turn = -1;
    bool started = false;
    game::EmpireId empire;
    game::EmpireId turnHolder;
    std::map<game::EmpireId, std::vector<std::uint8_t>> found;
};

using GameEndCheck = std::function<std::vector<std::uint8_t>(GameEndMemory&, game::GameState const&,
                                                             game::EmpireId, SessionMode)>;

// Replaces the check for the whole process; an empty one puts back the
// standing one.
void installGameEndCheck(GameEndCheck check);

// The standing check.
[[nodiscard]] std::vector<std::uint8_t> checkGameEnds(GameEndMemory& memory, game::GameState const& state,
                                                            game::EmpireId empire, SessionMode mode);

// The kinds that hold now for the empire and were not returned for it before.
[[nodiscard]] std::vector<std::uint8_t> newGameEndKinds(GameEndMemory& memory, game::GameState const& state,
                                                        game::EmpireId empire, SessionMode mode);

}  // namespace vastrel::client::classic
