#pragma once
// The fixed texts of the network handshake and the login proof. Each keeps
// one derivation apart from every other label of the keys and files, and the
// client and the host server must use them byte for byte alike, or no sealed
// frame between them opens.

#include <string_view>

namespace vastrel::net::labels {

// Names the protocol and its version in front of the transcript.
inline constexpr std::string_view kHandshakePrologue = "vastrel handshake v1 NXpsk2 25519 XChaCha BLAKE2b";
inline constexpr std::string_view kClientToHost = "vastrel c to h";
inline constexpr std::string_view kHostToClient = "vastrel h to c";
inline constexpr std::string_view kSessionId = "vastrel id";
inline constexpr std::string_view kLoginProof = "vastrel login v1";
// The roles a login proof is made for: a player's own password, and the
// master password that makes a player an administrator.
inline constexpr std::string_view kPlayerRole = "player";
inline constexpr std::string_view kMasterRole = "master";

static_assert(kHandshakePrologue.size() == 49);
static_assert(kClientToHost.size() == 14);
static_assert(kHostToClient.size() == 14);
static_assert(kSessionId.size() == 10);
static_assert(kLoginProof.size() == 16);
static_assert(kClientToHost != kHostToClient);
static_assert(kPlayerRole != kMasterRole);

}  // namespace vastrel::net::labels
