#pragma once
// Sealing of the frames of a keyed network connection: XChaCha20-Poly1305
// (the IETF construction with a 24-byte nonce), the text encrypted in place
// and its 16-byte tag kept apart. The nonce is the direction's message
// counter: its 8 little-endian bytes, then 16 zero bytes.

#include "net/bytes.h"

#include <array>
#include <cstdint>

namespace vastrel::net {

// Encrypts `text` in place and writes its tag; `associatedData` (the frame's
// header) is authenticated but not encrypted.
void sealFrame(Bytes32 const& key, std::uint64_t counter, ByteView associatedData, MutableBytes text, FrameTag& tag);

// Decrypts `text` in place and returns true when the tag is valid for the
// key, counter, associated data and text. When it is not, `text` is
// overwritten with zeros rather than left for a caller to read.
[[nodiscard]] bool openFrame(Bytes32 const& key, std::uint64_t counter, ByteView associatedData, MutableBytes text,
                             FrameTag const& tag);

namespace detail {

using Nonce24 = std::array<std::uint8_t, 24>;

[[nodiscard]] Nonce24 frameNonce(std::uint64_t counter);

// The construction itself with any nonce, beneath the frame functions.
void sealXChaCha20Poly1305(Bytes32 const& key, Nonce24 const& nonce, ByteView associatedData, MutableBytes text,
                           FrameTag& tag);
[[nodiscard]] bool openXChaCha20Poly1305(Bytes32 const& key, Nonce24 const& nonce, ByteView associatedData,
                                         MutableBytes text, FrameTag const& tag);

}  // namespace detail
}  // namespace vastrel::net
