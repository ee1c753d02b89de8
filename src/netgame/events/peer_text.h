#pragma once
// The rules every session applies to what another computer sends: texts cut
// to a byte limit with control bytes made blanks before they reach an event,
// a refusal, a lobby or the log, and the player-name rule.

#include "ruleset/ascii.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::net {

// At most `limit` bytes of the text, each byte 0 to 32 or 127 replaced by a
// blank; bytes from 128 up are kept, so a multi-byte character may be cut at
// the limit. Not game::cleanName, which drops such bytes and trims.
[[nodiscard]] std::string cleanText(std::string_view text, std::size_t limit);

// 1 to 32 bytes, no blank at either end, no byte below 32 and none 127.
[[nodiscard]] bool isValidPlayerName(std::string_view name) noexcept;

inline constexpr std::size_t kMaxPlayerNameBytes = 32;

// Player names compared by length, then byte by byte with ASCII letters
// folded to lower case.
[[nodiscard]] inline bool samePlayerName(std::string_view a, std::string_view b) noexcept {
    return ruleset::equalIgnoringAsciiCase(a, b);
}

}  // namespace vastrel::net
