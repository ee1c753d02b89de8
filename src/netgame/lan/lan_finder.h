#pragma once
// The client's side of LAN discovery: a socket on a free port that sends the
// query and gathers the answers into a list of games, one entry per game
// however many of its addresses answered.

#include "net/clock.h"
#include "net/socket.h"
#include "netgame/lan/discovery.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {

class LanFinder {
public:
    static constexpr std::size_t kMostGames = 64;

    // The addresses every query goes to: the local network's broadcast and
    // this computer, for a host on the same machine. Tests name 127.0.0.1
    // alone, so nothing leaves the machine.
    static std::vector<std::string> defaultTargets();

    explicit LanFinder(std::vector<std::string> targets = defaultTargets(), Clock clock = {});

    // Opens a socket on a free port and sends the first query toward `port`.
    bool open(std::uint16_t port);
    [[nodiscard]] bool isOpen() const noexcept { return socket_.isOpen(); }
    [[nodiscard]] std::uint16_t port() const noexcept { return port_; }

    // Sends the query to every target; failures are ignored.
    void sendQuery();
    // Forgets the games heard and asks again.
    void refresh();
    // Takes the waiting answers and asks again when 5 seconds have passed.
    void poll();

    // Merges one answer heard from `address` into the list.
    void takeAnswer(ByteView datagram, std::string_view address);

    [[nodiscard]] std::vector<DiscoveryInfo> const& games() const noexcept { return games_; }

private:
    std::vector<std::string> targets_;
    Clock clock_;
    UdpSocket socket_;
    std::uint16_t port_ = kDefaultDiscoveryPort;
    std::vector<DiscoveryInfo> games_;
    SteadyTime lastQuery_{};
};

}  // namespace vastrel::net
