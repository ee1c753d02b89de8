#pragma once
// The fixed texts of the host key: the three derivations of its key pairs
// from the host secret, and the hash that fingerprints a public key. Like the
// password labels, each keeps one use apart from every other and must stay
// byte for byte the same in every program and release: a host-key file must
// give the same keys in the client and in the host server.

#include "net/password_labels.h"

#include <string_view>

namespace vastrel::net::labels {

inline constexpr std::string_view kHostHandshake = "vastrel host key: network handshake";
inline constexpr std::string_view kHostBox = "vastrel host key: pbem box";
inline constexpr std::string_view kHostSigning = "vastrel host key: pbem signing";
inline constexpr std::string_view kFingerprint = "vastrel public key fingerprint:";

static_assert(kHostHandshake.size() == 35);
static_assert(kHostBox.size() == 26);
static_assert(kHostSigning.size() == 30);
static_assert(kFingerprint.size() == 31);

}  // namespace vastrel::net::labels
