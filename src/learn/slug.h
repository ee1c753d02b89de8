#pragma once
// The short lower-case word that lessons, links and the client's screen tags
// use for a display name.

#include <string>
#include <string_view>

namespace vastrel::learn {

// ASCII letters (lower-cased) and digits; each run of any other bytes between
// two words becomes one "-", and nothing stands at either end. A letter
// outside ASCII counts as such a byte, so it splits its word.
[[nodiscard]] std::string slug(std::string_view text);

}  // namespace vastrel::learn
