#pragma once
// The numbers of the network messages, the protocol's version and the codes
// that refusals and host actions carry.

#include "core/version.h"

#include <cstdint>
#include <string_view>

namespace vastrel::net {

// The network protocol both ends must speak.
inline constexpr std::uint32_t kNetworkProtocol = 10;
// "VSTL" read as a little-endian 32-bit number: the first field of a greeting.
inline constexpr std::uint32_t kGreetingMagic = 0x4c545356;
// Every payload is written and read in this format of the state codec.
inline constexpr std::uint32_t kMessageFormat = 11;

// The program's name and version, as greetings and discovery answers tell it.
[[nodiscard]] constexpr std::string_view versionText() noexcept { return core::kVersionText; }

enum class MessageType : std::uint8_t {
    // Client to host.
    Greeting = 1,
    SetEmpire = 2,
    Ready = 3,
    Orders = 4,
    Chat = 5,
    HostAction = 6,
    LiveCommands = 7,
    EndTurn = 8,
    Login = 9,
    // Host to client.
    Welcome = 32,
    Refusal = 33,
    Lobby = 34,
    State = 35,
    TurnStatus = 36,
    OrdersAnswer = 37,
    ChatLine = 38,
    Notice = 39,
    CommandsDone = 40,
    HostGreeting = 41,
    DesyncReport = 42,
    // Both ways.
    Ping = 64,
    Pong = 65,
    Goodbye = 66,
};

[[nodiscard]] constexpr std::uint8_t messageNumber(MessageType type) noexcept {
    return static_cast<std::uint8_t>(type);
}

// Why a host turned a player away. 7 is not used.
enum class RefusalCode : std::uint8_t {
    Version = 0,
    DataSet = 1,
    Password = 2,
    Name = 3,
    GameFull = 4,
    NoEmpire = 5,
    Removed = 6,
    ShowOldPassword = 8,
    Mods = 9,
};

// The host-only actions an administrator may ask for; a number of 8 or more
// decodes and is answered as an unknown action.
enum class HostActionKind : std::uint8_t {
    StartGame = 0,
    AddComputerEmpire = 1,
    RemoveSlot = 2,
    KickPlayer = 3,
    ProcessTurn = 4,
    ComputerControl = 5,
    SetTurnTimeout = 6,
    ResetPasswords = 7,
};

}  // namespace vastrel::net
