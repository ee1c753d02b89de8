/*
 * Seals messages to a recipient's public key and opens them again, either anonymously or bound to
 * a sender's key. Each seal generates an ephemeral key pair, hashes the shared secrets and public
 * keys into a one-box key and encrypts the text in place, handing back the ephemeral public key
 * and the tag that the opener needs. Opening derives the same key from the recipient's side, so
 * label, associated data and public keys must match exactly. Secrets and derived keys are wiped
 * before each function returns.
 */
#include "net/sealed_box.h"

#include "net/frame.h"
#include "net/hasher.h"
#include "net/random.h"
#include "net/secrets.h"

namespace vastrel::net {

namespace {

// The nonce may stay constant because each box key comes from a newly generated ephemeral key and
// encrypts one text. Reusing a box key for a second text would repeat the pair of key and nonce,
// which breaks this cipher.
constexpr detail::Nonce24 kZeroNonce{};

// The box is made all the same, under secrets nobody knows.
void replaceWithRandom(Bytes32& secret) { randomBytes(secret); }

}  // namespace

// Both sides must add the same fields in the same order. The label keeps boxes made for different
// uses under different keys, and the public keys tie the result to this exchange.
Bytes32 anonymousBoxKey(std::string_view label, Bytes32 const& shared, Bytes32 const& ephemeralPublic,
                        Bytes32 const& recipientPublic) {
    return Hasher(32).add(label).add(shared).add(ephemeralPublic).add(recipientPublic).finish32();
}

Bytes32 authenticatedBoxKey(std::string_view label, Bytes32 const& ephemeralShared, Bytes32 const& senderShared,
                            Bytes32 const& ephemeralPublic, Bytes32 const& senderPublic,
                            Bytes32 const& recipientPublic) {
    return Hasher(32)
        .add(label)
        .add(ephemeralShared)
        .add(senderShared)
        .add(ephemeralPublic)
        .add(senderPublic)
        .add(recipientPublic)
        .finish32();
}

void sealToKey(Bytes32 const& recipientPublic, std::string_view label, ByteView associatedData, MutableBytes text,
               Bytes32& ephemeralPublic, FrameTag& tag) {
    BoxKey ephemeral = BoxKey::generate();
    Bytes32 shared;
    // A recipient key that yields no shared secret is not reported to the caller. The box is still
    // filled in, but under a random secret, so the recipient cannot open it.
    if (!sharedSecret(shared, ephemeral, recipientPublic)) replaceWithRandom(shared);
    Bytes32 key = anonymousBoxKey(label, shared, ephemeral.publicKey, recipientPublic);
    detail::sealXChaCha20Poly1305(key, kZeroNonce, associatedData, text, tag);
    ephemeralPublic = ephemeral.publicKey;
    wipe(ephemeral.secret);
    wipe(shared);
    wipe(key);
}

bool openSealed(BoxKey const& recipient, Bytes32 const& ephemeralPublic, std::string_view label,
                ByteView associatedData, MutableBytes text, FrameTag const& tag) {
    Bytes32 shared;
    bool opened = false;
    // The recipient's secret with the ephemeral public key gives the same value the sealer got
    // from the opposite halves. If that fails, no decryption is attempted.
    if (sharedSecret(shared, recipient, ephemeralPublic)) {
        Bytes32 key = anonymousBoxKey(label, shared, ephemeralPublic, recipient.publicKey);
        opened = detail::openXChaCha20Poly1305(key, kZeroNonce, associatedData, text, tag);
        wipe(key);
    }
    wipe(shared);
    return opened;
}

void sealFromTo(BoxKey const& sender, Bytes32 const& recipientPublic, std::string_view label,
                ByteView associatedData, MutableBytes text, Bytes32& ephemeralPublic, FrameTag& tag) {
    BoxKey ephemeral = BoxKey::generate();
    Bytes32 ephemeralShared;
    Bytes32 senderShared{};
    // The second secret proves the sender: computing it takes the secret key of either the sender
    // or the recipient. If the first call fails the second is skipped, so both values are replaced
    // together below.
    bool const usable = sharedSecret(ephemeralShared, ephemeral, recipientPublic) &&
                        sharedSecret(senderShared, sender, recipientPublic);
    if (!usable) {
        replaceWithRandom(ephemeralShared);
        replaceWithRandom(senderShared);
    }
    Bytes32 key = authenticatedBoxKey(label, ephemeralShared, senderShared, ephemeral.publicKey, sender.publicKey,
                                      recipientPublic);
    detail::sealXChaCha20Poly1305(key, kZeroNonce, associatedData, text, tag);
    ephemeralPublic = ephemeral.publicKey;
    wipe(ephemeral.secret);
    wipe(ephemeralShared);
    wipe(senderShared);
    wipe(key);
}

bool openFrom(BoxKey const& recipient, Bytes32 const& senderPublic, Bytes32 const& ephemeralPublic,
              std::string_view label, ByteView associatedData, MutableBytes text, FrameTag const& tag) {
    Bytes32 ephemeralShared;
    Bytes32 senderShared{};
    bool opened = false;
    // Succeeds only if the box was made with the secret matching senderPublic, or by the recipient
    // itself, which can compute the same value. A wrong senderPublic changes the key and the tag
    // check fails.
    if (sharedSecret(ephemeralShared, recipient, ephemeralPublic) &&
        sharedSecret(senderShared, recipient, senderPublic)) {
        Bytes32 key = authenticatedBoxKey(label, ephemeralShared, senderShared, ephemeralPublic, senderPublic,
                                          recipient.publicKey);
        opened = detail::openXChaCha20Poly1305(key, kZeroNonce, associatedData, text, tag);
        wipe(key);
    }
    wipe(ephemeralShared);
    wipe(senderShared);
    return opened;
}

}  // namespace vastrel::net
