#pragma once
// The client end of a network game: one player's program connected to a
// host. It is polled once a frame on the main thread: it connects, greets,
// checks the host's identity against the key this computer trusts, runs the
// handshake with the game password's join key, logs in with signed proofs,
// and keeps the connection alive. What happened comes back from each poll
// as network events; the owner reconnects after a disconnection, never after
// a refusal.

#include "net/box_key.h"
#include "net/bytes.h"
#include "net/clock.h"
#include "net/connection.h"
#include "netgame/client/join_settings.h"
#include "netgame/events/net_event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {

enum class ClientState : std::uint8_t {
    Idle = 0,        // no connection
    Connecting = 1,  // the TCP connect is under way
    Greeted = 2,     // the greeting is sent; the handshake and login are under way
    Joined = 3,      // welcomed; the lobby, or waiting for the first state
    Playing = 4,     // a state has been applied since the welcome
};

class ClientSession {
public:
    // Takes the settings over and draws the session token.
    explicit ClientSession(JoinSettings settings, Clock clock = {});
    // Leaves with "Left the game." when not idle.
    ~ClientSession();
    ClientSession(ClientSession const&) = delete;
    ClientSession& operator=(ClientSession const&) = delete;

    // Starts connecting; the name rule's or the socket layer's text when it
    // cannot. A session that was not idle ends its old connection first.
    [[nodiscard]] std::optional<std::string> connect();
    [[nodiscard]] std::vector<NetEvent> poll(std::int32_t waitMilliseconds);
    // Says goodbye when joined, flushes for at most 200 ms and disconnects.
    void leave(std::string_view reason);
    void disconnect(std::string_view reason, bool rejected);
    // Ends at once, sending nothing.
    void dropConnection(std::string_view reason);
    [[nodiscard]] bool isJoined() const noexcept;
    // A chat line to everyone, cleaned and cut to 500 bytes; only when joined.
    void sendChat(std::string_view text);

    [[nodiscard]] JoinSettings& settings() noexcept { return settings_; }
    [[nodiscard]] JoinSettings const& settings() const noexcept { return settings_; }
    [[nodiscard]] ClientState state() const noexcept { return state_; }
    [[nodiscard]] Connection const* connection() const noexcept { return connection_.get(); }
    [[nodiscard]] bool admin() const noexcept { return admin_; }
    [[nodiscard]] std::int32_t slot() const noexcept { return slot_; }
    [[nodiscard]] std::string const& gameName() const noexcept { return gameName_; }
    [[nodiscard]] std::uint64_t gameId() const noexcept { return gameId_; }
    [[nodiscard]] std::uint64_t sessionToken() const noexcept { return sessionToken_; }
    [[nodiscard]] Bytes32 const& hostKey() const noexcept { return hostKey_; }
    [[nodiscard]] bool hostKeyKnown() const noexcept { return hostKeyKnown_; }
    [[nodiscard]] bool hostKeyMismatch() const noexcept { return hostKeyMismatch_; }
    [[nodiscard]] bool hostKeyLearned() const noexcept { return hostKeyLearned_; }
    [[nodiscard]] bool oldPasswordWithheld() const noexcept { return oldPasswordWithheld_; }
    [[nodiscard]] bool hostWantsOldPassword() const noexcept { return hostWantsOldPassword_; }
    [[nodiscard]] bool modsRefused() const noexcept { return modsRefused_; }
    [[nodiscard]] bool resendAfterJoin() const noexcept { return resendAfterJoin_; }

private:
    void sendGreeting();
    void handleMessage(Message const& message);
    void completeHandshake(Message const& message);
    void handleWelcome(Message const& message);
    void handleRefusal(Message const& message);
    void handleGoodbye(Message const& message);
    void answerPing(Message const& message);
    void protocolError(std::string_view detail);
    void dropHandshakeKey() noexcept;
    void raise(NetEventKind kind, std::string text, std::string player = {}, std::int32_t slot = -1);

    JoinSettings settings_;
    Clock clock_;
    std::unique_ptr<Connection> connection_;
    SteadyTime connectStarted_{};
    std::optional<BoxKey> handshakeKey_;
    std::vector<std::uint8_t> greetingPayload_;
    ClientState state_ = ClientState::Idle;
    bool admin_ = false;
    std::int32_t slot_ = -1;
    std::string gameName_;
    std::uint64_t gameId_ = 0;
    std::uint64_t sessionToken_ = 0;
    bool resendAfterJoin_ = false;
    Bytes32 hostKey_{};
    bool hostKeyKnown_ = false;
    bool hostKeyMismatch_ = false;
    bool oldPasswordWithheld_ = false;
    bool hostWantsOldPassword_ = false;
    bool modsRefused_ = false;
    bool hostKeyLearned_ = false;
    std::vector<NetEvent> events_;
};

}  // namespace vastrel::net
