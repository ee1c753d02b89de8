#pragma once
// The fixed texts of the orders file: the label of the box sealed to the
// host and the label of the digest the player's password key signs. They
// must stay byte for byte the same in every program that writes or reads
// orders files.

#include "net/password_labels.h"

#include <string_view>

namespace vastrel::net::labels {

inline constexpr std::string_view kOrdersFileBox = "vastrel orders file v2";
inline constexpr std::string_view kOrdersSignature = "vastrel orders sign v2";

static_assert(kOrdersFileBox.size() == 22);
static_assert(kOrdersSignature.size() == 22);
static_assert(kOrdersFileBox != kOrdersSignature);
// The other label of the same length.
static_assert(kOrdersFileBox != kKeyCache && kOrdersSignature != kKeyCache);

}  // namespace vastrel::net::labels
