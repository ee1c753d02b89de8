/*
 * Checks key pairs and shared secrets on X25519 against published vectors, then the properties
 * that vectors cannot show: fresh keys differ, and public keys of small order are recognised. A
 * peer's key of small order must make sharedSecret return false and give zeros, and isWeakBoxKey
 * must flag the same keys beforehand. The last tests cover the byte comparison and the wiping of
 * secrets that go with these keys.
 */
#include "net/box_key.h"
#include "net/hex.h"
#include "net/secrets.h"

#include "test_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::arrayOf;

// RFC 7748, section 5.2 (the two single products) and section 6.1.
TEST(BoxKey, MatchesTheX25519Vectors) {
    struct Case {
        char const* scalar;
        char const* u;
        char const* product;
    };
    Case const cases[] = {
        {"a546e36bf0527c9d3b16154b82465edd62144c0ac1fc5a18506a2244ba449ac4",
         "e6db6867583030db3594c1a424b15f7c726624ec26b3353b10a903a6d0ab1c4c",
         "c3da55379de9c6908e94ea4df28d084f32eccf03491c71f754b4075577a28552"},
        // The u-coordinate's top bit is set: it must be ignored.
        {"4b66e9d4d1b4673c5ad22691957d6af5c11b6421e0ea01d42ca4169e7918ba0d",
         "e5210f12786811d3f4b7959d0538ae2c31dbe7106fc03c3efc4cd549c715a493",
         "95cbde9476e8907d7aade45cb4b873f88b595a68799fa152e6f8f7647aac7957"},
    };
    for (Case const& c : cases) {
        Bytes32 out{};
        // The first scalar begins with 0xa5, whose low three bits are not all clear. X25519 clamps
        // it to 0xa0 for the product, and since fromSecret stores the secret as given, that
        // clamping has to happen during the calculation.
        EXPECT_TRUE(sharedSecret(out, BoxKey::fromSecret(arrayOf<32>(c.scalar)), arrayOf<32>(c.u)));
        EXPECT_EQ(toHex(out), c.product);
    }
}

TEST(BoxKey, MatchesTheDiffieHellmanExample) {
    BoxKey const alice = BoxKey::fromSecret(arrayOf<32>("7707424a079a42c75475c4f8a03391df5bd0a774af47a81c34a6d18b90bf13eb"));
    BoxKey const bob = BoxKey::fromSecret(arrayOf<32>("5dafade0eaed6963904de9d7bc9a6208e7f665b912b9747ce6c2049c571ebee6"));
    EXPECT_EQ(toHex(alice.publicKey), "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
    EXPECT_EQ(toHex(bob.publicKey), "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
    EXPECT_EQ(alice.secret, arrayOf<32>("7707424a079a42c75475c4f8a03391df5bd0a774af47a81c34a6d18b90bf13eb"))
        << "the secret is stored as given, not clamped";

    Bytes32 fromAlice{};
    Bytes32 fromBob{};
    // Both sides must arrive at the same value from their own secret and the other's public key;
    // comparing with the published value as well rules out two equal but wrong results.
    EXPECT_TRUE(sharedSecret(fromAlice, alice, bob.publicKey));
    EXPECT_TRUE(sharedSecret(fromBob, bob, alice.publicKey));
    EXPECT_EQ(toHex(fromAlice), "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
    EXPECT_EQ(fromAlice, fromBob);
    EXPECT_FALSE(isWeakBoxKey(alice.publicKey));
    EXPECT_FALSE(isWeakBoxKey(bob.publicKey));
}

// RFC 7748, section 5.2: k = u = 9, then k, u = X25519(k, u), k.
TEST(BoxKey, MatchesTheIteratedVectors) {
    // Sets the first byte to 9 and the rest to zero, which is the number 9 in the little-endian
    // form X25519 uses.
    Bytes32 k{9};
    Bytes32 u{9};
    for (int i = 1; i <= 1000; ++i) {
        Bytes32 next{};
        sharedSecret(next, BoxKey::fromSecret(k), u);
        // u takes the old k before k is replaced. In the other order both would hold the new
        // product and the chain would leave the published one.
        u = k;
        k = next;
        // Checking the first step apart tells a wrong product from an error that builds up or
        // shows only in some later round.
        if (i == 1) {
            EXPECT_EQ(toHex(k), "422c8e7a6227d7bca1350b3e2bb7279f7897b87bb6854b783c60e80311ae3079");
        }
    }
    EXPECT_EQ(toHex(k), "684cf59ba83309552800ef566f2f4d3c1c3887c49360e3875f2eb94d99532c51");
}

TEST(BoxKey, GeneratesDistinctUsableKeys) {
    std::set<Bytes32> secrets;
    for (int i = 0; i < 16; ++i) {
        BoxKey const key = BoxKey::generate();
        // Deriving the pair again from its secret proves that the public half belongs to it.
        EXPECT_EQ(key, BoxKey::fromSecret(key.secret));
        EXPECT_FALSE(isWeakBoxKey(key.publicKey));
        secrets.insert(key.secret);
    }
    EXPECT_EQ(secrets.size(), 16u);
    // Made in place, the pair is as whole and as fresh.
    for (int i = 0; i < 16; ++i) {
        BoxKey key;
        BoxKey::generateInto(key);
        EXPECT_EQ(key, BoxKey::fromSecret(key.secret));
        // The set still holds the 16 secrets from the first loop, so these must differ from those
        // and from one another.
        EXPECT_TRUE(secrets.insert(key.secret).second);
    }
}

// Every u-coordinate whose points are of small order on the curve or its
// twist, with their encodings at or above p (checked with OpenSSL's X25519,
// which refuses them all).
std::vector<std::string> const kSmallOrderU = {
    "0000000000000000000000000000000000000000000000000000000000000000",  // 0
    "0100000000000000000000000000000000000000000000000000000000000000",  // 1
    "e0eb7a7c3b41b8ae1656e3faf19fc46ada098deb9c32b1fd866205165f49b800",  // order 8
    "5f9c95bca3508c24b1d0b1559c83ef5b04445cc4581c8e86d8224eddd09f1157",  // order 8
    "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",  // p - 1
    "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",  // p, that is 0
    "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",  // p + 1, that is 1
    "0000000000000000000000000000000000000000000000000000000000000080",  // 0 with the top bit
    "0100000000000000000000000000000000000000000000000000000000000080",  // 1 with the top bit
};

TEST(BoxKey, SmallOrderKeysAreWeak) {
    for (std::string const& u : kSmallOrderU) EXPECT_TRUE(isWeakBoxKey(arrayOf<32>(u))) << u;
    // A control from the other side: a function that called everything weak would pass the loop
    // above.
    EXPECT_FALSE(isWeakBoxKey(Bytes32{9})) << "the base point";
}

TEST(BoxKey, SharedSecretWithASmallOrderKeyIsZerosAndFalse) {
    BoxKey const own = BoxKey::generate();
    for (std::string const& u : kSmallOrderU) {
        Bytes32 out;
        // Filled with a value other than zero, so the zeros expected below must have been written
        // by the call and were not there before.
        out.fill(0xAA);
        EXPECT_FALSE(sharedSecret(out, own, arrayOf<32>(u))) << u;
        EXPECT_EQ(out, Bytes32{}) << u;
    }
}

TEST(Secrets, SameKeyComparesEveryByte) {
    Bytes32 const a = arrayOf<32>("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
    EXPECT_TRUE(sameKey(a, a));
    // One flipped bit at the start, in the middle and at the end: a comparison that stopped early
    // or skipped an end would take one of these pairs for equal.
    for (std::size_t i : {std::size_t{0}, std::size_t{17}, std::size_t{31}}) {
        Bytes32 b = a;
        b[i] ^= 0x01;
        EXPECT_FALSE(sameKey(a, b)) << i;
    }
}

TEST(Secrets, WipeZeroesBytesAndText) {
    Bytes32 key;
    key.fill(0x5C);
    wipe(key);
    EXPECT_EQ(key, Bytes32{});
    std::string password = "hunter2";
    wipe(password);
    // The text keeps its length of 7 and only its characters become zero. Clearing the string
    // instead would leave the old characters in its memory.
    EXPECT_EQ(password, std::string(7, '\0'));
    // An empty range must be accepted and do nothing.
    wipe(MutableBytes{});
}

}  // namespace
}  // namespace vastrel::net
