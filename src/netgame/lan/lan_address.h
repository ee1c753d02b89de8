#pragma once
// Which IPv4 addresses belong to a local network rather than the Internet,
// for the router's own address and for whom LAN discovery answers, and which
// are this computer's own.

#include <string_view>

namespace vastrel::net {

// 10/8, 172.16/12, 192.168/16 and the carrier range 100.64/10, dotted.
[[nodiscard]] bool isPrivateAddress(std::string_view address) noexcept;

// An address of this computer only: 127/8 dotted, "localhost", "::1" or
// "[::1]". A socket bound to one is out of every other computer's reach.
[[nodiscard]] bool isLoopbackAddress(std::string_view address) noexcept;

// A private address, loopback 127/8 or link-local 169.254/16: a sender
// that can only be on the host's own networks. Anything else, or a text
// that is no dotted address, is not.
[[nodiscard]] bool isLocalNetworkAddress(std::string_view address) noexcept;

}  // namespace vastrel::net
