#pragma once
// Sealed boxes: a text encrypted in place to one recipient's X25519 public
// key under a key pair made for that box alone. The anonymous box can be made
// by anyone (orders files to the host); the authenticated box also takes the
// sender's own box key, so that opening it proves who sealed it (turn views
// to a password's key). Each box is bound to a label (a fixed text of the
// format that uses it) and to associated data, authenticated but not
// encrypted. Every box has its own key, so the nonce is always zero.

#include "net/box_key.h"
#include "net/bytes.h"

#include <string_view>

namespace vastrel::net {

// Never fails: to a public key of small order it makes a box that nobody can
// open. `text` becomes the ciphertext, of the same length.
void sealToKey(Bytes32 const& recipientPublic, std::string_view label, ByteView associatedData, MutableBytes text,
               Bytes32& ephemeralPublic, FrameTag& tag);

// True when the box opened; otherwise `text` holds nothing to use.
[[nodiscard]] bool openSealed(BoxKey const& recipient, Bytes32 const& ephemeralPublic, std::string_view label,
                              ByteView associatedData, MutableBytes text, FrameTag const& tag);

void sealFromTo(BoxKey const& sender, Bytes32 const& recipientPublic, std::string_view label,
                ByteView associatedData, MutableBytes text, Bytes32& ephemeralPublic, FrameTag& tag);

[[nodiscard]] bool openFrom(BoxKey const& recipient, Bytes32 const& senderPublic, Bytes32 const& ephemeralPublic,
                            std::string_view label, ByteView associatedData, MutableBytes text, FrameTag const& tag);

// The box keys themselves: BLAKE2b-256 over the length-prefixed label, shared
// secrets and public keys, in this order. The caller wipes the result.
[[nodiscard]] Bytes32 anonymousBoxKey(std::string_view label, Bytes32 const& shared, Bytes32 const& ephemeralPublic,
                                      Bytes32 const& recipientPublic);
[[nodiscard]] Bytes32 authenticatedBoxKey(std::string_view label, Bytes32 const& ephemeralShared,
                                          Bytes32 const& senderShared, Bytes32 const& ephemeralPublic,
                                          Bytes32 const& senderPublic, Bytes32 const& recipientPublic);

}  // namespace vastrel::net
