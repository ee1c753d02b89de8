#pragma once
// What the stream and datagram halves of both systems share once the
// system's socket headers are in: the resolver's answers with their error
// texts, and addresses turned into texts and back. Only the files of this
// folder include it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct addrinfo;
struct in_addr;
struct sockaddr_in;
struct sockaddr_storage;

namespace vastrel::net::platform {

struct AddressListDeleter {
    void operator()(addrinfo* list) const noexcept;
};
// The resolver's list of addresses, freed by the resolver.
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// The stream addresses to listen on at `address` (empty: every IPv4
// interface), or why there are none: "cannot resolve bind address '{}': {}".
[[nodiscard]] std::variant<AddressList, std::string> bindAddresses(std::string_view address, std::uint16_t port);

// The stream addresses of `host`, IPv4 first and any family when it has
// none, or why there are none: "cannot find host '{}': {}".
[[nodiscard]] std::variant<AddressList, std::string> hostAddresses(std::string_view host, std::uint16_t port);

// "1.2.3.4:port" or "[::1]:port"; "?" for another family.
[[nodiscard]] std::string addressText(sockaddr_storage const& address);

// The port of an IPv4 or IPv6 address, 0 for another family.
[[nodiscard]] std::uint16_t portOf(sockaddr_storage const& address) noexcept;

// A dotted IPv4 text and a port as a socket address; false when the text
// is not one.
[[nodiscard]] bool ipv4Address(std::string_view text, std::uint16_t port, sockaddr_in& out);

// The dotted text of an IPv4 address, empty when it has none.
[[nodiscard]] std::string dotted(in_addr const& address);

}  // namespace vastrel::net::platform
