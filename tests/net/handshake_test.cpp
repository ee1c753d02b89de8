/*
 * Runs both ends of the key agreement in one process and compares what they derive. Client and
 * host each combine their own secret keys with the other's public keys, the pre-shared key and the
 * two messages, and get a send key, a receive key and a session id. The session id then feeds the
 * login proofs. Tests alter one input at a time to show that it reaches the derived values, and
 * the last one keeps the derivation labels apart.
 */
#include "net/handshake.h"
#include "net/handshake_labels.h"
#include "net/host_key.h"
#include "net/key_labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Both ends of one connection, from fresh ephemeral keys.
struct Connection {
    // The ephemeral keys are new for each Connection, while the handshake key, pre-shared key and
    // messages are fixed. Two Connections therefore differ by their ephemeral keys alone.
    BoxKey clientEphemeral = BoxKey::generate();
    BoxKey hostEphemeral = BoxKey::generate();
    BoxKey handshakeKey = BoxKey::fromSecret(Bytes32{7, 7, 7});
    Bytes32 psk{1, 2, 3};
    std::vector<std::uint8_t> greeting = bytes("hello from the client");
    std::vector<std::uint8_t> reply = bytes("welcome from the host");

    // The client's result for the values it is given, which may differ from the Connection's own.
    // The host side below keeps the true values, so a test can make the two ends disagree on one
    // input.
    Handshake client(Bytes32 const& pskSeen, std::vector<std::uint8_t> const& greetingSent,
                     std::vector<std::uint8_t> const& replySeen) const {
        return clientHandshake(clientEphemeral, hostEphemeral.publicKey, handshakeKey.publicKey, pskSeen, greetingSent,
                               replySeen);
    }
    Handshake client() const { return client(psk, greeting, reply); }
    Handshake host() const {
        return hostHandshake(hostEphemeral, handshakeKey, clientEphemeral.publicKey, psk, greeting, reply);
    }
};

TEST(Handshake, BothSidesAgree) {
    Connection const c;
    Handshake const client = c.client();
    Handshake const host = c.host();
    ASSERT_TRUE(client.ok());
    ASSERT_TRUE(host.ok());
    // The keys cross over: what one end sends with, the other receives with. Each direction has
    // its own key, and the session id is equal on both ends.
    EXPECT_EQ(client.value().sendKey, host.value().receiveKey);
    EXPECT_EQ(client.value().receiveKey, host.value().sendKey);
    EXPECT_EQ(client.value().sessionId, host.value().sessionId);
    EXPECT_NE(client.value().sendKey, client.value().receiveKey);
    EXPECT_NE(client.value().sendKey, client.value().sessionId);
}

TEST(Handshake, OneChangedByteChangesEveryOutput) {
    Connection const c;
    SessionKeys const host = c.host().value();
    // Takes its argument by value, so the Connection's own data stays unchanged, and works for
    // both the message vectors and the key array.
    auto flipped = [](auto value, std::size_t at) {
        value[at] ^= 0x01;
        return value;
    };
    struct Case {
        char const* what;
        Handshake client;
    };
    Case const cases[] = {
        {"greeting", c.client(c.psk, flipped(c.greeting, 0), c.reply)},
        {"greeting end", c.client(c.psk, flipped(c.greeting, c.greeting.size() - 1), c.reply)},
        {"reply", c.client(c.psk, c.greeting, flipped(c.reply, 3))},
        {"pre-shared key", c.client(flipped(c.psk, 31), c.greeting, c.reply)},
    };
    for (Case const& k : cases) {
        // A differing message or pre-shared key is no error at this stage: the client still gets
        // keys, they just don't match the host's. The disagreement shows only when the keys or
        // session ids are used.
        ASSERT_TRUE(k.client.ok()) << k.what;
        EXPECT_NE(k.client.value().sendKey, host.receiveKey) << k.what;
        EXPECT_NE(k.client.value().receiveKey, host.sendKey) << k.what;
        EXPECT_NE(k.client.value().sessionId, host.sessionId) << k.what;
    }
}

// A message split elsewhere between greeting and reply is another transcript.
TEST(Handshake, TheBoundaryBetweenTheMessagesCounts) {
    Bytes32 const ee{9};
    Bytes32 const es{8};
    Bytes32 const psk{};
    // Both pairs join to "abc", so hashing the plain concatenation would give equal session ids.
    // The split itself has to be part of the input.
    auto const a = sessionKeys(bytes("ab"), bytes("c"), ee, es, psk, HandshakeSide::Client);
    auto const b = sessionKeys(bytes("a"), bytes("bc"), ee, es, psk, HandshakeSide::Client);
    EXPECT_NE(a.sessionId, b.sessionId);
    // Swapping the two results is another key too.
    auto const swapped = sessionKeys(bytes("ab"), bytes("c"), es, ee, psk, HandshakeSide::Client);
    EXPECT_NE(a.sessionId, swapped.sessionId);
}

// An all-zero public key must end in an error instead of keys. The client gives the same message
// whether the zero key stands in for the host's ephemeral or its handshake key, and the host has
// its own message for a zero client key.
TEST(Handshake, AnAllZeroPeerKeyIsRefused) {
    Connection const c;
    Bytes32 const zero{};
    Handshake const client = clientHandshake(c.clientEphemeral, zero, c.handshakeKey.publicKey, c.psk, c.greeting,
                                             c.reply);
    ASSERT_FALSE(client.ok());
    EXPECT_EQ(client.error(), "the host sent an unusable key");
    Handshake const clientBadHostKey =
        clientHandshake(c.clientEphemeral, c.hostEphemeral.publicKey, zero, c.psk, c.greeting, c.reply);
    ASSERT_FALSE(clientBadHostKey.ok());
    EXPECT_EQ(clientBadHostKey.error(), "the host sent an unusable key");
    Handshake const host = hostHandshake(c.hostEphemeral, c.handshakeKey, zero, c.psk, c.greeting, c.reply);
    ASSERT_FALSE(host.ok());
    EXPECT_EQ(host.error(), "the client sent an unusable key");
}

TEST(LoginProof, DiffersByRoleConnectionAndLetterCase) {
    Connection const one;
    Connection const two;
    Bytes32 const sidOne = one.host().value().sessionId;
    Bytes32 const sidTwo = two.host().value().sessionId;
    ASSERT_NE(sidOne, sidTwo);
    // Against the first proof, each of the others changes one thing: the role, the session or the
    // case of a letter. The set drops duplicates, so a size of 4 means no two proofs are equal.
    std::set<Bytes32> const proofs = {
        loginProof(sidOne, "player", "Ada"),
        loginProof(sidOne, "master", "Ada"),
        loginProof(sidTwo, "player", "Ada"),
        loginProof(sidOne, "player", "ada"),
    };
    EXPECT_EQ(proofs.size(), 4u);
    // The client's and the host's computations meet.
    EXPECT_EQ(loginProof(one.client().value().sessionId, "player", "Ada"), loginProof(sidOne, "player", "Ada"));
    // Role and name are separate inputs, not one text.
    EXPECT_NE(loginProof(sidOne, "player", "Ada"), loginProof(sidOne, "playerA", "da"));
}

// Equal labels could let two derivations with different purposes give the same output. The list is
// kept by hand, so a new label is covered only once it is added here; a duplicate makes the set
// smaller than the list.
TEST(HandshakeLabels, AreDistinctFromEveryOtherLabel) {
    std::vector<std::string_view> const all = {
        labels::kHandshakePrologue, labels::kClientToHost, labels::kHostToClient, labels::kSessionId,
        labels::kLoginProof,        labels::kHostHandshake, labels::kHostBox,     labels::kHostSigning,
        labels::kFingerprint,       labels::kLegacyPassword, labels::kLegacyVerifier, labels::kKeyCache,
        labels::kPasswordKey,       labels::kJoinKey,       labels::kSigningSubkey, labels::kBoxSubkey,
    };
    EXPECT_EQ(std::set<std::string_view>(all.begin(), all.end()).size(), all.size());
}

}  // namespace
}  // namespace vastrel::net
