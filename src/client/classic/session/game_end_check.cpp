#include "client/classic/session/game_end_check.h"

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
    if (!check) return {};
    return check(memory, state, empire, mode);
}

}  // namespace vastrel::client::classic
