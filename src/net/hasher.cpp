/*
 * Runs libsodium's streaming BLAKE2b over a state held in one aligned heap block behind a void
 * pointer. The constructor makes and keys the block, the add methods pass their input through
 * feed, and finishInto takes the digest and releases the block. A null state_ therefore means
 * finished or moved from, and feed and finishInto test for it before they touch the library.
 */
#include "net/hasher.h"

#include "net/secrets.h"
#include "net/sodium_setup.h"

#include <sodium.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace vastrel::net {

namespace {

// The library's state type can need stricter alignment than plain operator new gives, so new and
// delete must both pass this value.
constexpr std::align_val_t kStateAlignment{alignof(crypto_generichash_blake2b_state)};

void freeState(void* state) noexcept {
    if (state == nullptr) return;
    // sodium_memzero is not optimised away, as a plain memset just before the delete could be.
    sodium_memzero(state, sizeof(crypto_generichash_blake2b_state));
    ::operator delete(state, kStateAlignment);
}

}  // namespace

Hasher::Hasher(ByteView key, std::size_t outputSize) : outputSize_(outputSize == 64 ? 64 : 32) {
    detail::ensureSodium();
    state_ = ::operator new(sizeof(crypto_generichash_blake2b_state), kStateAlignment);
    sodium_memzero(state_, sizeof(crypto_generichash_blake2b_state));
    std::size_t const keyLength = std::min<std::size_t>(key.size(), crypto_generichash_blake2b_KEYBYTES_MAX);
    crypto_generichash_blake2b_init(static_cast<crypto_generichash_blake2b_state*>(state_),
                                    keyLength == 0 ? nullptr : key.data(), keyLength, outputSize_);
}

Hasher::Hasher(Hasher&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)), outputSize_(other.outputSize_) {}

Hasher& Hasher::operator=(Hasher&& other) noexcept {
    // Without this test a self-move would release the state and leave the hasher finished.
    if (this != &other) {
        release();
        state_ = std::exchange(other.state_, nullptr);
        outputSize_ = other.outputSize_;
    }
    return *this;
}

Hasher::~Hasher() { release(); }

void Hasher::release() noexcept {
    freeState(state_);
    state_ = nullptr;
}

void Hasher::feed(std::uint8_t const* bytes, std::size_t length) {
    if (state_ == nullptr) throw std::logic_error("a hasher was used after it was finished");
    crypto_generichash_blake2b_update(static_cast<crypto_generichash_blake2b_state*>(state_), bytes, length);
}

Hasher& Hasher::addU64(std::uint64_t value) {
    std::uint8_t bytes[8];
    // 300 is 0x012C and goes in as 2C 01 and six zero bytes, whatever the machine's byte order.
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    feed(bytes, sizeof bytes);
    return *this;
}

Hasher& Hasher::add(ByteView bytes) {
    // "ab" then "c" feeds 2, ab, 1, c, while "a" then "bc" feeds 1, a, 2, bc.
    addU64(bytes.size());
    feed(bytes.data(), bytes.size());
    return *this;
}

Hasher& Hasher::add(std::string_view text) {
    return add(ByteView(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
}

void Hasher::finishInto(Bytes64& out) {
    if (state_ == nullptr) throw std::logic_error("a hasher was finished twice");
    out.fill(0);
    crypto_generichash_blake2b_final(static_cast<crypto_generichash_blake2b_state*>(state_), out.data(), outputSize_);
    release();
}

Bytes32 Hasher::finish32() {
    Bytes64 scratch;
    finishInto(scratch);
    Bytes32 digest;
    std::copy_n(scratch.begin(), digest.size(), digest.begin());
    wipe(scratch);
    return digest;
}

Bytes64 Hasher::finish64() {
    Bytes64 digest;
    finishInto(digest);
    return digest;
}

}  // namespace vastrel::net
