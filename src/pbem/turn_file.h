#pragma once
// The play-by-e-mail turn file: one empire's view of a game for one turn, as
// its host sends it to the player. The host signs the file with its play-by-
// e-mail signing key; when the empire's password has a key, the view is also
// sealed to it, so that only that password opens it.
//
// The payload of the "VSTLTRN2" container, in order: the saved-game header
// (by the file's format), uint32 empire, byte turnBased, text verifier,
// 32 bytes host box key, 32 bytes host signing key, byte sealed, 32 bytes
// one-time key of the seal, 16 bytes tag, byte block view, 64 bytes
// signature. Nothing follows.

#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "net/bytes.h"
#include "net/host_key.h"
#include "net/password_key.h"
#include "net/signing_key.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
struct DataSetSizes;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::net {

inline constexpr std::uint32_t kNoTurnFileEmpire = 0xFFFFFFFFu;

struct TurnFile {
    // The host has set the turn and the names and emptied the master
    // verifier. Its format is the container format the file was read with.
    game::SavedGameHeader header;
    std::uint32_t empire = kNoTurnFileEmpire;
    bool turnBased = false;
    std::string verifier;  // the empire's password verifier as the host holds it
    Bytes32 hostBoxKey{};
    Bytes32 hostSigningKey{};
    bool sealed = false;
    Bytes32 ephemeralKey{};  // all zero when not sealed
    FrameTag tag{};          // all zero when not sealed
    std::vector<std::uint8_t> payload;  // the encoded TurnView, perhaps encrypted
    Signature signature{};

    friend bool operator==(TurnFile const&, TurnFile const&) = default;
};

// What the payload carries once opened.
struct TurnView {
    std::uint64_t digest = 0;             // stateDigest of the view
    std::vector<std::uint8_t> state;      // a whole "VSTLSTAT" container

    friend bool operator==(TurnView const&, TurnView const&) = default;
};

// The file's bytes: the payload at format 11 in its container.
[[nodiscard]] std::vector<std::uint8_t> encodeTurnFile(TurnFile const& file);

// The container's message, or "the player turn file (.turn) is corrupt: {}"
// with the reader's problem and the byte where it stopped.
[[nodiscard]] core::Result<TurnFile, std::string> decodeTurnFile(std::span<std::uint8_t const> bytes);

// The file at the path (at most 1 GiB): the read error as it stands, or
// "{path}: {decoding error}".
[[nodiscard]] core::Result<TurnFile, std::string> readTurnFile(std::filesystem::path const& path);

[[nodiscard]] std::vector<std::uint8_t> encodeTurnView(TurnView const& view);
[[nodiscard]] core::Result<TurnView, std::string> decodeTurnView(std::span<std::uint8_t const> bytes);

// Fields 1 to 6 as the payload writes them, always at format 11: what the
// signature covers and what the sealed view is bound to.
[[nodiscard]] std::vector<std::uint8_t> turnFileHeaderBytes(TurnFile const& file);

// The only container format turn files were written at before their
// signature covered the format.
inline constexpr std::uint32_t kLegacyTurnFileFormat = 11;

// The 32-byte digest the host signs: the label, the container's format (the
// header's), the signed header, the sealed flag, the seal's key and tag, and
// the payload.
[[nodiscard]] Bytes32 turnFileDigest(TurnFile const& file);
// The digest of files signed before the format was bound: the same without
// the format, under the older label.
[[nodiscard]] Bytes32 legacyTurnFileDigest(TurnFile const& file);

// Sets hostSigningKey to the key's public half and the header's format to
// the one encodeTurnFile writes, and signs. Every other field must be final.
void signTurnFile(TurnFile& file, SigningKey const& key);

// False for a signing key of small order, or a signature that does not
// check. A body read by another format than the one it was signed for does
// not check; a file signed before the format was bound checks only at the
// format its writer used.
[[nodiscard]] bool verifyTurnFile(TurnFile const& file);

// Puts the view into the file as its payload: sets the host's two public
// keys, and seals the view from the host's box key to the password's box key
// when the verifier is a pk2 verifier (else leaves it in the clear). Fields
// 1 to 4 must be final; signTurnFile comes after.
void placeTurnView(TurnFile& file, TurnView const& view, HostKey const& host);

// The view, after the signature, the seal and the view's own bytes are
// checked; the file is not changed. The view's state is not decoded here
// (decodeTurnViewState does that).
[[nodiscard]] core::Result<TurnView, std::string> openTurnView(TurnFile const& file,
                                                                std::optional<PasswordKey> const& key);

// The view's game, decoded and checked against the data set in use, and
// refused when its digest is not the one the view carries.
[[nodiscard]] core::Result<game::GameState, std::string> decodeTurnViewState(TurnView const& view,
                                                                             game::DataSetSizes const& dataSet);

}  // namespace vastrel::net
