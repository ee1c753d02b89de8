#pragma once
// The transport of a player who joined a network game hosted elsewhere: the
// client session is polled once a frame, hands the player's empire's state
// on as the host sends it, and connects again by itself after a lost
// connection, never after the host refused the player. The game's log gets
// the loss, the refusal and the return once each; the attempts in between
// show in the status line alone, which updates in place. The program's log
// records the same events.

#include "client/classic/session/net_transport.h"
#include "net/clock.h"
#include "netgame/client/client_session.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic {

// The least time between two attempts to connect again.
inline constexpr std::chrono::seconds kReconnectInterval{5};

// Why the host refused the player, as long as the refusal stands.
struct HostRefusal {
    std::string reason;       // the host's or the session's words
    bool keyChanged = false;  // the host showed another key than the one trusted for it
    net::Bytes32 shownKey{};    // when keyChanged: the key it showed
    net::Bytes32 trustedKey{};  // and the one trusted
};

class ClientTransport final : public NetTransport {
public:
    // Takes the client session over; the reconnection reads `clock`, the
    // system's steady clock when empty. Throws std::invalid_argument without
    // a session.
    explicit ClientTransport(std::unique_ptr<net::ClientSession> session, net::Clock clock = {});
    // Leaves the game, telling the host.
    ~ClientTransport() override;
    ClientTransport(ClientTransport const&) = delete;
    ClientTransport& operator=(ClientTransport const&) = delete;

    void sendOrders(game::EmpireOrders const& orders) override;
    void carryOut(game::cmd::Command const& command) override;
    void endTurn() override;
    // A copy of the session's state after the events that brought one (the
    // latest so far), once the host's turn status agrees with it on whose
    // turn it is; before that, a connection attempt when one is due.
    [[nodiscard]] std::optional<game::GameState> poll() override;
    [[nodiscard]] net::Replay takeReplay() override;
    [[nodiscard]] std::string statusLine() const override;
    void chat(std::string_view text) override;
    [[nodiscard]] net::TurnStatus const& turnStatus() const override;
    [[nodiscard]] bool isHost() const override { return false; }
    // Game master: the rights the host granted when the player joined.
    [[nodiscard]] bool mayResetPasswords() const override { return session_->admin(); }
    [[nodiscard]] PasswordResetResult resetPasswords(std::vector<std::int32_t> const& empires) override;
    [[nodiscard]] std::vector<std::string> takePasswordResets() override { return session_->takePasswordResets(); }

    [[nodiscard]] net::ClientSession& clientSession() noexcept { return *session_; }
    [[nodiscard]] net::ClientSession const& clientSession() const noexcept { return *session_; }
    // The host refused the player: no more attempts to connect.
    [[nodiscard]] bool rejected() const noexcept { return rejected_; }
    [[nodiscard]] std::optional<HostRefusal> const& refusal() const noexcept { return refusal_; }
    // The attempts to connect again since the connection was lost.
    [[nodiscard]] std::int32_t reconnectAttempts() const noexcept { return attempts_; }
    // Why the latest of them failed; empty while none did.
    [[nodiscard]] std::string const& lastReconnectFailure() const noexcept { return lastFailure_; }
    // After a refusal for a changed host key that the player checked with
    // the host: trusts the key it showed for its address in the file of
    // trusted hosts (knownHostsPath() when empty) and connects again on the
    // next poll. The error text when there is no such refusal or the key
    // could not be remembered.
    [[nodiscard]] std::optional<std::string> trustShownKey(std::filesystem::path const& knownHosts = {});

private:
    [[nodiscard]] SoundContext soundContext() const;
    void reconnectWhenDue();
    void takeLoss(net::NetEvent const& event);
    void takeRefusal(net::NetEvent const& event);
    void noteFailure(std::string reason);
    // A state that gives the player the turn before the host's turn status
    // does would let the player give commands the session refuses to send
    // and an End Turn that never reaches the host: it waits for the status.
    [[nodiscard]] bool turnAgrees() const;

    std::unique_ptr<net::ClientSession> session_;
    net::Clock clock_;
    bool rejected_ = false;
    std::int32_t lastTurn_ = 0;  // of the last state handed on
    bool stateWaiting_ = false;  // a state came that is not handed on yet
    // None until the first attempt, which therefore comes at once.
    std::optional<net::SteadyTime> lastReconnect_;
    std::optional<HostRefusal> refusal_;
    bool away_ = false;         // the connection was lost and not yet regained
    std::int32_t attempts_ = 0;  // since it was lost
    std::string lastFailure_;    // why the latest attempt failed, as the log told it
};

}  // namespace vastrel::client::classic
