/*
 * Asks for games on the local network and keeps the list of those that answered. After open, the
 * owner calls poll regularly: it drains the waiting answers into takeAnswer and repeats the query
 * when the last one is old enough. An entry stays until refresh clears the list, even when its
 * host no longer answers.
 */
#include "netgame/lan/lan_finder.h"

#include <array>
#include <chrono>

namespace vastrel::net {

namespace {

constexpr std::string_view kLoopback = "127.0.0.1";
constexpr int kAnswersPerPoll = 64;
constexpr auto kQueryInterval = std::chrono::seconds(5);

}  // namespace

std::vector<std::string> LanFinder::defaultTargets() { return {"255.255.255.255", std::string(kLoopback)}; }

LanFinder::LanFinder(std::vector<std::string> targets, Clock clock)
    : targets_(std::move(targets)), clock_(std::move(clock)) {}

bool LanFinder::open(std::uint16_t port) {
    port_ = port;
    UdpSocketResult opened = bindUdp(0, false);
    if (!opened) return false;
    socket_ = std::move(opened).value();
    sendQuery();
    return true;
}

void LanFinder::sendQuery() {
    if (!socket_.isOpen()) return;
    // The time is taken before sending, so targets that cannot be reached are also tried again
    // only after the interval.
    lastQuery_ = clockNow(clock_);
    std::string_view const query = discoveryQuery();
    ByteView const bytes(reinterpret_cast<std::uint8_t const*>(query.data()), query.size());
    for (std::string const& target : targets_) (void)socket_.sendTo(target, port_, bytes);
}

void LanFinder::refresh() {
    games_.clear();
    sendQuery();
}

void LanFinder::takeAnswer(ByteView datagram, std::string_view address) {
    std::optional<DiscoveryInfo> parsed = parseDiscoveryAnswer(datagram);
    if (!parsed) return;
    // The address comes from the datagram's sender, as the answer's text names none.
    parsed->address = std::string(address);
    for (DiscoveryInfo& game : games_) {
        if (game.address == parsed->address && game.port == parsed->port) {
            game = std::move(*parsed);
            return;
        }
    }
    // One game answering on its network address and on loopback is listed
    // once, under the network address; a same-named game elsewhere is another.
    for (DiscoveryInfo& game : games_) {
        if (game.port != parsed->port || game.name != parsed->name || game.data != parsed->data) continue;
        if (parsed->address == kLoopback) return;
        if (game.address == kLoopback) {
            game = std::move(*parsed);
            return;
        }
    }
    // A full list turns away new games only; the known ones are still updated above.
    if (games_.size() < kMostGames) games_.push_back(std::move(*parsed));
}

void LanFinder::poll() {
    if (!socket_.isOpen()) return;
    std::array<std::uint8_t, kDiscoveryDatagramBytes> buffer{};
    for (int i = 0; i < kAnswersPerPoll; ++i) {
        std::optional<Datagram> const datagram = socket_.receiveFrom(buffer);
        if (!datagram) break;
        takeAnswer(ByteView(buffer.data(), datagram->count), datagram->address);
    }
    if (clockNow(clock_) - lastQuery_ > kQueryInterval) sendQuery();
}

}  // namespace vastrel::net
