// The turn file's proofs: the digest its host signs, the seal of the view to
// the empire's password, and opening the view with the checks in their order.
#include "pbem/turn_file.h"

#include "game/codec/byte_reader.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/codec/validation.h"
#include "net/hasher.h"
#include "net/sealed_box.h"
#include "net/verifier.h"
#include "pbem/turn_file_labels.h"

namespace vastrel::net {

namespace {

using ViewOutcome = core::Result<TurnView, std::string>;

// The view of an opened payload without copying the state again: the state
// block is the payload after its digest and count.
ViewOutcome takeView(std::vector<std::uint8_t>&& bytes) {
    game::ByteReader in(bytes, game::kCurrentFormat);
    std::uint64_t const digest = in.readU64();
    std::optional<std::uint32_t> const count = in.readCount();
    // The block must fill the rest exactly, for then all that follows the count is state: 112
    // bytes with a count of 100 pass, while a count of 99 or 101 goes to decodeTurnView, whose
    // finish() fails.
    if (!count || *count != in.remaining()) return decodeTurnView(bytes);  // words the fault
    TurnView view;
    view.digest = digest;
    // The reader still looks at these bytes, so its position is taken before the erase and it is
    // not used afterwards.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(in.position()));
    view.state = std::move(bytes);
    return ViewOutcome::success(std::move(view));
}

}  // namespace

// The payload is hashed as it stands in the file, encrypted when sealed, so the signature can be
// checked without the password. Signing therefore has to follow placeTurnView.
Bytes32 turnFileDigest(TurnFile const& file) {
    return Hasher(32)
        .add(labels::kTurnFileSignature)
        .addU64(file.header.format)
        .add(turnFileHeaderBytes(file))
        .addU64(file.sealed ? 1 : 0)
        .add(file.ephemeralKey)
        .add(file.tag)
        .add(file.payload)
        .finish32();
}

Bytes32 legacyTurnFileDigest(TurnFile const& file) {
    return Hasher(32)
        .add(labels::kLegacyTurnFileSignature)
        .add(turnFileHeaderBytes(file))
        .addU64(file.sealed ? 1 : 0)
        .add(file.ephemeralKey)
        .add(file.tag)
        .add(file.payload)
        .finish32();
}

void signTurnFile(TurnFile& file, SigningKey const& key) {
    // Key and format are set before the digest is taken, because it covers both; set later, they
    // would make verifyTurnFile hash other values than were signed.
    file.hostSigningKey = key.publicKey;
    file.header.format = game::kCurrentFormat;
    Bytes32 const digest = turnFileDigest(file);
    file.signature = sign(key.secret, digest);
}

bool verifyTurnFile(TurnFile const& file) {
    if (isWeakSigningKey(file.hostSigningKey)) return false;
    if (checkSignature(file.signature, file.hostSigningKey, turnFileDigest(file))) return true;
    // The older digest says nothing of the format, so it counts at format 11 alone: the same
    // signature on a file read at format 12 fails.
    return file.header.format == kLegacyTurnFileFormat &&
           checkSignature(file.signature, file.hostSigningKey, legacyTurnFileDigest(file));
}

void placeTurnView(TurnFile& file, TurnView const& view, HostKey const& host) {
    // The keys go in before the seal, since turnFileHeaderBytes includes them and openTurnView
    // rebuilds the same bytes from the finished file.
    file.hostBoxKey = host.pbemBox.publicKey;
    file.hostSigningKey = host.pbemSigning.publicKey;
    file.payload = encodeTurnView(view);
    // Clears what an earlier seal may have left, so a view that stays in the clear has a zero key
    // and tag.
    file.ephemeralKey = {};
    file.tag = {};
    file.sealed = false;
    std::optional<PasswordVerifier> const verifier = parseVerifier(file.verifier);
    if (!verifier) return;
    sealFromTo(host.pbemBox, verifier->boxPublicKey, labels::kTurnViewBox, turnFileHeaderBytes(file), file.payload,
               file.ephemeralKey, file.tag);
    file.sealed = true;
}

core::Result<TurnView, std::string> openTurnView(TurnFile const& file, std::optional<PasswordKey> const& key) {
    if (!verifyTurnFile(file)) {
        return ViewOutcome::failure("the turn file was changed after its host made it (its signature does not match)");
    }
    if (!file.sealed) {
        // placeTurnView seals whenever the verifier parses, so a clear view beside such a verifier
        // is refused even when its signature matches.
        if (parseVerifier(file.verifier)) {
            return ViewOutcome::failure(
                "the turn file holds the view in the clear, although the empire's password has a key to encrypt it "
                "to");
        }
        return takeView(std::vector<std::uint8_t>(file.payload));
    }
    std::string const refused = "the turn file does not open with this password";
    if (!key) return ViewOutcome::failure(refused);
    // Opened in a copy, as the file must keep its payload: the signature covers the encrypted
    // bytes.
    std::vector<std::uint8_t> opened = file.payload;
    if (!openFrom(key->box, file.hostBoxKey, file.ephemeralKey, labels::kTurnViewBox, turnFileHeaderBytes(file),
                  opened, file.tag)) {
        return ViewOutcome::failure(refused);
    }
    return takeView(std::move(opened));
}

core::Result<game::GameState, std::string> decodeTurnViewState(TurnView const& view,
                                                               game::DataSetSizes const& dataSet) {
    using Outcome = core::Result<game::GameState, std::string>;
    auto decoded = game::decodeGameState(view.state, dataSet);
    if (!decoded.ok()) return decoded;
    // writeTurnFiles takes the digest from the view before encoding it, so this compares the game
    // as decoded with the game the host had, beyond what the decoder itself checks.
    if (game::stateDigest(decoded.value()) != view.digest) {
        return Outcome::failure("The turn file is damaged: its game does not match its checksum.");
    }
    return decoded;
}

}  // namespace vastrel::net
