#pragma once
// Hex text of keys and tokens, as the host-key file, the trusted-hosts file
// and the bot token write them.

#include "net/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::net {

// Two lower-case digits a byte, high nibble first: {0x00, 0xAB, 0x7F} gives
// "00ab7f".
[[nodiscard]] std::string toHex(ByteView bytes);

// The 32 bytes of exactly 64 hex digits (either case, high nibble first), or
// nothing for any other length or character; nothing is trimmed or skipped,
// so callers word their own error.
[[nodiscard]] std::optional<Bytes32> parseHexKey(std::string_view text);

}  // namespace vastrel::net
