#pragma once
// The incremental BLAKE2b that every derivation, digest and fingerprint of
// the keys and play-by-e-mail files is built from. Its inputs are length-
// prefixed, so that no two different sequences of inputs hash alike.

#include "net/bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::net {

class Hasher {
public:
    // An unkeyed hasher for an empty key, else one keyed with the key's first
    // 64 bytes at most. The output is 64 bytes when 64 is asked for and
    // 32 bytes for any other size. The state is one heap block, zeroed here
    // and wiped when the hasher goes.
    Hasher(ByteView key, std::size_t outputSize);
    explicit Hasher(std::size_t outputSize) : Hasher(ByteView{}, outputSize) {}
    Hasher(Hasher const&) = delete;
    Hasher& operator=(Hasher const&) = delete;
    Hasher(Hasher&& other) noexcept;
    Hasher& operator=(Hasher&& other) noexcept;
    ~Hasher();

    // Feeds the byte count as 8 little-endian bytes, then the bytes; the
    // empty text feeds exactly 8 zero bytes.
    Hasher& add(ByteView bytes);
    Hasher& add(std::string_view text);
    // Feeds the 8 little-endian bytes of the number, without a prefix.
    Hasher& addU64(std::uint64_t value);

    // The digest. A hasher is finished once: its state is wiped and freed,
    // and any later use throws std::logic_error. Both finish into a zeroed
    // 64-byte buffer: finish32 gives its first 32 bytes (a prefix of the
    // digest of a 64-byte hasher), finish64 all 64 (the digest of a 32-byte
    // hasher followed by 32 zero bytes).
    [[nodiscard]] Bytes32 finish32();
    [[nodiscard]] Bytes64 finish64();

private:
    void feed(std::uint8_t const* bytes, std::size_t length);
    void finishInto(Bytes64& out);
    void release() noexcept;

    void* state_ = nullptr;
    std::size_t outputSize_ = 32;
};

}  // namespace vastrel::net
