#pragma once
// The fixed texts of the turn file: the label of the digest its host signs
// and the label of the sealed view. They must stay byte for byte the same in
// every program that writes or reads turn files.

#include "net/key_labels.h"
#include "net/password_labels.h"

#include <string_view>

namespace vastrel::net::labels {

// The signature binds the container's format since v3: a v2 digest left the
// format out, so files signed that way are taken at the one format their
// writer ever used.
inline constexpr std::string_view kTurnFileSignature = "vastrel turn file signature v3";
inline constexpr std::string_view kLegacyTurnFileSignature = "vastrel turn file signature v2";
inline constexpr std::string_view kTurnViewBox = "vastrel turn view v2";

static_assert(kTurnFileSignature.size() == 30);
static_assert(kLegacyTurnFileSignature.size() == 30);
static_assert(kTurnFileSignature != kLegacyTurnFileSignature);
static_assert(kTurnViewBox.size() == 20);
// Other labels of the same lengths.
static_assert(kTurnFileSignature != kHostSigning && kLegacyTurnFileSignature != kHostSigning);
static_assert(kTurnViewBox != kLegacyPassword && kTurnViewBox != kLegacyVerifier);

}  // namespace vastrel::net::labels
