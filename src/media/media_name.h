#pragma once
// The one way the game compares its media names ("Pictures\Game\X.BMP"):
// every key of the media index and every name looked up goes through it.

#include <string>
#include <string_view>

namespace vastrel::client {

// ASCII A to Z in lower case and '\' as '/'; every other byte, non-ASCII
// UTF-8 included, as it is: no trimming, no folding of "//" or "./".
[[nodiscard]] std::string normalizeMediaName(std::string_view name);

}  // namespace vastrel::client
