#pragma once
// X25519 key pairs: the handshake's ephemeral keys, the host's box key and
// the box keys of passwords, with the shared secret and the test that refuses
// peer keys of small order.

#include "net/bytes.h"

namespace vastrel::net {

// A plain value with no destructor of its own: holders that keep one for
// long wipe it themselves. The operations below wipe the copies they make.
struct BoxKey {
    Bytes32 secret{};     // the scalar as stored; X25519 clamps it when used
    Bytes32 publicKey{};  // X25519 of the secret with the base point 9

    // A new key pair from 32 bytes of the system random source.
    [[nodiscard]] static BoxKey generate();
    // The same, made in place: no temporary copy of the secret is left on
    // the stack. The owner of `into` wipes its secret when it drops it.
    static void generateInto(BoxKey& into);
    // The key pair of a given secret.
    [[nodiscard]] static BoxKey fromSecret(Bytes32 const& secret);

    friend bool operator==(BoxKey const&, BoxKey const&) = default;
};

// Writes X25519(own secret, peer public key) to `out` and returns false when
// that is 32 zero bytes (a peer key of small order). `out` is written in both
// cases; the caller wipes it.
bool sharedSecret(Bytes32& out, BoxKey const& own, Bytes32 const& peerPublic) noexcept;

// Whether an X25519 public key is of small order, so that every shared secret
// made with it is known in advance.
[[nodiscard]] bool isWeakBoxKey(Bytes32 const& publicKey) noexcept;

}  // namespace vastrel::net
