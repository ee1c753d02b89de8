#include "client/classic/new_game/new_game_start.h"

#include "client/classic/session/classic_session.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/newgame/new_game.h"

#include <utility>

namespace vastrel::client::classic {

core::Result<std::unique_ptr<ClassicSession>, std::string> startNewGame(std::shared_ptr<game::Rules const> rules,
                                                                        game::GameSetup const& setup,
                                                                        game::NewGameExtras const& extras) {
    using Started = core::Result<std::unique_ptr<ClassicSession>, std::string>;
    auto made = game::newGame(*rules, setup, extras);
    if (!made.ok()) return Started::failure(made.error());
    game::GameState state = std::move(made).value();
    std::int32_t firstHuman = -1;
    std::int32_t humans = 0;
    for (std::size_t index = 0; index < state.empires.size(); ++index) {
        if (!state.empires[index].isHuman()) continue;
        if (firstHuman < 0) firstHuman = static_cast<std::int32_t>(index);
        ++humans;
    }
    if (humans == 0) return Started::failure(kNoHumanRefusal);
    std::unique_ptr<ClassicSession> session =
        makeSessionForNewGame(std::move(rules), std::move(state), firstHuman, humans >= 2 ? 1 : 0);
    // The empires' verifiers are bound to the setup's id; the session checks
    // them and saves the game under it.
    session->gameId = setup.gameId;
    return Started::success(std::move(session));
}

std::unique_ptr<ClassicSession> makeSessionForNewGame(std::shared_ptr<game::Rules const> rules,
                                                      game::GameState state, std::int32_t empire,
                                                      std::int32_t mode) {
    return std::make_unique<ClassicSession>(std::move(rules), std::move(state),
                                            game::EmpireId{empire},
                                            mode == 1 ? SessionMode::Hotseat : SessionMode::Local);
}

game::NewGameExtras quickStartExtras() {
    game::NewGameExtras extras;
    extras.designEmpires = {0};
    return extras;
}

}  // namespace vastrel::client::classic
