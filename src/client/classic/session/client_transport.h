#pragma once
// The transport of a player who joined a network game hosted elsewhere: the
// client session is polled once a frame, hands the player's empire's state
// on as the host sends it, and connects again by itself after a lost
// connection, never after the host refused the player.

#include "client/classic/session/net_transport.h"
#include "net/clock.h"
#include "netgame/client/client_session.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace vastrel::client::classic {

// The least time between two attempts to connect again.
inline constexpr std::chrono::seconds kReconnectInterval{5};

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

    [[nodiscard]] net::ClientSession& clientSession() noexcept { return *session_; }
    [[nodiscard]] net::ClientSession const& clientSession() const noexcept { return *session_; }
    // The host refused the player: no more attempts to connect.
    [[nodiscard]] bool rejected() const noexcept { return rejected_; }

private:
    [[nodiscard]] SoundContext soundContext() const;
    void reconnectWhenDue();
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
};

}  // namespace vastrel::client::classic
