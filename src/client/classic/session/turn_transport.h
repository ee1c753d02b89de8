#pragma once
// How a network game's session reaches the game's host. The session owns its
// transport; local, hotseat and play-by-e-mail sessions have none. The
// classic mode's network status bar and chat window read it too.
//
// Every operation has a neutral default, so that a stand-in host need only
// give what it is asked for; the network transports give them all
// (net_transport.h).

#include "core/result.h"
#include "game/commands/records/command.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "netgame/events/replay.h"
#include "netgame/protocol/host_messages.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// A new password the host made for an empire (an index of the game state),
// for the player who asked alone; wiped as it goes.
struct NewPassword {
    std::int32_t empire = 0;
    std::string password;

    NewPassword(std::int32_t forEmpire, std::string text) : empire(forEmpire), password(std::move(text)) {}
    NewPassword(NewPassword const&) = default;
    NewPassword(NewPassword&&) noexcept = default;
    NewPassword& operator=(NewPassword const&) = default;
    NewPassword& operator=(NewPassword&&) noexcept = default;
    ~NewPassword();
};

// The new passwords the host made, or why it made none; a client's request
// gives none, the host answering it later.
using PasswordResetResult = core::Result<std::vector<NewPassword>, std::string>;

class TurnTransport {
public:
    virtual ~TurnTransport() = default;

    // The empire's orders for a simultaneous turn, sent once as it ends the
    // turn here; the host answers with the next turn's state.
    virtual void sendOrders(game::EmpireOrders const& orders) { (void)orders; }
    // A command of a turn-based game that the session has already carried
    // out on its own state, for the host to carry out on the game's.
    virtual void carryOut(game::cmd::Command const& command) { (void)command; }
    // The empire ends its player turn of a turn-based game.
    virtual void endTurn() {}
    // Asked once a frame: the player's new game state when the host sent
    // one.
    [[nodiscard]] virtual std::optional<game::GameState> poll() { return std::nullopt; }
    // The movement the host reported with the states taken so far, each
    // step once; empty when none came.
    [[nodiscard]] virtual net::Replay takeReplay() { return {}; }
    // The top line of the network status bar; empty when the bar has its
    // own word for the moment ("Your turn.", "Orders sent.").
    [[nodiscard]] virtual std::string statusLine() const { return {}; }
    // What happened in the game for the player to read, oldest first.
    [[nodiscard]] virtual std::deque<std::string> const& log() const;
    // A chat line the player typed, to every player.
    virtual void chat(std::string_view text) { (void)text; }
    // The last turn status of the game.
    [[nodiscard]] virtual net::TurnStatus const& turnStatus() const;
    // Only the host's own transport: its player arranges the game's empires.
    [[nodiscard]] virtual bool isHost() const { return false; }
    // Whether this player may give empires of the game new passwords: the
    // host while its session runs, a client the host made game master.
    [[nodiscard]] virtual bool mayResetPasswords() const { return false; }
    // New passwords for the empires (indices in the game state): the host
    // makes them at once, a client asks the host. The passwords are for
    // this player alone: never logged. No reset and no passwords by default.
    [[nodiscard]] virtual PasswordResetResult resetPasswords(std::vector<std::int32_t> const& empires);
    // The host's answers to this client's requests since the last call, as
    // the host wrote them; secrets, for the caller to show once and wipe.
    [[nodiscard]] virtual std::vector<std::string> takePasswordResets() { return {}; }

protected:
    TurnTransport() = default;
    TurnTransport(TurnTransport const&) = default;
    TurnTransport& operator=(TurnTransport const&) = default;
};

}  // namespace vastrel::client::classic
