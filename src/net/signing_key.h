#pragma once
// The engine's signatures: EdDSA on edwards25519 with BLAKE2b-512 as its
// hash. This is not the SHA-512 Ed25519 of RFC 8032: the steps are the same,
// the hash differs, so signatures made here check only with this scheme.
// Signatures are 64 bytes (R, then S), public keys 32 bytes.

#include "net/bytes.h"

namespace vastrel::net {

// An EdDSA key pair. Every record that holds one wipes its secret when it
// goes, through this destructor.
struct SigningKey {
    Bytes64 secret{};     // the 32-byte seed followed by the 32-byte public key
    Bytes32 publicKey{};

    SigningKey() = default;
    SigningKey(SigningKey const&) = default;
    SigningKey& operator=(SigningKey const&) = default;
    ~SigningKey();

    // The key pair of a seed; the caller's seed is left as it was.
    [[nodiscard]] static SigningKey fromSeed(Bytes32 const& seed);
};

// Signs a whole message with the secret of a SigningKey (the public key is
// taken from its second half).
[[nodiscard]] Signature sign(Bytes64 const& secret, ByteView message);

// Whether the signature is valid for the message under the public key.
// Beyond the signature equation, it refuses what would give one message
// several valid signatures or let a key sign for anything: S not below the
// group order, an R that is not the canonical encoding of the point the
// equation gives, and public keys that are not canonical encodings of points
// of the prime-order group (keys of small order among them). No key or
// signature made by this library is refused by these checks.
[[nodiscard]] bool checkSignature(Signature const& signature, Bytes32 const& publicKey, ByteView message) noexcept;

// Whether a public key is unusable: of small order, or (which no key made by
// SigningKey::fromSeed is) no valid point of the prime-order group at all.
// The key's X25519 form then goes through isWeakBoxKey.
[[nodiscard]] bool isWeakSigningKey(Bytes32 const& publicKey) noexcept;

}  // namespace vastrel::net
