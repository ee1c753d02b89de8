#pragma once
// What the host and client sessions report from each poll: one record per
// event, of 26 kinds with fixed names and numbers, and the line of the
// game's log each one prints as.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::net {

enum class NetEventKind : std::uint8_t {
    Info = 0,
    Warning = 1,
    Error = 2,
    Listening = 3,
    Upnp = 4,
    Connected = 5,
    Joined = 6,
    Rejected = 7,
    Disconnected = 8,
    PlayerJoined = 9,
    PlayerReconnected = 10,
    PlayerLeft = 11,
    Lobby = 12,
    Chat = 13,
    GameStarted = 14,
    TurnStatus = 15,
    OrdersReceived = 16,
    OrdersAccepted = 17,
    OrdersRejected = 18,
    Processing = 19,
    NewTurn = 20,
    GameOver = 21,
    PlayerTurn = 22,
    StateUpdated = 23,
    CommandsDone = 24,
    Desync = 25,
};

inline constexpr std::uint8_t kNetEventKindCount = 26;

// One event. The numbers print as unsigned decimals; -1 means none.
struct NetEvent {
    NetEventKind kind = NetEventKind::Info;
    std::string text;
    std::string player;
    std::int32_t slot = -1;
    std::int32_t empire = -1;
    std::int32_t turn = 0;
    std::int32_t request = 0;  // only "commands done" carries one

    friend bool operator==(NetEvent const&, NetEvent const&) = default;
};

// The kind's name, "?" for a number above 25.
[[nodiscard]] std::string_view eventKindName(NetEventKind kind) noexcept;

// "[name] ..." as the kind prints it.
[[nodiscard]] std::string eventLine(NetEvent const& event);

}  // namespace vastrel::net
