#include "net/signing_key.h"

#include "net/box_key.h"
#include "net/secrets.h"
#include "net/sodium_setup.h"

#include <sodium.h>

#include <algorithm>
#include <initializer_list>

namespace vastrel::net {

namespace {

// The order of the base point, little-endian.
constexpr Bytes32 kGroupOrder = {
    0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7, 0xa2, 0xde, 0xf9, 0xde, 0x14,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,
};

// S is public, so a comparison that stops early is fine.
bool belowGroupOrder(std::uint8_t const* scalar) {
    for (std::size_t i = kGroupOrder.size(); i-- > 0;) {
        if (scalar[i] != kGroupOrder[i]) return scalar[i] < kGroupOrder[i];
    }
    return false;
}

// Whether the encoded point is of the base point's prime order: [order]P is
// the identity. Asked here rather than of the library, whose own answer
// (behind its point checks) changed between builds of one version: a point
// plus one of order 2 passed it in some. The multiplication takes the scalar
// as given (the order is below 2^253), refuses points the library thinks
// unusable without writing the result, and reports an identity result as a
// failure after writing it.
bool inPrimeOrderGroup(std::uint8_t const* point) noexcept {
    Bytes32 multiple{};
    if (crypto_scalarmult_ed25519_noclamp(multiple.data(), kGroupOrder.data(), point) == 0) return false;
    return multiple == Bytes32{1};
}

// BLAKE2b-512 of the concatenated parts, reduced modulo the group order.
void hashToScalar(Bytes32& out, std::initializer_list<ByteView> parts) {
    crypto_generichash_blake2b_state state;
    crypto_generichash_blake2b_init(&state, nullptr, 0, crypto_generichash_blake2b_BYTES_MAX);
    for (ByteView const part : parts) crypto_generichash_blake2b_update(&state, part.data(), part.size());
    Bytes64 wide;
    crypto_generichash_blake2b_final(&state, wide.data(), wide.size());
    crypto_core_ed25519_scalar_reduce(out.data(), wide.data());
    wipe(wide);
    wipe({reinterpret_cast<std::uint8_t*>(&state), sizeof state});
}

// The secret scalar (clamped as Ed25519 clamps it) and the nonce prefix, the
// two halves of the seed's hash.
struct ExpandedSeed {
    Bytes32 scalar;
    Bytes32 prefix;

    explicit ExpandedSeed(ByteView seed) {
        Bytes64 hash;
        crypto_generichash_blake2b(hash.data(), hash.size(), seed.data(), seed.size(), nullptr, 0);
        std::copy_n(hash.begin(), 32, scalar.begin());
        std::copy_n(hash.begin() + 32, 32, prefix.begin());
        wipe(hash);
        scalar[0] &= 248;
        scalar[31] &= 127;
        scalar[31] |= 64;
    }
    ExpandedSeed(ExpandedSeed const&) = delete;
    ExpandedSeed& operator=(ExpandedSeed const&) = delete;
    ~ExpandedSeed() {
        wipe(scalar);
        wipe(prefix);
    }
};

}  // namespace

SigningKey::~SigningKey() { wipe(secret); }

SigningKey SigningKey::fromSeed(Bytes32 const& seed) {
    detail::ensureSodium();
    // The key-pair step works on a copy, so the caller keeps its seed.
    Bytes32 copy = seed;
    SigningKey key;
    {
        ExpandedSeed const expanded(copy);
        // Only a zero or identity result is refused, which a clamped scalar
        // (a multiple of 8 between 2^254 and 2^255) never gives.
        [[maybe_unused]] int const refused =
            crypto_scalarmult_ed25519_base_noclamp(key.publicKey.data(), expanded.scalar.data());
    }
    std::copy(copy.begin(), copy.end(), key.secret.begin());
    std::copy(key.publicKey.begin(), key.publicKey.end(), key.secret.begin() + 32);
    wipe(copy);
    return key;
}

Signature sign(Bytes64 const& secret, ByteView message) {
    detail::ensureSodium();
    ByteView const seed(secret.data(), 32);
    ByteView const publicKey(secret.data() + 32, 32);
    ExpandedSeed const expanded(seed);

    Bytes32 nonce;
    hashToScalar(nonce, {expanded.prefix, message});
    Signature signature{};
    // The encoding is written even for the (never drawn) zero nonce.
    [[maybe_unused]] int const zeroNonce = crypto_scalarmult_ed25519_base_noclamp(signature.data(), nonce.data());
    ByteView const r(signature.data(), 32);

    Bytes32 challenge;
    hashToScalar(challenge, {r, publicKey, message});

    // S = nonce + challenge * scalar (mod the group order), on reduced
    // operands so that no sum overflows.
    Bytes64 wideScalar{};
    std::copy(expanded.scalar.begin(), expanded.scalar.end(), wideScalar.begin());
    Bytes32 scalar;
    crypto_core_ed25519_scalar_reduce(scalar.data(), wideScalar.data());
    Bytes32 product;
    crypto_core_ed25519_scalar_mul(product.data(), challenge.data(), scalar.data());
    crypto_core_ed25519_scalar_add(signature.data() + 32, nonce.data(), product.data());

    wipe(wideScalar);
    wipe(scalar);
    wipe(product);
    wipe(nonce);
    return signature;
}

bool checkSignature(Signature const& signature, Bytes32 const& publicKey, ByteView message) noexcept {
    detail::ensureSodium();
    std::uint8_t const* const r = signature.data();
    std::uint8_t const* const s = signature.data() + 32;
    if (!belowGroupOrder(s)) return false;
    if (crypto_core_ed25519_is_valid_point(publicKey.data()) == 0 || !inPrimeOrderGroup(publicKey.data())) return false;

    Bytes32 challenge;
    hashToScalar(challenge, {ByteView(r, 32), publicKey, message});

    // R must equal [S]B - [challenge]A byte for byte: the encoding computed
    // here is canonical, so an R with y not below p, or off the curve, or
    // with a small-order part never matches. A zero scalar or an identity
    // result is reported as a failure but still written, and stays valid.
    Bytes32 sB;
    Bytes32 kA;
    Bytes32 expected;
    [[maybe_unused]] int const zeroS = crypto_scalarmult_ed25519_base_noclamp(sB.data(), s);
    if (crypto_scalarmult_ed25519_noclamp(kA.data(), challenge.data(), publicKey.data()) != 0) {
        // The key passed the point checks, so only an identity result comes here.
        kA = Bytes32{1};
    }
    if (crypto_core_ed25519_sub(expected.data(), sB.data(), kA.data()) != 0) return false;
    return sodium_memcmp(expected.data(), r, expected.size()) == 0;
}

bool isWeakSigningKey(Bytes32 const& publicKey) noexcept {
    detail::ensureSodium();
    if (!inPrimeOrderGroup(publicKey.data())) return true;
    Bytes32 montgomery;
    // The converter also refuses keys of small order or off the curve: none
    // of them is usable.
    if (crypto_sign_ed25519_pk_to_curve25519(montgomery.data(), publicKey.data()) != 0) return true;
    return isWeakBoxKey(montgomery);
}

}  // namespace vastrel::net
