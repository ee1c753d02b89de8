#pragma once
// The messages a host sends to its players, and the three both sides send
// (ping, pong, goodbye), with their encoders and decoders as for the
// client's messages.

#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_options.h"
#include "game/model/mod_ref.h"
#include "net/bytes.h"
#include "netgame/events/replay.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/message_type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::net {

// The host's answer to a greeting, in the clear.
struct HostGreeting {
    static constexpr MessageType kType = MessageType::HostGreeting;
    std::uint32_t protocol = kNetworkProtocol;
    std::string version;
    Bytes32 ephemeralKey{};
    Bytes32 hostKey{};      // the static key a client pins for the host
    bool password = false;  // joining needs a game password
    std::uint64_t gameId = 0;

    friend bool operator==(HostGreeting const&, HostGreeting const&) = default;
};

struct Welcome {
    static constexpr MessageType kType = MessageType::Welcome;
    std::uint32_t protocol = kNetworkProtocol;
    std::string version;
    std::string gameName;
    std::uint64_t gameId = 0;
    std::int32_t slot = -1;
    bool admin = false;
    std::string dataSet;

    friend bool operator==(Welcome const&, Welcome const&) = default;
};

struct Refusal {
    static constexpr MessageType kType = MessageType::Refusal;
    std::uint8_t code = 0;  // a RefusalCode; any byte decodes
    std::string text;

    friend bool operator==(Refusal const&, Refusal const&) = default;
};

struct LobbySlot {
    std::uint32_t id = 0;
    std::uint8_t kind = 0;  // 0 a human player's slot, 1 a computer empire
    std::string player;
    bool hostOwn = false;
    bool connected = false;
    bool ready = false;
    bool computerPlays = false;
    game::EmpireSetup empire;  // never with a password check or an e-mail

    friend bool operator==(LobbySlot const&, LobbySlot const&) = default;
};

struct Lobby {
    static constexpr MessageType kType = MessageType::Lobby;
    std::string gameName;
    std::uint64_t gameId = 0;
    std::uint32_t playerSlots = 0;
    bool started = false;
    std::int32_t turnTimeout = 0;
    std::uint64_t reserved = 0;
    game::GameOptions options;
    std::vector<LobbySlot> slots;
    std::vector<mods::ModRef> mods;

    friend bool operator==(Lobby const&, Lobby const&) = default;
};
using LobbyState = Lobby;

// A game state for the player's empire, with the movement of the live step
// its empire just made.
struct State {
    static constexpr MessageType kType = MessageType::State;
    std::uint32_t turn = 0;
    std::int32_t empire = -1;
    bool newGame = false;
    Payload state;  // a game-state container
    std::uint32_t serial = 0;
    bool hostGameAgain = false;
    Replay replay;

    friend bool operator==(State const&, State const&) = default;
};

struct TurnStatusEntry {
    std::uint32_t empire = 0;
    std::string empireName;
    std::string player;  // a human empire's slot player, else empty
    bool human = false;
    bool alive = false;
    bool present = false;
    bool computerPlays = false;
    bool done = false;
    bool itsTurn = false;

    friend bool operator==(TurnStatusEntry const&, TurnStatusEntry const&) = default;
};
using PlayerTurnStatus = TurnStatusEntry;

struct TurnStatus {
    static constexpr MessageType kType = MessageType::TurnStatus;
    std::uint32_t turn = 0;
    bool processing = false;
    std::int32_t secondsLeft = -1;  // -1: no deadline
    bool turnBased = false;
    std::int32_t whoseTurn = -1;
    std::vector<TurnStatusEntry> empires;

    friend bool operator==(TurnStatus const&, TurnStatus const&) = default;
};

struct OrdersAnswer {
    static constexpr MessageType kType = MessageType::OrdersAnswer;
    std::uint32_t turn = 0;
    bool accepted = false;
    std::string text;

    friend bool operator==(OrdersAnswer const&, OrdersAnswer const&) = default;
};

struct ChatLine {
    static constexpr MessageType kType = MessageType::ChatLine;
    std::string player;
    std::string text;

    friend bool operator==(ChatLine const&, ChatLine const&) = default;
};

struct Notice {
    static constexpr MessageType kType = MessageType::Notice;
    std::string text;

    friend bool operator==(Notice const&, Notice const&) = default;
};

// The answer to live commands and to the end of a live turn.
struct CommandsAnswer {
    static constexpr MessageType kType = MessageType::CommandsDone;
    std::uint32_t request = 0;
    std::uint32_t turn = 0;
    bool done = true;
    std::string text;
    std::vector<std::string> refusals;

    friend bool operator==(CommandsAnswer const&, CommandsAnswer const&) = default;
};

struct DesyncReport {
    static constexpr MessageType kType = MessageType::DesyncReport;
    std::uint32_t turn = 0;
    std::vector<std::string> sections;
    std::string text;

    friend bool operator==(DesyncReport const&, DesyncReport const&) = default;
};

struct Ping {
    static constexpr MessageType kType = MessageType::Ping;
    std::uint64_t token = 0;

    friend bool operator==(Ping const&, Ping const&) = default;
};

struct Pong {
    static constexpr MessageType kType = MessageType::Pong;
    std::uint64_t token = 0;

    friend bool operator==(Pong const&, Pong const&) = default;
};

struct Goodbye {
    static constexpr MessageType kType = MessageType::Goodbye;
    std::string reason;

    friend bool operator==(Goodbye const&, Goodbye const&) = default;
};

// The goodbye of a host that closed its game for good (a player's own game
// that stops hosting): its players stop trying to get back in. A console
// host that shuts down says otherwise, since it may host the game again.
inline constexpr char const* kHostClosedTheGame = "The host closed the game.";

void encodeMessage(HostGreeting const& message, Payload& out);
void encodeMessage(Welcome const& message, Payload& out);
void encodeMessage(Refusal const& message, Payload& out);
void encodeMessage(Lobby const& message, Payload& out);
void encodeMessage(State const& message, Payload& out);
void encodeMessage(TurnStatus const& message, Payload& out);
void encodeMessage(OrdersAnswer const& message, Payload& out);
void encodeMessage(ChatLine const& message, Payload& out);
void encodeMessage(Notice const& message, Payload& out);
void encodeMessage(CommandsAnswer const& message, Payload& out);
void encodeMessage(DesyncReport const& message, Payload& out);
void encodeMessage(Ping const& message, Payload& out);
void encodeMessage(Pong const& message, Payload& out);
void encodeMessage(Goodbye const& message, Payload& out);

[[nodiscard]] bool decodeMessage(ByteView payload, HostGreeting& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Welcome& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Refusal& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Lobby& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, State& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, TurnStatus& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, OrdersAnswer& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, ChatLine& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Notice& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, CommandsAnswer& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, DesyncReport& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Ping& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Pong& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Goodbye& message, std::string& error);

// A State whose game bytes are given apart from the record (whose own
// `state` is not read), so that a view shared by many players is copied only
// into each payload.
void encodeStateMessage(State const& head, ByteView state, Payload& out);

// The sub-records, for payloads that others share.
void writeLobbySlot(game::ByteWriter& out, LobbySlot const& slot);
void readLobbySlot(game::ByteReader& in, LobbySlot& slot);

// A replay on the wire is two lists: every step but the actors' starts, each
// with the number of starts before it, then the starts in their short form.
void writeReplay(game::ByteWriter& out, Replay const& replay);
void readReplay(game::ByteReader& in, Replay& replay);

}  // namespace vastrel::net
