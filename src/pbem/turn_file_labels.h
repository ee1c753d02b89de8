#pragma once
// The fixed texts of the turn file: the label of the digest its host signs
// and the label of the sealed view. They must stay byte for byte the same in
// every program that writes or reads turn files.

#include "net/key_labels.h"
#include "net/password_labels.h"

#include <string_view>

namespace vastrel::net::labels {

inline constexpr std::string_view kTurnFileSignature = "vastrel turn file signature v2";
inline constexpr std::string_view kTurnViewBox = "vastrel turn view v2";

static_assert(kTurnFileSignature.size() == 30);
static_assert(kTurnViewBox.size() == 20);
// Other labels of the same lengths.
static_assert(kTurnFileSignature != kHostSigning);
static_assert(kTurnViewBox != kLegacyPassword && kTurnViewBox != kLegacyVerifier);

}  // namespace vastrel::net::labels
