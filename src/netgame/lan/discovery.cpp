/*
 * Writes and reads the text datagrams of LAN discovery and runs the host's answering side. The
 * host opens its socket once and then calls answerDiscoveryQueries repeatedly; each call builds
 * one answer and sends it to every accepted query it reads. The client hands what it receives to
 * parseDiscoveryAnswer, which applies the same text limits again, because a datagram can come from
 * any program. Nothing is kept between calls apart from the caller's socket.
 */
#include "netgame/lan/discovery.h"

#include "netgame/lan/lan_address.h"

#include "core/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace vastrel::net {

namespace {

constexpr std::string_view kQuery = "VASTREL-DISCOVER 1";
constexpr std::string_view kAnswerMagic = "VASTREL-GAME 1";
constexpr std::size_t kTextLimit = 64;
constexpr std::size_t kDataLimit = 96;
// Bounds the work of one call, so a flood of datagrams cannot hold the caller; what is left waits
// for the next call.
constexpr int kQueriesPerCall = 32;

std::string_view asText(ByteView bytes) noexcept {
    return std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size());
}

// At most `limit` bytes of the value with carriage returns and line feeds
// left out.
std::string lineValue(std::string_view value, std::size_t limit) {
    std::string out;
    // The cut comes before the filter, so line ends count toward the limit: 70 bytes with one line
    // feed among the first 64 give 63.
    for (char const c : value.substr(0, std::min(limit, value.size()))) {
        if (c != '\r' && c != '\n') out.push_back(c);
    }
    return out;
}

// The number the value's leading digits make; nothing when it starts with no
// digit or does not fit in 32 bits.
std::optional<std::uint32_t> leadingNumber(std::string_view value) {
    std::uint32_t number = 0;
    // Reading an unsigned number takes no sign or leading space: "12abc" gives 12, while "-1" and
    // "4294967296" give nothing.
    auto const [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end == value.data()) return std::nullopt;
    return number;
}

// Decimal digits only, to the end, 1 to 65535.
std::optional<std::uint16_t> portValue(std::string_view value) {
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (char const c : value) {
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps the number small, so no length of digits can overflow it:
        // "655360" stops at its sixth digit. Leading zeros pass, and "0080" is 80.
        if (number > 65535) return std::nullopt;
    }
    if (number == 0) return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

}  // namespace

std::string_view discoveryQuery() noexcept { return kQuery; }

bool isDiscoveryQuery(ByteView datagram) noexcept {
    return datagram.size() >= kQuery.size() && asText(datagram).substr(0, kQuery.size()) == kQuery;
}

std::string discoveryAnswer(DiscoveryInfo const& info) {
    // The four texts add at most 288 bytes, which keeps the whole answer well below the 1024 bytes
    // the parser accepts.
    return core::format(
        "{}\nname={}\nport={}\nversion={}\nprotocol={}\ndata={}\nplayers={}\nslots={}\nstarted={}\n"
        "password={}\nkey={}\n",
        kAnswerMagic, lineValue(info.name, kTextLimit), info.port, lineValue(info.version, kTextLimit), info.protocol,
        lineValue(info.data, kDataLimit), info.players, info.slots, info.started ? 1 : 0, info.password ? 1 : 0,
        lineValue(info.key, kTextLimit));
}

std::optional<DiscoveryInfo> parseDiscoveryAnswer(ByteView datagram) {
    std::string_view const text = asText(datagram);
    if (text.size() < kAnswerMagic.size() + 1 || text.size() > kDiscoveryDatagramBytes) return std::nullopt;
    if (text.substr(0, kAnswerMagic.size()) != kAnswerMagic) return std::nullopt;
    DiscoveryInfo info;
    bool portValid = false;
    // Reading goes on right behind the magic, so the first line is the empty rest of the magic's
    // own line and is skipped for having no equals sign.
    std::size_t position = kAnswerMagic.size();
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        // A last line without a line feed still counts; position then lands past the end and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view const line = text.substr(position, end - position);
        position = end + 1;
        // Only the first equals sign splits the line, so a game named "a=b" comes back whole.
        std::size_t const equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view const key = line.substr(0, equals);
        std::string_view const value = line.substr(equals + 1);
        if (key == "name") {
            info.name = lineValue(value, kTextLimit);
        } else if (key == "version") {
            info.version = lineValue(value, kTextLimit);
        } else if (key == "key") {
            info.key = lineValue(value, kTextLimit);
        } else if (key == "data") {
            info.data = lineValue(value, kDataLimit);
        } else if (key == "port") {
            std::optional<std::uint16_t> const port = portValue(value);
            // With several port lines the last one decides: a valid port followed by an invalid
            // one makes the whole answer invalid.
            portValid = port.has_value();
            if (port) info.port = *port;
        } else if (key == "protocol" || key == "players" || key == "slots") {
            std::optional<std::uint32_t> const number = leadingNumber(value);
            // A number that cannot be read leaves the field as it was, 0 at first, and does not
            // reject the answer. Unknown keys are passed over in the same way.
            if (!number) continue;
            if (key == "protocol") info.protocol = *number;
            if (key == "players") info.players = *number;
            if (key == "slots") info.slots = *number;
        } else if (key == "started") {
            info.started = value == "1";
        } else if (key == "password") {
            info.password = value == "1";
        }
    }
    if (!portValid) return std::nullopt;
    return info;
}

bool openDiscoverySocket(UdpSocket& socket, std::uint16_t port) {
    UdpSocketResult opened = bindUdp(port, true);
    if (!opened) return false;
    socket = std::move(opened).value();
    return true;
}

void answerDiscoveryQueries(UdpSocket const& socket, DiscoveryInfo const& info) {
    if (!socket.isOpen()) return;
    std::string const answer = discoveryAnswer(info);
    ByteView const answerBytes(reinterpret_cast<std::uint8_t const*>(answer.data()), answer.size());
    std::array<std::uint8_t, kDiscoveryDatagramBytes> buffer{};
    for (int i = 0; i < kQueriesPerCall; ++i) {
        std::optional<Datagram> const datagram = socket.receiveFrom(buffer);
        if (!datagram) break;
        // The buffer is not cleared between datagrams, so the view must end at the received count
        // or bytes of an earlier query could complete a short one.
        if (!isDiscoveryQuery(ByteView(buffer.data(), datagram->count))) continue;
        // The answer is many times the query: to a forged sender on the
        // Internet the host would be a reflector. Only its own networks ask.
        if (!isLocalNetworkAddress(datagram->address)) continue;
        (void)socket.sendTo(datagram->address, datagram->port, answerBytes);
    }
}

}  // namespace vastrel::net
