#pragma once
// The text of a native message box, wrapped: the system's simple box is as
// wide as its longest line, and a paragraph on one line makes a box wider
// than the screen with its ends cut off.

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::client {

inline constexpr std::size_t kBoxColumns = 80;

// Each line of `text` broken at blanks into lines of at most `columns`
// characters (UTF-8 sequences count as one); a word longer than that (a
// path) keeps a line of its own, whole. Line ends and blank lines stay.
[[nodiscard]] std::string wrappedForBox(std::string_view text, std::size_t columns = kBoxColumns);

}  // namespace vastrel::client
