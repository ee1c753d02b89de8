#pragma once
// The one cut of a name to a number of bytes that the name fields share:
// back to the last whole character, so that what a field shows is what a
// command sends and the engine's cleaning keeps.

#include "core/utf8.h"

#include <cstddef>
#include <string_view>

namespace vastrel::client::classic {

// The longest start of `text` of at most `limit` bytes that ends between
// two characters.
[[nodiscard]] constexpr std::string_view wholeCharactersWithin(std::string_view text, std::size_t limit) noexcept {
    return text.substr(0, core::utf8CharacterStart(text, limit));
}

}  // namespace vastrel::client::classic
