/*
 * Feeds bytes to libsodium's incremental SHA-256, whose state lives in a plain byte array of the
 * object. Construction starts the state, each add continues it, and finishing writes the digest,
 * wipes the state and sets the flag that stops further use.
 */
#include "net/sha256.h"

#include "net/sodium_setup.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace vastrel::net {

namespace {

static_assert(sizeof(crypto_hash_sha256_state) <= 128);
static_assert(alignof(crypto_hash_sha256_state) <= 8);

crypto_hash_sha256_state* stateOf(std::uint8_t* storage) {
    return std::launder(reinterpret_cast<crypto_hash_sha256_state*>(storage));
}

}  // namespace

Sha256::Sha256() {
    detail::ensureSodium();
    sodium_memzero(state_, sizeof state_);
    // Starts the lifetime of the state object inside the byte array; stateOf may be used only
    // after this.
    new (state_) crypto_hash_sha256_state;
    crypto_hash_sha256_init(stateOf(state_));
}

Sha256::~Sha256() { sodium_memzero(state_, sizeof state_); }

Sha256& Sha256::add(ByteView bytes) {
    // The state is all zeros by then and no longer a running hash.
    if (finished_) throw std::logic_error("a SHA-256 hasher was used after it was finished");
    crypto_hash_sha256_update(stateOf(state_), bytes.data(), bytes.size());
    return *this;
}

Sha256& Sha256::add(std::string_view text) {
    return add(ByteView(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
}

Bytes32 Sha256::finish() {
    if (finished_) throw std::logic_error("a SHA-256 hasher was finished twice");
    Bytes32 digest{};
    crypto_hash_sha256_final(stateOf(state_), digest.data());
    sodium_memzero(state_, sizeof state_);
    finished_ = true;
    return digest;
}

}  // namespace vastrel::net
