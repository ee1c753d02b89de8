#pragma once
// The client end of a network game: one player's program connected to a
// host. It is polled once a frame on the main thread: it connects, greets,
// checks the host's identity against the key this computer trusts, runs the
// handshake with the game password's join key, logs in with signed proofs,
// and keeps the connection alive. What happened comes back from each poll
// as network events; the owner reconnects after a disconnection, never after
// a refusal.

#include "core/result.h"
#include "game/commands/records/command.h"
#include "game/commands/records/empire_orders.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "net/box_key.h"
#include "net/bytes.h"
#include "net/clock.h"
#include "net/connection.h"
#include "netgame/client/join_settings.h"
#include "netgame/events/net_event.h"
#include "netgame/events/replay.h"
#include "netgame/protocol/host_messages.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::net {

enum class ClientState : std::uint8_t {
    Idle = 0,        // no connection
    Connecting = 1,  // the TCP connect is under way
    Greeted = 2,     // the greeting is sent; the handshake and login are under way
    Joined = 3,      // welcomed; the lobby, or waiting for the first state
    Playing = 4,     // a state has been applied since the welcome
};

// A live request sent and not yet answered: kept to be sent again after a
// reconnection, exactly as it went.
struct PendingRequest {
    std::uint8_t type = 0;  // LiveCommands or EndTurn
    std::uint32_t request = 0;
    Payload payload;

    friend bool operator==(PendingRequest const&, PendingRequest const&) = default;
};

class ClientSession {
public:
    // The tests' own access (the held game changed as a faulty client
    // would), defined by the tests alone: nothing shipped reaches it.
    friend struct ClientSessionTestAccess;

    // Takes the settings over and draws the session token.
    explicit ClientSession(JoinSettings settings, Clock clock = {});
    // Leaves with "Left the game." when not idle.
    ~ClientSession();
    ClientSession(ClientSession const&) = delete;
    ClientSession& operator=(ClientSession const&) = delete;

    // Starts connecting; the name rule's or the socket layer's text when it
    // cannot, or a refusal when the settings lack the data set's table sizes.
    // A session that was not idle ends its old connection first.
    [[nodiscard]] std::optional<std::string> connect();
    [[nodiscard]] std::vector<NetEvent> poll(std::int32_t waitMilliseconds);
    // Says goodbye when joined, flushes for at most 200 ms and disconnects.
    void leave(std::string_view reason);
    // The reason is taken as a copy: it is often the connection's own error
    // text, and the connection is gone before the event is raised.
    void disconnect(std::string reason, bool rejected);
    // Ends at once, sending nothing.
    void dropConnection(std::string reason);
    [[nodiscard]] bool isJoined() const noexcept;
    // A chat line to everyone, cleaned and cut to 500 bytes; only when joined.
    void sendChat(std::string_view text);

    // The empire's orders for the open turn of a simultaneous game (empire
    // -1 and turn 0 are the held game's); kept until a state of another turn
    // arrives, and sent again after a reconnection. The refusal's text.
    [[nodiscard]] std::optional<std::string> sendOrders(game::EmpireOrders orders);
    // Live commands in this empire's turn: the request number, kept until the
    // host answers it; or the refusal's text.
    [[nodiscard]] core::Result<std::uint32_t, std::string> sendCommands(std::vector<game::cmd::Command> commands);
    [[nodiscard]] core::Result<std::uint32_t, std::string> sendCommand(game::cmd::Command command);
    [[nodiscard]] core::Result<std::uint32_t, std::string> endTurn();
    // The lobby's choices; only when joined and not yet playing.
    void sendEmpireSetup(game::EmpireSetup const& setup);
    void setReady(bool ready);
    // The host's actions, which the host carries out only for an
    // administrator.
    void startGame(bool force);
    void addComputerEmpire(game::EmpireSetup const& setup);
    void removeSlot(std::int32_t slot);
    void kickPlayer(std::int32_t slot, std::string_view reason);
    void processTurn();
    void setAiControl(std::int32_t empire, bool computer);
    void setTurnTimeout(std::int32_t seconds);
    // Empires 0 to 30; other numbers are left out.
    void resetPasswords(std::span<std::int32_t const> empires);

    [[nodiscard]] bool isMyTurn() const noexcept;
    // While the connection is away: what the held game says.
    [[nodiscard]] bool heldStateSaysMyTurn() const noexcept;
    // The held game's vehicles moved in this empire's live turn.
    [[nodiscard]] std::span<game::MovedVehicle const> playerTurnEntries() const noexcept;

    // The new passwords the host gave this administrator ("Password Reset:
    // ..." notices), kept out of the events and the log; wiped here once taken.
    [[nodiscard]] std::vector<std::string> takePasswordResets();

    [[nodiscard]] Lobby const& lobby() const noexcept { return lobby_; }
    [[nodiscard]] TurnStatus const& turnStatus() const noexcept { return turnStatus_; }
    [[nodiscard]] std::optional<game::GameState> const& game() const noexcept { return game_; }
    [[nodiscard]] Replay const& replay() const noexcept { return replay_; }
    [[nodiscard]] Replay takeReplay() noexcept { return std::exchange(replay_, Replay{}); }
    [[nodiscard]] std::int32_t empire() const noexcept { return empire_; }
    [[nodiscard]] bool ordersAccepted() const noexcept { return ordersAccepted_; }
    [[nodiscard]] std::optional<game::EmpireOrders> const& pendingOrders() const noexcept { return pendingOrders_; }
    [[nodiscard]] std::uint32_t stateSerial() const noexcept { return stateSerial_; }
    [[nodiscard]] std::uint32_t nextRequest() const noexcept { return nextRequest_; }
    [[nodiscard]] std::deque<PendingRequest> const& pendingRequests() const noexcept { return pendingRequests_; }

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
    // The host said goodbye with kHostClosedTheGame: there is no game to
    // come back to.
    [[nodiscard]] bool hostClosedTheGame() const noexcept { return hostClosedTheGame_; }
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
    void raise(NetEventKind kind, std::string text, std::string player = {}, std::int32_t slot = -1,
               std::int32_t empire = -1, std::int32_t turn = 0, std::int32_t request = 0);

    void handleLobby(Message const& message);
    void handleState(Message const& message);
    void handleTurnStatus(Message const& message);
    void handleOrdersAnswer(Message const& message);
    void handleChatLine(Message const& message);
    void handleNotice(Message const& message);
    void handleCommandsDone(Message const& message);
    void handleDesyncReport(Message const& message);
    [[nodiscard]] bool playing() const noexcept { return state_ == ClientState::Playing && connection_ != nullptr; }
    void sendPendingOrders();
    // The report on the held game that orders and live commands carry.
    void describeCopy(std::uint32_t& serial, std::uint64_t& digest, std::vector<std::uint64_t>& sections) const;
    [[nodiscard]] std::optional<std::string> liveTurnRefusal() const;
    [[nodiscard]] bool heldGameIsMyTurn() const noexcept;
    std::uint32_t queueRequest(MessageType type, Payload payload);
    void sendHostAction(HostAction const& action, bool inLobby, bool inGame);
    void wipePasswordResets() noexcept;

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
    bool hostClosedTheGame_ = false;
    bool modsRefused_ = false;
    bool hostKeyLearned_ = false;
    Lobby lobby_;
    TurnStatus turnStatus_;
    std::optional<game::GameState> game_;
    Replay replay_;
    std::int32_t empire_ = -1;
    bool ordersAccepted_ = false;
    std::optional<game::EmpireOrders> pendingOrders_;
    Payload pendingOrdersContainer_;  // the pending orders as encoded once
    std::uint32_t stateSerial_ = 0;
    std::uint32_t nextRequest_ = 1;
    std::deque<PendingRequest> pendingRequests_;
    std::vector<std::string> passwordResets_;
    std::vector<NetEvent> events_;
};

}  // namespace vastrel::net
