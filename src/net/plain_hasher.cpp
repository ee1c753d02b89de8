/*
 * Wraps libsodium's BLAKE2b state, held behind a plain pointer so that the header needs no sodium
 * types. The constructor allocates and starts the state, update feeds it, and finish16 takes the
 * digest and frees it. A null state marks a finished hasher.
 */
#include "net/plain_hasher.h"

#include "net/sodium_setup.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace vastrel::net {

namespace {

// The state asks for more than ordinary alignment may give; new and delete must both be passed
// this value.
constexpr std::align_val_t kStateAlignment{alignof(crypto_generichash_blake2b_state)};

crypto_generichash_blake2b_state* stateOf(void* state) {
    if (state == nullptr) throw std::logic_error("a hasher was used after it was finished");
    return static_cast<crypto_generichash_blake2b_state*>(state);
}

void freeState(void* state) noexcept {
    if (state == nullptr) return;
    sodium_memzero(state, sizeof(crypto_generichash_blake2b_state));
    ::operator delete(state, kStateAlignment);
}

}  // namespace

PlainHasher::PlainHasher() {
    detail::ensureSodium();
    state_ = ::operator new(sizeof(crypto_generichash_blake2b_state), kStateAlignment);
    // No key, and the digest length is fixed here; finish16 must ask for the same 16 bytes.
    crypto_generichash_blake2b_init(static_cast<crypto_generichash_blake2b_state*>(state_), nullptr, 0,
                                    std::tuple_size_v<Bytes16>);
}

PlainHasher::~PlainHasher() { freeState(state_); }

PlainHasher& PlainHasher::update(ByteView bytes) {
    crypto_generichash_blake2b_update(stateOf(state_), bytes.data(), bytes.size());
    return *this;
}

PlainHasher& PlainHasher::update(std::string_view text) {
    crypto_generichash_blake2b_update(stateOf(state_), reinterpret_cast<unsigned char const*>(text.data()),
                                      text.size());
    return *this;
}

Bytes16 PlainHasher::finish16() {
    Bytes16 digest{};
    crypto_generichash_blake2b_final(stateOf(state_), digest.data(), digest.size());
    freeState(state_);
    // Makes later calls throw in stateOf and keeps the destructor from freeing twice.
    state_ = nullptr;
    return digest;
}

}  // namespace vastrel::net
