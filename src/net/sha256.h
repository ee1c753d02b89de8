#pragma once
// SHA-256 as FIPS 180-4 defines it, for the old password hashes that games of
// earlier releases still hold.

#include "net/bytes.h"

#include <cstddef>
#include <string_view>

namespace vastrel::net {

class Sha256 {
public:
    Sha256();
    Sha256(Sha256 const&) = delete;
    Sha256& operator=(Sha256 const&) = delete;
    ~Sha256();

    // Adds bytes as they are, with no length prefix, in any number of pieces.
    Sha256& add(ByteView bytes);
    Sha256& add(std::string_view text);

    // The digest. A hasher is finished once: its state is wiped, and any
    // later use throws std::logic_error.
    [[nodiscard]] Bytes32 finish();

private:
    // Room for libsodium's state, which the source file checks fits.
    alignas(8) std::uint8_t state_[128];
    bool finished_ = false;
};

}  // namespace vastrel::net
