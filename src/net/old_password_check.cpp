#include "net/old_password_check.h"

#include "core/format.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::net {

namespace {

constexpr std::string_view kTag = "fnv1a64:";
// In place of FNV-1a's published offset basis, so that these checks share no
// values with the other FNV-1a hashes of the system.
constexpr std::uint64_t kStartingState = 0x5641535452454c21ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;

void mix(std::uint64_t& h, std::uint8_t byte) noexcept {
    h ^= byte;
    h *= kPrime;
}

}  // namespace

std::string oldPasswordCheck(std::string_view password) {
    if (password.empty()) return {};
    std::uint64_t h = kStartingState;
    std::uint64_t const length = password.size();
    for (int i = 0; i < 8; ++i) mix(h, static_cast<std::uint8_t>(length >> (8 * i)));
    for (char const c : password) mix(h, static_cast<std::uint8_t>(c));
    return core::format("fnv1a64:{:016x}", h);
}

bool isOldPasswordCheck(std::string_view text) noexcept {
    if (text.size() != kTag.size() + 16 || !text.starts_with(kTag)) return false;
    std::string_view const digits = text.substr(kTag.size());
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace vastrel::net
