#pragma once
// The messages a client sends to its host, one record each, with the encoder
// that appends its fields to a payload and the decoder that reads a whole
// payload back (false and the error text when it cannot, the record then
// not to be used).

#include "game/galaxy/game_setup.h"
#include "game/model/mod_ref.h"
#include "net/bytes.h"
#include "netgame/protocol/message_type.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::net {

using Payload = std::vector<std::uint8_t>;

// The first message of a connection, in the clear.
struct Greeting {
    static constexpr MessageType kType = MessageType::Greeting;
    std::uint32_t magic = kGreetingMagic;
    std::uint32_t protocol = kNetworkProtocol;
    std::string version;
    std::string handshakeKey;             // must be exactly 32 bytes; checked by the host
    std::array<std::string, 4> reserved;  // sent empty, read and not used

    friend bool operator==(Greeting const&, Greeting const&) = default;
};

// The first sealed message: who the player is and what it proves.
struct Login {
    static constexpr MessageType kType = MessageType::Login;
    std::string dataSet;
    std::vector<mods::ModRef> mods;
    std::string playerName;
    std::uint64_t sessionToken = 0;
    std::string verifier;  // empty: no password key
    Signature playerProof{};
    bool master = false;
    Signature masterProof{};
    std::string oldPassword;  // the password's 0.6 form, only to move it

    friend bool operator==(Login const&, Login const&) = default;
};

struct SetEmpire {
    static constexpr MessageType kType = MessageType::SetEmpire;
    game::EmpireSetup empire;

    friend bool operator==(SetEmpire const&, SetEmpire const&) = default;
};

struct Ready {
    static constexpr MessageType kType = MessageType::Ready;
    bool ready = false;

    friend bool operator==(Ready const&, Ready const&) = default;
};

struct Orders {
    static constexpr MessageType kType = MessageType::Orders;
    std::uint32_t turn = 0;
    Payload orders;  // an order-list container
    std::uint32_t stateSerial = 0;
    std::uint64_t stateDigest = 0;
    std::vector<std::uint64_t> sectionDigests;

    friend bool operator==(Orders const&, Orders const&) = default;
};

struct Chat {
    static constexpr MessageType kType = MessageType::Chat;
    std::string text;

    friend bool operator==(Chat const&, Chat const&) = default;
};

struct HostAction {
    static constexpr MessageType kType = MessageType::HostAction;
    std::uint8_t kind = 0;  // a HostActionKind; any byte decodes
    std::int32_t first = -1;
    std::int32_t second = 0;
    game::EmpireSetup empire;  // AddComputerEmpire only
    std::string text;          // KickPlayer only

    friend bool operator==(HostAction const&, HostAction const&) = default;
};

struct LiveCommands {
    static constexpr MessageType kType = MessageType::LiveCommands;
    std::uint32_t turn = 0;
    std::uint32_t request = 0;
    Payload commands;  // an order-list container
    std::uint32_t stateSerial = 0;
    std::uint64_t stateDigest = 0;
    std::vector<std::uint64_t> sectionDigests;

    friend bool operator==(LiveCommands const&, LiveCommands const&) = default;
};

struct EndTurn {
    static constexpr MessageType kType = MessageType::EndTurn;
    std::uint32_t turn = 0;
    std::uint32_t request = 0;

    friend bool operator==(EndTurn const&, EndTurn const&) = default;
};

void encodeMessage(Greeting const& message, Payload& out);
void encodeMessage(Login const& message, Payload& out);
void encodeMessage(SetEmpire const& message, Payload& out);
void encodeMessage(Ready const& message, Payload& out);
void encodeMessage(Orders const& message, Payload& out);
void encodeMessage(Chat const& message, Payload& out);
void encodeMessage(HostAction const& message, Payload& out);
void encodeMessage(LiveCommands const& message, Payload& out);
void encodeMessage(EndTurn const& message, Payload& out);

[[nodiscard]] bool decodeMessage(ByteView payload, Greeting& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Login& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, SetEmpire& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Ready& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Orders& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, Chat& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, HostAction& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, LiveCommands& message, std::string& error);
[[nodiscard]] bool decodeMessage(ByteView payload, EndTurn& message, std::string& error);

}  // namespace vastrel::net
