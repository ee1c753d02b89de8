#pragma once
// LAN discovery: a client broadcasts a short query over UDP, every host with
// discovery on answers with a few lines about its game, and the multiplayer
// screen lists what it hears. The game is then joined over TCP at the
// address the answer came from and the port it names. An answer carries no
// password, verifier or secret: only what a player choosing a game sees.

#include "net/bytes.h"
#include "net/socket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::net {

inline constexpr std::uint16_t kDefaultDiscoveryPort = 6716;
// Datagrams are read into a buffer of this size and never size anything.
inline constexpr std::size_t kDiscoveryDatagramBytes = 1024;

// A hosted game as discovery tells it.
struct DiscoveryInfo {
    std::string address;  // the dotted IPv4 sender; empty on the host's side
    std::uint16_t port = 0;
    std::string name;     // at most 64 bytes
    std::string version;  // at most 64 bytes
    std::uint32_t protocol = 0;
    std::string data;  // the game data's identity, at most 96 bytes
    std::uint32_t players = 0;
    std::uint32_t slots = 0;
    bool started = false;
    bool password = false;  // joining needs a game password
    std::string key;        // the host key's fingerprint, at most 64 bytes

    friend bool operator==(DiscoveryInfo const&, DiscoveryInfo const&) = default;
};

// "VASTREL-DISCOVER 1", without a line end.
[[nodiscard]] std::string_view discoveryQuery() noexcept;

// At least the query's 18 bytes and starting with them.
[[nodiscard]] bool isDiscoveryQuery(ByteView datagram) noexcept;

// The answer's lines: "VASTREL-GAME 1", then key=value lines, each text cut
// to its limit with line ends left out so that none breaks a line.
[[nodiscard]] std::string discoveryAnswer(DiscoveryInfo const& info);

// The answer's fields with an empty address, or nothing when it is no answer
// (too short or long, another magic, no valid port).
[[nodiscard]] std::optional<DiscoveryInfo> parseDiscoveryAnswer(ByteView datagram);

// Opens the host's answering socket on the port, shared with other programs;
// false leaves `socket` as it was.
bool openDiscoverySocket(UdpSocket& socket, std::uint16_t port);

// Answers up to 32 waiting queries with the info's answer; other datagrams
// are dropped. Nothing while the socket is closed.
void answerDiscoveryQueries(UdpSocket const& socket, DiscoveryInfo const& info);

}  // namespace vastrel::net
