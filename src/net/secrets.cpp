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

}  // namespace vastrel::net
