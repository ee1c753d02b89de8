#include "client/classic/session/client_transport.h"

#include <stdexcept>
#include <utility>

namespace vastrel::client::classic {

ClientTransport::ClientTransport(std::unique_ptr<net::ClientSession> session, net::Clock clock)
    : session_(std::move(session)), clock_(std::move(clock)) {
    if (!session_) {
        throw std::invalid_argument("a client transport needs the client session");
    }
    if (session_->game()) {
        lastTurn_ = session_->game()->turn;
    }
}

ClientTransport::~ClientTransport() {
    if (session_) {
        session_->leave("Left the game.");
    }
    session_.reset();
}

void ClientTransport::sendOrders(game::EmpireOrders const& orders) {
    if (std::optional<std::string> const refused = session_->sendOrders(orders)) {
        addLine("Orders not sent: " + *refused);
    }
}

void ClientTransport::carryOut(game::cmd::Command const& command) {
    if (auto const sent = session_->sendCommand(command); !sent.ok()) {
        addLine("Not sent: " + sent.error());
    }
}

void ClientTransport::endTurn() {
    if (auto const sent = session_->endTurn(); !sent.ok()) {
        addLine("Could not end the turn: " + sent.error());
    }
}

SoundContext ClientTransport::soundContext() const {
    std::optional<game::GameState> const& held = session_->game();
    bool const turnBased = session_->turnStatus().turnBased || (held && !held->options.simultaneous);
    return SoundContext{false, -1, session_->settings().playerName, session_->empire(), turnBased};
}

std::optional<game::GameState> ClientTransport::poll() {
    using Kind = net::NetEventKind;
    // The session holds the newest state once its poll is over: one copy
    // serves every event of this poll that brought one.
    bool take = false;
    for (net::NetEvent const& event : session_->poll(0)) {
        takeEvent(event, kClientLoggedKinds, soundContext());
        std::optional<game::GameState> const& held = session_->game();
        switch (event.kind) {
            case Kind::GameStarted:
                // Back at the same turn of a simultaneous game: the player
                // keeps the orders given so far.
                if (!held || (held->options.simultaneous && !session_->turnStatus().turnBased &&
                              held->turn == lastTurn_)) {
                    break;
                }
                [[fallthrough]];
            case Kind::NewTurn:
            case Kind::StateUpdated:
                take = take || held.has_value();
                break;
            case Kind::CommandsDone:
                if (!event.text.empty()) {
                    addLine("Refused: " + event.text);
                }
                break;
            case Kind::Rejected:
                rejected_ = true;
                break;
            default:
                break;
        }
    }
    stateWaiting_ = stateWaiting_ || take;
    reconnectWhenDue();
    if (!stateWaiting_ || !turnAgrees()) {
        return std::nullopt;
    }
    stateWaiting_ = false;
    lastTurn_ = session_->game()->turn;
    return session_->game();
}

bool ClientTransport::turnAgrees() const {
    std::optional<game::GameState> const& held = session_->game();
    if (!held || held->options.simultaneous) {
        return true;
    }
    bool const heldSaysMine =
        held->game_over == 0 && held->player_turn.started != 0 && held->player_turn.empire.value == session_->empire();
    return !heldSaysMine || session_->isMyTurn();
}

void ClientTransport::reconnectWhenDue() {
    if (session_->state() != net::ClientState::Idle || rejected_) {
        return;
    }
    net::SteadyTime const now = net::clockNow(clock_);
    if (lastReconnect_ && now - *lastReconnect_ <= kReconnectInterval) {
        return;
    }
    lastReconnect_ = now;
    addLine("Reconnecting to the host...");
    if (std::optional<std::string> const failed = session_->connect()) {
        addLine("Reconnect failed: " + *failed);
    }
}

net::Replay ClientTransport::takeReplay() { return session_->takeReplay(); }

std::string ClientTransport::statusLine() const {
    if (session_->state() != net::ClientState::Playing) {
        return "Not connected to the host";
    }
    std::optional<game::GameState> const& held = session_->game();
    if (held && held->game_over != 0) {
        return "The game is over.";
    }
    net::TurnStatus const& status = session_->turnStatus();
    if (!status.processing || status.turnBased) {
        return turnStatusWithTimeLeft(status, session_->empire());
    }
    return "The host is processing the turn...";
}

void ClientTransport::chat(std::string_view text) { session_->sendChat(text); }

net::TurnStatus const& ClientTransport::turnStatus() const { return session_->turnStatus(); }

}  // namespace vastrel::client::classic
