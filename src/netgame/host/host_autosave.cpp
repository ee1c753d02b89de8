/*
 * Decides which events call for saving a hosted game and writes the save through the session.
 * reasonAfter only judges and changes nothing; save records the turn and empire, by which a later
 * reasonAfter passes over a repeated PlayerTurn.
 */
#include "netgame/host/host_autosave.h"

namespace vastrel::net {

std::string hostSaveFileStem(std::string_view gameName) {
    if (gameName.empty()) return "game";
    std::string stem(gameName);
    for (char& c : stem) {
        bool const kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!kept) c = '_';
    }
    return stem;
}

std::optional<std::string_view> HostAutosave::reasonAfter(NetEvent const& event) const {
    if (event.kind == NetEventKind::GameStarted) return kSavedAtStart;
    std::optional<game::GameState> const& game = session_.game();
    // The interval test stands before the modulo, so an interval of 0 never divides. With 5, turns
    // 5 and 10 go on and turn 7 stops here.
    if (interval_ <= 0 || !game || game->turn % interval_ != 0) return std::nullopt;
    // A live game is left to the PlayerTurn test below.
    if (event.kind == NetEventKind::NewTurn && !session_.isLiveGame()) return kSavedEveryTurns;
    // A turn-based game tells each player's turn: the first of a turn and
    // player saves, a repeat of it does not.
    bool const again = saved_ && turn_ == game->turn && empire_ == session_.currentEmpire();
    if (event.kind == NetEventKind::PlayerTurn && !again) return kSavedEveryTurns;
    return std::nullopt;
}

std::optional<HostAutosave::Outcome> HostAutosave::save() {
    std::optional<game::GameState> const& game = session_.game();
    if (!game) return std::nullopt;
    saved_ = true;
    turn_ = game->turn;
    empire_ = session_.currentEmpire();
    return Outcome{turn_, session_.save(path_)};
}

}  // namespace vastrel::net
