#pragma once
// The VSTL container: every binary file of the engine, and every state or
// order list sent over the network, is a 32-byte header followed by its
// payload. The header names the kind of content by an eight-character magic
// and carries the format version, a flags word (no flag is defined), the
// payload length and the FNV-1a 64 checksum of the payload:
//
//   offset 0  8 bytes  magic        offset 16  uint64  payload length
//   offset 8  uint32   format       offset 24  uint64  checksum of the payload
//   offset 12 uint32   flags        offset 32  the payload
//
// The container knows nothing of its payload; payloads are written and read
// with ByteWriter and ByteReader at the format the header carries.

#include "core/files.h"
#include "core/result.h"
#include "game/codec/formats.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

inline constexpr std::size_t kContainerHeaderSize = 32;

// The magics of the engine's files, and the kind texts messages use for them.
inline constexpr std::string_view kStateMagic = "VSTLSTAT";
inline constexpr std::string_view kStateKind = "game state";
inline constexpr std::string_view kOrdersMagic = "VSTLORDR";
inline constexpr std::string_view kOrdersKind = "order list";
inline constexpr std::string_view kSavedGameMagic = "VSTLSAVE";
inline constexpr std::string_view kSavedGameKind = "saved game";
inline constexpr std::string_view kOrdersFileMagic = "VSTLPLR2";
inline constexpr std::string_view kOrdersFileKind = "orders file (.plr)";
inline constexpr std::string_view kTurnFileMagic = "VSTLTRN2";
inline constexpr std::string_view kTurnFileKind = "player turn file (.turn)";
// Not among the kinds an opener recognises: a draft opened as anything else
// is reported as not being the engine's.
inline constexpr std::string_view kDraftMagic = "VSTLDRFT";

// What an opened container holds: a view into the caller's bytes (valid
// while they live) and the format of its payload, 7 to 12.
struct ContainerPayload {
    std::span<std::uint8_t const> payload;
    std::uint32_t format = kCurrentFormat;
};

// Header (the current format, flags 0, length, checksum) and a copy of the payload.
// `magic` is eight characters.
[[nodiscard]] std::vector<std::uint8_t> makeContainer(std::string_view magic, std::span<std::uint8_t const> payload);

// For encoders that write the payload in place: beginContainer appends the
// header's 32 bytes to an empty vector, the payload is appended behind them,
// and finishContainer fills the header from the bytes after it.
void beginContainer(std::vector<std::uint8_t>& bytes);
void finishContainer(std::vector<std::uint8_t>& bytes, std::string_view magic);
// The same for an encoder that worked out the payload's checksum itself:
// `checksum` is fnv1a64 of the bytes after the header.
void finishContainer(std::vector<std::uint8_t>& bytes, std::string_view magic, std::uint64_t checksum);

// Checks `bytes` as a container of the expected magic and returns its
// payload, or a message built from the expected kind text.
[[nodiscard]] core::Result<ContainerPayload, std::string> openContainer(std::span<std::uint8_t const> bytes,
                                                                        std::string_view magic,
                                                                        std::string_view kind);
// The payload would outlive a temporary vector.
core::Result<ContainerPayload, std::string> openContainer(std::vector<std::uint8_t>&& bytes, std::string_view magic,
                                                          std::string_view kind) = delete;

// The same checks but the checksum's, for a decoder that hashes the payload
// its own way: `checksum` is the one the header holds. The decoder
// refuses a payload whose fnv1a64 differs with checksumMismatch(kind), before
// any problem its reading found, as openContainer would have.
struct UncheckedPayload {
    ContainerPayload opened;
    std::uint64_t checksum = 0;
};
[[nodiscard]] core::Result<UncheckedPayload, std::string> openContainerUnchecked(std::span<std::uint8_t const> bytes,
                                                                                 std::string_view magic,
                                                                                 std::string_view kind);
core::Result<UncheckedPayload, std::string> openContainerUnchecked(std::vector<std::uint8_t>&& bytes,
                                                                   std::string_view magic,
                                                                   std::string_view kind) = delete;
[[nodiscard]] std::string checksumMismatch(std::string_view kind);

// The file services every engine file goes through (see core/files.h).
using core::readFileBytes;
using core::writeFileAtomically;

}  // namespace vastrel::game
