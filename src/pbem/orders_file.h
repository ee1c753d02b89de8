#pragma once
// The play-by-e-mail orders file: one empire's orders for one turn, as the
// player sends them back to the host. The record is signed with the player's
// password key (when the empire has one) and sealed to the host's box key,
// so that only the host reads it. A draft is the same record in the clear,
// kept by the client while a turn is being played.
//
// The record, in order: text gameName, uint64 gameId, uint32 empire, uint32
// turn, the orders (uint32 empire, uint32 turn, the command list), uint64
// viewDigest, int64 writtenAt, text verifier, 64 bytes signature, text
// oldPasswordHash. Nothing follows.
//
// The "VSTLPLR2" payload: uint64 gameId, uint32 empire, uint32 turn (with
// the container's format before them, the seal's associated data), 32 bytes
// one-time key, 16 bytes tag, and the sealed record as a block. Nothing
// follows.

#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/commands/records/empire_orders.h"
#include "net/box_key.h"
#include "net/bytes.h"
#include "net/password_key.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {

inline constexpr std::string_view kDraftKind = "draft of a turn";

struct OrdersFile {
    std::string gameName;
    std::uint64_t gameId = 0;
    std::uint32_t empire = 0;
    std::uint32_t turn = 0;
    game::EmpireOrders orders;   // the same empire and turn when well made; the host checks
    std::uint64_t viewDigest = 0;  // of the view the orders were given on
    std::int64_t writtenAt = 0;    // milliseconds since 1970 UTC
    std::string verifier;          // of the password key; empty without one
    Signature signature{};         // over ordersDigest; zero without a key
    std::string oldPasswordHash;   // sent once while a legacy password moves

    // Sets the verifier, the signature and the old password hash. Every
    // other field must be final.
    void sign(std::optional<PasswordKey> const& key, std::string_view oldHash);

    friend bool operator==(OrdersFile const&, OrdersFile const&) = default;
};

// What the password key signs: everything but the signature and the old
// password hash.
[[nodiscard]] Bytes32 ordersDigest(OrdersFile const& file);

// The record's own bytes at format 11, as the seal and the draft carry them.
// Fails when a command holds a text or list too long to be read back.
[[nodiscard]] core::Result<std::vector<std::uint8_t>, std::string> encodeOrdersRecord(OrdersFile const& file);

// The record read by the rules of `format`: the reader's text and the byte
// where it stopped.
[[nodiscard]] core::Result<OrdersFile, std::string> decodeOrdersRecord(std::span<std::uint8_t const> bytes,
                                                                       std::uint32_t format);

// The file's bytes, the record sealed to the host's box public key.
[[nodiscard]] core::Result<std::vector<std::uint8_t>, std::string> encodeOrdersFile(OrdersFile const& file,
                                                                                    Bytes32 const& hostBoxPublic);

// The only container format orders files were written at before their seal
// covered the format.
inline constexpr std::uint32_t kLegacyOrdersFileFormat = 11;

// The seal's associated data: uint32 format, then the 16 bytes of clear fields.
[[nodiscard]] std::vector<std::uint8_t> ordersSealData(std::uint32_t format, std::span<std::uint8_t const> clearFields);

// What a file that did not decode still told of itself: whether its
// container and the fields in the clear read (game, empire and turn), and
// whether the sealed record opened with the host's key. A file that reads
// but does not open was sealed to another host's key, or changed on its
// way; the file cannot tell which.
struct OrdersFileAddress {
    bool read = false;
    bool opened = false;
    std::uint64_t gameId = 0;
    std::uint32_t empire = 0;
    std::uint32_t turn = 0;
};

// The record, opened with the host's box key and matched with the clear
// fields. A record sealed for another format than the container's does not
// open. The signature is not checked here: the host holds the verifier.
[[nodiscard]] core::Result<OrdersFile, std::string> decodeOrdersFile(std::span<std::uint8_t const> bytes,
                                                                     BoxKey const& hostBox,
                                                                     OrdersFileAddress* address = nullptr);

// The file at the path (at most 64 MiB): "{file name}: {problem}". The host
// shows it in a report, so the folder it keeps its files in stays out.
[[nodiscard]] core::Result<OrdersFile, std::string> readOrdersFile(std::filesystem::path const& path,
                                                                   BoxKey const& hostBox,
                                                                   OrdersFileAddress* address = nullptr);

// Makes, signs, seals and writes the orders for the turn file's game into
// the folder; the path written, or the error.
[[nodiscard]] core::Result<std::filesystem::path, std::string> writeOrdersFile(
    std::filesystem::path const& folder, game::SavedGameHeader const& header, game::EmpireOrders const& orders,
    std::uint64_t viewDigest, std::optional<PasswordKey> const& key, Bytes32 const& hostBoxPublic,
    std::string_view oldPasswordHash);

// The draft's bytes ("VSTLDRFT", the record in the clear) and their reader.
[[nodiscard]] core::Result<std::vector<std::uint8_t>, std::string> encodeOrderDraft(OrdersFile const& file);
[[nodiscard]] core::Result<OrdersFile, std::string> decodeOrderDraft(std::span<std::uint8_t const> bytes);

// Writes the draft atomically.
[[nodiscard]] core::Result<std::monostate, std::string> saveOrderDraft(std::filesystem::path const& path,
                                                                       OrdersFile const& file);

// The draft at the path (at most 64 MiB); the read error as it stands.
[[nodiscard]] core::Result<OrdersFile, std::string> readOrderDraft(std::filesystem::path const& path);

}  // namespace vastrel::net
