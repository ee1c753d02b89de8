/*
 * Wiping goes through libsodium, and so does comparing two 32-byte keys; texts, whose lengths may
 * differ, are compared by a loop here instead.
 */
#include "net/secrets.h"

#include "net/sodium_setup.h"

#include <sodium.h>

namespace vastrel::net {

void wipe(MutableBytes bytes) noexcept {
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
}

void wipe(std::span<char> text) noexcept {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
}

bool sameKey(Bytes32 const& a, Bytes32 const& b) noexcept {
    detail::ensureSodium();
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool sameTextConstantTime(std::string_view a, std::string_view b) noexcept {
    // Unequal lengths start the result at 1. "a" and "a\0" differ in no position, as the missing
    // byte reads as 0, so without that start they would count as equal.
    std::size_t const length = a.size() > b.size() ? a.size() : b.size();
    // volatile keeps the compiler from stopping at the first difference.
    volatile unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned const x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        unsigned const y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
        difference = difference | (x ^ y);
    }
    return difference == 0;
}

}  // namespace vastrel::net
