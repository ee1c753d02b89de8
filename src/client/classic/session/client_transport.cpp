/*
 * Plays a network game through a client session: orders, commands and chat go out through it, and
 * polling brings back its events and, when one is due, a copy of the game state. A poll first
 * works through the events, which set the marks for loss, return and refusal, and only then
 * decides on a new connection and on handing the state over. Those marks also choose the status
 * line. A refusal stops the attempts until the key the host showed is accepted.
 */
#include "client/classic/session/client_transport.h"

#include "client/classic/session/pbem_files.h"
#include "core/format.h"
#include "core/log.h"
#include "net/host_key.h"
#include "net/known_hosts.h"

#include <stdexcept>
#include <utility>

namespace vastrel::client::classic {

// The check reads the member, since the parameter is empty after the move. A game the session
// already holds sets the turn poll() compares with, so a restart at that turn is not taken for
// news.
ClientTransport::ClientTransport(std::unique_ptr<net::ClientSession> session, net::Clock clock)
    : session_(std::move(session)), clock_(std::move(clock)) {
    if (!session_) {
        throw std::invalid_argument("a client transport needs the client session");
    }
    if (session_->game()) {
        lastTurn_ = session_->game()->turn;
    }
}

// The message goes out through the session, so it comes before the reset. The reset ends the
// session while the clock and the other members still exist; by declaration order it would go
// after them.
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
        // A failed attempt to connect again is for the status line alone.
        if (event.kind != Kind::Disconnected || !away_) takeEvent(event, kClientLoggedKinds, soundContext());
        std::optional<game::GameState> const& held = session_->game();
        switch (event.kind) {
            case Kind::Disconnected:
                // Runs after takeEvent above, which must still see the old away_: the loss that
                // begins an absence is passed on, later ones are not.
                takeLoss(event);
                break;
            case Kind::Joined:
                if (away_) {
                    addLine("Back in the game.");
                    core::logInfo("Network game: back in the game at {}:{} after {} attempts",
                                  session_->settings().hostAddress, session_->settings().port, attempts_);
                } else {
                    core::logInfo("Network game: joined {}:{} as {}: {}", session_->settings().hostAddress,
                                  session_->settings().port, session_->settings().playerName, event.text);
                }
                away_ = false;
                attempts_ = 0;
                lastFailure_.clear();
                break;
            // With lastTurn_ at 12, a simultaneous game that starts again at turn 12 brings no
            // state, while one at turn 13 falls through and does. A turn-based game falls through
            // at any turn.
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
                takeRefusal(event);
                break;
            default:
                break;
        }
    }
    // The flag outlives this poll: a state held back by turnAgrees() is tried again next time, and
    // the session's state of that moment is returned, perhaps a newer one.
    stateWaiting_ = stateWaiting_ || take;
    reconnectWhenDue();
    if (!stateWaiting_ || !turnAgrees()) {
        return std::nullopt;
    }
    stateWaiting_ = false;
    lastTurn_ = session_->game()->turn;
    return session_->game();
}

// Just one disagreement holds a state back: it gives this empire a started turn in a running game,
// and isMyTurn() does not. If the state names empire 2 and the player is empire 3, it passes
// whatever the status says.
bool ClientTransport::turnAgrees() const {
    std::optional<game::GameState> const& held = session_->game();
    if (!held || held->options.simultaneous) {
        return true;
    }
    bool const heldSaysMine =
        held->game_over == 0 && held->player_turn.started != 0 && held->player_turn.empire.value == session_->empire();
    return !heldSaysMine || session_->isMyTurn();
}

// While away_ is set, a Disconnected event counts as a failed attempt: its text goes to
// noteFailure() and the count of attempts is kept.
void ClientTransport::takeLoss(net::NetEvent const& event) {
    if (away_) {
        noteFailure(event.text);
        return;
    }
    away_ = true;
    attempts_ = 0;
    lastFailure_.clear();
    core::logWarn("Network game: lost the connection to {}:{}: {}", session_->settings().hostAddress,
                  session_->settings().port, event.text);
}

void ClientTransport::takeRefusal(net::NetEvent const& event) {
    rejected_ = true;
    HostRefusal refusal;
    refusal.reason = event.text;
    refusal.keyChanged = session_->hostKeyMismatch();
    if (refusal.keyChanged) {
        refusal.shownKey = session_->hostKey();
        refusal.trustedKey = session_->settings().trustedKey;
    }
    refusal_ = std::move(refusal);
    core::logWarn("Network game: {}:{} refused {}: {}", session_->settings().hostAddress, session_->settings().port,
                  session_->settings().playerName, event.text);
}

std::optional<std::string> ClientTransport::trustShownKey(std::filesystem::path const& knownHosts) {
    if (!refusal_ || !refusal_->keyChanged) return std::string("The host did not show another key.");
    net::JoinSettings& joined = session_->settings();
    auto const saved =
        net::trustHost(knownHosts.empty() ? knownHostsPath() : knownHosts, joined.hostAddress, joined.port,
                       refusal_->shownKey);
    // Returning here leaves the refusal standing, so the player can try again. Only a saved key
    // reaches the settings, and joined is a reference, so the writes below change the session's
    // own.
    if (!saved.ok()) return "Could not remember the host's key: " + saved.error();
    joined.trustedKey = refusal_->shownKey;
    joined.hasTrustedKey = true;
    core::logInfo("Network game: the player trusts the new key {} of {}:{}", net::keyFingerprint(joined.trustedKey),
                  joined.hostAddress, joined.port);
    addLine(core::format("Trusting the host's new key {}.", net::keyFingerprint(joined.trustedKey)));
    refusal_.reset();
    rejected_ = false;
    lastReconnect_.reset();
    return std::nullopt;
}

void ClientTransport::reconnectWhenDue() {
    if (session_->state() != net::ClientState::Idle || rejected_ || session_->hostClosedTheGame()) {
        return;
    }
    net::SteadyTime const now = net::clockNow(clock_);
    // The interval must be exceeded: after an attempt at 100 s, a poll at exactly 105 s still
    // returns, and the next later one connects. The time is stored before connecting, so failed
    // attempts wait too.
    if (lastReconnect_ && now - *lastReconnect_ <= kReconnectInterval) {
        return;
    }
    lastReconnect_ = now;
    // Set here as well, so that a join after this attempt counts as a return even if no loss was
    // reported.
    away_ = true;
    ++attempts_;
    if (std::optional<std::string> const failed = session_->connect()) {
        noteFailure("Reconnect failed: " + *failed);
    }
}

// Compares with the latest reason alone: A, A, B, A is logged three times. A new loss or a return
// clears it, and the same reason is then logged again.
void ClientTransport::noteFailure(std::string reason) {
    // Once per reason: an attempt every five seconds must not fill the log.
    if (reason == lastFailure_) return;
    core::logInfo("Network game: connecting again to {}:{} (attempt {}): {}", session_->settings().hostAddress,
                  session_->settings().port, attempts_, reason);
    lastFailure_ = std::move(reason);
}

net::Replay ClientTransport::takeReplay() { return session_->takeReplay(); }

// The order of the checks matters: a refusal outranks the connection state, and the turn texts are
// reached only while playing. A turn-based game shows its turn status even during processing.
std::string ClientTransport::statusLine() const {
    // Short enough for the bar: the reasons are in the log and the panel.
    if (refusal_) {
        return "The host refused to take you back.";
    }
    if (session_->state() != net::ClientState::Playing) {
        if (session_->hostClosedTheGame()) return "The host closed the game: it has ended.";
        if (attempts_ == 0) return "Not connected to the host";
        return core::format("Reconnecting to the host... (attempt {})", attempts_);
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

// Success with an empty list says only that the request went to the session; the outcome is
// fetched through takePasswordResets().
PasswordResetResult ClientTransport::resetPasswords(std::vector<std::int32_t> const& empires) {
    // The host answers this player alone, in a notice the session keeps out
    // of the log (takePasswordResets).
    session_->resetPasswords(empires);
    return PasswordResetResult::success({});
}

}  // namespace vastrel::client::classic
