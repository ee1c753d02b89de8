/*
 * Derives a session's two keys and its id from two X25519 results, a pre-shared key and the exact
 * bytes of greeting and reply. Each side computes the same ee and es from its own secrets and the
 * other's public keys; fromSecrets then refuses unusable results, calls sessionKeys and wipes
 * both. If the two ends differ in any input, their keys differ too, and Connection notices when
 * the first sealed frame fails to open.
 */
#include "net/handshake.h"

#include "net/handshake_labels.h"
#include "net/hasher.h"
#include "net/secrets.h"

namespace vastrel::net {

namespace {

// Both results are wiped whatever happens; a result of small order ends the
// handshake before anything is derived from it.
Handshake fromSecrets(Bytes32& ee, Bytes32& es, bool eeUsable, bool esUsable, Bytes32 const& preSharedKey,
                      ByteView greeting, ByteView reply, HandshakeSide side) {
    // Failure is the starting value, and it names the other side's key: the client reports the
    // host's, the host the client's.
    Handshake result = Handshake::failure(std::string(side == HandshakeSide::Client ? kHostKeyUnusable
                                                                                     : kClientKeyUnusable));
    if (eeUsable && esUsable) result = Handshake::success(sessionKeys(greeting, reply, ee, es, preSharedKey, side));
    wipe(ee);
    wipe(es);
    return result;
}

}  // namespace

void wipeSessionKeys(SessionKeys& keys) noexcept {
    wipe(keys.sendKey);
    wipe(keys.receiveKey);
    wipe(keys.sessionId);
}

Handshake clientHandshake(BoxKey const& clientEphemeral, Bytes32 const& hostEphemeralPublic,
                          Bytes32 const& hostHandshakePublic, Bytes32 const& preSharedKey, ByteView greeting,
                          ByteView reply) {
    Bytes32 ee{};
    Bytes32 es{};
    // Both products are computed before either flag is tested, so fromSecrets handles and wipes
    // the pair in one place.
    bool const eeUsable = sharedSecret(ee, clientEphemeral, hostEphemeralPublic);
    bool const esUsable = sharedSecret(es, clientEphemeral, hostHandshakePublic);
    return fromSecrets(ee, es, eeUsable, esUsable, preSharedKey, greeting, reply, HandshakeSide::Client);
}

Handshake hostHandshake(BoxKey const& hostEphemeral, BoxKey const& hostHandshake,
                        Bytes32 const& clientEphemeralPublic, Bytes32 const& preSharedKey, ByteView greeting,
                        ByteView reply) {
    Bytes32 ee{};
    Bytes32 es{};
    bool const eeUsable = sharedSecret(ee, hostEphemeral, clientEphemeralPublic);
    // X25519 gives the same result from either end, so this equals the client's es, made from its
    // ephemeral secret and the host's handshake public key.
    bool const esUsable = sharedSecret(es, hostHandshake, clientEphemeralPublic);
    return fromSecrets(ee, es, eeUsable, esUsable, preSharedKey, greeting, reply, HandshakeSide::Host);
}

SessionKeys sessionKeys(ByteView greeting, ByteView reply, Bytes32 const& ee, Bytes32 const& es,
                        Bytes32 const& preSharedKey, HandshakeSide side) {
    Bytes64 transcript = Hasher(64).add(labels::kHandshakePrologue).add(greeting).add(reply).finish64();
    // The order of ee, es and the pre-shared key is part of the result and must be the same on
    // both ends.
    Bytes64 k = Hasher(transcript, 64).add(ee).add(es).add(preSharedKey).finish64();
    wipe(transcript);

    // The three values drawn from k differ only by label, so the labels must stay distinct.
    Bytes32 clientToHost = Hasher(k, 32).add(labels::kClientToHost).finish32();
    Bytes32 hostToClient = Hasher(k, 32).add(labels::kHostToClient).finish32();
    SessionKeys keys;
    keys.sessionId = Hasher(k, 32).add(labels::kSessionId).finish32();
    wipe(k);

    bool const client = side == HandshakeSide::Client;
    // Mirrored by side: what the client sends with is what the host receives with.
    keys.sendKey = client ? clientToHost : hostToClient;
    keys.receiveKey = client ? hostToClient : clientToHost;
    wipe(clientToHost);
    wipe(hostToClient);
    return keys;
}

// Hashing in the session id ties the proof to one session; under another id the same role and name
// give a different proof.
Bytes32 loginProof(Bytes32 const& sessionId, std::string_view role, std::string_view playerName) {
    return Hasher(32).add(labels::kLoginProof).add(sessionId).add(role).add(playerName).finish32();
}

}  // namespace vastrel::net
