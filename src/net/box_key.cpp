#include "net/box_key.h"

#include "net/random.h"
#include "net/secrets.h"
#include "net/sodium_setup.h"

#include <sodium.h>

namespace vastrel::net {

namespace {

// Clamped, and a multiple of the cofactor 8: X25519 with it sends exactly the
// points of small order to zero.
constexpr Bytes32 kCofactorScalar = [] {
    Bytes32 scalar{};
    scalar[0] = 0x58;
    scalar[31] = 0x40;
    return scalar;
}();

// X25519 as the curve defines it. libsodium refuses points of small order
// without defining its output; the curve's answer for them is zero.
bool x25519(Bytes32& out, Bytes32 const& scalar, Bytes32 const& point) noexcept {
    detail::ensureSodium();
    if (crypto_scalarmult_curve25519(out.data(), scalar.data(), point.data()) != 0) {
        wipe(out);
        return false;
    }
    return sodium_is_zero(out.data(), out.size()) == 0;
}

}  // namespace

BoxKey BoxKey::generate() {
    Bytes32 secret;
    randomBytes(secret);
    BoxKey key = fromSecret(secret);
    wipe(secret);
    return key;
}

void BoxKey::generateInto(BoxKey& into) {
    detail::ensureSodium();
    randomBytes(into.secret);
    crypto_scalarmult_curve25519_base(into.publicKey.data(), into.secret.data());
}

BoxKey BoxKey::fromSecret(Bytes32 const& secret) {
    detail::ensureSodium();
    BoxKey key;
    key.secret = secret;
    crypto_scalarmult_curve25519_base(key.publicKey.data(), key.secret.data());
    return key;
}

bool sharedSecret(Bytes32& out, BoxKey const& own, Bytes32 const& peerPublic) noexcept {
    return x25519(out, own.secret, peerPublic);
}

bool isWeakBoxKey(Bytes32 const& publicKey) noexcept {
    Bytes32 product;
    bool const usable = x25519(product, kCofactorScalar, publicKey);
    wipe(product);
    return !usable;
}

}  // namespace vastrel::net
