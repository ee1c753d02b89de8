/*
 * Makes a game state from a setup, checks that it can be played, and wraps it in a session. The
 * checks run on the finished state, since only there are the empires and their colonies known. A
 * failure at any step returns a message and no session. Rules and state are handed over to the
 * session at the end.
 */
#include "client/classic/new_game/new_game_start.h"

#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vastrel::client::classic {

core::Result<std::unique_ptr<ClassicSession>, std::string> startNewGame(std::shared_ptr<game::Rules const> rules,
                                                                        game::GameSetup const& setup,
                                                                        game::NewGameExtras const& extras) {
    using Started = core::Result<std::unique_ptr<ClassicSession>, std::string>;
    auto made = game::newGame(*rules, setup, extras);
    if (!made.ok()) return Started::failure(made.error());
    game::GameState state = std::move(made).value();
    // -1 means no human yet, as index 0 is a valid empire. For computer, human, human this ends at
    // 1 with humans at 2, which starts a hotseat game on empire 1.
    std::int32_t firstHuman = -1;
    std::int32_t humans = 0;
    for (std::size_t index = 0; index < state.empires.size(); ++index) {
        if (!state.empires[index].isHuman()) continue;
        if (firstHuman < 0) firstHuman = static_cast<std::int32_t>(index);
        ++humans;
    }
    // Must come before the session is made, which would otherwise get empire -1.
    if (humans == 0) return Started::failure(kNoHumanRefusal);
    // A data set with errors (no sector types, as an empty SectType.txt
    // leaves it) gives empires homes of no kind of planet, which the game
    // cannot keep.
    auto const homeOf = [&](game::Empire const& empire) {
        // Empty colony slots are skipped, and one colony on a planet of a known sector type is
        // enough. With no sector types even type 0 fails, as 0 < 0 is false, so no empire has a
        // home.
        return std::ranges::any_of(state.colonies, [&](std::optional<game::Colony> const& colony) {
            if (!colony || colony->owner != empire.id) return false;
            game::Object const* const planet = state.findObject(colony->planet);
            return planet != nullptr && planet->sector_type >= 0 &&
                   static_cast<std::size_t>(planet->sector_type) < rules->sectTypes.size();
        });
    };
    for (game::Empire const& empire : state.empires) {
        // Neutral empires are exempt; the first other empire without a home ends the start and is
        // named in the message.
        if (!empire.isNeutral() && !homeOf(empire)) return Started::failure(noHomeworldRefusal(empire.name));
    }
    // homeOf reads `rules` and `state` by reference, so it must not be called once they are moved
    // here.
    std::unique_ptr<ClassicSession> session =
        makeSessionForNewGame(std::move(rules), std::move(state), firstHuman, humans >= 2 ? 1 : 0);
    // The empires' verifiers are bound to the setup's id; the session checks
    // them and saves the game under it.
    session->gameId = setup.gameId;
    return Started::success(std::move(session));
}

std::string noHomeworldRefusal(std::string_view empire) {
    return core::format("The data set cannot make this game: {} was given no home planet; its data files may have "
                        "errors (its sector types among them).",
                        empire);
}

std::unique_ptr<ClassicSession> makeSessionForNewGame(std::shared_ptr<game::Rules const> rules,
                                                      game::GameState state, std::int32_t empire,
                                                      std::int32_t mode) {
    // Any mode other than 1 gives a local session.
    return std::make_unique<ClassicSession>(std::move(rules), std::move(state),
                                            game::EmpireId{empire},
                                            mode == 1 ? SessionMode::Hotseat : SessionMode::Local);
}

game::NewGameExtras quickStartExtras() {
    game::NewGameExtras extras;
    // quickStartSetup adds the player's empire before all others, which makes its index 0.
    extras.designEmpires = {0};
    return extras;
}

}  // namespace vastrel::client::classic
