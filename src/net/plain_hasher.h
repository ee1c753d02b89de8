#pragma once
// Plain BLAKE2b with a 16-byte digest and no key: the bytes are hashed as
// they are given, with nothing added. It names and identifies content (a
// mod's files, an archive) rather than deriving keys, where Hasher's length
// prefixes and 32- or 64-byte outputs serve instead. A 16-byte BLAKE2b digest
// is not a prefix of a longer one: the length is part of the hash.

#include "net/bytes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vastrel::net {

using Bytes16 = std::array<std::uint8_t, 16>;

class PlainHasher {
public:
    PlainHasher();
    PlainHasher(PlainHasher const&) = delete;
    PlainHasher& operator=(PlainHasher const&) = delete;
    ~PlainHasher();

    PlainHasher& update(ByteView bytes);
    PlainHasher& update(std::string_view text);

    // The digest; the hasher is finished then, and any later use throws
    // std::logic_error.
    [[nodiscard]] Bytes16 finish16();

private:
    void* state_ = nullptr;
};

}  // namespace vastrel::net
