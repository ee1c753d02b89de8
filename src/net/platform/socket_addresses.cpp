// Built for every system: the calls here (getaddrinfo, inet_ntop,
// inet_pton) take the same arguments under POSIX and Winsock; the build
// names the system's headers (VASTREL_SYSTEM_SOCKETS).

#include "net/platform/socket_addresses.h"

#include "core/format.h"
#include "net/platform/socket_support.h"

#include VASTREL_SYSTEM_SOCKETS

namespace vastrel::net::platform {
namespace {

// The resolver's answer for stream sockets, or its error code.
int resolve(std::string const& host, std::uint16_t port, int family, int flags, AddressList& out) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as digits, so no service name is looked up.
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    // Must come before getaddrinfo: Winsock refuses calls until it has been started.
    startSockets();
    std::string const portText = core::format("{}", port);
    int const code = ::getaddrinfo(host.c_str(), portText.c_str(), &hints, &list);
    // Takes ownership of the new list and releases the one held before, so a caller may pass the
    // same list to a second lookup.
    out.reset(list);
    return code;
}

// A lookup can report success and still bring no address; code 0 then has no resolver text.
std::string reasonOf(int code) { return code != 0 ? resolverErrorText(code) : "no usable address"; }

}  // namespace

// Frees the whole chain, so no entry may be used once its list is gone.
void AddressListDeleter::operator()(addrinfo* list) const noexcept { ::freeaddrinfo(list); }

std::variant<AddressList, std::string> bindAddresses(std::string_view address, std::uint16_t port) {
    // No address given means every IPv4 interface.
    std::string const name = address.empty() ? std::string("0.0.0.0") : std::string(address);
    AddressList list;
    int const code = resolve(name, port, AF_UNSPEC, AI_PASSIVE, list);
    if (code != 0 || !list) return core::format("cannot resolve bind address '{}': {}", name, reasonOf(code));
    return list;
}

std::variant<AddressList, std::string> hostAddresses(std::string_view host, std::uint16_t port) {
    std::string const name(host);
    AddressList list;
    int code = resolve(name, port, AF_INET, 0, list);
    // IPv6 is considered only when the IPv4 lookup brings nothing. connectTcp relies on this
    // order, as it uses just the first entry. If both fail, the message gives the second lookup's
    // reason.
    if (code != 0 || !list) code = resolve(name, port, AF_UNSPEC, 0, list);
    if (code != 0 || !list) return core::format("cannot find host '{}': {}", name, reasonOf(code));
    return list;
}

std::string addressText(sockaddr_storage const& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto const& v4 = reinterpret_cast<sockaddr_in const&>(address);
        if (::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text) == nullptr) return "?";
        // Ports are stored in network byte order: the bytes 1F 90 read as 8080 after ntohs,
        // whatever the machine.
        return core::format("{}:{}", text, ntohs(v4.sin_port));
    }
    if (address.ss_family == AF_INET6) {
        auto const& v6 = reinterpret_cast<sockaddr_in6 const&>(address);
        if (::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text) == nullptr) return "?";
        // The brackets keep the port apart from the colons inside an IPv6 address.
        return core::format("[{}]:{}", text, ntohs(v6.sin6_port));
    }
    return "?";
}

std::uint16_t portOf(sockaddr_storage const& address) noexcept {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in const&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6 const&>(address).sin6_port);
    return 0;
}

// Parses without any lookup, so a host name gives false. The output is overwritten even then and
// must not be used.
bool ipv4Address(std::string_view text, std::uint16_t port, sockaddr_in& out) {
    // inet_pton needs a terminating zero, which a string_view does not promise.
    std::string const address(text);
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    return ::inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

std::string dotted(in_addr const& address) {
    // INET_ADDRSTRLEN is 16: the longest dotted text has 15 characters, and one is left for the
    // closing zero.
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address, text, sizeof text) == nullptr) return {};
    return text;
}

}  // namespace vastrel::net::platform
