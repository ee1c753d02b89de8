#include "net/signing_key.h"
#include "net/hex.h"
#include "net/random.h"

#include "test_bytes.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::arrayOf;
using test::bytesOf;

struct Vector {
    Bytes32 seed;
    std::vector<std::uint8_t> message;
    Bytes32 publicKey;
    Signature signature;
};

// Known answers made by tools/eddsa_blake2b_vectors.py, an independent
// implementation in plain integer arithmetic.
std::vector<Vector> const& knownAnswers() {
    static std::vector<Vector> const vectors = [] {
        std::vector<Vector> read;
        std::ifstream file(std::string(VASTREL_TEST_DATA) + "/crypto/eddsa_blake2b.txt");
        EXPECT_TRUE(file) << "missing vector file";
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string seed, message, publicKey, signature;
            fields >> seed >> message >> publicKey >> signature;
            read.push_back({arrayOf<32>(seed), message == "-" ? std::vector<std::uint8_t>{} : bytesOf(message),
                            arrayOf<32>(publicKey), arrayOf<64>(signature)});
        }
        EXPECT_EQ(read.size(), 10u);
        return read;
    }();
    return vectors;
}

// The order of the base point, L, little-endian.
std::string const kOrderHex = "edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010";

Signature withS(Signature signature, Bytes32 const& s) {
    std::copy(s.begin(), s.end(), signature.begin() + 32);
    return signature;
}

Bytes32 sPart(Signature const& signature) {
    Bytes32 s;
    std::copy(signature.begin() + 32, signature.end(), s.begin());
    return s;
}

// The secret scalar a of a seed, reduced: its public key is [a]B.
Bytes32 secretScalarOf(Bytes32 const& seed) {
    Bytes64 hash;
    crypto_generichash_blake2b(hash.data(), hash.size(), seed.data(), seed.size(), nullptr, 0);
    Bytes64 wide{};
    std::copy_n(hash.begin(), 32, wide.begin());
    wide[0] &= 248;
    wide[31] &= 127;
    wide[31] |= 64;
    Bytes32 a;
    crypto_core_ed25519_scalar_reduce(a.data(), wide.data());
    return a;
}

// The challenge k = H(R, A, M) reduced modulo L.
Bytes32 challengeOf(Bytes32 const& r, Bytes32 const& publicKey, std::vector<std::uint8_t> const& message) {
    Bytes64 challengeHash;
    crypto_generichash_blake2b_state state;
    crypto_generichash_blake2b_init(&state, nullptr, 0, 64);
    crypto_generichash_blake2b_update(&state, r.data(), r.size());
    crypto_generichash_blake2b_update(&state, publicKey.data(), publicKey.size());
    crypto_generichash_blake2b_update(&state, message.data(), message.size());
    crypto_generichash_blake2b_final(&state, challengeHash.data(), challengeHash.size());
    Bytes32 k;
    crypto_core_ed25519_scalar_reduce(k.data(), challengeHash.data());
    return k;
}

TEST(Signing, MatchesTheKnownAnswers) {
    for (Vector const& v : knownAnswers()) {
        Bytes32 const seed = v.seed;
        SigningKey const key = SigningKey::fromSeed(seed);
        EXPECT_EQ(seed, v.seed) << "the caller's seed survives";
        EXPECT_EQ(key.publicKey, v.publicKey) << toHex(v.seed);
        EXPECT_TRUE(std::equal(v.seed.begin(), v.seed.end(), key.secret.begin()));
        EXPECT_TRUE(std::equal(v.publicKey.begin(), v.publicKey.end(), key.secret.begin() + 32));

        EXPECT_EQ(toHex(sign(key.secret, v.message)), toHex(v.signature)) << toHex(v.seed);
        EXPECT_TRUE(checkSignature(v.signature, v.publicKey, v.message)) << toHex(v.seed);
        EXPECT_FALSE(isWeakSigningKey(v.publicKey));
    }
}

TEST(Signing, IsNotTheSha512Scheme) {
    for (Vector const& v : knownAnswers()) {
        EXPECT_NE(crypto_sign_verify_detached(v.signature.data(), v.message.data(), v.message.size(),
                                              v.publicKey.data()),
                  0);
        Bytes32 sha512Public;
        Bytes64 sha512Secret;
        crypto_sign_seed_keypair(sha512Public.data(), sha512Secret.data(), v.seed.data());
        EXPECT_NE(sha512Public, v.publicKey);
    }
}

TEST(Signing, RefusesChangedMessagesSignaturesAndKeys) {
    Vector const& v = knownAnswers()[4];
    ASSERT_EQ(v.message.size(), 32u);
    for (std::size_t byte : {0u, 31u}) {
        std::vector<std::uint8_t> message = v.message;
        message[byte] ^= 0x01;
        EXPECT_FALSE(checkSignature(v.signature, v.publicKey, message)) << "message byte " << byte;
    }
    std::vector<std::uint8_t> longer = v.message;
    longer.push_back(0);
    EXPECT_FALSE(checkSignature(v.signature, v.publicKey, longer));
    for (std::size_t byte : {0u, 31u, 32u, 63u}) {
        Signature signature = v.signature;
        signature[byte] ^= 0x01;
        EXPECT_FALSE(checkSignature(signature, v.publicKey, v.message)) << "signature byte " << byte;
    }
    EXPECT_FALSE(checkSignature(v.signature, knownAnswers()[3].publicKey, v.message));
}

// The same equation holds for S + L; every S from L up is refused, so that
// a signature has one valid form.
TEST(Signing, RefusesSAtOrAboveTheGroupOrder) {
    Vector const& v = knownAnswers()[4];
    Bytes32 sPlusL;
    Bytes32 const s = sPart(v.signature);
    Bytes32 const order = arrayOf<32>(kOrderHex);
    unsigned carry = 0;
    for (std::size_t i = 0; i < 32; ++i) {
        unsigned const sum = unsigned{s[i]} + order[i] + carry;
        sPlusL[i] = static_cast<std::uint8_t>(sum);
        carry = sum >> 8;
    }
    ASSERT_EQ(carry, 0u);
    Bytes32 orderPlusOne = order;
    orderPlusOne[0] += 1;
    Bytes32 all;
    all.fill(0xFF);
    for (Bytes32 const& badS : {sPlusL, order, orderPlusOne, all}) {
        EXPECT_FALSE(checkSignature(withS(v.signature, badS), v.publicKey, v.message)) << toHex(badS);
    }
}

// With the identity as public key [k]A vanishes, so R = [S]B "signs" every
// message: keys of small order, and their non-canonical encodings, must be
// refused before the equation is looked at.
TEST(Signing, RefusesSmallOrderAndNonCanonicalKeys) {
    Bytes32 s{};
    s[0] = 5;
    Signature forged{};
    ASSERT_EQ(crypto_scalarmult_ed25519_base_noclamp(forged.data(), s.data()), 0);
    forged = withS(forged, s);
    std::vector<std::uint8_t> const message = {'a', 'n', 'y'};
    for (char const* key : {
             "0100000000000000000000000000000000000000000000000000000000000000",  // the identity
             "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",  // y = p + 1
             "0100000000000000000000000000000000000000000000000000000000000080",  // x = -0
         }) {
        EXPECT_FALSE(checkSignature(forged, arrayOf<32>(key), message)) << key;
        EXPECT_TRUE(isWeakSigningKey(arrayOf<32>(key))) << key;
    }
}

// A signer who knows the secret scalar a can aim at R = identity: S = k a.
// The canonical encoding of R checks (as it would anywhere); encodings of the
// same point with y above p, or with the sign of x = 0 set, do not.
TEST(Signing, RefusesNonCanonicalR) {
    Vector const& v = knownAnswers()[0];
    Bytes32 const a = secretScalarOf(v.seed);

    auto aimedAtIdentity = [&](std::string const& rHex) {
        Signature signature{};
        Bytes32 const r = arrayOf<32>(rHex);
        std::copy(r.begin(), r.end(), signature.begin());
        Bytes32 const k = challengeOf(r, v.publicKey, v.message);
        Bytes32 s;
        crypto_core_ed25519_scalar_mul(s.data(), k.data(), a.data());
        return withS(signature, s);
    };

    EXPECT_TRUE(checkSignature(aimedAtIdentity("0100000000000000000000000000000000000000000000000000000000000000"),
                               v.publicKey, v.message));
    EXPECT_FALSE(checkSignature(aimedAtIdentity("eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"),
                                v.publicKey, v.message));
    EXPECT_FALSE(checkSignature(aimedAtIdentity("0100000000000000000000000000000000000000000000000000000000000080"),
                                v.publicKey, v.message));
}

TEST(Signing, WeakKeys) {
    // Points of order 1, 2, 4 and 8 (order 8 from the curve's own
    // arithmetic in tools/eddsa_blake2b_vectors.py).
    for (char const* key : {
             "0100000000000000000000000000000000000000000000000000000000000000",
             "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
             "0000000000000000000000000000000000000000000000000000000000000000",
             "0000000000000000000000000000000000000000000000000000000000000080",
             "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05",
             "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
             // y = 2 has no x on the curve.
             "0200000000000000000000000000000000000000000000000000000000000000",
         }) {
        EXPECT_TRUE(isWeakSigningKey(arrayOf<32>(key))) << key;
    }
    // A usable key plus the point of order 2 leaves the prime-order group.
    Bytes32 mixed;
    Bytes32 const orderTwo = arrayOf<32>("ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f");
    ASSERT_EQ(crypto_core_ed25519_add(mixed.data(), knownAnswers()[0].publicKey.data(), orderTwo.data()), 0);
    EXPECT_TRUE(isWeakSigningKey(mixed));
}

// A key plus the point T of order 2, A' = [a]B + T, whose owner knows a:
// with an even challenge k, [k]T vanishes and S = r + k a satisfies
// [S]B - [k]A' = [r]B. Such a key passes a check of the curve alone; it must
// sign nothing.
TEST(Signing, AKeyOutsideThePrimeOrderGroupSignsNothing) {
    Vector const& v = knownAnswers()[0];
    Bytes32 const a = secretScalarOf(v.seed);
    Bytes32 const orderTwo = arrayOf<32>("ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f");
    Bytes32 mixed;
    ASSERT_EQ(crypto_core_ed25519_add(mixed.data(), v.publicKey.data(), orderTwo.data()), 0);
    auto signedBy = [&](Bytes32 const& publicKey) {
        // The first nonce whose challenge is even.
        for (std::uint8_t nonce = 1;; ++nonce) {
            Bytes32 r{};
            r[0] = nonce;
            Bytes32 rPoint;
            EXPECT_EQ(crypto_scalarmult_ed25519_base_noclamp(rPoint.data(), r.data()), 0);
            Bytes32 const k = challengeOf(rPoint, publicKey, v.message);
            if ((k[0] & 1) != 0) continue;
            Bytes32 product;
            crypto_core_ed25519_scalar_mul(product.data(), k.data(), a.data());
            Bytes32 s;
            crypto_core_ed25519_scalar_add(s.data(), r.data(), product.data());
            Signature signature{};
            std::copy(rPoint.begin(), rPoint.end(), signature.begin());
            return withS(signature, s);
        }
    };
    // The same making with the key itself gives a valid signature.
    EXPECT_TRUE(checkSignature(signedBy(v.publicKey), v.publicKey, v.message));
    EXPECT_FALSE(checkSignature(signedBy(mixed), mixed, v.message));
}

TEST(Signing, KeysFromRandomSeedsAreUsable) {
    for (int i = 0; i < 8; ++i) {
        Bytes32 seed;
        randomBytes(seed);
        SigningKey const key = SigningKey::fromSeed(seed);
        EXPECT_FALSE(isWeakSigningKey(key.publicKey));
        Bytes32 digest;
        randomBytes(digest);
        EXPECT_TRUE(checkSignature(sign(key.secret, digest), key.publicKey, digest));
    }
}

TEST(Signing, DestructorWipesTheSecret) {
    alignas(SigningKey) unsigned char storage[sizeof(SigningKey)];
    auto* key = new (storage) SigningKey(SigningKey::fromSeed(knownAnswers()[0].seed));
    ASSERT_NE(key->secret, Bytes64{});
    key->~SigningKey();
    // Reading the bytes after the destructor is what this test is for.
    Bytes64 after;
    std::copy_n(storage + offsetof(SigningKey, secret), after.size(), after.begin());
    EXPECT_EQ(after, Bytes64{});
}

}  // namespace
}  // namespace vastrel::net
