/*
 * Sorts addresses by reading them as four decimal numbers and comparing the leading ones with
 * fixed ranges. Every test goes through dottedParts, so a text that is not exactly a dotted
 * address belongs to no range; only isLoopbackAddress also knows a few fixed names.
 */
#include "netgame/lan/lan_address.h"

#include <array>
#include <charconv>
#include <optional>

namespace vastrel::net {

namespace {

// Exactly four parts of 0 to 255, dotted, nothing around them.
std::optional<std::array<unsigned, 4>> dottedParts(std::string_view address) noexcept {
    std::array<unsigned, 4> parts{};
    char const* at = address.data();
    char const* const end = address.data() + address.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != '.') return std::nullopt;
            ++at;
        }
        if (at == end || *at < '0' || *at > '9') return std::nullopt;
        auto const [next, error] = std::from_chars(at, end, parts[i]);
        // The length test refuses padded parts such as "0001", whose value alone would pass. "010"
        // is read as decimal 10.
        if (error != std::errc{} || parts[i] > 255 || next - at > 3) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    return parts;
}

}  // namespace

bool isPrivateAddress(std::string_view address) noexcept {
    std::optional<std::array<unsigned, 4>> const part = dottedParts(address);
    if (!part) return false;
    unsigned const a = (*part)[0];
    unsigned const b = (*part)[1];
    return a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168) || (a == 100 && b >= 64 && b <= 127);
}

bool isLoopbackAddress(std::string_view address) noexcept {
    if (address == "localhost" || address == "::1" || address == "[::1]") return true;
    std::optional<std::array<unsigned, 4>> const part = dottedParts(address);
    return part && (*part)[0] == 127;
}

bool isLocalNetworkAddress(std::string_view address) noexcept {
    std::optional<std::array<unsigned, 4>> const part = dottedParts(address);
    if (!part) return false;
    return isPrivateAddress(address) || (*part)[0] == 127 || ((*part)[0] == 169 && (*part)[1] == 254);
}

}  // namespace vastrel::net
