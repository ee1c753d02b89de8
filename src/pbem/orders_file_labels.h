#pragma once
// The fixed texts of the orders file: the label of the box sealed to the
// host and the label of the digest the player's password key signs. They
// must stay byte for byte the same in every program that writes or reads
// orders files.

#include "net/password_labels.h"

#include <string_view>

namespace vastrel::net::labels {

// The seal binds the container's format since v3 (the format joins the clear
// fields as associated data); a v2 seal left it out, so such files are taken
// at the one format their writer ever used.
inline constexpr std::string_view kOrdersFileBox = "vastrel orders file v3";
inline constexpr std::string_view kLegacyOrdersFileBox = "vastrel orders file v2";
inline constexpr std::string_view kOrdersSignature = "vastrel orders sign v2";

static_assert(kOrdersFileBox.size() == 22);
static_assert(kLegacyOrdersFileBox.size() == 22);
static_assert(kOrdersFileBox != kLegacyOrdersFileBox && kLegacyOrdersFileBox != kOrdersSignature);
static_assert(kOrdersSignature.size() == 22);
static_assert(kOrdersFileBox != kOrdersSignature);
// The other label of the same length.
static_assert(kOrdersFileBox != kKeyCache && kLegacyOrdersFileBox != kKeyCache && kOrdersSignature != kKeyCache);

}  // namespace vastrel::net::labels
