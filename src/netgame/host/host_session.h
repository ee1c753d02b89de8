#pragma once
// The host end of a network game. One session hosts one game for its whole
// life: it listens, answers LAN discovery, asks the router to forward its
// port, holds the connected peers and the lobby's slots and later the game.
// It starts no thread but the UPnP search and waits only in poll (at most
// the wait its owner gives) and in stop (at most 0.3 s); everything happens
// inside those calls, on the owner's thread, and what happened comes back
// from each poll as network events.

#include "core/result.h"
#include "game/commands/records/command.h"
#include "game/codec/saved_game_header.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"
#include "net/box_key.h"
#include "net/bytes.h"
#include "net/clock.h"
#include "net/connection.h"
#include "net/socket.h"
#include "netgame/events/net_event.h"
#include "netgame/events/replay.h"
#include "netgame/host/host_engine.h"
#include "netgame/host/host_settings.h"
#include "netgame/lan/discovery.h"
#include "netgame/lan/upnp_worker.h"
#include "netgame/protocol/host_messages.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::net {

// The most slots, the most empires a game may have.
inline constexpr std::size_t kMostSlots = 32;
// What the players of a lobby whose host starts the game by hand are told
// once every one of them is ready.
inline constexpr char const* kWaitingForTheHost = "Every player is ready: waiting for the host to start the game.";
// A session wipes its passwords once it has made its keys and verifiers, so
// it cannot make them again: hosting again takes a new session.
inline constexpr char const* kStartedBefore = "This host has already run; make a new one to host again.";
// What a peer may send before it has joined.
inline constexpr std::uint64_t kUnjoinedMessageBytes = 65536;
// A burst of connections refused over the cap ends after this quiet...
inline constexpr std::chrono::seconds kRefusedBurstQuiet{2};
// ...or is told after this long all the same, and counted anew.
inline constexpr std::chrono::seconds kRefusedBurstLongest{60};

enum class HostPhase : std::uint8_t { Stopped = 0, Lobby = 1, Playing = 2, Over = 3 };

// An encoded game state shared by every holder: the session's views, each
// peer's last state and the messages on their way.
using SharedBytes = std::shared_ptr<std::vector<std::uint8_t> const>;

// One empire's orders for the open turn of a simultaneous game.
struct TurnOrders {
    game::EmpireId empire;
    std::vector<game::cmd::Command> commands;
    bool received = false;
};

// A password reset waiting for the next turn: only the new verifier is kept.
struct PendingReset {
    std::int32_t empire = -1;
    std::string verifier;
};

// A new password made for an empire of a simultaneous game, for the one
// person who asked for it; the password is wiped when the record goes.
struct PasswordReset {
    std::uint32_t empire = 0;
    std::string password;  // twelve decimal digits, in the clear
    std::string verifier;

    PasswordReset() = default;
    PasswordReset(std::uint32_t forEmpire, std::string newPassword, std::string newVerifier)
        : empire(forEmpire), password(std::move(newPassword)), verifier(std::move(newVerifier)) {}
    PasswordReset(PasswordReset const&) = default;
    PasswordReset(PasswordReset&&) noexcept = default;
    PasswordReset& operator=(PasswordReset const&) = default;
    PasswordReset& operator=(PasswordReset&&) noexcept = default;
    ~PasswordReset();
};

// The movement one empire's player replays after a live step.
struct TurnPackage {
    game::EmpireId empire;
    Replay replay;
};

class HostSession {
public:
    // The tests' own access (a watch on the wiping of ephemeral secrets),
    // defined by the tests alone: nothing shipped reaches it.
    friend struct HostSessionTestAccess;

    // One accepted connection, from its accept until the pump drops it.
    struct Peer {
        Peer(Socket socket, std::uint64_t messageLimit, Clock const& clock);

        std::uint64_t id = 0;  // never 0, never reused
        Connection connection;
        std::string address;  // names the peer before it has a player name
        SteadyTime connectedAt;
        bool handshakeDone = false;
        Bytes32 handshakeHash{};
        std::uint32_t lastStateSerial = 0;
        std::shared_ptr<std::vector<std::uint8_t> const> lastState;
        bool joined = false;
        bool admin = false;  // gave the master password
        std::int32_t slotId = -1;
        std::string playerName;
        bool closing = false;  // nothing more is read from it or sent to it
        bool shutdownSent = false;
        SteadyTime closingSince;
        std::string closeReason;
        bool reported = false;  // its refusal is an event already

        void sendOrdersAnswer(std::uint32_t turn, bool accepted, std::string text);
    };

    // One place of the game; once the game exists, slot i is empire i. Peers
    // and slots name each other by id, so either may go first.
    struct Slot {
        std::int32_t id = 0;    // never reused
        bool computer = false;  // a computer empire the host added
        std::string playerName;
        bool hostOwn = false;
        bool connected = false;
        bool ready = false;
        bool computerPlays = false;
        game::EmpireSetup empire;
        std::string verifier;  // never sent to anyone
        std::uint64_t peerId = 0;
        std::uint64_t clientKey = 0;  // the session token of the client that last joined
        std::uint32_t lastRequest = 0;
        std::deque<CommandsAnswer> answers;  // oldest first, at most 64

        // The answer sent for that request, or a new done answer.
        [[nodiscard]] CommandsAnswer answerFor(std::uint32_t request, std::uint32_t turn) const;
    };

    // The rules outlive the session; the settings are taken over.
    HostSession(std::shared_ptr<game::Rules const> rules, HostSettings settings, Clock clock = {});
    // Stops with "The host closed the game." and wipes the keys.
    ~HostSession();
    HostSession(HostSession const&) = delete;
    HostSession& operator=(HostSession const&) = delete;

    // Starts hosting a new game; the failure's text, and then nothing changed.
    [[nodiscard]] std::optional<std::string> start();
    // Starts hosting a saved game, as loaded (its format's upgrades and the
    // colony detection are this call's); the failure's text.
    [[nodiscard]] std::optional<std::string> resumeSavedGame(game::GameState state,
                                                             game::SavedGameHeader const& header);
    // Waits up to the given time, does the network's work and returns the
    // events since the last call.
    [[nodiscard]] std::vector<NetEvent> poll(std::int32_t waitMilliseconds);
    // Says goodbye to every peer, flushes for at most 0.3 s and closes.
    void stop(std::string_view reason);
    // Connections refused since the start because the host had
    // maxConnections already. Each burst of them is one info event, "Refused
    // N connections ...: too many connections", raised once none came for
    // kRefusedBurstQuiet (or the burst lasted kRefusedBurstLongest).
    [[nodiscard]] std::uint64_t refusedConnections() const noexcept { return refusedConnections_; }

    void addEvent(NetEventKind kind, std::string text, std::string player = {}, std::int32_t slot = -1,
                  std::int32_t empire = -1, std::int32_t turn = 0);
    void refreshLobby();
    // The new lobby to every joined peer, and a lobby event.
    void lobbyChanged();
    // Marks the peer closing (the first reason stays); the pump removes it
    // once its queue is sent or its time is up.
    void closePeer(Peer& peer, std::string_view reason, bool sendGoodbye);
    void flushAll();
    void refreshTurnStatus();
    void sendTurnStatus();

    // The peer's view of the game, numbered, remembered as its last state.
    // The package's movement goes in only when the peer plays its empire.
    void sendState(Peer& peer, bool started, bool again, TurnPackage const* package = nullptr);
    // Judges a player's report on its copy of the game against the state
    // last sent to it; on a difference the player is told and gets its view
    // again.
    void checkDesyncReport(Peer& peer, std::uint32_t serial, std::uint64_t digest,
                           std::span<std::uint64_t const> sections);

    // What keeps the game from starting; empty when it can.
    [[nodiscard]] std::string checkStart(bool force) const;
    // Creates the game from the lobby and starts it; the failure's text.
    [[nodiscard]] std::optional<std::string> createGame(bool force);
    // Processes the open turn of a simultaneous game (a turn-based game
    // skips the player whose turn it is); the failure's text.
    [[nodiscard]] std::optional<std::string> runTurn();
    // Every empire that needs orders has sent them, and one needs them.
    [[nodiscard]] bool allOrdersIn() const;
    // Every empire's view and the one for no empire, encoded once.
    [[nodiscard]] core::Result<std::vector<SharedBytes>, std::string> encodeViews() const;
    void armTurnDeadline();
    [[nodiscard]] game::LiveOptions liveOptions() const;
    // A living human empire that a person plays, not the computer.
    [[nodiscard]] bool hasHumanPlayer() const;
    // Each human empire's player is told which of its commands were refused.
    void reportRefusals(game::TurnResult const& result, std::int32_t turn);
    // The empire of the slot with that id, or -1.
    [[nodiscard]] std::int32_t empireOfSlot(std::int32_t slotId) const noexcept;

    // One step of a turn-based game's live flow, working on the game in place.
    using LiveStep = std::function<game::TurnResult()>;
    // Runs the step guarded (the game put back when it fails), plays on to
    // the next human turn, and hands every player its new state; the
    // failure's text.
    [[nodiscard]] std::optional<std::string> runLiveStep(LiveStep const& step);
    [[nodiscard]] std::optional<std::string> endPlayerTurn(game::EmpireId empire);
    // The computer plays the rest of the open turn, or the game plays on.
    [[nodiscard]] std::optional<std::string> skipPlayerTurn();
    // Every player's state; the package's movement to the one whose empire
    // it names, and to the host's own replay when that empire is the host's.
    void broadcastState(bool started, TurnPackage const* package);
    // The commands carried out in the live game, all or none: throws what
    // the engine throws after putting the game back.
    [[nodiscard]] game::TurnResult runLive(game::EmpireId empire, std::span<game::cmd::Command const> commands);
    // Each new message for a human empire to its player.
    void forwardNotices(game::TurnResult const& result);
    // The host's own player: live commands and the turn's orders, for its
    // own empire only.
    [[nodiscard]] core::Result<game::TurnResult, std::string> runHostCommands(
        std::int32_t empire, std::vector<game::cmd::Command> commands);
    [[nodiscard]] std::optional<std::string> submitHostOrders(game::EmpireOrders orders);
    void setTurnTimeLimit(std::int32_t seconds);
    [[nodiscard]] std::optional<std::string> save(std::filesystem::path const& path) const;
    [[nodiscard]] game::SavedGameHeader savedGameHeader() const;
    // The host's controls of its lobby, its players and their empires; each
    // changes nothing when it fails and tells everyone when it succeeds.
    [[nodiscard]] core::Result<std::int32_t, std::string> addEmpire(game::EmpireSetup setup);
    [[nodiscard]] std::optional<std::string> removeSlot(std::int32_t id);
    [[nodiscard]] std::optional<std::string> kick(std::int32_t id, std::string_view reason);
    [[nodiscard]] std::optional<std::string> setSlotEmpire(std::int32_t id, game::EmpireSetup setup);
    [[nodiscard]] std::optional<std::string> setGameOptions(game::GameOptions options);
    [[nodiscard]] std::optional<std::string> setHostReady(bool ready);
    // True hands the empire to the computer, false back to its player.
    [[nodiscard]] std::optional<std::string> setAiControl(game::EmpireId empire, bool computer);
    // New passwords for empires of a simultaneous game; they take effect
    // with the next turn. The passwords are for the asker alone.
    [[nodiscard]] core::Result<std::vector<PasswordReset>, std::string> resetPasswords(
        std::vector<std::int32_t> const& empires);
    // The host's own chat line to every player.
    void sendChat(std::string_view text);

    // The movement of live turns kept for the host's own player.
    [[nodiscard]] Replay const& replay() const noexcept { return replay_; }
    [[nodiscard]] Replay takeReplay() noexcept { return std::exchange(replay_, Replay{}); }

    [[nodiscard]] bool isLiveGame() const noexcept;
    [[nodiscard]] std::int32_t currentEmpire() const noexcept;
    [[nodiscard]] std::string slotPlayerName(std::size_t index) const;
    [[nodiscard]] Slot* findSlot(std::int32_t id) noexcept;
    [[nodiscard]] Slot const* findSlot(std::int32_t id) const noexcept;
    [[nodiscard]] std::int32_t hostSlotId() const noexcept;
    [[nodiscard]] std::int32_t hostEmpire() const noexcept;
    // A Notice to the player of the slot at that index, when one is present.
    void noticeToSlot(std::int32_t index, std::string_view text);
    [[nodiscard]] Peer* findPeer(std::uint64_t id) noexcept;
    [[nodiscard]] Slot* slotOfPeer(Peer const& peer) noexcept;
    [[nodiscard]] Peer* peerOfSlot(Slot const& slot) noexcept;
    [[nodiscard]] std::size_t slotIndex(Slot const& slot) const noexcept;
    [[nodiscard]] DiscoveryInfo discoveryInfo() const;

    [[nodiscard]] HostPhase phase() const noexcept { return phase_; }
    [[nodiscard]] std::uint16_t boundPort() const noexcept { return boundPort_; }
    [[nodiscard]] std::uint64_t activeGameId() const noexcept { return activeGameId_; }
    [[nodiscard]] HostSettings const& settings() const noexcept { return settings_; }
    [[nodiscard]] bool hasJoinPassword() const noexcept { return hasJoinPassword_; }
    [[nodiscard]] bool hasMasterPassword() const noexcept { return !activeMasterVerifier_.empty(); }
    // The master password's verifier in use; empty without one.
    [[nodiscard]] std::string const& activeMasterVerifier() const noexcept { return activeMasterVerifier_; }
    [[nodiscard]] Bytes32 const& handshakePublicKey() const noexcept { return handshakeKey_.publicKey; }
    [[nodiscard]] std::vector<std::unique_ptr<Peer>> const& peers() const noexcept { return peers_; }
    [[nodiscard]] std::vector<Slot> const& slots() const noexcept { return slots_; }
    [[nodiscard]] Lobby const& lobby() const noexcept { return lobby_; }
    [[nodiscard]] TurnStatus const& turnStatus() const noexcept { return turnStatus_; }
    [[nodiscard]] std::optional<game::GameState> const& game() const noexcept { return game_; }
    [[nodiscard]] std::vector<std::string> const& kickedNames() const noexcept { return kickedNames_; }
    [[nodiscard]] UpnpStatus upnpStatus() const { return upnpWorker_.status(); }
    // Whether the socket that answers LAN queries is open: the settings ask
    // for it, but its port may have been taken.
    [[nodiscard]] bool lanDiscoveryOpen() const noexcept { return discoverySocket_.isOpen(); }
    [[nodiscard]] std::vector<SharedBytes> const& views() const noexcept { return views_; }
    [[nodiscard]] std::vector<TurnOrders> const& orders() const noexcept { return orders_; }
    [[nodiscard]] std::optional<SteadyTime> turnDeadline() const noexcept { return turnDeadline_; }
    [[nodiscard]] std::vector<PendingReset> const& pendingResets() const noexcept { return pendingResets_; }

    // Tests and benchmarks only: another engine in place of the landed one.
    void setEngine(HostEngine engine) { engine_ = std::move(engine); }

    // Sends the refusal (in the clear before the handshake), records it and
    // closes the peer.
    void refuse(Peer& peer, RefusalCode code, std::string const& text);

private:
    std::optional<std::string> listen();
    void acceptConnections();
    // The burst's event, when it is over or `now` is the last chance.
    void reportRefusedBurst(bool now);
    void dispatch(Peer& peer, Message const& message);
    void checkTimeouts();
    void removeFinishedPeers();
    void peerLeft(Peer const& peer, std::string const& reason);
    void protocolError(Peer& peer, std::string_view detail);
    void broadcast(MessageType type, std::vector<std::uint8_t> const& payload);
    void wipeSecrets() noexcept;
    void endGame();
    void storeOrders(std::int32_t empire, std::vector<game::cmd::Command> commands);
    [[nodiscard]] std::int32_t hostOwnEmpire(std::int32_t empire) const noexcept;
    [[nodiscard]] std::string hostPlayerNameOf(std::int32_t empire) const;
    // Puts the game and the taken orders back after a failed turn and tells
    // everyone; the failure's text.
    std::string turnFailed(std::int32_t turn, std::string_view why, game::GameState&& kept,
                           std::vector<game::EmpireOrders>&& taken);
    void addRandomPlayers();
    void noticeToAll(std::string_view text);
    // To every joined player but the one the text is about.
    void noticeToOthers(Peer const& about, std::string_view text);
    // Every place for a player but the host's own is taken by a connected
    // player who is ready; there is at least one.
    [[nodiscard]] bool everyPlayerReady() const;
    // The player-turn event of the turn open now: its empire (-1: nobody's
    // turn) and the player of that empire's slot (none for a computer).
    void reportPlayerTurn();
    void runAutomaticTurn();
    void startAutomatically();

    void handleGreeting(Peer& peer, Message const& message);
    void handleJoin(Peer& peer, Message const& message);
    void handleSetEmpire(Peer& peer, Message const& message);
    void handleReady(Peer& peer, Message const& message);
    void handleChat(Peer& peer, Message const& message);
    void handleOrders(Peer& peer, Message const& message);
    void handleHostAction(Peer& peer, Message const& message);
    void handleLiveCommands(Peer& peer, Message const& message);
    void handleEndTurn(Peer& peer, Message const& message);
    void handleGoodbye(Peer& peer, Message const& message);
    void accept(Peer& peer, Slot& slot, Login const& login, bool admin, bool newPlayer);
    bool mayTakeWithoutPassword(Slot const& slot, Peer const& peer, std::uint64_t sessionToken) noexcept;
    // Caches the answer in the slot and sends it.
    void finishAnswer(Slot* slot, CommandsAnswer answer, Peer& peer, std::string text);

    std::shared_ptr<game::Rules const> rules_;
    HostSettings settings_;
    Clock clock_;
    HostPhase phase_ = HostPhase::Stopped;
    std::uint16_t boundPort_ = 0;
    std::uint64_t activeGameId_ = 0;
    BoxKey handshakeKey_;
    Bytes32 joinKey_{};
    bool hasJoinPassword_ = false;
    bool secretsUsed_ = false;  // the password texts are gone
    std::string activeMasterVerifier_;
    std::uint32_t nextStateSerial_ = 1;
    Socket listener_;
    UpnpWorker upnpWorker_;
    UdpSocket discoverySocket_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<Slot> slots_;
    std::vector<std::string> kickedNames_;
    std::int32_t nextSlotId_ = 0;
    std::uint64_t nextPeerId_ = 1;
    Lobby lobby_;
    TurnStatus turnStatus_;
    std::optional<game::GameState> game_;
    std::vector<TurnOrders> orders_;  // one per empire of the game
    std::optional<SteadyTime> turnDeadline_;
    std::vector<SharedBytes> views_;  // one per empire, then the one for no empire
    std::vector<PendingReset> pendingResets_;
    HostEngine engine_ = HostEngine::landed();
    // A turn the pump started by itself failed: it is not tried again until
    // something changes (orders arrive, the time limit is set anew), so a
    // failing engine is not run, and everyone told, at every poll.
    bool holdAutomaticTurn_ = false;
    Replay replay_;
    std::vector<NetEvent> events_;
    // Connections refused over the cap come in bursts (a flood, a scan): they
    // are counted, and each burst is one event once it is over.
    struct RefusedBurst {
        std::uint64_t count = 0;
        SteadyTime first{};
        SteadyTime last{};
        std::string firstAddress;
        bool oneAddress = true;  // every refused one came from firstAddress's host
    };
    std::optional<RefusedBurst> refusedBurst_;
    std::uint64_t refusedConnections_ = 0;
    std::function<void(Bytes32 const&)> ephemeralWipedForTest_;
};

}  // namespace vastrel::net
